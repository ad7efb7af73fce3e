/*
 * Formats a message into a fixed buffer and passes it to the installed handler, or to showDefault
 * when there is none. showDefault prints in a headless run; otherwise it tries a box in a child
 * process, then one in this process, and prints to stderr if neither can be shown.
 */
#include "engine/platform/MessageBox.h"

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/ChildMessageBox.h"
#include "engine/platform/FormatString.h"

namespace vx3d::system {
namespace {

constexpr size_t kMessageBoxBufferSize = 512;

MessageBoxHandler& handler() {
    static MessageBoxHandler h;
    return h;
}

void showDefault(int flags, const std::string& title, const std::string& text) {
    if (isHeadlessRun()) {
        printMessageBox(title, text);
        return;
    }
    uint32_t icon = 0;
    // The error bit is tested first, so flags 6 (error and information) show the error icon.
    if ((flags & kMessageBoxError) != 0) {
        icon = SDL_MESSAGEBOX_ERROR;
    } else if ((flags & kMessageBoxInformation) != 0) {
        icon = SDL_MESSAGEBOX_INFORMATION;
    }
    // Shown by a process of its own, which a termination signal ends as the box's OK does.
    ChildBoxResult result = showMessageBoxInChild(icon, title, text);
    // Only NotStarted leads to the SDL box here. A child that ran and reported NotShown goes
    // straight to the printed form.
    if (result == ChildBoxResult::NotStarted &&
        SDL_ShowSimpleMessageBox(icon, title.c_str(), text.c_str(), nullptr) != 0) {
        result = ChildBoxResult::NotShown;
    }
    if (result == ChildBoxResult::NotShown) {
        printMessageBox(title, text);
    }
}

bool isSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty string counts as not set.
    return value != nullptr && value[0] != '\0';
}

} // namespace

void printMessageBox(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
}

bool isHeadlessRun() { return isSet("TARVELON_TEST") || (!isSet("DISPLAY") && !isSet("WAYLAND_DISPLAY")); }

void setMessageBoxHandler(MessageBoxHandler h) { handler() = std::move(h); }

void showMessageBox(int flags, const char* title, const char* format, ...) {
    char buffer[kMessageBoxBufferSize];
    va_list arguments;
    va_start(arguments, format);
    formatStringV(buffer, sizeof buffer, format, arguments);  // a cut text is still terminated
    va_end(arguments);
    const std::string text(buffer);
    // Building a std::string from a null pointer is undefined, so a null title becomes an empty
    // caption.
    const std::string caption(title != nullptr ? title : "");
    if (handler()) {
        handler()(flags, caption, text);
    } else {
        showDefault(flags, caption, text);
    }
}

} // namespace vx3d::system
