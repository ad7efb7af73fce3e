#pragma once
#include <cstdint>

namespace vx3d::system {

// A window message in the form the application shell's window procedure expects: the kind and
// the two parameters packed as Windows packs them, so the shell's key table, button diffing
// and run-loop rules read the same on every platform. The window layer turns its own events
// into these.
struct WindowMessage {
    uint32_t message = 0;
    uint64_t wParam = 0;
    int64_t lParam = 0;
};

// Message kinds (the Windows values).
inline constexpr uint32_t WM_NULL = 0x0000;
inline constexpr uint32_t WM_MOVE = 0x0003;  // lParam: the client area's new screen position
inline constexpr uint32_t WM_SIZE = 0x0005;
inline constexpr uint32_t WM_ACTIVATE = 0x0006;
inline constexpr uint32_t WM_PAINT = 0x000F;
inline constexpr uint32_t WM_CLOSE = 0x0010;
inline constexpr uint32_t WM_QUIT = 0x0012;
inline constexpr uint32_t WM_KEYDOWN = 0x0100;
inline constexpr uint32_t WM_KEYUP = 0x0101;
inline constexpr uint32_t WM_CHAR = 0x0102;
inline constexpr uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr uint32_t WM_ENTERMENULOOP = 0x0211;
inline constexpr uint32_t WM_EXITMENULOOP = 0x0212;
inline constexpr uint32_t WM_ENTERSIZEMOVE = 0x0231;
inline constexpr uint32_t WM_EXITSIZEMOVE = 0x0232;
inline constexpr uint32_t WM_MOUSEMOVE = 0x0200;
inline constexpr uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr uint32_t WM_MOUSEWHEEL = 0x020A;

// WM_ACTIVATE: the low word of wParam.
inline constexpr uint64_t WA_INACTIVE = 0;
inline constexpr uint64_t WA_ACTIVE = 1;

// WM_SYSCOMMAND commands that the shell refuses.
inline constexpr uint64_t SC_SCREENSAVE = 0xF140;
inline constexpr uint64_t SC_MONITORPOWER = 0xF170;

// Button state flags in wParam of the mouse button messages.
inline constexpr uint64_t MK_LBUTTON = 0x0001;
inline constexpr uint64_t MK_RBUTTON = 0x0002;
inline constexpr uint64_t MK_MBUTTON = 0x0010;

// Bit 30 of lParam of a key-down message: the key was already down (an auto-repeat).
inline constexpr int64_t kKeyPreviouslyDown = int64_t{1} << 30;

// Wheel distance of one notch in WM_MOUSEWHEEL.
inline constexpr int kWheelDelta = 120;

// Virtual-key codes (the Windows values). Letters and digits are their upper-case ASCII codes.
inline constexpr uint8_t VK_BACK = 0x08;
inline constexpr uint8_t VK_TAB = 0x09;
inline constexpr uint8_t VK_RETURN = 0x0D;
inline constexpr uint8_t VK_SHIFT = 0x10;
inline constexpr uint8_t VK_CONTROL = 0x11;
inline constexpr uint8_t VK_MENU = 0x12;  // Alt
inline constexpr uint8_t VK_PAUSE = 0x13;
inline constexpr uint8_t VK_CAPITAL = 0x14;
inline constexpr uint8_t VK_ESCAPE = 0x1B;
inline constexpr uint8_t VK_SPACE = 0x20;
inline constexpr uint8_t VK_PRIOR = 0x21;  // Page Up
inline constexpr uint8_t VK_NEXT = 0x22;   // Page Down
inline constexpr uint8_t VK_END = 0x23;
inline constexpr uint8_t VK_HOME = 0x24;
inline constexpr uint8_t VK_LEFT = 0x25;
inline constexpr uint8_t VK_UP = 0x26;
inline constexpr uint8_t VK_RIGHT = 0x27;
inline constexpr uint8_t VK_DOWN = 0x28;
inline constexpr uint8_t VK_SNAPSHOT = 0x2C;
inline constexpr uint8_t VK_INSERT = 0x2D;
inline constexpr uint8_t VK_DELETE = 0x2E;
inline constexpr uint8_t VK_NUMPAD0 = 0x60;  // to VK_NUMPAD9 = 0x69
inline constexpr uint8_t VK_MULTIPLY = 0x6A;
inline constexpr uint8_t VK_ADD = 0x6B;
inline constexpr uint8_t VK_SUBTRACT = 0x6D;
inline constexpr uint8_t VK_DECIMAL = 0x6E;
inline constexpr uint8_t VK_DIVIDE = 0x6F;
inline constexpr uint8_t VK_F1 = 0x70;  // to VK_F24 = 0x87
inline constexpr uint8_t VK_NUMLOCK = 0x90;
inline constexpr uint8_t VK_SCROLL = 0x91;
inline constexpr uint8_t VK_OEM_1 = 0xBA;       // ;
inline constexpr uint8_t VK_OEM_PLUS = 0xBB;    // =
inline constexpr uint8_t VK_OEM_COMMA = 0xBC;   // ,
inline constexpr uint8_t VK_OEM_MINUS = 0xBD;   // -
inline constexpr uint8_t VK_OEM_PERIOD = 0xBE;  // .
inline constexpr uint8_t VK_OEM_2 = 0xBF;       // /
inline constexpr uint8_t VK_OEM_3 = 0xC0;       // `
inline constexpr uint8_t VK_OEM_4 = 0xDB;       // [
inline constexpr uint8_t VK_OEM_5 = 0xDC;       // backslash
inline constexpr uint8_t VK_OEM_6 = 0xDD;       // ]
inline constexpr uint8_t VK_OEM_7 = 0xDE;       // '
inline constexpr uint8_t VK_OEM_102 = 0xE2;     // the extra key of 102-key keyboards

// Packing helpers with the Windows layout: two 16-bit halves of a 32-bit value.
inline constexpr int64_t makeLParam(int low, int high) {
    return static_cast<int64_t>(static_cast<uint32_t>((static_cast<uint32_t>(high) & 0xFFFFu) << 16 |
                                                      (static_cast<uint32_t>(low) & 0xFFFFu)));
}
inline constexpr int lowWord(int64_t value) { return static_cast<int>(static_cast<uint64_t>(value) & 0xFFFFu); }
inline constexpr int highWord(int64_t value) {
    return static_cast<int>((static_cast<uint64_t>(value) >> 16) & 0xFFFFu);
}
inline constexpr int signedLowWord(int64_t value) { return static_cast<int16_t>(lowWord(value)); }
inline constexpr int signedHighWord(int64_t value) { return static_cast<int16_t>(highWord(value)); }

} // namespace vx3d::system
