#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/platform/ChildMessageBox.h"
#include "engine/platform/DisplayLoss.h"
#include "engine/platform/Log.h"
#include "engine/platform/MessageBox.h"
#include "engine/platform/MessageBoxProgram.h"
#include "engine/platform/TerminationSignals.h"
#include "engine/platform/X11DisplayWatch.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"
#include "engine/tests/support/TestFolders.h"
#include "engine/tests/support/PrivateXServer.h"
#include "engine/tests/support/ScopedEnvironment.h"

namespace vx3d::system {
namespace {

using vx3d::testing::PrivateXServer;

constexpr auto kBoxLimit = std::chrono::seconds(60);

// SDL's message box names its window in UTF-8 only (_NET_WM_NAME).
bool isNamed(Display* display, Window window, const char* title) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    bool named = false;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr) {
        named = format == 8 && std::string(reinterpret_cast<const char*>(data), count) == title;
        XFree(data);
    }
    return named;
}

bool isViewableWindowNamed(Display* display, Window window, const char* title) {
    XWindowAttributes attributes{};
    return isNamed(display, window, title) && XGetWindowAttributes(display, window, &attributes) != 0 &&
           attributes.map_state == IsViewable;
}

bool showsWindowNamed(Display* display, const char* title) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            found = isViewableWindowNamed(display, children[i], title);
        }
        XFree(children);
    }
    return found;
}

int threadsOfThisProcess() {
    int count = 0;
    for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// The box program as the build puts it into the program folder (the test programs lie in a
// folder of their own, where a program looking beside itself finds none).
std::string boxProgram() {
    return (std::filesystem::path(test_folders::programFolder()) / message_box_program::kFileName).string();
}

// The processes whose argument vector holds text as one argument: the box program, and the
// helper SDL's box forks from it.
int processesWithArgument(const std::string& text) {
    int count = 0;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/proc", error), end; !error && entry != end; entry.increment(error)) {
        std::ifstream in(entry->path() / "cmdline", std::ios::binary);
        const std::string arguments((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        size_t at = 0;
        for (size_t stop = arguments.find('\0'); stop != std::string::npos; stop = arguments.find('\0', at)) {
            if (arguments.compare(at, stop - at, text) == 0) {
                ++count;
                break;
            }
            at = stop + 1;
        }
    }
    return count;
}

// Waits until condition holds, at most limit.
template <typename Condition>
bool holdsWithin(std::chrono::seconds limit, Condition condition) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

bool serverShowsWindowNamed(const std::string& displayName, const char* title) {
    Display* display = XOpenDisplay(displayName.c_str());
    if (display == nullptr) {
        return false;
    }
    const bool shown = showsWindowNamed(display, title);
    XCloseDisplay(display);
    return shown;
}

// In a process of its own (this one waits in the box), forked while this process still runs
// one thread: once the box shows on the server, target gets signalNumber. Exit code 0 when it
// showed, 1 when it did not in time (target gets the signal then too: the test ends).
pid_t signalOnceTheBoxShows(const std::string& displayName, const char* title, pid_t target, int signalNumber) {
    const pid_t watcher = ::fork();
    if (watcher != 0) {
        return watcher;
    }
    // A window that goes between the listing and the look at its name (SDL's box makes and drops
    // windows of its own) is an error Xlib's default handler would exit on, without the signal.
    XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    Display* display = XOpenDisplay(displayName.c_str());
    const auto end = std::chrono::steady_clock::now() + kBoxLimit;
    bool shown = false;
    while (display != nullptr && !shown && std::chrono::steady_clock::now() < end) {
        shown = showsWindowNamed(display, title);
        if (!shown) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    if (display != nullptr) {
        XCloseDisplay(display);
    }
    ::kill(target, signalNumber);
    _exit(shown ? 0 : 1);
}

// Whether the watcher saw the box; reaps it.
bool watcherSawTheBox(pid_t watcher) {
    int status = 0;
    while (::waitpid(watcher, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The display of a box's own goes while the box shows, with the program's own handling of a
// lost display set (as the window layer sets it once video runs: log the loss, run the
// program's end, exit). The box's process ends alone, quietly; this process runs on and learns
// that the box was not seen through to its OK. The log and standard error hold nothing of the
// box's, and no process of the box stays.
TEST(ChildMessageBox, ADisplayLostUnderTheBoxEndsOnlyTheBoxProcess) {
    PrivateXServer server;
    ASSERT_TRUE(server.isReady()) << "Xvfb did not start (is the package xvfb installed?)";
    const ScopedEnvironment display("DISPLAY", server.display().c_str());
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment x11("SDL_VIDEODRIVER", "x11");
    const TempFolder folder("child_box_display_lost");
    logOpen();
    setLogFile(folder.file("log.txt"));
    watchX11DisplayLoss([](const char* name) { reportDisplayLost(name); });
    setDisplayLostHandler([] { std::fputs("the program's end ran\n", stderr); });

    constexpr const char* kTitle = "Box Over A Lost Display";
    const pid_t watcher = signalOnceTheBoxShows(server.display(), kTitle, server.process(), SIGKILL);
    ASSERT_GT(watcher, 0);
    ::testing::internal::CaptureStderr();
    const ChildBoxResult result = showMessageBoxInChild(SDL_MESSAGEBOX_ERROR, kTitle, "The display goes.", boxProgram());
    const std::string errors = ::testing::internal::GetCapturedStderr();
    const bool shown = watcherSawTheBox(watcher);
    XSetIOErrorHandler(nullptr);
    setDisplayLostHandler(nullptr);
    logClose();

    ASSERT_TRUE(shown) << "the box never showed";
    EXPECT_EQ(result, ChildBoxResult::NotShown);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(readTestFile(folder.file("log.txt")).find("was lost"), std::string::npos)
        << readTestFile(folder.file("log.txt"));
    EXPECT_TRUE(holdsWithin(std::chrono::seconds(5), [&] { return processesWithArgument(kTitle) == 0; }))
        << "a process of the box stayed";
}

// A program killed outright (KILL, which it cannot act on) while its box shows takes the box
// along: neither the box program nor the helper SDL's box forked from it stays waiting for a
// user on its own.
TEST(ChildMessageBox, AProgramKilledOutrightLeavesNoBoxBehind) {
    PrivateXServer server;
    ASSERT_TRUE(server.isReady()) << "Xvfb did not start (is the package xvfb installed?)";
    const ScopedEnvironment display("DISPLAY", server.display().c_str());
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment x11("SDL_VIDEODRIVER", "x11");
    constexpr const char* kTitle = "Box Of A Killed Program";
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        showMessageBoxInChild(SDL_MESSAGEBOX_ERROR, kTitle, "Its program is killed.", boxProgram());
        _exit(0);
    }
    const bool shown = watcherSawTheBox(signalOnceTheBoxShows(server.display(), kTitle, program, SIGKILL));
    int status = 0;
    ::waitpid(program, &status, 0);

    ASSERT_TRUE(shown) << "the box never showed";
    EXPECT_TRUE(holdsWithin(std::chrono::seconds(5), [&] { return processesWithArgument(kTitle) == 0; }))
        << "a process of the box stayed";
}

// Once a GL window is up the GL driver keeps threads of its own; the box is still shown by a
// process started fresh, and a TERM while it shows ends it as its OK does: the wait returns,
// the signal stays counted for the program's loop, the box leaves the screen and no process
// of it stays. The title, full of what a shell would read, arrives as it is.
TEST(ChildMessageBox, AfterAGLWindowATerminationSignalEndsTheBoxAsItsOkDoes) {
    PrivateXServer server;
    ASSERT_TRUE(server.isReady()) << "Xvfb did not start (is the package xvfb installed?)";
    const ScopedEnvironment display("DISPLAY", server.display().c_str());
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment x11("SDL_VIDEODRIVER", "x11");
    constexpr const char* kTitle = "A 'box' after \"GL\"; $(touch x) `y` & z";
    ASSERT_EQ(threadsOfThisProcess(), 1) << "the watcher is forked while one thread runs";
    const pid_t watcher = signalOnceTheBoxShows(server.display(), kTitle, ::getpid(), SIGTERM);
    ASSERT_GT(watcher, 0);
    watchTerminationSignals();

    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // as the programs run SDL
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("GL window", 0, 0, 64, 64, SDL_WINDOW_OPENGL);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    SDL_GLContext context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
    const int threads = threadsOfThisProcess();

    const auto start = std::chrono::steady_clock::now();
    const ChildBoxResult result = showMessageBoxInChild(SDL_MESSAGEBOX_ERROR, kTitle, "Ended by TERM.", boxProgram());
    const auto waited = std::chrono::steady_clock::now() - start;
    const bool shown = watcherSawTheBox(watcher);
    const int signals = takeTerminationSignals();
    stopWatchingTerminationSignals();
    SDL_GL_DeleteContext(context);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);

    EXPECT_GT(threads, 1) << "the GL driver started no thread of its own: the case is not shown";
    ASSERT_TRUE(shown) << "the box never showed";
    EXPECT_EQ(result, ChildBoxResult::Answered);
    EXPECT_EQ(signals, 1) << "the signal was not left counted for the program";
    EXPECT_LT(waited, kBoxLimit);
    EXPECT_TRUE(holdsWithin(std::chrono::seconds(5), [&] { return processesWithArgument(kTitle) == 0; }))
        << "a process of the box stayed";
    EXPECT_TRUE(holdsWithin(std::chrono::seconds(10), [&] { return !serverShowsWindowNamed(server.display(), kTitle); }))
        << "the box stayed on the screen";
}

// No box program where the program looks for it (this test program's folder holds none): the
// box is shown in the program, the line says why. Its display goes while it shows: SDL's box
// runs in a fork of this process, which inherits the program's handler of a lost display; only
// the program runs that handler, once it meets the loss on its own connection: one "was lost"
// line in the log and on stderr, one teardown, then exit code 1. The box's text is printed, as
// for every box that could not be shown.
TEST(ChildMessageBox, ADisplayLostUnderABoxShownInTheProgramEndsTheProgramOnce) {
    GTEST_FLAG_SET(death_test_style, "fast");  // the fork shares the folder's path; one thread runs
    ASSERT_FALSE(std::filesystem::exists(messageBoxProgramPath())) << messageBoxProgramPath();
    PrivateXServer server;
    ASSERT_TRUE(server.isReady()) << "Xvfb did not start (is the package xvfb installed?)";
    const ScopedEnvironment display("DISPLAY", server.display().c_str());
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
    const ScopedEnvironment x11("SDL_VIDEODRIVER", "x11");
    const ScopedEnvironment asAUserRunsIt("TARVELON_TEST", nullptr);
    const TempFolder folder("in_process_box_display_lost");
    const std::string teardowns = folder.file("teardowns.txt");
    constexpr const char* kTitle = "Box Of The Program Over A Lost Display";

    const auto loseTheDisplayUnderTheBox = [&] {
        logOpen();
        setLogFile(folder.file("log.txt"));
        watchX11DisplayLoss([](const char* name) { reportDisplayLost(name); });
        setDisplayLostHandler([&] {
            // What the program's end writes (its settings): appended, so a second writer shows.
            const int file = ::open(teardowns.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
            (void)!::write(file, "teardown\n", 9);
            ::close(file);
            std::fputs("teardown ran\n", stderr);
        });
        Display* own = XOpenDisplay(server.display().c_str());  // as the program's window holds one
        if (own == nullptr || signalOnceTheBoxShows(server.display(), kTitle, server.process(), SIGKILL) <= 0) {
            std::_Exit(2);
        }
        showMessageBox(kMessageBoxError, kTitle, "%s", "The display goes.");
        XSync(own, False);  // the program meets the loss on its own connection
        std::_Exit(3);
    };
    const auto onceEach = [](const std::string& errors) {
        const auto count = [&](const std::string& text) {
            int n = 0;
            for (size_t at = errors.find(text); at != std::string::npos; at = errors.find(text, at + 1)) {
                ++n;
            }
            return n;
        };
        return count("was lost; ending the program.\n") == 1 && count("teardown ran\n") == 1 &&
               count(std::string(kTitle) + ": The display goes.\n") == 1;
    };
    EXPECT_EXIT(loseTheDisplayUnderTheBox(), ::testing::ExitedWithCode(1), ::testing::Truly(onceEach));

    EXPECT_EQ(readTestFile(teardowns), "teardown\n");
    const std::string log = readTestFile(folder.file("log.txt"));
    EXPECT_NE(log.find("The message box program \"" + messageBoxProgramPath() + "\" could not be started"),
              std::string::npos)
        << log;
    const size_t lost = log.find("was lost");
    EXPECT_NE(lost, std::string::npos) << log;
    EXPECT_EQ(log.find("was lost", lost + 1), std::string::npos) << log;
}

// The box program cannot show a box without a display: the caller learns it and prints the
// text itself. A box program that cannot be started leaves the box to the caller, with a line.
TEST(ChildMessageBox, WhatTheCallerLearnsWhenTheBoxProgramCannotShowOrStart) {
    const ScopedEnvironment noDisplay("DISPLAY", nullptr);
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
    const TempFolder folder("box_program_missing");
    logOpen();
    const ChildBoxResult noDisplayResult = showMessageBoxInChild(SDL_MESSAGEBOX_ERROR, "No Display", "text", boxProgram());
    const std::string missing = folder.file(message_box_program::kFileName);
    const ChildBoxResult missingResult = showMessageBoxInChild(SDL_MESSAGEBOX_ERROR, "Missing", "text", missing);
    const std::string log = getCollectedLogText();
    logClose();

    EXPECT_EQ(noDisplayResult, ChildBoxResult::NotShown);
    EXPECT_EQ(missingResult, ChildBoxResult::NotStarted);
    EXPECT_NE(log.find("The message box program \"" + missing +
                       "\" could not be started (No such file or directory); the program shows the box itself\n"),
              std::string::npos)
        << log;
}

} // namespace
} // namespace vx3d::system
