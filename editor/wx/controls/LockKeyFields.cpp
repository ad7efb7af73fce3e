/*
 * Reads the lock key states and writes them as short texts into the status bar fields after the
 * first. refreshLockKeyFields asks the system, and showLockKeys turns the answer into text.
 */
#include "editor/wx/controls/LockKeyFields.h"

#include <wx/statusbr.h>
#include <wx/utils.h>

namespace {

constexpr int kFirstLockField = 1;  // after the message field

} // namespace

void showLockKeys(wxStatusBar& bar, const vx3d::system::LockKeyState& keys, bool german) {
    const bool on[] = {keys.capsLock, keys.numLock, keys.scrollLock};
    const char* const english[] = {"CAP", "NUM", "SCRL"};
    const char* const germanTexts[] = {"UF", "NUM", "RF"};
    for (int i = 0; i < 3; ++i) {
        const int field = kFirstLockField + i;
        // A bar with three fields shows caps lock in 1 and num lock in 2; scroll lock would need
        // field 3 and is left out.
        if (field >= bar.GetFieldsCount()) {
            return;
        }
        const wxString text = on[i] ? wxString(german ? germanTexts[i] : english[i]) : wxString();
        // Unchanged fields are not written again, so frequent refreshes cause no needless
        // repainting.
        if (bar.GetStatusText(field) != text) {
            bar.SetStatusText(text, field);
        }
    }
}

void refreshLockKeyFields(wxStatusBar& bar, bool german) {
    // Under Wayland there is no X display to ask: the fields stay empty.
    const wxDisplayInfo display = wxGetDisplayInfo();
    showLockKeys(bar, vx3d::system::readLockKeys(display.type == wxDisplayX11 ? display.dpy : nullptr), german);
}
