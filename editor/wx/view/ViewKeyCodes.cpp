#include "editor/wx/view/ViewKeyCodes.h"

#include <wx/defs.h>

int viewKeyCodeOf(int wxKeyCode) {
    switch (wxKeyCode) {
    case WXK_SHIFT:
        return 1;
    case WXK_PAGEUP:
    case WXK_NUMPAD_PAGEUP:
        return 2;
    case WXK_PAGEDOWN:
    case WXK_NUMPAD_PAGEDOWN:
        return 3;
    case WXK_LEFT:
    case WXK_NUMPAD_LEFT:
        return 4;
    case WXK_RIGHT:
    case WXK_NUMPAD_RIGHT:
        return 5;
    case WXK_UP:
    case WXK_NUMPAD_UP:
        return 6;
    case WXK_DOWN:
    case WXK_NUMPAD_DOWN:
        return 7;
    case 'W':
    case 'w':
        return 8;
    case 'S':
    case 's':
        return 9;
    case 'A':
    case 'a':
        return 10;
    case 'D':
    case 'd':
        return 11;
    default:
        return 0;
    }
}
