/*
 * Turns SDL key values and UTF-8 text into the key codes and characters that window messages
 * carry. A key is looked up in virtualKeyFromSdl, whose result controlCharacterForKey can turn
 * into the character for a key that types no text. Typed text goes through decodeLatin1Characters
 * instead. The functions keep no state, and 0 stands for no key or no character.
 */
#include "engine/platform/SdlKeyMap.h"

#include <SDL.h>

#include "engine/platform/WindowMessage.h"

namespace vx3d::system {
namespace {

struct ScancodeKey {
    SDL_Scancode scancode;
    uint8_t virtualKey;
};

// Keys whose codes do not run in step with SDL's scancodes. Left and right modifiers share one
// code, as do both Enter keys, so the side is lost here.
constexpr ScancodeKey kScancodeKeys[] = {
    {SDL_SCANCODE_ESCAPE, VK_ESCAPE},       {SDL_SCANCODE_RETURN, VK_RETURN},
    {SDL_SCANCODE_KP_ENTER, VK_RETURN},     {SDL_SCANCODE_TAB, VK_TAB},
    {SDL_SCANCODE_BACKSPACE, VK_BACK},      {SDL_SCANCODE_HOME, VK_HOME},
    {SDL_SCANCODE_END, VK_END},             {SDL_SCANCODE_SPACE, VK_SPACE},
    {SDL_SCANCODE_DELETE, VK_DELETE},       {SDL_SCANCODE_INSERT, VK_INSERT},
    {SDL_SCANCODE_LCTRL, VK_CONTROL},       {SDL_SCANCODE_RCTRL, VK_CONTROL},
    {SDL_SCANCODE_LALT, VK_MENU},           {SDL_SCANCODE_RALT, VK_MENU},
    {SDL_SCANCODE_LSHIFT, VK_SHIFT},        {SDL_SCANCODE_RSHIFT, VK_SHIFT},
    {SDL_SCANCODE_UP, VK_UP},               {SDL_SCANCODE_DOWN, VK_DOWN},
    {SDL_SCANCODE_LEFT, VK_LEFT},           {SDL_SCANCODE_RIGHT, VK_RIGHT},
    {SDL_SCANCODE_PAGEUP, VK_PRIOR},        {SDL_SCANCODE_PAGEDOWN, VK_NEXT},
    {SDL_SCANCODE_CAPSLOCK, VK_CAPITAL},    {SDL_SCANCODE_NUMLOCKCLEAR, VK_NUMLOCK},
    {SDL_SCANCODE_SCROLLLOCK, VK_SCROLL},   {SDL_SCANCODE_PAUSE, VK_PAUSE},
    {SDL_SCANCODE_PRINTSCREEN, VK_SNAPSHOT},
    {SDL_SCANCODE_KP_PERIOD, VK_DECIMAL},   {SDL_SCANCODE_KP_PLUS, VK_ADD},
    {SDL_SCANCODE_KP_MINUS, VK_SUBTRACT},   {SDL_SCANCODE_KP_MULTIPLY, VK_MULTIPLY},
    {SDL_SCANCODE_KP_DIVIDE, VK_DIVIDE},
    {SDL_SCANCODE_SEMICOLON, VK_OEM_1},     {SDL_SCANCODE_EQUALS, VK_OEM_PLUS},
    {SDL_SCANCODE_COMMA, VK_OEM_COMMA},     {SDL_SCANCODE_MINUS, VK_OEM_MINUS},
    {SDL_SCANCODE_PERIOD, VK_OEM_PERIOD},   {SDL_SCANCODE_SLASH, VK_OEM_2},
    {SDL_SCANCODE_GRAVE, VK_OEM_3},         {SDL_SCANCODE_LEFTBRACKET, VK_OEM_4},
    {SDL_SCANCODE_BACKSLASH, VK_OEM_5},     {SDL_SCANCODE_RIGHTBRACKET, VK_OEM_6},
    {SDL_SCANCODE_APOSTROPHE, VK_OEM_7},    {SDL_SCANCODE_NONUSBACKSLASH, VK_OEM_102},
    {SDL_SCANCODE_NONUSHASH, VK_OEM_5},
};

} // namespace

// The first match wins: the letter the layout types, then the key's position, then the table. On a
// French layout the key at the US Q position types a, so it gives 'A' and not 'Q'.
uint8_t virtualKeyFromSdl(int scancode, int keycode) {
    if (keycode >= SDLK_a && keycode <= SDLK_z) {
        return static_cast<uint8_t>('A' + (keycode - SDLK_a));
    }
    if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z) {
        // A layout whose letter key types no Latin letter: fall back to the key's position.
        return static_cast<uint8_t>('A' + (scancode - SDL_SCANCODE_A));
    }
    if (scancode >= SDL_SCANCODE_1 && scancode <= SDL_SCANCODE_9) {
        return static_cast<uint8_t>('1' + (scancode - SDL_SCANCODE_1));
    }
    // SDL numbers the digit row 1 to 9 and then 0, so 0 lies outside the range above; the keypad's
    // 0 is apart for the same reason.
    if (scancode == SDL_SCANCODE_0) {
        return '0';
    }
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12) {
        return static_cast<uint8_t>(VK_F1 + (scancode - SDL_SCANCODE_F1));
    }
    if (scancode >= SDL_SCANCODE_KP_1 && scancode <= SDL_SCANCODE_KP_9) {
        return static_cast<uint8_t>(VK_NUMPAD0 + 1 + (scancode - SDL_SCANCODE_KP_1));
    }
    if (scancode == SDL_SCANCODE_KP_0) {
        return VK_NUMPAD0;
    }
    for (const ScancodeKey& key : kScancodeKeys) {
        if (key.scancode == scancode) {
            return key.virtualKey;
        }
    }
    return 0;
}

uint8_t controlCharacterForKey(uint8_t virtualKey) {
    switch (virtualKey) {
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_RETURN: return 13;
    case VK_ESCAPE: return 27;
    default: return 0;
    }
}

// Writes at most capacity bytes and adds no terminator; the returned count is the only mark of the
// end.
int decodeLatin1Characters(const char* utf8, uint8_t* out, int capacity) {
    int count = 0;
    const auto* p = reinterpret_cast<const unsigned char*>(utf8);
    while (*p != 0 && count < capacity) {
        uint32_t codePoint = 0;
        int continuation = 0;
        if (*p < 0x80) {
            codePoint = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            codePoint = *p & 0x1F;
            continuation = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            codePoint = *p & 0x0F;
            continuation = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            codePoint = *p & 0x07;
            continuation = 3;
        } else {
            ++p;  // a stray continuation byte or an invalid lead byte
            continue;
        }
        // The lead byte is consumed first, so the loop moves on even when the sequence turns out
        // malformed.
        ++p;
        bool valid = true;
        for (int i = 0; i < continuation; ++i) {
            // The byte that breaks a sequence is not consumed: the outer loop reads it as a new
            // start. The closing zero fails this test too, so a cut-off sequence does not read
            // past the end of the text.
            if ((*p & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            // Each continuation byte adds six bits: for C3 A9, 3 << 6 | 0x29 gives 0xE9, which is
            // é in Latin-1.
            codePoint = codePoint << 6 | (*p & 0x3F);
            ++p;
        }
        // Overlong forms are refused, so a sequence never smuggles in a control character.
        const bool overlong = continuation > 0 && codePoint < (continuation == 1 ? 0x80u : 0x800u);
        // A longer sequence above 0xFF, such as the euro sign, is consumed whole and leaves
        // nothing in out.
        if (valid && !overlong && codePoint <= 0xFF) {
            out[count++] = static_cast<uint8_t>(codePoint);
        }
    }
    return count;
}

} // namespace vx3d::system
