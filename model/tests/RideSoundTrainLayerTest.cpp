/*
 * Runs a train and drive tyres against the real ride sound layer, whose mixer opens no audio
 * output, and checks which voices and buffers come and go and how loud they are. The fixture
 * writes short sound files to a temporary folder, mounts it, and points the global catalogue
 * services at its own layer and properties, so a starting train finds its sounds there. The tests
 * then step time by hand, through the train's update and the voices' own update or fade calls.
 * Since the services and the file system are shared by the whole process, the teardown puts both
 * back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Properties.h"
#include "engine/files/FileSystemManager.h"
#include "engine/math/Matrix4.h"
#include "engine/sound/MixerSoundLayer.h"
#include "engine/tests/SoundTestSupport.h"
#include "engine/tests/TempFolder.h"
#include "model/catalogue/CatalogueServices.h"
#include "model/catalogue/DebugLines.h"
#include "model/device/TransportDevice.h"
#include "model/sound/RCSoundLayer.h"
#include "model/sound/RCStaticMultiambientSound.h"
#include "model/sound/RCStaticSound.h"
#include "model/train/ImprovedFrictionGear.h"
#include "model/train/SteelTrain.h"

namespace {

class PlainGear : public ImprovedFrictionGear {
public:
    void drawDebug(DebugLines&) const override {}
};

// A steel train whose sounds come from the real ride sound layer, the sound files found by
// relative name in a mounted folder made for the test.
class TrainOnRideSoundLayer : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : {"update16/steelroll_slow.wav", "update16/steelroll_fast.wav", "update16/chain.wav",
                                 "update16/newwheel_loop.wav"}) {
            // The last argument is the sample rate, which the first test reads back as
            // fileFrequency.
            soundtest::wavFileAt(folder.path / name, soundtest::wav16(128, 1, 22050));
        }
        auto files = std::make_unique<vx3d::FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        vx3d::setFileSystemManager(std::move(files));

        vx3d::sound::MixerSoundLayerOptions options;
        // With neither an output device nor a refill thread, nothing advances in the background; a
        // voice changes only when a test steps it.
        options.openAudioOutput = false;
        options.runRefillThread = false;
        ASSERT_TRUE(layer.init(std::make_unique<vx3d::sound::MixerSoundLayer>(options)));
        // The whole struct is copied before two of its pointers are replaced, so TearDown can put
        // it back in one assignment.
        saved = catalogueServices();
        catalogueServices().rideSounds = &layer;
        catalogueServices().globalProperties = &global;
        global.set("sim.chain.loopsound.path", "update16/chain.wav");
        global.set("sim.chain.loopsound.db", "0");
        for (int i = 0; i < 4; ++i) {
            auto* gear = new PlainGear;
            // The gears stand at z = 0, -1, -2 and -3, close to the listener the first test places
            // with default arguments.
            gear->frame = vx3d::Matrix4::makeTranslation(0.0f, 0.0f, static_cast<float>(-i));
            train.addGear(gear, 2.0f, 0.3f);
        }
    }

    // Order matters: the train gives its sounds back while the layer still runs, then the layer
    // closes, and then the globals stop pointing at members about to be destroyed. stop() also
    // runs for a train that was never started, as in the tyre test.
    void TearDown() override {
        train.stop();
        layer.deinit();
        catalogueServices() = saved;
        vx3d::setFileSystemManager(nullptr);
    }

    // Members are destroyed in reverse order of declaration, so the train goes before the layer,
    // and the folder goes last.
    TempFolder folder{"ridesound_train_layer"};
    RCSoundLayer layer;
    CatalogueServices saved;
    Properties global;
    SteelTrain train;
};

} // namespace

// The two rolling sounds and the chain make three entries in both lists. Stopping empties the
// update list but not the buffers, so the second start still counts three buffers, not six.
TEST_F(TrainOnRideSoundLayer, TrainSoundsShareTheLayersBuffersAndGoBackAtStop) {
    train.start();
    ASSERT_NE(train.rollingSoundA, nullptr);
    ASSERT_NE(train.rollingSoundB, nullptr);
    ASSERT_NE(train.chainSound, nullptr);
    EXPECT_EQ(layer.updateList.getCount(), 3);
    EXPECT_EQ(layer.soundBuffers.getCount(), 3);
    EXPECT_EQ(train.rollingSoundA->fileFrequency, 22050);

    train.speed = 2.0f;
    train.update(0, 0.04f);
    // At speed 2 the first rolling sound dominates; the second, at -9200, is close to the -10000
    // that counts as silence in the fades.
    EXPECT_EQ(train.rollingSoundA->volume, -2040);
    EXPECT_EQ(train.rollingSoundB->volume, -9200);
    for (int i = 0; i < layer.updateList.getCount(); ++i) {
        layer.updateList[i]->update(vx3d::Matrix4(), vx3d::Vector3(), vx3d::Vector3(), 0.04f);
    }
    EXPECT_EQ(train.rollingSoundB->outVolume, -9200) << "the listener stands within the reference distance";

    train.stop();
    EXPECT_EQ(train.rollingSoundA, nullptr);
    EXPECT_EQ(layer.updateList.getCount(), 0);
    EXPECT_EQ(layer.soundBuffers.getCount(), 3) << "loaded files stay for the next ride";
    train.start();
    EXPECT_EQ(layer.soundBuffers.getCount(), 3);
    EXPECT_EQ(layer.updateList.getCount(), 3);
}

TEST_F(TrainOnRideSoundLayer, ChainSoundFadesInOverAThirdOfASecondAndOutOverHalfASecond) {
    train.start();
    RCStaticSound* chain = train.chainSound;
    ASSERT_NE(chain, nullptr);
    train.onChain = true;
    train.update(0, 0.04f);
    // Fade-in: -10000 to the chain volume 0 in 0.3 s; fade-out back to silence in 0.5 s.
    struct Step { float dt; double level; };
    const Step fadeIn[] = {{0.1f, -6666.67}, {0.1f, -3333.33}, {0.1f, 0.0}, {0.1f, 0.0}};
    for (const auto& step : fadeIn) {
        // The flag has to be set before each update, since update leaves it cleared: the bare
        // update after this loop already counts as off the chain.
        train.onChain = true;
        train.update(0, 0.04f);
        // 10000 steps in 0.3 s is 3333.33 per 0.1 s, so three steps reach 0 and the fourth must
        // hold there.
        EXPECT_NEAR(chain->advanceFade(step.dt), step.level, 1.0);
    }
    EXPECT_FALSE(chain->fadingIn);
    train.update(0, 0.04f);  // off the chain
    // Fading out covers 20000 per second: 0.25 s gives -5000 and 0.2 s more gives -9000. The last
    // 0.1 s would reach -11000, so it is cut at -10000, and arriving there requests the stop.
    const Step fadeOut[] = {{0.25f, -5000.0}, {0.2f, -9000.0}, {0.1f, -10000.0}};
    for (const auto& step : fadeOut) {
        EXPECT_NEAR(chain->advanceFade(step.dt), step.level, 1.0);
    }
    EXPECT_EQ(chain->request, RCStaticSound::kRequestStop);
}

// Every tyre of the ride feeds one shared wheel voice, heard at the nearest running tyres; a
// linear motor makes no sound at all.
TEST_F(TrainOnRideSoundLayer, DriveTyresShareOneWheelVoiceThatPlaysAtTheNearestRunningTyres) {
    TransportDevice nearTyres(TransportDevice::kFrictionWheels);
    TransportDevice farTyres(TransportDevice::kFrictionWheels);
    TransportDevice motor(TransportDevice::kLinearMotor);
    // The motor is attached nearest of the three, yet gets no wheel sound and adds no position to
    // the shared voice.
    nearTyres.attach({0.0f, 0.0f, -10.0f}, 2.0f, 1.0f, 1.0f, false);
    farTyres.attach({0.0f, 0.0f, -60.0f}, 2.0f, 1.0f, 1.0f, false);
    motor.attach({0.0f, 0.0f, -5.0f}, 2.0f, 1.0f, 1.0f, false);
    ASSERT_NE(nearTyres.wheelSound, nullptr);
    ASSERT_NE(farTyres.wheelSound, nullptr);
    EXPECT_EQ(motor.wheelSound, nullptr);
    ASSERT_EQ(layer.multiambientList.getCount(), 1);
    EXPECT_EQ(layer.updateList.getCount(), 1) << "the sources have no voice of their own";
    RCStaticMultiambientSound* voice = layer.multiambientList.get(0);
    EXPECT_EQ(voice->positions.getCount(), 2);

    nearTyres.switchOn();
    farTyres.switchOn();
    for (float t = 0.0f; t < 0.5f; t += 0.1f) {  // past the 0.3 s fade-in
        voice->update(vx3d::Matrix4(), vx3d::Vector3(), vx3d::Vector3(), 0.1f);
    }
    EXPECT_EQ(voice->request, RCStaticSound::kRequestPlayLooping);
    // The shared voice takes the volume of the source at z = -10, not a mix with the one at -60.
    // Both lie straight ahead at x = 0, hence the centred pan.
    EXPECT_EQ(voice->outVolume, nearTyres.wheelSound->outVolume);
    EXPECT_GT(nearTyres.wheelSound->outVolume, farTyres.wheelSound->outVolume);
    EXPECT_EQ(voice->outPan, 0);

    // Releasing one source only drops its position; the voice leaves both lists of the layer with
    // its last source.
    nearTyres.releaseSounds();
    EXPECT_EQ(voice->positions.getCount(), 1);
    farTyres.releaseSounds();
    EXPECT_EQ(layer.multiambientList.getCount(), 0);
    EXPECT_EQ(layer.updateList.getCount(), 0);
}
