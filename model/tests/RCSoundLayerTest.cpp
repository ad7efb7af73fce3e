/*
 * Checks the ride sound layer on a software mixer without audio output, and the sound calculations
 * on free sounds that need no layer. The layer hands out sounds and keeps the ones to be updated
 * in updateList; plain sounds of one file share a buffer, and multi-ambient sources of one file
 * share a single sound held in multiambientList. An update turns position, volume and speed into
 * outVolume, outPan and outFrequency, while wishes to play or stop travel through the request
 * field. Sounds go back through releaseSound, and deinit releases those still held.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/platform/Log.h"
#include "engine/sound/MixerSoundLayer.h"
#include "engine/tests/SoundTestSupport.h"
#include "engine/tests/TempFolder.h"
#include "model/sound/RCSoundLayer.h"
#include "model/sound/RCStaticMultiambientSound.h"
#include "model/sound/RCStaticSound.h"

namespace {

// The WAV files and the free sounds of SoundAt both use this rate, so a sound without pitch shift
// reports exactly this value in outFrequency.
constexpr int kRate = 22050;

// A ride sound layer on the software mixer with no audio output, and a folder of WAV files
// made for the test, named by absolute path so no file system has to be mounted.
class RideSoundFixture : public ::testing::Test {
protected:
    void SetUp() override {
        soundtest::wavFileAt(folder.path / "roll.wav", soundtest::wav16(256, 1, kRate));
        soundtest::wavFileAt(folder.path / "ambient.wav", soundtest::wav16(256, 1, kRate));
        vx3d::sound::MixerSoundLayerOptions options;
        options.openAudioOutput = false;
        options.runRefillThread = false;
        // The layer takes ownership of the mixer. If init fails, the fatal assertion in SetUp
        // keeps the test body from running.
        ASSERT_TRUE(layer.init(std::make_unique<vx3d::sound::MixerSoundLayer>(options)));
    }

    // A test may have called deinit itself, as the one for sounds never given back does, so this
    // call must also work on a layer that is already shut down.
    void TearDown() override { layer.deinit(); }

    std::string path(const char* name) const { return folder.file(name); }

    // Declared before the layer and therefore destroyed after it, so the files outlast the layer
    // that reads them.
    TempFolder folder{"ridesound"};
    RCSoundLayer layer;
};

// As the view matrix this makes view space and world space the same, so test positions can be read
// directly as seen by the listener.
const vx3d::Matrix4 kIdentity;
const vx3d::Vector3 kOrigin(0.0f, 0.0f, 0.0f);

// A free sound (no device voice) at p in view space, the listener at the origin looking down -Z.
struct SoundAt : RCStaticSound {
    SoundAt(const vx3d::Vector3& p, int32_t volume, float refDistance, float maxDistance)
        : RCStaticSound(volume, refDistance, maxDistance, kRate) {
        position = p;
        // Equal positions mean that the source has no speed of its own; a Doppler test overwrites
        // this field to make it move.
        previousPosition = p;
    }
};

} // namespace

TEST_F(RideSoundFixture, TwoRequestsForOneFileShareOneBufferOnTwoVoices) {
    RCStaticSound* a = layer.getStaticSound(path("roll.wav").c_str(), -500, 10.0f, 100.0f);
    RCStaticSound* b = layer.getStaticSound(path("roll.wav").c_str(), 300, 10.0f, 100.0f);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(layer.soundBuffers.getCount(), 1);
    ASSERT_NE(a->deviceSound, nullptr);
    ASSERT_NE(b->deviceSound, nullptr);
    // Each sound needs its own voice to play, stop and be panned apart from the other, although
    // the sample data behind both is the same buffer.
    EXPECT_NE(a->deviceSound.get(), b->deviceSound.get());
    EXPECT_EQ(a->deviceSound->getBuffer(), layer.soundBuffers.get(0));
    EXPECT_EQ(layer.updateList.getCount(), 2);
    EXPECT_EQ(a->fileFrequency, kRate);
    EXPECT_EQ(a->frequency, kRate);
    EXPECT_EQ(a->volume, -500);
    EXPECT_EQ(b->volume, 0) << "volume is clamped into -10000 .. 0";
    // The fade level starts at the silent end of the range, whatever the volume is.
    EXPECT_EQ(a->fadeLevel, -10000.0);
    layer.releaseSound(a);
    layer.releaseSound(b);
    EXPECT_EQ(layer.updateList.getCount(), 0);
    EXPECT_EQ(layer.soundBuffers.getCount(), 1) << "buffers stay loaded until deinit";
}

TEST_F(RideSoundFixture, MissingFileGivesNullAndTheLogLine) {
    vx3d::logOpen();
    const std::string missing = path("none.wav");
    std::string logged = missing;  // the layer names files with backslashes
    std::replace(logged.begin(), logged.end(), '/', '\\');
    EXPECT_EQ(layer.getStaticSound(missing.c_str(), 0, 1.0f, 10.0f), nullptr);
    EXPECT_EQ(layer.getMultiambientStaticSound(missing.c_str(), 0, 1.0f, 10.0f), nullptr);
    const std::string log = vx3d::getCollectedLogText();
    EXPECT_NE(log.find("Error file not found (getStaticSound): \"" + logged + "\"\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Error file not found (getMultiambientStaticSound): \"" + logged + "\"\n"), std::string::npos)
        << log;
    // A null name is refused like a missing file. The counts below show that none of the failed
    // requests left a buffer or a list entry behind.
    EXPECT_EQ(layer.getStaticSound(nullptr, 0, 1.0f, 10.0f), nullptr);
    EXPECT_EQ(layer.soundBuffers.getCount(), 0);
    EXPECT_EQ(layer.updateList.getCount(), 0);
    vx3d::logClose();
}

TEST_F(RideSoundFixture, ReleasingUnknownOrNullSoundsDoesNothing) {
    RCStaticSound* kept = layer.getStaticSound(path("roll.wav").c_str(), 0, 1.0f, 10.0f);
    ASSERT_NE(kept, nullptr);
    // This sound lives on the stack and was not handed out by the layer. Releasing it must neither
    // delete it nor change its reference count, so the count stays at 1.
    RCStaticSound stranger(0, 1.0f, 10.0f);
    EXPECT_EQ(layer.releaseSound(nullptr), 0);
    EXPECT_EQ(layer.releaseSound(&stranger), 0);
    EXPECT_EQ(layer.updateList.getCount(), 1);
    EXPECT_EQ(layer.updateList.get(0), kept);
    EXPECT_EQ(stranger.refCount, 1);
}

struct AttenuationCase {
    vx3d::Vector3 p;
    float refDistance;
    float maxDistance;
    int32_t volume;
    int32_t outVolume;
};

TEST(RCStaticSound, DistanceLossIsLinearBetweenTheReferenceAndMaximumDistances) {
    // With a reference distance of 0 the loss is 10000 times distance over maximum: 50 / 100 gives
    // -5000. In the last row the maximum of 0.5 is raised to 1, so 0.5 / 1 gives -5000 as well,
    // where the unraised value would give full silence.
    const AttenuationCase cases[] = {
        {{0, 0, -10}, 10.0f, 100.0f, -500, -500},    // at the reference distance: no loss
        {{0, 0, -3}, 10.0f, 100.0f, -500, -500},     // inside the reference sphere
        {{0, 0, -100}, 0.0f, 100.0f, 0, -10000},     // at the maximum distance
        {{0, 0, -50}, 0.0f, 100.0f, 0, -5000},       // halfway
        {{0, 0, -400}, 0.0f, 100.0f, 0, -10000},     // beyond: clamped
        {{0, 0, -0.5f}, 0.0f, 0.5f, 0, -5000},       // a maximum below 1 counts as 1
    };
    for (const auto& c : cases) {
        SoundAt sound(c.p, c.volume, c.refDistance, c.maxDistance);
        sound.update(kIdentity, kOrigin, kOrigin, 0.02f);
        // Single-precision distances: within one millibel.
        EXPECT_NEAR(sound.outVolume, c.outVolume, 1) << c.p.z << " ref " << c.refDistance << " max " << c.maxDistance;
    }
}

struct PanCase {
    vx3d::Vector3 p;
    int32_t outPan;
    int32_t outVolume;
};

// The pan is 1350 times the sideways share of the direction: for (3, 0, 4) that is 3 / 5 = 0.6,
// hence 810. The loss behind grows as the sideways share shrinks, from 0 straight to the side up
// to 300 straight behind.
TEST(RCStaticSound, PanFollowsTheSidewaysShareAndSourcesBehindLoseUpToThreeDecibels) {
    // Reference distance 5 and every source 5 m away: no distance loss and full pan weight.
    const PanCase cases[] = {
        {{0, 0, -5}, 0, 0},       // straight ahead
        {{5, 0, 0}, 1350, 0},     // straight right: 0.9 x 1500
        {{-5, 0, 0}, -1350, 0},   // straight left
        {{0, 0, 5}, 0, -300},     // straight behind
        {{3, 0, 4}, 810, -120},   // behind right: g = 0.6, loss 0.4 x 300
    };
    for (const auto& c : cases) {
        SoundAt sound(c.p, 0, 5.0f, 1000.0f);
        sound.update(kIdentity, kOrigin, kOrigin, 0.02f);
        EXPECT_EQ(sound.outPan, c.outPan) << c.p.x << "," << c.p.z;
        EXPECT_NEAR(sound.outVolume, c.outVolume, 1) << c.p.x << "," << c.p.z;
    }
    // Half the reference distance leaves a quarter of the pan: 0.25 x 1350 = 337.5, cut to 337.
    SoundAt close({2.5f, 0, 0}, 0, 5.0f, 1000.0f);
    close.update(kIdentity, kOrigin, kOrigin, 0.02f);
    EXPECT_EQ(close.outPan, 337) << "inside the reference sphere the pan shrinks with the squared distance";
    // The same place gave pan 810 and volume -120 in the table, so the zeros here come from
    // nonPositional alone.
    SoundAt centred({3, 0, 4}, 0, 5.0f, 1000.0f);
    centred.nonPositional = true;
    centred.update(kIdentity, kOrigin, kOrigin, 0.02f);
    EXPECT_EQ(centred.outPan, 0);
    EXPECT_EQ(centred.outVolume, 0) << "no loss behind for a non-positional sound";
    // Converting a NaN to an integer is undefined in C++, so volume and frequency must get fixed
    // values instead of being computed from the position.
    SoundAt lost({std::nanf(""), 0, 0}, 0, 5.0f, 1000.0f);
    lost.update(kIdentity, kOrigin, kOrigin, 0.02f);
    EXPECT_EQ(lost.outVolume, -10000) << "a non-finite position is silent";
    EXPECT_EQ(lost.outFrequency, kRate);
}

// The factor is 1 / (1 - v x 0.002915452), with v the closing speed, positive when the two
// approach. The constant is 1 / 343, so at 343 m/s the divisor would be about zero; the clamp to
// 200 keeps it near 0.417. At 50 m/s the factor is about 1.17 and 22050 becomes 25812.
TEST(RCStaticSound, DopplerShiftClampsTheClosingSpeedTo200MetresPerSecond) {
    struct Case {
        float listenerSpeed;  // towards the source, m/s
        float sourceSpeed;    // away from the listener, m/s
        double factor;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0},
        {343.0f, 0.0f, 1.0 / (1.0 - 200.0 * 0.002915452)},   // clamped to 200: about 2.4
        {0.0f, 1000.0f, 1.0 / (1.0 + 200.0 * 0.002915452)},  // receding, clamped to -200
        {50.0f, 0.0f, 1.0 / (1.0 - 50.0 * 0.002915452)},
    };
    const float dt = 0.5f;
    for (const auto& c : cases) {
        SoundAt sound({0, 0, -100}, 0, 1.0f, 1000.0f);
        // The source's speed comes from its last two positions. At 1000 m/s and 0.5 s it was at z
        // = 400 and is now at -100, a move along -Z. The listener's speed is passed to update
        // directly, and -Z there means towards the source.
        sound.previousPosition = {0.0f, 0.0f, -100.0f + c.sourceSpeed * dt};
        sound.update(kIdentity, kOrigin, {0.0f, 0.0f, -c.listenerSpeed}, dt);
        // The comparison is exact, so the result must be cut to a whole number, not rounded.
        EXPECT_EQ(sound.outFrequency, static_cast<int32_t>(kRate * c.factor)) << c.listenerSpeed << " " << c.sourceSpeed;
    }
    SoundAt near({0, 0, -0.5f}, 0, 1.0f, 1000.0f);
    near.update(kIdentity, kOrigin, {0.0f, 0.0f, -100.0f}, dt);
    EXPECT_EQ(near.outFrequency, kRate) << "no shift within 1 m of the listener";
    SoundAt plain({0, 0, -100}, 0, 1.0f, 1000.0f);
    plain.doppler = false;
    plain.update(kIdentity, kOrigin, {0.0f, 0.0f, -100.0f}, dt);
    EXPECT_EQ(plain.outFrequency, kRate);
    // A speed from positions would divide by the zero frame time. The listener's speed of 100 is
    // given directly, yet it is dropped too.
    SoundAt still({0, 0, -100}, 0, 1.0f, 1000.0f);
    still.update(kIdentity, kOrigin, {0.0f, 0.0f, -100.0f}, 0.0f);
    EXPECT_EQ(still.outFrequency, kRate) << "a zero frame has no velocity";
}

TEST(RCStaticSound, FadesMoveAtTheRateOfTheFullRangePerFadeTime) {
    // A fade time of 0 jumps straight to silence in one call, with no division by the time.
    RCStaticSound cut(-2000, 1.0f, 10.0f);
    cut.fadingOut = true;
    cut.fadeTime = 0.0f;
    EXPECT_EQ(cut.advanceFade(0.01f), -10000.0);
    EXPECT_EQ(cut.request, RCStaticSound::kRequestStop);
    EXPECT_FALSE(cut.fadingOut);

    // The range runs from silence to the sound's own volume: -10000 to -2000 is 8000. With a fade
    // time of 1 s, half a second moves 4000, so the level goes from -2000 to -6000 and then to
    // -10000. The stop request comes only at the end, so the voice is not cut off halfway.
    RCStaticSound out(-2000, 1.0f, 10.0f);
    out.fadingOut = true;
    out.fadeTime = 1.0f;
    out.fadeLevel = 0.0;  // above the volume: starts from the volume
    EXPECT_DOUBLE_EQ(out.advanceFade(0.5f), -6000.0);
    EXPECT_EQ(out.request, RCStaticSound::kRequestNone);
    EXPECT_EQ(out.advanceFade(0.5f), -10000.0);
    EXPECT_EQ(out.request, RCStaticSound::kRequestStop);
    EXPECT_FALSE(out.fadingOut);

    // The same 4000 per half second upwards: -10000, -6000, -2000. Once there, fadingIn is cleared
    // and further calls hold the volume.
    RCStaticSound in(-2000, 1.0f, 10.0f);
    in.fadingIn = true;
    in.fadeTime = 1.0f;
    in.fadeLevel = -10000.0;
    EXPECT_DOUBLE_EQ(in.advanceFade(0.5f), -6000.0);
    EXPECT_EQ(in.advanceFade(0.5f), -2000.0);
    EXPECT_FALSE(in.fadingIn);
    EXPECT_EQ(in.advanceFade(0.5f), -2000.0);
}

TEST_F(RideSoundFixture, MultiAmbientSoundPlaysCentredAtItsLoudestSource) {
    RCStaticSound* nearSource = layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f);
    RCStaticSound* farSource = layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f);
    RCStaticSound* idleSource = layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f);
    ASSERT_NE(nearSource, nullptr);
    ASSERT_NE(farSource, nullptr);
    ASSERT_NE(idleSource, nullptr);
    EXPECT_TRUE(nearSource->nonPositional);
    // A source has no voice of its own; the shared sound plays for all three. That is why
    // updateList holds one entry and not three, and the layer's soundBuffers stays empty.
    EXPECT_EQ(nearSource->deviceSound, nullptr);
    ASSERT_EQ(layer.multiambientList.getCount(), 1);
    ASSERT_EQ(layer.updateList.getCount(), 1);
    EXPECT_EQ(layer.soundBuffers.getCount(), 0);
    RCStaticMultiambientSound* shared = layer.multiambientList.get(0);
    EXPECT_EQ(shared->positions.getCount(), 3);

    nearSource->position = {30.0f, 0.0f, -40.0f};  // 50 m to the right-front: -5000 - 1 (1 m reference)
    farSource->position = {0.0f, 0.0f, -90.0f};
    idleSource->position = {0.0f, 0.0f, -1.0f};    // loudest, but never asked to play
    nearSource->request = RCStaticSound::kRequestPlayLooping;
    farSource->request = RCStaticSound::kRequestPlayLooping;
    // Updating the shared sound also updates its sources: it fills their outVolume, takes over
    // their requests and resets them to none, and marks the ones asked to play as playing.
    shared->update(kIdentity, kOrigin, kOrigin, 0.02f);
    // The playing sources are 50 m and 90 m away, so the nearer one sets the volume. The idle
    // source at 1 m would be louder but takes no part.
    EXPECT_EQ(shared->outVolume, nearSource->outVolume);
    EXPECT_GT(nearSource->outVolume, farSource->outVolume);
    EXPECT_EQ(shared->outPan, 0);
    EXPECT_EQ(shared->request, RCStaticSound::kRequestPlayLooping);
    EXPECT_EQ(nearSource->request, RCStaticSound::kRequestNone);
    EXPECT_TRUE(nearSource->playing);
    EXPECT_FALSE(idleSource->playing);

    // Looping sources keep sounding without a new request; once all stop, so does the voice.
    shared->update(kIdentity, kOrigin, kOrigin, 0.02f);
    EXPECT_EQ(shared->outVolume, nearSource->outVolume);
    // The shared sound may stop only when no source is left playing, so both playing sources are
    // stopped before the next update.
    nearSource->request = RCStaticSound::kRequestStop;
    farSource->request = RCStaticSound::kRequestStop;
    idleSource->request = RCStaticSound::kRequestStop;
    shared->update(kIdentity, kOrigin, kOrigin, 0.02f);
    EXPECT_EQ(shared->request, RCStaticSound::kRequestStop);
    EXPECT_EQ(shared->outVolume, -10000);
}

TEST_F(RideSoundFixture, ReleasingTheLastSourceRemovesTheMultiAmbientSoundFromBothLists) {
    RCStaticSound* plain = layer.getStaticSound(path("roll.wav").c_str(), 0, 1.0f, 10.0f);
    RCStaticSound* first = layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f);
    RCStaticSound* second = layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    // One entry is the plain sound, the other the shared sound that serves both sources. Releasing
    // the first source must therefore leave the count at 2.
    EXPECT_EQ(layer.updateList.getCount(), 2);
    layer.releaseSound(first);
    EXPECT_EQ(layer.updateList.getCount(), 2);
    EXPECT_EQ(layer.multiambientList.getCount(), 1);
    layer.releaseSound(second);
    EXPECT_EQ(layer.multiambientList.getCount(), 0);
    ASSERT_EQ(layer.updateList.getCount(), 1);
    EXPECT_EQ(layer.updateList.get(0), plain);

    // A new request after that makes a fresh shared voice.
    EXPECT_NE(layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f), nullptr);
    EXPECT_EQ(layer.multiambientList.getCount(), 1);
}

TEST_F(RideSoundFixture, ReleasingInEveryOrderLeavesNoDanglingReference) {
    // ASan reports any use of a freed sound; the lists must end empty in every order.
    std::vector<int> order = {0, 1, 2, 3};
    // The vector starts sorted, so next_permutation runs through all 24 orders. Sounds 0 and 3
    // share a buffer and sounds 1 and 2 share one multi-ambient sound, so the orders cover the
    // first and last release of each pair.
    do {
        RCStaticSound* sounds[4] = {
            layer.getStaticSound(path("roll.wav").c_str(), 0, 1.0f, 10.0f),
            layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f),
            layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f),
            layer.getStaticSound(path("roll.wav").c_str(), 0, 1.0f, 10.0f),
        };
        for (RCStaticSound* sound : sounds) {
            ASSERT_NE(sound, nullptr);
            // With a looping request the updates below really work through the sources and voices
            // instead of finding them idle.
            sound->request = RCStaticSound::kRequestPlayLooping;
        }
        for (int i : order) {
            layer.releaseSound(sounds[i]);
            // The pointer may already be freed, so releaseSound must look it up in its lists by
            // address and must not read through it first.
            layer.releaseSound(sounds[i]);  // a second release of the same pointer is ignored
            for (int j = 0; j < layer.updateList.getCount(); ++j) {
                // Updating the survivors after each release would make a shared sound that still
                // pointed to a released source read freed memory.
                layer.updateList[j]->update(kIdentity, kOrigin, kOrigin, 0.02f);
            }
        }
        EXPECT_EQ(layer.updateList.getCount(), 0);
        EXPECT_EQ(layer.multiambientList.getCount(), 0);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(RideSoundFixture, DeinitReleasesSoundsThatWereNeverGivenBack) {
    // The returned pointers are dropped on purpose. The layer's own lists are all that deinit has
    // to find and release these sounds.
    layer.getStaticSound(path("roll.wav").c_str(), 0, 1.0f, 10.0f);
    layer.getMultiambientStaticSound(path("ambient.wav").c_str(), 0, 1.0f, 100.0f);
    EXPECT_TRUE(layer.deinit());
    EXPECT_EQ(layer.getDeviceLayer(), nullptr);
    EXPECT_EQ(layer.updateList.getCount(), 0);
    EXPECT_EQ(layer.multiambientList.getCount(), 0);
    EXPECT_EQ(layer.soundBuffers.getCount(), 0);
}

TEST(RCSoundLayer, SilentLayerAnswersNullEverywhere) {
    RCSoundLayer layer;
    // A null device is a valid choice: init succeeds, and later requests answer null instead of
    // failing.
    EXPECT_TRUE(layer.init(nullptr));
    EXPECT_EQ(layer.getStaticSound("update16/steelroll_slow.wav", 0, 1.0f, 10.0f), nullptr);
    EXPECT_EQ(layer.getMultiambientStaticSound("update16/steelroll_slow.wav", 0, 1.0f, 10.0f), nullptr);
    EXPECT_EQ(layer.createSoundPlay(nullptr, 0, 1.0f, 10.0f, true), nullptr);
    RCStaticSound stranger(0, 1.0f, 10.0f);
    EXPECT_EQ(layer.releaseSound(&stranger), 0);
    EXPECT_EQ(layer.releaseSound(nullptr), 0);
    // Callers on a silent layer hold null sounds, so setting the attenuation must accept null.
    layer.setAttenuation(nullptr, 1.0f, 2.0f);
    EXPECT_EQ(layer.updateList.getCount(), 0);
    EXPECT_TRUE(layer.deinit());
}

TEST(RCSoundLayer, SecondInitWithoutDeinitIsRefused) {
    RCSoundLayer layer;
    vx3d::sound::MixerSoundLayerOptions options;
    options.openAudioOutput = false;
    options.runRefillThread = false;
    ASSERT_TRUE(layer.init(std::make_unique<vx3d::sound::MixerSoundLayer>(options)));
    vx3d::sound::SoundLayer* first = layer.getDeviceLayer();
    // The refusal must leave the running device in place, since sounds already handed out would
    // depend on it; the pointer comparison below checks that.
    EXPECT_FALSE(layer.init(std::make_unique<vx3d::sound::MixerSoundLayer>(options)));
    EXPECT_EQ(layer.getDeviceLayer(), first);
    EXPECT_TRUE(layer.deinit());
}
