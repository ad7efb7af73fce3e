/*
 * Checks which commands a ride sound passes on to its voice, and what the sound layer does to its
 * sounds and buffers. RecordingVoice turns each command into a line of text, so a test can compare
 * the exact order and number of calls, including calls that must not happen. Values and requests
 * are set on the sound first and reach the voice only when an apply method runs. The fixture puts
 * the layer on a software mixer with audio output and refill thread switched off, while the last
 * test gives it no device at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/sound/MixerSoundLayer.h"
#include "engine/sound/SoundLayer.h"
#include "model/sound/RCSoundLayer.h"
#include "model/sound/RCStaticSound.h"

namespace {

using vx3d::Vector3;

// A voice that writes down every call it gets.
class RecordingVoice : public vx3d::sound::StaticSoundPlayHandle {
public:
    // Held by reference, so the test reads and clears the same list the voice writes to.
    explicit RecordingVoice(std::vector<std::string>& calls) : calls(calls) {}
    void setVolume(int millibels) override { calls.push_back("volume " + std::to_string(millibels)); }
    void play() override { calls.push_back("play"); }
    void playLooped() override { calls.push_back("loop"); }
    void stop() override { calls.push_back("stop"); }
    vx3d::sound::StaticSoundBuffer* getBuffer() override { return nullptr; }
    void setFrequency(int hertz) override { calls.push_back("frequency " + std::to_string(hertz)); }
    void setPan(int pan) override { calls.push_back("pan " + std::to_string(pan)); }

    std::vector<std::string>& calls;
};

// Hands the voice over to the new sound. Tests that do not put the sound into a layer give it back
// with release().
RCStaticSound* recordedSound(std::vector<std::string>& calls) {
    return new RCStaticSound(std::make_unique<RecordingVoice>(calls), 0, 1.0f, 10.0f);
}

using Calls = std::vector<std::string>;

TEST(RCStaticSoundApply, OnlyChangedValuesReachTheVoice) {
    Calls calls;
    RCStaticSound* sound = recordedSound(calls);
    // applyComputedChanges reads the out values, while applyChanges further down reads volume, pan
    // and frequency.
    sound->outVolume = -300;
    sound->outPan = 0;
    sound->outFrequency = 22050;
    sound->applyComputedChanges();
    EXPECT_EQ(calls, (Calls{"volume -300", "frequency 22050"})) << "pan 0 is what the voice has";
    calls.clear();
    // Nothing has changed since the last apply, so the voice must not be called again.
    sound->applyComputedChanges();
    EXPECT_TRUE(calls.empty());
    sound->outPan = 200;
    sound->outFrequency = 0;  // never sent
    sound->applyComputedChanges();
    EXPECT_EQ(calls, (Calls{"pan 200"}));
    calls.clear();
    // The owner's requested values go out through applyChanges.
    sound->volume = -1000;
    // No pan call is expected for this: the voice already got 200 from outPan above, so both apply
    // methods must compare against the same record of what was sent.
    sound->pan = 200;
    sound->frequency = 11025;
    sound->applyChanges();
    EXPECT_EQ(calls, (Calls{"volume -1000", "frequency 11025"}));
    sound->release();
}

TEST(RCStaticSoundApply, RequestsPlayStopAndLoopOnce) {
    Calls calls;
    RCStaticSound* sound = recordedSound(calls);
    // Makes the volume look as if it had been sent already, so that only play, loop and stop calls
    // end up in the list.
    sound->lastVolume = sound->outVolume;
    sound->request = RCStaticSound::kRequestPlayLooping;
    sound->applyComputedChanges();
    EXPECT_TRUE(sound->playing);
    // The sound is looping already, so the request is used up without a second loop call.
    sound->request = RCStaticSound::kRequestPlayLooping;
    sound->applyComputedChanges();
    sound->request = RCStaticSound::kRequestPlayOnce;  // looping already: nothing
    sound->applyComputedChanges();
    // A request that leads to no call is still cleared.
    EXPECT_EQ(sound->request, RCStaticSound::kRequestNone);
    sound->request = RCStaticSound::kRequestStop;
    sound->applyComputedChanges();
    EXPECT_FALSE(sound->playing);
    sound->request = RCStaticSound::kRequestPlayOnce;
    sound->applyComputedChanges();
    sound->request = 7;  // unknown: left for its owner
    sound->applyComputedChanges();
    EXPECT_EQ(sound->request, 7);
    // Six requests lead to three calls: the repeated loop, the play during the loop and the
    // unknown 7 add nothing.
    EXPECT_EQ(calls, (Calls{"loop", "stop", "play"}));
    sound->release();
}

// The ride sound layer on the software mixer without output.
class RideSoundControlsTest : public ::testing::Test {
protected:
    // A failed init ends SetUp with a fatal failure, and GoogleTest then skips the test body.
    void SetUp() override {
        vx3d::sound::MixerSoundLayerOptions options;
        options.openAudioOutput = false;
        options.runRefillThread = false;
        ASSERT_TRUE(layer.init(std::make_unique<vx3d::sound::MixerSoundLayer>(options)));
    }
    void TearDown() override { layer.deinit(); }

    RCSoundLayer layer;
};

TEST_F(RideSoundControlsTest, StopAllSoundsStopsLoopsAtOnceSoTheyCanLoopAgain) {
    Calls calls;
    RCStaticSound* sound = recordedSound(calls);
    // stopAllSounds reaches the sound through this list.
    layer.updateList.append(sound);
    sound->lastVolume = sound->outVolume;
    sound->request = RCStaticSound::kRequestPlayLooping;
    sound->applyComputedChanges();
    sound->fadingOut = true;
    layer.stopAllSounds();
    // The stop takes effect without another apply. If playing stayed true, the loop request below
    // would be swallowed as a repeat and the last loop call would be missing.
    EXPECT_FALSE(sound->playing);
    EXPECT_FALSE(sound->fadingOut);
    EXPECT_EQ(sound->request, RCStaticSound::kRequestNone);
    sound->request = RCStaticSound::kRequestPlayLooping;
    sound->applyComputedChanges();
    EXPECT_EQ(calls, (Calls{"loop", "stop", "loop"}));
}

// Writes down the listener and its velocity of every update.
struct ListeningSound : RCStaticSound {
    // Has no voice; the overridden update only stores what the layer passes in.
    ListeningSound() : RCStaticSound(0, 1.0f, 10.0f) {}
    void update(const vx3d::Matrix4&, const Vector3& listener, const Vector3& velocity, float) override {
        listeners.push_back(listener);
        velocities.push_back(velocity);
    }
    std::vector<Vector3> listeners;
    std::vector<Vector3> velocities;
};

// A view matrix is the inverse of the camera's placement, so for a camera without rotation it is a
// translation by the negated position. The layer has to undo this to find the listener.
vx3d::Matrix4 viewFrom(float x, float y, float z) { return vx3d::Matrix4::makeTranslation(-x, -y, -z); }

// Velocity is the distance moved divided by the frame time: x from 1 to 2 in 0.5 s gives 2, and z
// from 3 to 4 in 0.25 s gives 4. The calls that pass true are jumps and give 0. The last step has
// no x velocity, which shows that the jump to x = 9 was kept as the new starting point.
TEST_F(RideSoundControlsTest, TheListenerMovesWithTheCameraAndHasNoVelocityAfterAJump) {
    auto* sound = new ListeningSound;
    layer.updateList.append(sound);
    layer.updateListener(viewFrom(1, 2, 3), true, 0.5f);
    layer.updateListener(viewFrom(2, 2, 3), false, 0.5f);
    // Dividing one unit by this time would give a speed of about 4.2 million, so 0 is expected
    // instead.
    layer.updateListener(viewFrom(3, 2, 3), false, 0x1p-22f);  // too short a frame
    layer.updateListener(viewFrom(9, 2, 3), true, 0.5f);
    layer.updateListener(viewFrom(9, 2, 4), false, 0.25f);
    const std::vector<Vector3> velocities = {{0, 0, 0}, {2, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 4}};
    // Equal sizes also prove that each updateListener call updates the sound once, even for a jump
    // or a very short frame.
    ASSERT_EQ(sound->velocities.size(), velocities.size());
    for (size_t i = 0; i < velocities.size(); ++i) {
        EXPECT_NEAR(sound->velocities[i].x, velocities[i].x, 1e-5) << i;
        EXPECT_NEAR(sound->velocities[i].z, velocities[i].z, 1e-5) << i;
    }
    EXPECT_NEAR(sound->listeners[0].y, 2.0f, 1e-6);
    EXPECT_NEAR(layer.listenerPosition.z, 4.0f, 1e-6);
}

// A sound file in memory whose voices are not needed.
struct HeldBuffer : vx3d::sound::StaticSoundBuffer {
    std::unique_ptr<vx3d::sound::StaticSoundPlayHandle> createPlayHandle() override { return nullptr; }
    int getSampleRate() const override { return 22050; }
};

// The held buffer sits between two unused ones, so entries must go on both sides of it. Its count
// has to stay at 2, since the clean-up may not take a reference from a buffer it keeps.
TEST_F(RideSoundControlsTest, ReleaseUnusedSoundsKeepsFilesThatVoicesHold) {
    auto* unused = new HeldBuffer;
    auto* used = new HeldBuffer;
    auto* alsoUnused = new HeldBuffer;
    used->refCount = 2;  // a voice holds it
    layer.soundBuffers.append(unused);
    layer.soundBuffers.append(used);
    layer.soundBuffers.append(alsoUnused);
    layer.releaseUnusedSounds();
    ASSERT_EQ(layer.soundBuffers.getCount(), 1);
    EXPECT_EQ(layer.soundBuffers.get(0), used);
    EXPECT_EQ(used->refCount, 2);
    used->release();  // the voice goes; the layer's deinit releases the rest
}

// init accepts a null device, and afterwards the sound is neither updated nor stopped: its request
// stays, whereas stopAllSounds clears it when there is a device. There is no fixture here, so the
// test calls deinit itself.
TEST(RideSoundWithoutDevice, EveryFrameOperationIsANoOp) {
    RCSoundLayer layer;
    ASSERT_TRUE(layer.init(nullptr));
    auto* sound = new ListeningSound;
    layer.updateList.append(sound);
    sound->request = RCStaticSound::kRequestPlayOnce;
    layer.updateListener(viewFrom(1, 1, 1), false, 0.1f);
    layer.stopAllSounds();
    layer.setVolumes(10, 20);
    EXPECT_TRUE(sound->listeners.empty());
    EXPECT_EQ(sound->request, RCStaticSound::kRequestPlayOnce);
    layer.deinit();
}

} // namespace
