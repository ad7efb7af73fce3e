#pragma once
#include <array>
#include <cstdint>

namespace vx3d {

// Engine key codes by the low byte of the Windows virtual-key code; 0 means the key is not
// passed on. Letters give their lower-case ASCII code, digits and US punctuation their ASCII
// code (the grave-accent key gives 126, the tilde), Escape 1 to End 6, Delete 127, the
// modifiers 128 to 130, arrows 131 to 134, Page Up/Down 135/136, F1 to F12 137 to 148, the
// numeric pad 149 to 163, Caps Lock 168, Num Lock 169, Insert 170. 164 to 167 are unused.
class KeyTranslationTable {
public:
    KeyTranslationTable() { fill(); }

    void fill();
    uint8_t translate(uint64_t virtualKey) const { return table_[virtualKey & 0xFF]; }

private:
    std::array<uint8_t, 256> table_{};
};

} // namespace vx3d
