#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/files/NormalFile.h"
#include "engine/gui/Window.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/RecordingBackend.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/support/FakeWindowSystem.h"
#include "engine/tests/support/TestFolders.h"
#include "model/document/TrackDocument.h"
#include "model/tests/support/TrackRefusalCases.h"
#include "simulator/app/Menu.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/MenuGuiLabelView.h"
#include "simulator/app/SimApp.h"
#include "simulator/app/SimMenu.h"
#include "simulator/base/SimClock.h"
#include "simulator/base/SimSettings.h"
#include "simulator/tests/support/FakeProgramRun.h"

namespace {

// The simulator as a user starts it from a shell: its options, its answers to mistakes, and
// tracks named on the command line. Settings and user folders are the test's own; the clock
// moves 10 ms per drawn frame and whenever the program sleeps.
class SimCommandLine : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        ::setenv("XDG_STATE_HOME", (folder.path / "state").c_str(), 1);
        vx3d::logOpen();
        setSimClock(SimClock{[this] { return now; }, [this](uint32_t ms) { now += ms; }});
        vx3d::system::setMessageBoxHandler([](int, const std::string&, const std::string&) {});
        fake.onSwap = [this] {
            now += 10;
            rode = rode || simState().runState == AppState::Riding;
        };
    }
    void TearDown() override {
        setSimClock(SimClock{});
        vx3d::system::setMessageBoxHandler(nullptr);
        vx3d::logClose();
    }

    int run(VXSimApp& app, const std::vector<std::string>& words) {
        return fake_program::run(app, fake, program.path, words);
    }

    TempFolder folder{"simcommandline"};
    TempFolder program{"simcommandline_bin"};
    vx3d::gl::RecordingBackend recording;
    vx3d::system::FakeWindowSystem fake;
    uint32_t now = 100000;
    bool rode = false;
};

TEST_F(SimCommandLine, HelpPrintsTheOptionsAndAnUnknownOptionIsAMistake) {
    for (const char* help : {"-h", "--help"}) {
        VXSimApp app;
        ::testing::internal::CaptureStdout();
        EXPECT_EQ(run(app, {help}), 0) << help;
        const std::string out = ::testing::internal::GetCapturedStdout();
        for (const char* option : {"-s TRACK", "-t TRACK", "-screensaver", "-nostats", "--help"}) {
            EXPECT_NE(out.find(option), std::string::npos) << help << " names " << option << "\n" << out;
        }
        EXPECT_EQ(fake.windowsCreated, 0) << "help opens no window";
    }
    for (const char* mistake : {"--fullscreen", "-S", "track.vxtrack"}) {
        VXSimApp app;
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(app, {"-nostats", mistake}), 2) << mistake;
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(err.find(std::string("unknown option \"") + mistake + "\""), std::string::npos) << err;
        EXPECT_NE(err.find("-screensaver"), std::string::npos) << "the usage follows\n" << err;
        EXPECT_EQ(fake.windowsCreated, 0) << mistake;
    }
}

// A path relative to the shell's working folder names that file, not one in the program folder.
TEST_F(SimCommandLine, ATrackNamedRelativeToTheWorkingFolderIsRidden) {
    fake_program::saveQuickRideSettings();
    TempFolder work("simcommandline_work");
    fake_program::writeRideableTrack(work.path / "relative.vxtrack");
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(work.path);
    VXSimApp app;
    fake.onSwap = [&] {
        now += 10;
        if (simState().runState == AppState::Riding && !rode) {
            rode = true;
            fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_ESCAPE);  // back to the menu, then quit
        }
    };
    const int exitCode = run(app, {"-s", "relative.vxtrack"});
    std::filesystem::current_path(before);

    EXPECT_EQ(exitCode, 0);
    EXPECT_TRUE(rode);
    SimSettings saved;
    saved.load();
    EXPECT_EQ(saved.lasttrack, (work.path / "relative.vxtrack").string()) << "remembered where it is";
    EXPECT_EQ(resolveTrackArgument("tracks\\Tarvelon Demo.vxtrack"), "tracks\\Tarvelon Demo.vxtrack")
        << "a name that is no file here stays a data name";
}

// The program's menu that notes the line it shows and quits (Enter on its focused button).
class NoticeWatchingApp : public VXSimApp {
public:
    void enterMenu() override {
        VXSimApp::enterMenu();
        const MenuGuiLabelView* label = theMenu().screens().notice;
        notice = label != nullptr ? label->getText() : std::string();
    }
    std::string notice;
};

// What the track reader says about a file, as the simulator would read it.
std::string readerError(const std::filesystem::path& path) {
    std::unique_ptr<vx3d::File> file = vx3d::createNormalFile(path.string());
    TrackDocument document;
    EXPECT_NE(document.load(*file), 0) << path;
    return document.getLastError();
}

// A track that cannot be read is explained where a user looks (the shell, the menu, the log)
// and never replaces the track ridden before.
TEST_F(SimCommandLine, AnUnreadableTrackIsExplainedAndNotRemembered) {
    installTrackFileFormat();
    fake_program::saveQuickRideSettings();
    const std::filesystem::path good = program.path / "good.vxtrack";
    fake_program::writeRideableTrack(good);
    {
        SimSettings writer;
        writer.load();
        writer.lasttrack = good.string();
        writer.save();
    }
    std::string whole;
    {
        std::ifstream in(good, std::ios::binary);
        whole.assign((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }
    std::string random(700, '\0');
    for (size_t i = 0; i < random.size(); ++i) {
        random[i] = static_cast<char>((i * 7919u + 13u) % 251u);
    }
    struct Case {
        const char* name;
        const char* bytes;  // null: no file at all
        size_t size;
        const char* userWords;
    };
    std::vector<Case> cases = {
        {"missing.vxtrack", nullptr, 0, "the file was not found"},
        {"empty.vxtrack", "", 0, "the file ends early"},
        {"random.vxtrack", random.data(), random.size(), "it is not a track file"},
        {"half.vxtrack", whole.data(), whole.size() / 2, "the file ends early"},
    };
    // And the wording table every program shows alike.
    const std::string withTerrain = track_refusals::wholeTrackFile();
    std::list<std::string> refused;
    for (const track_refusals::RefusalCase& c : track_refusals::kRefusals) {
        if (c.damage == nullptr) {
            cases.push_back({c.fileName, nullptr, 0, c.userWords});
            continue;
        }
        refused.push_back(withTerrain);
        c.damage(refused.back());
        cases.push_back({c.fileName, refused.back().data(), refused.back().size(), c.userWords});
    }
    for (const auto& c : cases) {
        const std::filesystem::path path = folder.path / c.name;
        std::string readerText;  // the reader's own text; none when there is no file
        if (c.bytes != nullptr) {
            std::ofstream(path, std::ios::binary).write(c.bytes, static_cast<std::streamsize>(c.size));
            readerText = readerError(path);
            ASSERT_FALSE(readerText.empty()) << c.name;
        }
        const std::string reason = c.userWords;
        NoticeWatchingApp app;
        rode = false;
        ::testing::internal::CaptureStderr();
        const int exitCode = run(app, {"-s", path.string()});
        const std::string err = ::testing::internal::GetCapturedStderr();

        EXPECT_EQ(exitCode, 0) << c.name << ": the menu opens instead, and quits";
        EXPECT_FALSE(rode) << c.name;
        EXPECT_NE(err.find(c.name), std::string::npos) << err;
        EXPECT_NE(err.find(reason), std::string::npos) << c.name << ": the user's words\n" << err;
        if (!readerText.empty()) {
            EXPECT_EQ(err.find(readerText), std::string::npos) << c.name << ": no reader internals\n" << err;
        }
        EXPECT_EQ(app.notice, std::string("Could not read \"") + c.name + "\": " + reason + ".") << c.name;
        SimSettings saved;
        saved.load();
        EXPECT_EQ(saved.lasttrack, good.string()) << c.name << ": the track ridden before stays";
        std::ifstream log(folder.path / "state/tarvelon/log.txt");
        const std::string logText((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
        EXPECT_NE(logText.find(reason), std::string::npos) << c.name;
        EXPECT_NE(logText.find(readerText), std::string::npos) << c.name << ": the log keeps the detail";
    }
}

// Back from a ride with Esc, one press and release on a menu item acts at once, however the
// window layer bunches the move to it and the click between two frames.
TEST_F(SimCommandLine, AfterEscTheFirstClickOnAMenuItemActs) {
    fake_program::saveQuickRideSettings();
    const std::filesystem::path track = program.path / "ride.vxtrack";
    fake_program::writeRideableTrack(track);
    // The menu lays itself out by the viewport, and its buttons are as wide as their captions
    // in the program's font.
    recording.setIntegers(GL_VIEWPORT, {0, 0, 640, 480});
    std::filesystem::create_directories(program.path / "update16");
    std::filesystem::copy_file(std::filesystem::path(test_folders::programFolder()) / "update16" / "newfont.vxfont",
                               program.path / "update16" / "newfont.vxfont");
    struct Case {
        const char* name;
        bool moveInBatchOfClick;  // the move arrives with the click, before the loop polls again
    };
    const Case cases[] = {
        {"a move to quit and the click in one batch", true},
        {"a move to quit, a frame, then the click", false},
    };
    for (const Case& c : cases) {
        VXSimApp app;
        rode = false;
        fake.cursorX = fake.cursorY = 0;
        fake.onSwap = [&] {
            now += 10;
            if (simState().runState == AppState::Riding && !rode) {
                rode = true;
                fake.queue(vx3d::system::WM_KEYDOWN, vx3d::system::VK_ESCAPE);
                fake.queue(vx3d::system::WM_KEYUP, vx3d::system::VK_ESCAPE);
            }
        };
        int clicks = 0;
        int waitsInMenu = 0;
        const auto click = [&](int x, int y) {
            ++clicks;
            fake.queue(vx3d::system::WM_LBUTTONDOWN, vx3d::system::MK_LBUTTON, vx3d::system::makeLParam(x, y));
            fake.queue(vx3d::system::WM_LBUTTONUP, 0, vx3d::system::makeLParam(x, y));
        };
        const auto inMenu = [&] {
            const Menu::Screens& ui = theMenu().screens();
            ++waitsInMenu;
            if (clicks > 0) {
                fake.queue(vx3d::system::WM_CLOSE);  // the click did not quit
                return;
            }
            const vx3d::gui::Rect window = ui.main->getBounds();
            const vx3d::gui::Rect quit = ui.quit->getBounds();
            const int x = window.x + quit.x + quit.width / 2;
            const int y = 480 - (window.y + quit.y + quit.height / 2);  // the menu's y runs up
            if (fake.cursorX != x || fake.cursorY != y) {
                fake.cursorX = x;
                fake.cursorY = y;
                fake.queue(vx3d::system::WM_MOUSEMOVE, 0, vx3d::system::makeLParam(x, y));
                if (!c.moveInBatchOfClick) {
                    return;
                }
            }
            click(x, y);
        };
        EXPECT_EQ(fake_program::run(app, fake, program.path, {"-s", track.string()}, inMenu), 0) << c.name;
        EXPECT_TRUE(rode) << c.name;
        EXPECT_EQ(clicks, 1) << c.name;
        EXPECT_EQ(waitsInMenu, c.moveInBatchOfClick ? 1 : 2) << c.name << ": the click quit at once";
    }
}

} // namespace
