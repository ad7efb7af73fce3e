#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/platform/ChildMessageBox.h"
#include "engine/platform/DisplayLoss.h"
#include "engine/platform/Log.h"
#include "engine/platform/X11DisplayWatch.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"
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

// In a process of its own (this one waits in the box): once the box shows on the server, the
// server is killed. Exit code 0 when it showed, 1 when it did not in time.
pid_t killServerOnceTheBoxShows(const PrivateXServer& server, const char* title) {
    const pid_t watcher = ::fork();
    if (watcher != 0) {
        return watcher;
    }
    Display* display = XOpenDisplay(server.display().c_str());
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
    ::kill(server.process(), SIGKILL);  // a box not seen in time goes too: the test ends
    _exit(shown ? 0 : 1);
}

// The program's own handling of a lost display is set (as the window layer sets it once video
// runs: log the loss, run the program's end, exit) and the box's display then goes while the box
// shows. The box's process ends alone, quietly; this process runs on and learns that the box
// was not seen through to its OK. The log and standard error hold nothing of the child's.
TEST(ChildMessageBox, ADisplayLostUnderTheBoxEndsOnlyTheBoxProcess) {
    if (threadsOfThisProcess() != 1) {
        // A test before this one in the same process left threads (a GL driver keeps its own).
        GTEST_SKIP() << "run alone, as CTest runs each test: this process runs " << threadsOfThisProcess()
                     << " threads";
    }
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
    const pid_t watcher = killServerOnceTheBoxShows(server, kTitle);
    ASSERT_GT(watcher, 0);
    ::testing::internal::CaptureStderr();
    const ChildBoxResult result = showMessageBoxInChild(SDL_MESSAGEBOX_ERROR, kTitle, "The display goes.");
    const std::string errors = ::testing::internal::GetCapturedStderr();
    int status = 0;
    ::kill(watcher, SIGKILL);  // ended already when the box showed
    ::waitpid(watcher, &status, 0);
    XSetIOErrorHandler(nullptr);
    setDisplayLostHandler(nullptr);
    logClose();

    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the box never showed";
    EXPECT_EQ(result, ChildBoxResult::NotShown);
    EXPECT_EQ(errors, "");
    EXPECT_EQ(readTestFile(folder.file("log.txt")).find("was lost"), std::string::npos)
        << readTestFile(folder.file("log.txt"));
}

// fork copies only the calling thread: with another thread running the box is left to the
// caller, and the log says why. (With one thread the box is forked: the test above.)
TEST(ChildMessageBox, IsNotForkedWhileAnotherThreadRuns) {
    const ScopedEnvironment noDisplay("DISPLAY", nullptr);
    const ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
    logOpen();
    std::mutex mutex;
    std::condition_variable changed;
    bool started = false;
    bool done = false;
    std::thread other([&] {
        std::unique_lock<std::mutex> lock(mutex);
        started = true;
        changed.notify_all();
        changed.wait(lock, [&] { return done; });
    });
    {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return started; });
    }
    const int running = threadsOfThisProcess();
    const ChildBoxResult result = showMessageBoxInChild(SDL_MESSAGEBOX_ERROR, "Two Threads", "text");
    {
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
    }
    changed.notify_all();
    other.join();
    const std::string log = getCollectedLogText();
    logClose();

    EXPECT_EQ(result, ChildBoxResult::NotStarted);
    const std::string expected =
        "The message box is shown by the program itself: it runs " + std::to_string(running) + " threads\n";
    EXPECT_NE(log.find(expected), std::string::npos) << log;
}

} // namespace
} // namespace vx3d::system
