/*
 * Translates wx key codes to the view's keys with one stateless switch.
 */
#include "editor/wx/view/ViewKeyCodes.h"

#include <wx/defs.h>

ViewKey viewKeyOf(int wxKeyCode) {
    switch (wxKeyCode) {
    case WXK_SHIFT:
        return ViewKey::Shift;
    case WXK_PAGEUP:
    // Keypad and main keys give the same ViewKey, so they also share one held state: pressing the
    // second while the first is down counts as a repeat.
    case WXK_NUMPAD_PAGEUP:
        return ViewKey::PageUp;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return ViewKey::PageDown;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return ViewKey::Left;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return ViewKey::Right;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return ViewKey::Up;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return ViewKey::Down;
    case 'W':
    // Both letter cases are accepted, so the result does not depend on which one the event
    // reports.
    case 'w':
        return ViewKey::W;
    case 'S':
    case 's':
        return ViewKey::S;
    case 'A':
    case 'a':
        return ViewKey::A;
    case 'D':
    case 'd':
        return ViewKey::D;
    default:
        return ViewKey::None;
    }
}
