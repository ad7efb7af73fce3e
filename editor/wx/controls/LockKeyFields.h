#pragma once
#include "engine/platform/LockKeys.h"

class wxStatusBar;

// The status bar's last three fields show the lock keys that are on: "CAP", "NUM" and "SCRL"
// ("UF", "NUM", "RF" in German), an empty field for a key that is off. Only a field whose text
// changes is written, so calling it at every idle moment costs no repaint.
void showLockKeys(wxStatusBar& bar, const vx3d::system::LockKeyState& keys, bool german);

// The X display's lock keys shown as above.
void refreshLockKeyFields(wxStatusBar& bar, bool german);
