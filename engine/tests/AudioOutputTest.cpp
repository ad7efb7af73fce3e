#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/platform/AudioOutput.h"
#include "engine/platform/Log.h"

namespace {

struct SilentSource : vx3d::system::AudioSource {
    void render(int16_t* frames, uint32_t frameCount) override {
        for (uint32_t i = 0; i < frameCount * 2; ++i) {
            frames[i] = 0;
        }
    }
};

// Opens the output on the ALSA driver, as SDL does on a desktop when nothing else answers,
// and reports on stderr whether a device opened and what the log says.
void openOnAlsa() {
    ::setenv("SDL_AUDIODRIVER", "alsa", 1);
    vx3d::logOpen();
    SilentSource source;
    const bool opened = vx3d::system::openAudioOutput(source, 44100, 2) != nullptr;
    const std::string log = vx3d::getCollectedLogText();
    std::fprintf(stderr, "opened: %d\nlog: %s", opened ? 1 : 0, log.c_str());
    std::fflush(stderr);
    std::_Exit(0);
}

// The test machines have no sound card: ALSA must not print its errors, and the program
// says once, in its log, that it runs silent.
TEST(AudioOutput, WithoutASoundCardTheAlsaLibraryStaysQuietAndTheLogSaysSilent) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto quietAndLogged = ::testing::Truly([](const std::string& err) {
        if (err.find("opened: 1") != std::string::npos) {
            return true;  // a machine with a device: nothing to check
        }
        return err.find("ALSA lib") == std::string::npos &&
               err.find("Warning: no audio device (") != std::string::npos &&
               err.find("sound stays silent\n") != std::string::npos;
    });
    EXPECT_EXIT(openOnAlsa(), ::testing::ExitedWithCode(0), quietAndLogged);
}

} // namespace
