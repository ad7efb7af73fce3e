/*
 * Drives mediaPlay, mediaStop, mediaIsOpen and mediaIsPlaying along two paths. In the first tests
 * a recording player is installed through setMediaPlayer and writes down the calls it gets, so the
 * tests can check the volume scale, the refusal of a second play and the state after a failed
 * open. The later tests install no player and run a real sound layer, whose streams move on only
 * when the test refills and mixes. What is open is shared by the whole process, so a test has to
 * stop it before the next play can succeed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SoundTestSupport.h"
#include "TempFolder.h"
#include "engine/platform/Log.h"
#include "engine/sound/MediaPlayback.h"
#include "engine/sound/MixerSoundLayer.h"

using namespace soundtest;

namespace {

// Lives in the test and not in the player, because setMediaPlayer takes the player over by
// unique_ptr and the test keeps no pointer to read it through.
struct PlayerLog {
    std::vector<std::string> opened;
    std::vector<int> volumes;
    int plays = 0;
    int closes = 0;
};

class RecordingPlayer : public vx3d::MediaPlayer {
public:
    RecordingPlayer(PlayerLog& log, bool opens) : log(log), opens(opens) {}
    bool open(const std::string& path) override {
        log.opened.push_back(path);
        return opens;
    }
    void setVolume(int level) override { log.volumes.push_back(level); }
    void play() override { ++log.plays; }
    void stop() override {}
    // Based on the play count, so it stays true after stop() and close() once play() has run.
    bool isPlaying() override { return log.plays > 0; }
    void close() override { ++log.closes; }

private:
    PlayerLog& log;
    bool opens;
};

class MediaPlaybackTest : public ::testing::Test {
protected:
    // The player is set for the whole process; without this the recording player would still be
    // installed in the tests that expect the sound layer's path.
    void TearDown() override { vx3d::setMediaPlayer(nullptr); }
};

TEST_F(MediaPlaybackTest, VolumeIsClampedAndSentOnTheThousandScale) {
    // The volume is limited to 0..100 and then multiplied by ten: 150 becomes 100 and is sent as
    // 1000, -5 becomes 0, and 42 is sent as 420.
    const std::pair<int, int> cases[] = {{150, 1000}, {-5, 0}, {42, 420}, {100, 1000}};
    for (auto [volume, sent] : cases) {
        PlayerLog log;
        vx3d::setMediaPlayer(std::make_unique<RecordingPlayer>(log, true));
        EXPECT_TRUE(vx3d::mediaPlay("music\\a song.ogg", volume));
        ASSERT_EQ(log.volumes.size(), 1u);
        EXPECT_EQ(log.volumes[0], sent) << volume;
        EXPECT_EQ(log.opened[0], "music\\a song.ogg");  // the path reaches the player as it is
        vx3d::mediaStop();
    }
}

TEST_F(MediaPlaybackTest, ASecondPlayWhileOpenIsIgnoredAndAFailedOpenLeavesNothingOpen) {
    PlayerLog log;
    vx3d::setMediaPlayer(std::make_unique<RecordingPlayer>(log, true));
    EXPECT_TRUE(vx3d::mediaPlay("a.wav", 50));
    // The refusal comes before the player is touched, so both the open count and the play count
    // stay at one.
    EXPECT_FALSE(vx3d::mediaPlay("b.wav", 50));
    EXPECT_EQ(log.opened.size(), 1u);
    EXPECT_EQ(log.plays, 1);
    EXPECT_TRUE(vx3d::mediaIsOpen());
    vx3d::mediaStop();
    EXPECT_FALSE(vx3d::mediaIsOpen());

    PlayerLog failing;
    vx3d::setMediaPlayer(std::make_unique<RecordingPlayer>(failing, false));
    EXPECT_FALSE(vx3d::mediaPlay("missing.wav", 50));
    EXPECT_FALSE(vx3d::mediaIsOpen());
    EXPECT_EQ(failing.plays, 0);
    EXPECT_TRUE(vx3d::mediaPlay("missing.wav", 50) == false);
    EXPECT_EQ(failing.opened.size(), 2u);  // idle again after the failure, so it tries again
}

TEST_F(MediaPlaybackTest, AWavFilePlaysThroughTheSoundLayerAndStaysOpenAfterItsEnd) {
    TempFolder folder("mediawav");
    vx3d::logOpen();
    vx3d::sound::MixerSoundLayer layer(vx3d::sound::MixerSoundLayerOptions{false, false});
    ASSERT_TRUE(layer.init());
    const auto path = folder.path / "song.WAV";
    writeTestFile(path, wav16(2000));
    ASSERT_TRUE(vx3d::mediaPlay(path.string(), 100));
    EXPECT_TRUE(vx3d::mediaIsPlaying());
    std::vector<int16_t> heard;
    // Refill comes before mix, since a stream has no sound data until a refill writes it. The
    // limit of six passes makes a stream that never ends fail the checks below instead of hanging.
    for (int pass = 0; pass < 6 && vx3d::mediaIsPlaying(); ++pass) {
        layer.refillStreams();
        const auto part = mixLeft(*layer.getMixer(), 4096);
        heard.insert(heard.end(), part.begin(), part.end());
    }
    EXPECT_FALSE(vx3d::mediaIsPlaying());
    EXPECT_TRUE(vx3d::mediaIsOpen());
    // Finding the last of the 2000 samples shows that the end of the file is not cut off.
    EXPECT_NE(std::find(heard.begin(), heard.end(), testSample(1999)), heard.end());
    vx3d::mediaStop();
    EXPECT_FALSE(vx3d::mediaIsOpen());
    EXPECT_TRUE(layer.deinit());
    vx3d::logClose();
}

TEST_F(MediaPlaybackTest, OtherFormatsAndMissingFilesFailWithALogLine) {
    TempFolder folder("mediaother");
    vx3d::logOpen();
    vx3d::sound::MixerSoundLayer layer(vx3d::sound::MixerSoundLayerOptions{false, false});
    ASSERT_TRUE(layer.init());
    writeTestFile(folder.path / "clip.avi", "RIFF");
    EXPECT_FALSE(vx3d::mediaPlay(folder.file("clip.avi"), 50));
    EXPECT_NE(vx3d::getCollectedLogText().find("clip.avi"), std::string::npos);
    EXPECT_FALSE(vx3d::mediaPlay(folder.file("\" alias x; missing.wav"), 50));
    EXPECT_FALSE(vx3d::mediaIsOpen());
    EXPECT_FALSE(vx3d::mediaIsPlaying());
    EXPECT_TRUE(layer.deinit());
    vx3d::logClose();
}

} // namespace
