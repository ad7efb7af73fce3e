/*
 * Plays static sounds and streams through MixerSoundLayer and compares the mixed samples with the
 * numbered samples of the generated WAV data. A stream's buffer works as two halves: a refill
 * writes the half that is not being played, so a new stream is heard as one half of silence and
 * then its first sample. In the fixture tests the test itself calls mix() to move the cursor and
 * refillStreams() to feed and end streams, and the order of these calls decides what is heard. The
 * lifetime tests run with the refill thread or the default layer instead.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Log.h"
#include "engine/sound/MixerSoundLayer.h"

using namespace soundtest;
using namespace vx3d::sound;

namespace {

// Mixing this many frames moves the cursor from the start of one half of the stream buffer to the
// start of the other.
constexpr uint32_t kHalf = MixerSoundLayer::kStreamBufferFrames / 2;

// A layer on the test device: nothing mixes unless the test does, and streams are refilled
// only when the test says so, so every cursor move is the test's own.
class SoundLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx3d::logOpen();
        ASSERT_TRUE(layer.init());
    }
    void TearDown() override { vx3d::logClose(); }

    std::unique_ptr<SoundFile> wav(const std::string& name, const std::string& bytes) {
        return wavFileAt(folder.path / name, bytes);
    }
    std::vector<int16_t> mix(uint32_t frames) { return mixLeft(*layer.getMixer(), frames); }

    TempFolder folder{"soundlayer"};
    // Declared after folder, so it is destroyed first, while the files its streams read still
    // exist. The second option is false here, which means no refill thread that could write
    // between two steps of a test.
    MixerSoundLayer layer{MixerSoundLayerOptions{false, false}};
};

TEST(SoundLayerVolume, UserVolumesMapToMillibels) {
    // The values fit 2000 * log10(volume / 255) cut toward zero: 128 gives -598.66 and so -598,
    // and 1 gives -4813. Zero and negative volumes have no logarithm and take the floor of -10000.
    const std::pair<int, int> cases[] = {{255, 0}, {128, -598}, {1, -4813}, {0, -10000}, {-3, -10000}};
    for (auto [volume, millibels] : cases) {
        EXPECT_EQ(userVolumeToMillibels(volume), millibels) << volume;
    }
}

TEST_F(SoundLayerTest, MasterVolumesApplyToEachKindOfHandle) {
    StaticSoundBuffer* buffer = layer.createStaticBuffer(wav("s.wav", wav16(100)));
    ASSERT_NE(buffer, nullptr);
    auto voice = buffer->createPlayHandle();
    auto stream = layer.createStreamHandle(wav("t.wav", wav16(100)));
    voice->setVolume(0);
    stream->setVolume(0);
    // Static sounds come first and streams second. Both handles stand at their own full level of 0
    // millibels, so what is heard below depends on the master volumes alone.
    layer.setVolumes(255, 0);
    EXPECT_EQ(layer.getStaticMasterVolume(), 0);
    EXPECT_EQ(layer.getStreamMasterVolume(), -10000);
    voice->playLooped();
    EXPECT_EQ(mix(4)[1], testSample(1));
    voice->stop();

    stream->playLooped();
    layer.refillStreams();
    // Skips the silent first half; without it the zero below would prove nothing about the volume.
    mix(kHalf);
    EXPECT_EQ(mix(4)[1], 0);  // the stream is silent at master volume 0
    layer.setVolumes(255, 255);
    // The silent mix still used up samples 0 to 3, so sample 4 is next. No refill lies between the
    // two mixes, so the new master volume acts on data already in the buffer.
    EXPECT_EQ(mix(4)[0], testSample(4));
    buffer->release();
}

TEST_F(SoundLayerTest, ASecondVoiceOfAStaticSoundPlaysADuplicate) {
    StaticSoundBuffer* buffer = layer.createStaticBuffer(wav("s.wav", wav16(1000)));
    ASSERT_NE(buffer, nullptr);
    EXPECT_EQ(buffer->getSampleRate(), 44100);
    auto first = buffer->createPlayHandle();
    auto second = buffer->createPlayHandle();
    EXPECT_EQ(first->getBuffer(), buffer);
    // The first voice holds the buffer itself, so the second has to get another buffer object with
    // the same format.
    ASSERT_NE(second->getBuffer(), buffer);
    EXPECT_EQ(second->getBuffer()->getSampleRate(), 44100);

    first->setVolume(0);
    second->setVolume(0);
    first->play();
    mix(100);
    second->play();  // starts from its own beginning while the first plays on
    const auto left = mix(10);
    // The first voice has played 100 frames and the second none, so the first mixed frame is the
    // sum of samples 100 and 0.
    EXPECT_EQ(left[0], testSample(100) + testSample(0));

    first.reset();  // frees the buffer itself for the next voice
    auto third = buffer->createPlayHandle();
    EXPECT_EQ(third->getBuffer(), buffer);
    buffer->release();
}

TEST_F(SoundLayerTest, AStaticVoiceChangesPitchAndPan) {
    StaticSoundBuffer* buffer = layer.createStaticBuffer(wav("s.wav", wav16(1000)));
    auto voice = buffer->createPlayHandle();
    voice->setVolume(0);
    voice->setFrequency(5 * 44100);
    voice->setPan(10000);
    voice->play();
    std::vector<int16_t> right;
    const auto left = mixLeft(*layer.getMixer(), 300, &right);
    EXPECT_EQ(left[10], 0);
    // At five times the rate each output frame moves five source frames on, so output frame 10
    // carries sample 50. A pan of 10000 leaves the left side silent.
    EXPECT_EQ(right[10], testSample(50));
    EXPECT_EQ(right[250], 0);  // 1000 frames at five times the rate last 200 frames
    buffer->release();
}

TEST_F(SoundLayerTest, BadStaticSoundsLogAndGiveNothing) {
    EXPECT_EQ(layer.createStaticBuffer(wav("bad.wav", "RIFF")), nullptr);
    EXPECT_NE(vx3d::getCollectedLogText().find("ERROR: could not load sound-file"), std::string::npos);
    // A well-formed header with an empty data chunk is refused for a static sound, whereas a
    // stream handle is still created for such a file.
    EXPECT_EQ(layer.createStaticBuffer(wav("empty.wav", riff(fmtChunk(1, 44100, 16) + chunk("data", "")))), nullptr);
    EXPECT_EQ(layer.createStaticBuffer(nullptr), nullptr);
}

TEST_F(SoundLayerTest, AShortOneShotStreamPlaysToItsEndThenStopsAndLeavesTheList) {
    auto stream = layer.createStreamHandle(wav("short.wav", wav16(1000)));
    ASSERT_NE(stream, nullptr);
    stream->setVolume(0);
    stream->play();
    EXPECT_EQ(layer.getPlayingStreamCount(), 1u);
    layer.refillStreams();  // writes the whole sound into the second half
    EXPECT_EQ(mix(kHalf), std::vector<int16_t>(kHalf, 0));  // the first half plays silence once
    layer.refillStreams();
    // The last data is written but not yet played. Stopping here would cut off the whole sound, so
    // the end must wait until the cursor has passed that half.
    EXPECT_FALSE(stream->isStopped());
    const auto heard = mix(kHalf);
    for (uint32_t i = 0; i < kHalf; ++i) {
        ASSERT_EQ(heard[i], i < 1000 ? testSample(i) : 0) << i;
    }
    layer.refillStreams();  // the cursor has left the half with the last data
    EXPECT_TRUE(stream->isStopped());
    EXPECT_EQ(layer.getPlayingStreamCount(), 0u);
    EXPECT_EQ(mix(16), std::vector<int16_t>(16, 0));
}

TEST_F(SoundLayerTest, AShortLoopWrapsSeveralTimesWithinOneRefill) {
    auto stream = layer.createStreamHandle(wav("loop.wav", wav16(1000)));
    stream->setVolume(0);
    stream->playLooped();
    layer.refillStreams();
    mix(kHalf);
    layer.refillStreams();
    auto heard = mix(kHalf);
    layer.refillStreams();
    const auto more = mix(kHalf);
    heard.insert(heard.end(), more.begin(), more.end());
    for (uint32_t i = 0; i < heard.size(); ++i) {
        // Output frame 1000 must be sample 0 again, with no gap where the loop wraps or where one
        // refill's data meets the next.
        ASSERT_EQ(heard[i], testSample(i % 1000)) << i;
    }
    EXPECT_FALSE(stream->isStopped());
}

TEST_F(SoundLayerTest, FadeOutOfZeroEndsTheStreamAtTheNextRefill) {
    auto stream = layer.createStreamHandle(wav("fade.wav", wav16(20000)));
    stream->setVolume(0);
    stream->playLooped();
    layer.refillStreams();
    mix(kHalf);
    // The call only marks the fade; the stream stops in the refill that carries it out, which is
    // why it is still not stopped on the next line.
    stream->fadeOut(0.0f);
    EXPECT_FALSE(stream->isStopped());
    layer.refillStreams();
    EXPECT_TRUE(stream->isStopped());
    EXPECT_EQ(layer.getPlayingStreamCount(), 0u);
}

TEST_F(SoundLayerTest, AFadeLowersTheLevelStepByStep) {
    auto stream = layer.createStreamHandle(wav("fade.wav", wav16(20000)));
    stream->setVolume(0);
    stream->play();
    // The fade lasts 2 * kHalf frames, given in seconds. The gain falls evenly from 1 to 0, so it
    // is about one half at the last frame of the first block.
    stream->fadeOut(float(kHalf) / 44100.0f * 2.0f);  // gain halves over the first half written
    layer.refillStreams();
    // Passes the silent first half, so that the next mix starts at the first faded sample.
    mix(kHalf);
    const auto heard = mix(kHalf);
    EXPECT_NEAR(heard[0], testSample(0), 1);
    EXPECT_NEAR(heard[kHalf - 1], testSample(kHalf - 1) / 2, 2);
    layer.refillStreams();
    EXPECT_FALSE(stream->isStopped());
    layer.refillStreams();
    mix(kHalf);
    layer.refillStreams();  // the gain reaches zero in this block
    EXPECT_TRUE(stream->isStopped());
}

TEST_F(SoundLayerTest, PlayLoopedTwiceDoesNotRestartButPlayDoes) {
    auto stream = layer.createStreamHandle(wav("long.wav", wav16(30000)));
    stream->setVolume(0);
    stream->playLooped();
    layer.refillStreams();
    mix(kHalf);
    // A restart would put the cursor back at the silent half; the sample 0 heard next shows that
    // the cursor and the written data were left alone.
    stream->playLooped();
    EXPECT_EQ(mix(4)[0], testSample(0));  // still the data written before, not fresh silence
    // Here the stream does start over, so the silent half is heard again, and it must not enter
    // the playing list a second time.
    stream->play();
    EXPECT_EQ(mix(4)[0], 0);
    EXPECT_EQ(layer.getPlayingStreamCount(), 1u);
}

TEST_F(SoundLayerTest, AFileWithoutSamplesGivesAStoppedStream) {
    auto stream = layer.createStreamHandle(wav("empty.wav", riff(fmtChunk(1, 44100, 16) + chunk("data", ""))));
    // A readable file with no samples gives a real handle that stays stopped through every call,
    // while a file that cannot be loaded gives null at the end of this test.
    ASSERT_NE(stream, nullptr);
    EXPECT_NE(vx3d::getCollectedLogText().find("contains no samples!"), std::string::npos);
    EXPECT_TRUE(stream->isStopped());
    stream->play();
    stream->fadeOut(1.0f);
    EXPECT_TRUE(stream->isStopped());
    EXPECT_EQ(layer.getPlayingStreamCount(), 0u);
    EXPECT_EQ(layer.createStreamHandle(wav("bad.wav", "RIFF????WAVE")), nullptr);
}

// A source that claims more samples than it delivers, and leaves its buffer untouched.
class ShortSoundFile : public SoundFile {
public:
    ShortSoundFile(uint32_t claimedFrames, uint32_t deliveredFrames)
        : SoundFile(nullptr), deliveredBytes(deliveredFrames * 2) {
        claimed = claimedFrames;
    }
    std::unique_ptr<SoundFile> clone() const override { return nullptr; }
    bool open() override {
        channels = 1;
        sampleRate = 44100;
        bitsPerSample = 16;
        length = claimed;
        return true;
    }
    // Copies what is left and returns false when that is less than asked for. The rest of the
    // buffer stays as it was, so silence there has to come from the caller. position never passes
    // deliveredBytes, which keeps the unsigned subtraction from wrapping.
    bool read(void* buffer, uint32_t byteCount, bool) override {
        const std::string data = pcm16(deliveredBytes / 2, 1);
        const uint32_t n = std::min(byteCount, deliveredBytes - position);
        std::memcpy(buffer, data.data() + position, n);
        position += n;
        return n == byteCount;
    }
    bool rewind() override {
        position = 0;
        return true;
    }
    uint32_t tell() const override { return position; }
    bool hasError() const override { return false; }
    bool close() override { return true; }

private:
    uint32_t claimed = 0;
    uint32_t deliveredBytes;
    uint32_t position = 0;
};

TEST_F(SoundLayerTest, BytesARefillDidNotGetAreSilenceNotStaleAudio) {
    // The file claims 100000 frames, so by its length the stream has no reason to expect the end;
    // the data runs out 500 frames into the third block.
    auto stream = layer.createStreamHandle(std::make_unique<ShortSoundFile>(100000, 2 * kHalf + 500));
    stream->setVolume(0);
    stream->play();
    layer.refillStreams();  // frames 0 .. kHalf-1 into the second half
    mix(kHalf);
    layer.refillStreams();  // frames kHalf .. 2 kHalf-1 into the first half
    mix(kHalf);
    layer.refillStreams();  // 500 frames, then nothing, into the second half
    mix(kHalf);
    const auto heard = mix(kHalf);
    for (uint32_t i = 0; i < kHalf; ++i) {
        // The second half last held frames 0 to kHalf-1, so a refill that did not clear the rest
        // would let sample i be heard here from frame 500 on.
        ASSERT_EQ(heard[i], i < 500 ? testSample(2 * kHalf + i) : 0) << i;
    }
}

TEST_F(SoundLayerTest, ALoopWhoseFileGivesNothingStopsInsteadOfSpinning) {
    // Rewinding cannot help when no read gives a byte, so a refill that kept looping until its
    // half was full would never return.
    auto stream = layer.createStreamHandle(std::make_unique<ShortSoundFile>(100000, 0));
    stream->playLooped();
    layer.refillStreams();
    EXPECT_TRUE(stream->isStopped());
}

TEST_F(SoundLayerTest, ALostStreamBufferIsRestoredAtItsOwnLevel) {
    auto stream = layer.createStreamHandle(wav("lost.wav", wav16(30000)));
    stream->setVolume(-2000);
    stream->playLooped();
    layer.refillStreams();
    mix(kHalf);
    // Losing the buffer drops its contents, so the next mix gives silence although sample data had
    // been written there.
    layer.getMixer()->loseBuffers();
    EXPECT_EQ(mix(4)[0], 0);
    layer.refillStreams();  // restores the buffer and plays on
    const auto heard = mix(kHalf);
    // -2000 millibels is a factor of ten in amplitude, hence the division. A restored buffer that
    // forgot its level would play ten times too loud.
    EXPECT_NEAR(heard[10], testSample(10) / 10, 1);
}

TEST(SoundLayerLifetime, HandlesOutliveDeinitAndTheLayer) {
    TempFolder folder("soundlifetime");
    vx3d::logOpen();
    // The second option starts the refill thread, so deinit() has to end a thread that may be
    // feeding the stream at that moment.
    auto layer = std::make_unique<MixerSoundLayer>(MixerSoundLayerOptions{false, true});
    ASSERT_TRUE(layer->init());
    EXPECT_EQ(getCurrentSoundLayer(), layer.get());
    StaticSoundBuffer* buffer = layer->createStaticBuffer(wavFileAt(folder.path / "a.wav", wav16(500)));
    ASSERT_NE(buffer, nullptr);
    auto first = buffer->createPlayHandle();
    auto second = buffer->createPlayHandle();
    first->playLooped();
    second->playLooped();
    auto stream = layer->createStreamHandle(wavFileAt(folder.path / "b.wav", wav16(50000)));
    stream->playLooped();
    EXPECT_TRUE(layer->hasRefillThread());

    // Called on purpose while two voices and a stream are still playing.
    EXPECT_TRUE(layer->deinit());
    EXPECT_FALSE(layer->hasRefillThread());
    EXPECT_EQ(getCurrentSoundLayer(), nullptr);
    layer.reset();
    // Everything still answers and touches nothing the layer gave back.
    EXPECT_TRUE(stream->isStopped());
    stream->setVolume(0);
    stream->play();
    first->setVolume(0);
    first->play();
    // The buffer object is still valid, because the test holds it until release(), but without a
    // layer it can give no new voice.
    EXPECT_EQ(buffer->createPlayHandle(), nullptr);
    stream.reset();
    first.reset();
    second.reset();
    buffer->release();
    vx3d::logClose();
}

TEST(SoundLayerLifetime, TheRefillThreadKeepsAStreamPlayingThroughTheMixer) {
    TempFolder folder("soundthread");
    MixerSoundLayer layer(MixerSoundLayerOptions{false, true});
    ASSERT_TRUE(layer.init());
    auto stream = layer.createStreamHandle(wavFileAt(folder.path / "a.wav", wav16(3000)));
    stream->setVolume(0);
    stream->play();
    // Mix in steps slower than real time until the thread has fed and ended the stream.
    std::vector<int16_t> heard;
    // The limit of 200 steps, at least two seconds of sleeping, turns a thread that never ends the
    // stream into a failed check instead of a hang.
    for (int step = 0; step < 200 && !stream->isStopped(); ++step) {
        const auto part = mixLeft(*layer.getMixer(), 512);
        heard.insert(heard.end(), part.begin(), part.end());
        vx3d::system::sleepMilliseconds(10);
    }
    EXPECT_TRUE(stream->isStopped());
    // The thread decides when the first data arrives, so the amount of silence before it is not
    // fixed. The test searches for sample 0 and then checks that the samples follow in order.
    const auto first = std::find(heard.begin(), heard.end(), testSample(0));
    ASSERT_NE(first, heard.end());
    EXPECT_EQ(std::vector<int16_t>(first, first + 3), (std::vector<int16_t>{testSample(0), testSample(1), testSample(2)}));
    EXPECT_TRUE(layer.deinit());
}

TEST(SoundLayerLifetime, TheDefaultLayerRunsWithOrWithoutAnAudioDevice) {
    auto layer = createDirectSoundLayer();
    ASSERT_TRUE(layer->init());
    // Filled with ones so that the zeros expected below must have been written by mix(): 4 times 2
    // is all eight values.
    std::vector<int16_t> silence(8, 1);
    layer->mix(4, 2, silence.data());
    EXPECT_EQ(silence, std::vector<int16_t>(8, 0));
    EXPECT_TRUE(layer->deinit());
}

} // namespace
