#include "editor/wx/tests/support/ShownWindow.h"

#include <unistd.h>

#include <gtk/gtk.h>

#include <chrono>

#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/tests/support/XWindows.h"

namespace {

// GDK clears a window's withdrawn state when it reads the server's map notice, and wx hears of
// the map in that same dispatch.
bool toolkitHeardOfTheMap(wxTopLevelWindow& window) {
    GtkWidget* widget = window.GetHandle();
    GdkWindow* shown = widget != nullptr ? gtk_widget_get_window(widget) : nullptr;
    return shown != nullptr && (gdk_window_get_state(shown) & GDK_WINDOW_STATE_WITHDRAWN) == 0;
}

} // namespace

bool showAndWaitForTheMap(wxTopLevelWindow& window) {
    constexpr std::chrono::seconds kLimit{30};
    window.Show();
    const std::string title = window.GetTitle().utf8_string();
    return pumpUntil([&] { return findViewableWindowNamed(title, static_cast<long>(getpid())) != 0; }, kLimit) &&
           pumpUntil([&] { return toolkitHeardOfTheMap(window); }, kLimit);
}
