#pragma once

// What the shell does with the process-wide interaction flags (kept in the base folder, where
// the scene reads them too).
#include "editor/base/InteractionFlags.h"

// The tip of the day at start-up, when "showtip" is on (the dialog may turn it off).
void showTipAtStartup();

// Another application came to the front (active false) or the editor did: remembered for the
// view; in mouse-look the cursor is freed while inactive and captured again when active.
void OnActivateApp(bool active);
