#include "editor/wx/tests/support/ShownWindow.h"

#include <unistd.h>

#include <gtk/gtk.h>

#include <chrono>

#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/tests/support/XWindows.h"

namespace {

// GTK's "map-event" comes when the toolkit reads the server's map notice; wx's own handler for
// it runs first (connected first), and that is where wx marks the window shown again.
gboolean noteTheMap(GtkWidget*, GdkEvent*, gpointer heard) {
    *static_cast<bool*>(heard) = true;
    return FALSE;
}

} // namespace

bool showAndWaitForTheMap(wxTopLevelWindow& window) {
    constexpr std::chrono::seconds kLimit = kLoadedMachineWait;
    const bool alreadyShown = window.IsShown();
    bool heard = false;
    GtkWidget* widget = window.GetHandle();
    const gulong handler = g_signal_connect(widget, "map-event", G_CALLBACK(noteTheMap), &heard);
    window.Show();
    const std::string title = window.GetTitle().utf8_string();
    const bool mapped =
        pumpUntil([&] { return findViewableWindowNamed(title, static_cast<long>(getpid())) != 0; }, kLimit) &&
        (alreadyShown || pumpUntil([&] { return heard; }, kLimit));
    g_signal_handler_disconnect(widget, handler);
    return mapped;
}

bool hideForGood(wxTopLevelWindow& window) {
    const auto end = std::chrono::steady_clock::now() + kLoadedMachineWait;
    while (std::chrono::steady_clock::now() < end) {
        window.Hide();
        pumpEvents(std::chrono::milliseconds(500));
        if (!window.IsShown()) {
            return true;
        }
    }
    return false;
}
