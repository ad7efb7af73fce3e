#include <gtest/gtest.h>

#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "editor/wx/tests/support/ChildProcess.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/HeldDisplay.h"
#include "editor/wx/tests/support/PrivateDesktop.h"
#include "editor/wx/tests/support/UserFolders.h"
#include "editor/wx/tests/support/XWindows.h"
#include "engine/platform/FileSettings.h"
#include "engine/platform/RecentFileStore.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "simulator/tests/support/ProgramRun.h"

namespace {

enum class Program { Editor, TerrainEditor, Simulator };
// Where the signal reaches the program: while its toolkit waits for the display's first answer
// (before any window), on its main window, in a dialog (the tip of the day, an error box of the
// start) or, in the simulator, while it rides (its message boxes have a test of their own).
enum class Stage { AsTheToolkitStarts, OnTheMainWindow, InADialog, Riding };
enum class Track { None, Demo, Missing };

struct SignalCase {
    const char* name;
    Program program;
    Track track;
    Stage stage;
    const char* window;  // the window the stage waits for
    int signal;
};

void PrintTo(const SignalCase& c, std::ostream* out) { *out << c.name; }

struct ProgramFacts {
    const char* file;        // in the program folder
    const char* mainWindow;  // its name, on a start without a track for the editor
};

const ProgramFacts& factsOf(Program program) {
    static const ProgramFacts facts[] = {
        {"TarvelonEditor", "newtrack - Tarvelon Editor"},
        {"TarvelonTerraformer", "Tarvelon Terraformer"},
        {"TarvelonSimulator", "TarvelonSimulator"},
    };
    return facts[static_cast<int>(program)];
}

std::string demoTrack() { return test_folders::programFolder() + "/tracks/Tarvelon Demo.vxtrack"; }

bool sanitizerReported(const std::string& errors) {
    for (const char* fault : {"AddressSanitizer", "LeakSanitizer", "runtime error"}) {
        if (errors.find(fault) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What each program keeps of the user's, before it starts and when it has ended.
class UserData {
public:
    // display: the desktop it shows on; tip: the editor shows the tip of the day at its start.
    UserData(Program program, Track track, const UserFolders& folders, std::string display, bool tip = false)
        : program(program), track(track), folders(folders), display(std::move(display)) {
        switch (program) {
        case Program::Editor:
            editor_run::storeShowTip(tip);
            break;
        case Program::TerrainEditor:
            // The terrain editor writes the shared recent-file list, which the editor made.
            vx3d::system::updateRecentFileSlots(
                vx3d::system::getUserSettingsRoot(),
                [](vx3d::system::RecentFileSlots& slots) { slots[0] = "/elsewhere.vxtrack"; }, true);
            break;
        case Program::Simulator:
            program_run::saveWindowedSettings();
            break;
        }
    }

    // The last step of the program's own end: its log's closing line, or its window gone with
    // its recent-file list written.
    bool ended(pid_t child) const {
        switch (program) {
        case Program::Editor:
            return log("logedit.txt").find("ExitApplication\n") != std::string::npos;
        case Program::TerrainEditor:
            return findWindowNamed(factsOf(program).mainWindow, child, display.c_str()) == 0 && (track != Track::Demo || listed());
        case Program::Simulator:
            break;
        }
        return log("log.txt").find("Quitting application.\n") != std::string::npos;
    }

    // What a clean end writes: the editor's settings, the terrain editor's recent-file list, the
    // simulator's settings with its application state cleared (no crash assumed at the next
    // start, the user's graphics kept).
    void expectWritten() const {
        switch (program) {
        case Program::Editor:
            EXPECT_TRUE(editor_run::settingsWritten()) << "the settings were not written";
            break;
        case Program::TerrainEditor:
            EXPECT_TRUE(track != Track::Demo || listed()) << "the recent-file list was not written";
            break;
        case Program::Simulator: {
            SimSettings settings = program_run::windowedSettings();
            EXPECT_EQ(settings.readAppState(), 0) << "the next start would assume a crash";
            settings.setDefaults();
            settings.load();
            EXPECT_EQ(settings.reswidth, 640);
            break;
        }
        }
    }

    // How many termination signals the program took, as it notes each: in its log, or (the
    // terrain editor, which keeps none) on its standard error.
    int heardSignals(const std::string& errorsPath) const {
        std::string notes;
        switch (program) {
        case Program::Editor: notes = log("logedit.txt"); break;
        case Program::TerrainEditor: notes = readTestFile(errorsPath); break;
        case Program::Simulator: notes = log("log.txt"); break;
        }
        int count = 0;
        for (size_t at = notes.find(kHeardLine); at != std::string::npos; at = notes.find(kHeardLine, at + 1)) {
            ++count;
        }
        return count;
    }

private:
    static constexpr const char* kHeardLine = "Termination signal\n";
    std::string log(const char* file) const { return readTestFile(folders.statePath() / "tarvelon" / file); }
    bool listed() const {
        vx3d::system::RecentFileSlots slots;
        vx3d::system::readRecentFileSlots(vx3d::system::getUserSettingsRoot(), slots);
        return slots[0] == vx3d::system::recentFileEntryOf(demoTrack());  // listed by its real path
    }

    Program program;
    Track track;
    const UserFolders& folders;
    std::string display;
};

class ProgramSignals : public ::testing::TestWithParam<SignalCase> {};

// Each program on a desktop with a window manager, as a user runs it, gets TERM, INT or HUP (a
// closed terminal) at one stage of its life: it ends as its close command does, with exit code
// 0, nothing reported by the sanitizers, and what it keeps of the user's written.
TEST_P(ProgramSignals, TheProgramEndsAsItsCloseCommandDoes) {
    const SignalCase& c = GetParam();
    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady()) << desktop.error();
    const char* display = desktop.display().c_str();
    UserFolders folders(std::string("program_signals_") + c.name);
    const UserData data(c.program, c.track, folders, desktop.display(), c.stage == Stage::InADialog);
    HeldDisplay held(desktop.display());
    ASSERT_TRUE(held.isReady());

    std::vector<std::string> command{test_folders::programFolder() + "/" + factsOf(c.program).file};
    if (c.program == Program::Simulator && c.stage == Stage::Riding) {
        command.push_back("-s");
    }
    if (c.track == Track::Demo) {
        command.push_back(demoTrack());
    } else if (c.track == Track::Missing) {
        command.push_back((folders.statePath() / "missing.vxtrack").string());
    }
    PrivateDesktop::Start how;
    how.errorsPath = (folders.statePath() / "stderr.txt").string();
    how.unset = {"TARVELON_TEST"};  // as a user runs it: message boxes show
    if (c.stage == Stage::AsTheToolkitStarts) {
        how.display = held.display();
    }
    const pid_t child = desktop.spawnOn(command, how);
    ASSERT_NE(child, 0);
    switch (c.stage) {
    case Stage::AsTheToolkitStarts:
        ASSERT_TRUE(held.waitForClient(kProgramStartLimit)) << "the program never reached the display";
        break;
    case Stage::OnTheMainWindow:
    case Stage::InADialog:
        EXPECT_NE(waitForViewableWindowNamed(c.window, child, kProgramStartLimit, display), 0u)
            << "no window \"" << c.window << "\"";
        break;
    case Stage::Riding: {
        const auto end = std::chrono::steady_clock::now() + kProgramStartLimit;
        SimSettings settings;
        while (settings.readAppState() != 4 && std::chrono::steady_clock::now() < end) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(settings.readAppState(), 4) << "the ride did not start";
        break;
    }
    }
    ASSERT_EQ(::kill(child, c.signal), 0);
    held.release();
    const ProgramEnd end = waitForProgramEnd(child, [&] { return data.ended(child); });

    EXPECT_TRUE(end.ownEndSeen) << "the program did not end within " << kProgramEndLimit.count() << " s";
    EXPECT_EQ(end.exitCode, 0);
    const std::string errors = readTestFile(how.errorsPath);
    EXPECT_FALSE(sanitizerReported(errors)) << errors;
    data.expectWritten();
}

// Each signal at each stage once, each program getting each signal once.
INSTANTIATE_TEST_SUITE_P(
    EachProgramAndStage, ProgramSignals,
    ::testing::Values(
        SignalCase{"EditorTermAsTheToolkitStarts", Program::Editor, Track::None, Stage::AsTheToolkitStarts, "", SIGTERM},
        SignalCase{"EditorIntOnTheMainWindow", Program::Editor, Track::None, Stage::OnTheMainWindow,
                   "newtrack - Tarvelon Editor", SIGINT},
        SignalCase{"EditorHupInTheTipOfTheDay", Program::Editor, Track::None, Stage::InADialog, "Tip of the day", SIGHUP},
        SignalCase{"TerrainEditorHupAsTheToolkitStarts", Program::TerrainEditor, Track::Demo, Stage::AsTheToolkitStarts,
                   "", SIGHUP},
        SignalCase{"TerrainEditorTermOnTheMainWindow", Program::TerrainEditor, Track::Demo, Stage::OnTheMainWindow,
                   "Tarvelon Terraformer", SIGTERM},
        SignalCase{"TerrainEditorIntInAnErrorBoxOfTheStart", Program::TerrainEditor, Track::Missing, Stage::InADialog,
                   "Error!", SIGINT},
        SignalCase{"SimulatorIntAsTheToolkitStarts", Program::Simulator, Track::None, Stage::AsTheToolkitStarts, "",
                   SIGINT},
        SignalCase{"SimulatorHupOnTheMainWindow", Program::Simulator, Track::None, Stage::OnTheMainWindow,
                   "TarvelonSimulator", SIGHUP},
        SignalCase{"SimulatorTermWhileRiding", Program::Simulator, Track::Demo, Stage::Riding, "", SIGTERM}),
    [](const ::testing::TestParamInfo<SignalCase>& info) { return std::string(info.param.name); });

// A program started with HUP and INT ignored (`nohup program &` from a script) keeps them
// ignored: it runs on when its terminal closes; TERM still ends it cleanly. The three come while
// the program is stopped, so it takes whatever it heard of them at one look, however loaded the
// machine: a program that heard HUP or INT notes more than the one TERM.
TEST(ProgramSignals, AnInheritedIgnoreOfHupAndIntKeepsEachProgramRunning) {
    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady()) << desktop.error();
    const char* display = desktop.display().c_str();
    for (const Program program : {Program::Editor, Program::TerrainEditor, Program::Simulator}) {
        SCOPED_TRACE(factsOf(program).file);
        UserFolders folders(std::string("program_nohup_") + factsOf(program).file);
        const UserData data(program, Track::None, folders, desktop.display());
        PrivateDesktop::Start how;
        how.errorsPath = (folders.statePath() / "stderr.txt").string();
        how.unset = {"TARVELON_TEST"};
        how.ignoredSignals = {SIGHUP, SIGINT};
        const pid_t child = desktop.spawnOn({test_folders::programFolder() + "/" + factsOf(program).file}, how);
        ASSERT_NE(child, 0);
        const unsigned long window = waitForViewableWindowNamed(factsOf(program).mainWindow, child, kProgramStartLimit, display);
        ASSERT_NE(window, 0u) << "no main window";
        ASSERT_EQ(::kill(child, SIGSTOP), 0);
        for (const int signal : {SIGHUP, SIGINT, SIGTERM}) {
            ASSERT_EQ(::kill(child, signal), 0);
        }
        ASSERT_EQ(::kill(child, SIGCONT), 0);
        const ProgramEnd end = waitForProgramEnd(child, [&] { return data.ended(child); });
        EXPECT_TRUE(end.ownEndSeen) << "TERM did not end the program";
        EXPECT_EQ(end.exitCode, 0);
        EXPECT_EQ(data.heardSignals(how.errorsPath), 1) << "the program heard a signal it inherited as ignored";
        const std::string errors = readTestFile(how.errorsPath);
        EXPECT_FALSE(sanitizerReported(errors)) << errors;
    }
}

// The processes of the box program (the simulator's message boxes) that run on display.
int boxProcessesOn(const std::string& display) {
    const std::string program = test_folders::programFolder() + "/TarvelonMessageBox";
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        const std::string arguments = readTestFile(entry->path() / "cmdline");
        const std::string environment = readTestFile(entry->path() / "environ");
        if (arguments.compare(0, program.size() + 1, program + '\0') == 0 &&
            environment.find(std::string("DISPLAY=") + display + '\0') != std::string::npos) {
            ++count;
        }
    }
    return count;
}

int threadsOf(pid_t process) {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator task("/proc/" + std::to_string(process) + "/task", error), end;
         !error && task != end; task.increment(error)) {
        ++count;
    }
    return count;
}

// The simulator's message boxes (SDL's own, shown by the box program beside the simulator,
// before its window opens, after it has closed or after the GL driver loaded) end on TERM, INT
// and HUP as their OK does, the signal noted in the log as every other is, no process of the box
// stays, and the program then ends as after that OK:
// a screensaver with no tracks with its exit code; a window that cannot be made (here: no video
// driver of that name) or a context the driver refuses (here: a GL version too low for the one
// asked, once the driver and its threads are loaded) with its exit code and its settings
// written, the application state cleared (the box comes while it says a window is being made:
// the next start would assume a crash).
TEST(ProgramSignals, ASignalEndsASimulatorMessageBoxAsItsOkDoes) {
    struct BoxCase {
        const char* name;
        bool screensaver;  // else a start whose window or context cannot be made
        const char* variable;  // set for the program's run
        const char* value;
        const char* box;
        int exitCode;
        int signal;
    };
    const BoxCase cases[] = {
        {"ScreensaverWithoutTracks", true, nullptr, nullptr, "Tarvelon Screensaver", 3, SIGTERM},
        {"WindowNotMade", false, "SDL_VIDEODRIVER", "none of these", "FATAL ERROR", 1, SIGHUP},
        {"ScreensaverWithoutTracksInt", true, nullptr, nullptr, "Tarvelon Screensaver", 3, SIGINT},
        {"ContextRefusedAfterTheDriverLoaded", false, "MESA_GL_VERSION_OVERRIDE", "1.3", "FATAL ERROR", 1, SIGTERM},
    };
    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady()) << desktop.error();
    const char* display = desktop.display().c_str();
    for (const BoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        UserFolders folders(std::string("simulator_box_signal_") + c.name);
        program_run::saveWindowedSettings();
        PrivateDesktop::Start how;
        how.errorsPath = (folders.statePath() / "stderr.txt").string();
        how.unset = {"TARVELON_TEST"};  // as a user runs it: message boxes show
        std::vector<std::string> command{test_folders::programFolder() + "/TarvelonSimulator"};
        if (c.screensaver) {
            command.push_back("-screensaver");
        }
        if (c.variable != nullptr) {
            setenv(c.variable, c.value, 1);
        }
        const pid_t child = desktop.spawnOn(command, how);
        if (c.variable != nullptr) {
            unsetenv(c.variable);
        }
        ASSERT_NE(child, 0);
        // The box is a process of its own, which marks its window with no process id.
        if (waitForViewableWindowNamed(c.box, -1, kProgramStartLimit, display) == 0) {
            ADD_FAILURE() << "no box \"" << c.box << "\"";
            waitForExit(child, std::chrono::seconds(0));  // ends it
            continue;
        }
        const int threads = threadsOf(child);
        ASSERT_EQ(::kill(child, c.signal), 0);

        EXPECT_EQ(waitForExit(child, kProgramEndLimit), c.exitCode) << "the box held the signal";
        // The server lets a window go once it has read the end of its client.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (findWindowNamed(c.box, -1, display) != 0 && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        EXPECT_EQ(findWindowNamed(c.box, -1, display), 0u) << "the box stayed";
        EXPECT_EQ(boxProcessesOn(display), 0) << "a process of the box stayed";
        if (c.variable != nullptr && std::string(c.variable) == "MESA_GL_VERSION_OVERRIDE") {
            EXPECT_GT(threads, 1) << "the GL driver had started no thread: the case is not shown";
        }
        const std::string errors = readTestFile(how.errorsPath);
        EXPECT_FALSE(sanitizerReported(errors)) << errors;
        const std::string log = readTestFile(folders.statePath() / "tarvelon" / "log.txt");
        EXPECT_NE(log.find("Termination signal\n"), std::string::npos) << "the signal was not logged\n" << log;
        SimSettings settings;
        EXPECT_FALSE(checkApplicationState(settings)) << "the next start would assume a crash";
        if (!c.screensaver) {
            EXPECT_EQ(settings.readAppState(), 0);
            const size_t written = log.find("Quitting application.\n");
            EXPECT_NE(written, std::string::npos) << "the settings were not written";
            EXPECT_LT(log.find("Termination signal\n"), written) << "the signal was noted after the end";
        }
    }
}

} // namespace
