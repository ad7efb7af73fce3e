#pragma once
#include <wx/toplevel.h>

// Shows the window and waits until the X server has it on the screen and wx has heard so. Under
// a window manager the map comes late; wx marks a window shown again when it hears of the map,
// so a window hidden before that reads as shown afterwards. False when it never came (30 s).
bool showAndWaitForTheMap(wxTopLevelWindow& window);

// Hides the window for good: a map notice of an earlier show that wx hears after the hide marks
// it shown again (on the X server it stays unmapped), so it is hidden again until it reads as
// hidden for half a second. False when it never settled (30 s).
bool hideForGood(wxTopLevelWindow& window);
