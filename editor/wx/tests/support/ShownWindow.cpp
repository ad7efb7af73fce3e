#include "editor/wx/tests/support/ShownWindow.h"

#include <unistd.h>

#include <chrono>

#include "editor/wx/tests/support/WxTestHelpers.h"
#include "editor/wx/tests/support/XWindows.h"

bool showAndWaitForTheMap(wxTopLevelWindow& window) {
    window.Show();
    const std::string title = window.GetTitle().utf8_string();
    const bool mapped = pumpUntil(
        [&] { return findViewableWindowNamed(title, static_cast<long>(getpid())) != 0; }, std::chrono::seconds(10));
    pumpEvents();  // the map's notice is on its way to wx by now
    return mapped;
}
