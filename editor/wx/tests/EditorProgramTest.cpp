#include <gtest/gtest.h>

#include <sched.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "editor/app/EditorStartup.h"
#include "editor/wx/tests/support/ChildProcess.h"
#include "editor/wx/tests/support/EditorRun.h"
#include "editor/wx/tests/support/PrivateDesktop.h"
#include "editor/wx/tests/support/UserFolders.h"
#include "editor/wx/tests/support/XWindows.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"

namespace {

// The editor's own end: the log's closing line (the settings are written right after it). The
// exit that follows waits on the sanitizers' leak scan, which is given a margin of its own.
bool editorEnded(const UserFolders& folders) {
    return readTestFile(folders.statePath() / "tarvelon" / "logedit.txt").find("ExitApplication\n") != std::string::npos;
}

// Every core this process may run on kept busy while it lives, as on a loaded desktop at logout:
// the start-up's steps then come far apart. The cores are counted in the process's affinity,
// not the machine's: a run held to two of eight cores with a spinner per machine core would
// leave the editor, its X server and its window manager a tenth of those two, and the start
// would not show within any limit.
unsigned coresOfThisProcess() {
    cpu_set_t cores;
    CPU_ZERO(&cores);
    if (sched_getaffinity(0, sizeof cores, &cores) != 0) {
        return std::thread::hardware_concurrency();
    }
    return static_cast<unsigned>(CPU_COUNT(&cores));
}

class BusyCores {
public:
    BusyCores() {
        const unsigned count = std::max(2u, coresOfThisProcess());
        for (unsigned i = 0; i < count; ++i) {
            spinners.emplace_back([this] {
                // At the lowest priority: every core stays busy, so the start's steps come far
                // apart, but the spinners never starve the editor when the machine has other
                // work too (a test run beside the rest of the suite).
                setpriority(PRIO_PROCESS, static_cast<id_t>(::syscall(SYS_gettid)), 19);
                while (!stop.load(std::memory_order_relaxed)) {
                }
            });
        }
    }
    ~BusyCores() {
        stop = true;
        for (std::thread& spinner : spinners) {
            spinner.join();
        }
    }

private:
    std::atomic<bool> stop{false};
    std::vector<std::thread> spinners;
};

TEST(EditorProgram, TheBuiltProgramStartsAndEndsWhenTheWindowManagerClosesIt) {
    UserFolders folders("editor_program");
    editor_run::storeShowTip(false);  // a modal tip would hold the close back

    const pid_t child = spawnProgram({test_folders::programFolder() + "/TarvelonEditor"});
    ASSERT_NE(child, 0);
    const unsigned long window = waitForWindowNamed("newtrack - Tarvelon Editor", child, kProgramStartLimit);
    ASSERT_NE(window, 0u) << "no editor window within the start limit";
    std::this_thread::sleep_for(std::chrono::milliseconds(500));  // let it draw and reach its loop
    ASSERT_TRUE(sendDeleteWindow(window));
    const ProgramEnd end = waitForProgramEnd(child, [&] { return editorEnded(folders); });
    EXPECT_TRUE(end.ownEndSeen);
    EXPECT_EQ(end.exitCode, 0);
}

TEST(EditorProgram, TheBuiltProgramEndsOnATerminationSignal) {
    UserFolders folders("editor_program_signal");
    editor_run::storeShowTip(false);

    const pid_t child = spawnProgram({test_folders::programFolder() + "/TarvelonEditor"});
    ASSERT_NE(child, 0);
    ASSERT_NE(waitForWindowNamed("newtrack - Tarvelon Editor", child, kProgramStartLimit), 0u);
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    ASSERT_EQ(::kill(child, SIGTERM), 0);
    const ProgramEnd end = waitForProgramEnd(child, [&] { return editorEnded(folders); });
    EXPECT_TRUE(end.ownEndSeen) << "an unmodified track closes at once";
    EXPECT_EQ(end.exitCode, 0);
}

// A session that ends while the editor starts: TERM comes as soon as a window of its start is on
// the screen, with every core busy until then and the sound driver the desktop's (the tests'
// dummy driver changes the start's timing). The editor ends with 0, logs "ExitApplication",
// writes its settings and the sanitizers report nothing. The busy cores stop at the signal: the
// end is the editor's, not the load's.
TEST(EditorProgram, TheBuiltProgramEndsCleanlyOnASignalAsEachWindowOfItsStartShows) {
    PrivateDesktop desktop;
    ASSERT_TRUE(desktop.isReady()) << desktop.error();
    for (const char* window : {"Tip of the day", "newtrack - Tarvelon Editor"}) {
        SCOPED_TRACE(window);
        UserFolders folders("editor_program_startup_signal");
        const std::filesystem::path errors = folders.statePath() / "stderr.txt";
        pid_t child = 0;
        {
            BusyCores load;
            child = desktop.spawnOn({test_folders::programFolder() + "/TarvelonEditor"}, errors.string(),
                                    {"SDL_AUDIODRIVER"});
            ASSERT_NE(child, 0);
            EXPECT_NE(waitForViewableWindowNamed(window, child, kProgramStartLimit, desktop.display().c_str()), 0u);
            ::kill(child, SIGTERM);
        }
        const ProgramEnd end = waitForProgramEnd(child, [&] { return editorEnded(folders); });
        const std::string reported = readTestFile(errors);
        EXPECT_TRUE(end.ownEndSeen) << reported;
        EXPECT_EQ(end.exitCode, 0) << reported;
        for (const char* fault : {"AddressSanitizer", "LeakSanitizer", "runtime error"}) {
            EXPECT_EQ(reported.find(fault), std::string::npos) << reported;
        }
        EXPECT_TRUE(editor_run::settingsWritten()) << "the settings were not written";
    }
}

} // namespace
