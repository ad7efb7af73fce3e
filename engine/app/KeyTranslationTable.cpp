/*
 * Builds the lookup from virtual-key codes to engine key codes, indexed by the virtual-key code
 * itself. Each fill starts from zero, so repeating it, as the application does after the
 * constructor, gives the same table.
 */
#include "engine/app/KeyTranslationTable.h"

#include <cstddef>

#include "engine/platform/WindowMessage.h"

namespace vx3d {

using namespace system;

void KeyTranslationTable::fill() {
    // Keys without an entry below keep 0 and are thereby held back from the application.
    table_.fill(0);
    table_[VK_ESCAPE] = 1;
    table_[VK_RETURN] = 2;
    table_[VK_TAB] = 3;
    table_[VK_BACK] = 4;
    table_[VK_HOME] = 5;
    table_[VK_END] = 6;
    table_[VK_SPACE] = 32;
    table_[VK_DELETE] = 127;
    table_[VK_CONTROL] = 128;
    table_[VK_MENU] = 129;
    table_[VK_SHIFT] = 130;
    table_[VK_UP] = 131;
    table_[VK_DOWN] = 132;
    table_[VK_LEFT] = 133;
    table_[VK_RIGHT] = 134;
    table_[VK_PRIOR] = 135;
    table_[VK_NEXT] = 136;
    // The function keys have consecutive virtual-key codes, so one offset serves both sides.
    for (int i = 0; i < 12; ++i) {
        table_[VK_F1 + i] = static_cast<uint8_t>(137 + i);
    }
    // Numeric pad 0 gives 149 and 9 gives 158, apart from the digits of the main row.
    for (int i = 0; i < 10; ++i) {
        table_[VK_NUMPAD0 + i] = static_cast<uint8_t>(149 + i);
    }
    table_[VK_DECIMAL] = 159;
    table_[VK_ADD] = 160;
    table_[VK_SUBTRACT] = 161;
    table_[VK_MULTIPLY] = 162;
    table_[VK_DIVIDE] = 163;
    table_[VK_CAPITAL] = 168;
    table_[VK_NUMLOCK] = 169;
    table_[VK_INSERT] = 170;
    for (int c = '0'; c <= '9'; ++c) {
        table_[static_cast<std::size_t>(c)] = static_cast<uint8_t>(c);
    }
    // A letter key's virtual-key code is its capital, with or without Shift: 65 becomes 97.
    for (int c = 'A'; c <= 'Z'; ++c) {
        table_[static_cast<std::size_t>(c)] = static_cast<uint8_t>(c - 'A' + 'a');
    }
    table_[VK_OEM_1] = ';';
    table_[VK_OEM_PLUS] = '=';
    table_[VK_OEM_COMMA] = ',';
    table_[VK_OEM_MINUS] = '-';
    table_[VK_OEM_PERIOD] = '.';
    table_[VK_OEM_2] = '/';
    table_[VK_OEM_3] = '~';
    table_[VK_OEM_4] = '[';
    table_[VK_OEM_5] = '\\';
    table_[VK_OEM_6] = ']';
    table_[VK_OEM_7] = '\'';
    table_[VK_OEM_102] = '<';
}

} // namespace vx3d
