/*
 * Drives the mixer without a sound device: a test fills buffers through lock and unlock, starts
 * them and pulls out frames with mixLeft. Play positions move with the frames mixed, so no test
 * has to wait for real time. Most buffers hold one constant value, which lets a single output
 * sample show the level, the sum of voices or the end of playback. The remaining checks cover
 * locking, duplicates, loss and refused arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "SoundTestSupport.h"
#include "engine/sound/SoftwareMixer.h"

using namespace soundtest;
using vx3d::sound::MixerBuffer;
using vx3d::sound::PcmFormat;
using vx3d::sound::SoftwareMixer;
using vx3d::sound::SoundResult;

namespace {

const PcmFormat kMono16{1, 44100, 16};

// Locking from offset 0 over the full size gives one unwrapped area, so a2 is not needed. The
// bytes must fill the buffer exactly, or the size check ends this helper before anything is
// copied.
void writeAll(MixerBuffer& buffer, const std::string& bytes) {
    uint8_t* a1 = nullptr;
    uint8_t* a2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    ASSERT_EQ(buffer.lock(0, buffer.getSize(), a1, n1, a2, n2), SoundResult::ok);
    ASSERT_EQ(n1, bytes.size());
    std::memcpy(a1, bytes.data(), n1);
    ASSERT_EQ(buffer.unlock(a1, n1, a2, n2), SoundResult::ok);
}

// A mono 16-bit frame takes 2 bytes, hence frames * 2. The cast to uint16_t keeps the bit pattern
// of negative values.
std::unique_ptr<MixerBuffer> constantBuffer(SoftwareMixer& mixer, int16_t value, uint32_t frames) {
    auto buffer = mixer.createBuffer(kMono16, frames * 2);
    std::string bytes;
    for (uint32_t i = 0; i < frames; ++i) {
        bytes += le16(uint16_t(value));
    }
    writeAll(*buffer, bytes);
    return buffer;
}

TEST(SoftwareMixer, ABufferAtTwiceItsRateEndsInHalfTheTime) {
    SoftwareMixer mixer;
    auto buffer = constantBuffer(mixer, 1000, 1000);
    ASSERT_EQ(buffer->setFrequency(88200), SoundResult::ok);
    buffer->play(false);
    const auto left = mixLeft(mixer, 600);
    EXPECT_FALSE(buffer->isPlaying());
    // 1000 source frames at twice the rate last 500 output frames. Frame 499, right at the end, is
    // left unchecked.
    for (int i = 0; i < 499; ++i) {
        ASSERT_EQ(left[i], 1000) << i;
    }
    for (int i = 500; i < 600; ++i) {
        ASSERT_EQ(left[i], 0) << i;
    }

    // At a fifth of its rate it is still playing after 4000 frames and ends by 5000.
    buffer->setFrequency(8820);
    // At 8820 Hz each source frame lasts five output frames, so 1000 of them take 5000; 4000 +
    // 1010 goes just past that.
    buffer->play(false);
    mixLeft(mixer, 4000);
    EXPECT_TRUE(buffer->isPlaying());
    mixLeft(mixer, 1010);
    EXPECT_FALSE(buffer->isPlaying());
}

// A level of m hundredths of a decibel is a factor of 10^(m/2000): -600 gives 10^-0.3, about
// 0.501, so 20000 becomes about 10024. Positive pan lowers the left side and negative pan the
// right; volume and pan multiply.
TEST(SoftwareMixer, VolumeAndPanSetTheLevelsInMillibels) {
    struct LevelCase { int32_t volume; int32_t pan; double left; double right; };
    const LevelCase cases[] = {
        {0, 0, 1.0, 1.0},
        {-600, 0, std::pow(10.0, -0.3), std::pow(10.0, -0.3)},
        {-2000, 0, 0.1, 0.1},
        {0, 600, std::pow(10.0, -0.3), 1.0},
        {0, -2000, 1.0, 0.1},
        {-600, 10000, 0.0, std::pow(10.0, -0.3)},
        {-10000, 0, 0.0, 0.0},
    };
    SoftwareMixer mixer;
    auto buffer = constantBuffer(mixer, 20000, 64);
    // Looping is needed: the seven cases mix 700 frames from a buffer of 64.
    buffer->play(true);
    for (const LevelCase& c : cases) {
        ASSERT_EQ(buffer->setVolume(c.volume), SoundResult::ok);
        ASSERT_EQ(buffer->setPan(c.pan), SoundResult::ok);
        std::vector<int16_t> right;
        const auto left = mixLeft(mixer, 100, &right);
        EXPECT_NEAR(left[50], 20000 * c.left, 1.5) << c.volume << " " << c.pan;
        EXPECT_NEAR(right[50], 20000 * c.right, 1.5) << c.volume << " " << c.pan;
    }
    // Volume can only lower the level, so its range is -10000 to 0, while pan reaches 10000 on
    // both sides.
    EXPECT_EQ(buffer->setVolume(1), SoundResult::invalidArgument);
    EXPECT_EQ(buffer->setVolume(-10001), SoundResult::invalidArgument);
    EXPECT_EQ(buffer->setPan(10001), SoundResult::invalidArgument);
    EXPECT_EQ(buffer->setFrequency(50), SoundResult::invalidArgument);
}

TEST(SoftwareMixer, VoicesAddUpAndClipAt16Bits) {
    SoftwareMixer mixer;
    auto a = constantBuffer(mixer, 20000, 64);
    auto b = mixer.duplicateBuffer(*a);
    auto c = constantBuffer(mixer, -5000, 64);
    a->play(true);
    c->play(true);
    EXPECT_EQ(mixLeft(mixer, 10)[5], 15000);
    b->play(true);
    // 20000 + 20000 - 5000 is 35000, which must stop at 32767 and not wrap to a negative sample.
    EXPECT_EQ(mixLeft(mixer, 10)[5], 32767);
}

TEST(SoftwareMixer, ADuplicateSharesTheSamplesButNotTheTransport) {
    SoftwareMixer mixer;
    auto original = constantBuffer(mixer, 300, 100);
    auto duplicate = mixer.duplicateBuffer(*original);
    ASSERT_NE(duplicate, nullptr);
    // Written after the duplicate was made: 100 frames, the first 777 and the rest silent. Hearing
    // 777 from the duplicate proves that the samples are shared.
    writeAll(*original, std::string(200, '\0') .replace(0, 2, le16(777)));
    duplicate->play(false);
    EXPECT_FALSE(original->isPlaying());
    EXPECT_EQ(mixLeft(mixer, 4)[0], 777);
    uint32_t cursor = 0;
    original->getCurrentPosition(cursor);
    EXPECT_EQ(cursor, 0u);
    duplicate->getCurrentPosition(cursor);
    // Positions count bytes: 4 mixed frames of 2 bytes each. The original, not started, stays at
    // 0.
    EXPECT_EQ(cursor, 8u);
}

TEST(SoftwareMixer, LockWrapsIntoTwoAreasAndTheCursorMovesWithMixing) {
    SoftwareMixer mixer;
    auto buffer = mixer.createBuffer(PcmFormat{2, 44100, 16}, 8 * 4);
    uint8_t* a1 = nullptr;
    uint8_t* a2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    // The buffer has 32 bytes, so 16 bytes from offset 24 split into 24 to 31 and, wrapped round,
    // 0 to 7.
    ASSERT_EQ(buffer->lock(24, 16, a1, n1, a2, n2), SoundResult::ok);
    EXPECT_EQ(n1, 8u);
    EXPECT_EQ(n2, 8u);
    ASSERT_NE(a2, nullptr);
    uint8_t* b1 = nullptr;
    uint8_t* b2 = nullptr;
    uint32_t m1 = 0;
    uint32_t m2 = 0;
    // A second lock is refused while the first is held, and below a second unlock is refused once
    // nothing is locked.
    EXPECT_EQ(buffer->lock(0, 4, b1, m1, b2, m2), SoundResult::invalidCall);
    EXPECT_EQ(buffer->unlock(a1, n1, a2, n2), SoundResult::ok);
    EXPECT_EQ(buffer->unlock(a1, n1, a2, n2), SoundResult::invalidCall);
    // Offset 32 is one past the last byte; it is rejected, not wrapped to 0.
    EXPECT_EQ(buffer->lock(32, 4, a1, n1, a2, n2), SoundResult::invalidArgument);

    buffer->play(true);
    mixLeft(mixer, 11);
    uint32_t cursor = 0;
    buffer->getCurrentPosition(cursor);
    EXPECT_EQ(cursor, 3u * 4u);  // 11 frames into an 8-frame loop
}

TEST(SoftwareMixer, LostBuffersAreSilentUntilRestoredAndKeepTheirData) {
    SoftwareMixer mixer;
    auto buffer = constantBuffer(mixer, 1234, 32);
    buffer->play(true);
    mixer.loseBuffers();
    EXPECT_TRUE(buffer->isLost());
    EXPECT_EQ(mixLeft(mixer, 4)[0], 0);
    EXPECT_EQ(buffer->play(true), SoundResult::bufferLost);
    uint8_t* a1 = nullptr;
    uint8_t* a2 = nullptr;
    uint32_t n1 = 0;
    uint32_t n2 = 0;
    EXPECT_EQ(buffer->lock(0, 4, a1, n1, a2, n2), SoundResult::bufferLost);
    // The samples are not written again after restoring, so the 1234 heard below must have
    // survived the loss.
    EXPECT_EQ(buffer->restore(), SoundResult::ok);
    EXPECT_EQ(buffer->play(true), SoundResult::ok);
    EXPECT_EQ(mixLeft(mixer, 4)[0], 1234);
}

TEST(SoftwareMixer, EightBitSamplesAreCentredOn0x80) {
    SoftwareMixer mixer;
    auto buffer = mixer.createBuffer(PcmFormat{1, 44100, 8}, 4);
    writeAll(*buffer, "\x80\x90\x70\x80");
    buffer->play(false);
    const auto left = mixLeft(mixer, 4);
    EXPECT_EQ(left[0], 0);
    // 0x90 lies 16 above the centre 0x80, and 8-bit steps are scaled by 256 to 16 bits: 4096.
    EXPECT_EQ(left[1], 16 * 256);
    EXPECT_EQ(left[2], -16 * 256);
    // 6 bytes make one whole frame of three 16-bit channels, so the channel count is what gets
    // refused.
    EXPECT_EQ(mixer.createBuffer(PcmFormat{3, 44100, 16}, 6), nullptr);
    EXPECT_EQ(mixer.createBuffer(PcmFormat{2, 44100, 16}, 6), nullptr);  // not whole frames
}

} // namespace
