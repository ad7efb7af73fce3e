/*
 * Breaks a message into shorter lines and shows it through the installed user-interface port,
 * whose answer is returned unchanged.
 */
#include "editor/ui/WrappedMessageBox.h"

#include "editor/ui/UserInterfacePort.h"

namespace {

constexpr int kWrapAfter = 30;  // characters on a line before a blank breaks it

} // namespace

std::string wrapMessageText(const std::string& text) {
    std::string wrapped;
    wrapped.reserve(text.size());
    int onLine = 0;
    for (const char c : text) {
        // The line feed replaces the blank, so the length stays the same; with 31 characters on
        // the line, the next blank breaks it.
        if (c == '\n' || (c == ' ' && onLine > kWrapAfter)) {
            wrapped += '\n';
            onLine = 0;
        } else {
            wrapped += c;
            ++onLine;
        }
    }
    return wrapped;
}

int showWrappedMessageBox(const std::string& text, const std::string& title, int type, int icon) {
    return userInterface().showMessageBox(wrapMessageText(text), title, type, icon);
}
