#pragma once
#include <cstdint>

namespace vx3d::system {

// The Windows virtual-key code of an SDL key (SDL_Scancode and SDL_Keycode values), or 0 for
// a key the shell has no code for. Letters follow the keyboard layout, as Windows does;
// punctuation keys are taken by their position on a US keyboard, which is what the engine's
// key codes name.
uint8_t virtualKeyFromSdl(int scancode, int keycode);

// Character codes that Windows sends as WM_CHAR for a key without text input of its own
// (Backspace 8, Tab 9, Return 13, Escape 27); 0 for every other key.
uint8_t controlCharacterForKey(uint8_t virtualKey);

// Appends the Latin-1 code points (up to 255) of UTF-8 text; others are dropped, as are
// malformed sequences. Returns the number appended.
int decodeLatin1Characters(const char* utf8, uint8_t* out, int capacity);

} // namespace vx3d::system
