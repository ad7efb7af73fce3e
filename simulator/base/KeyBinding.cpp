/*
 * Keeps the keys and mouse buttons that trigger each command and the names shown for them. A
 * binding holds up to two key codes, 0 meaning an empty slot, and a mask of mouse buttons.
 * makeDefaultBindings supplies the starting list, and the two assign functions move a key or
 * button to one binding by taking it from the others. getText reads the shared name table, so
 * fillKeyNames has to run first, once the language texts are loaded.
 */
#include "simulator/base/KeyBinding.h"

#include "model/services/GlobalServices.h"
#include "simulator/base/SimCommand.h"

namespace {

std::string localized(const char* key) { return getLocalizedText(key); }

// An empty string counts as blank too, so a key code without a name is treated like an empty slot.
bool isBlank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n") == std::string::npos;
}

} // namespace

KeyBinding::KeyBinding(int command, uint8_t key1, uint8_t key2, uint8_t mouseButtons, bool repeat)
    : command(command), key1(key1), key2(key2), mouseButtons(mouseButtons),
      flags(static_cast<uint8_t>((repeat ? kRepeat : 0) | kChangeable)) {}

void KeyBinding::setChangeable(bool changeable) {
    flags = changeable ? (flags | kChangeable) : (flags & ~kChangeable);
}

void KeyBinding::clear() {
    key1 = 0;
    key2 = 0;
    mouseButtons = 0;
}

// A full binding drops its older key: with 'a' and 'b' held, adding 'c' leaves 'b' and 'c'. A key
// it already holds changes nothing.
void KeyBinding::addKey(uint8_t key) {
    if (key == key1 || key == key2) {
        return;
    }
    if (key1 == 0) {
        key1 = key;
        return;
    }
    if (key2 != 0) {
        key1 = key2;
    }
    key2 = key;
}

// Joins the names of keys and buttons with the localized "or". Each part adds a separator only if
// another follows: 'w' with mask 1 gives "W", separator, left button; mask 5 alone gives left,
// separator, middle.
void KeyBinding::getText(std::string& out) const {
    const KeyNameTable& names = keyNameTable();
    std::string name1 = names[key1];
    std::string name2 = names[key2];
    std::string separator(1, ' ');
    separator.append(localized("sim.gui.common.or")).append(1, ' ');
    out.clear();
    // A name only in the second slot moves to the first, so the code below can rely on name1 being
    // filled whenever there is one.
    if (isBlank(name1) && !isBlank(name2)) {
        name1 = name2;
        name2.clear();
    }
    if (!isBlank(name1)) {
        out = name1;
        if (!isBlank(name2)) {
            out += separator + name2;
        }
        if (mouseButtons & 7) {
            out += separator;
        }
    }
    if (mouseButtons & 1) {
        out += localized("vx3d.buttons.leftmouse");
        if (mouseButtons & 6) {
            out += separator;
        }
    }
    if (mouseButtons & 2) {
        out += localized("vx3d.buttons.rightmouse");
        if (mouseButtons & 4) {
            out += separator;
        }
    }
    if (mouseButtons & 4) {
        out += localized("vx3d.buttons.middlemouse");
    }
    if (isBlank(name1) && (mouseButtons & 7) == 0) {
        out = "???";
    }
}

void assignKeyExclusively(KeyBindingList& bindings, size_t index, uint8_t key) {
    if (index >= bindings.size()) {
        return;
    }
    for (size_t i = 0; i < bindings.size(); ++i) {
        if (i == index) {
            continue;
        }
        KeyBinding& other = bindings[i];
        // key2 is tested first, so the key that moves up is never the one being taken away. With
        // 'a' and 'b' held, taking 'a' leaves 'b' and an empty slot.
        if (other.key2 == key) {
            other.key2 = 0;
        }
        if (other.key1 == key) {
            other.key1 = other.key2;
            other.key2 = 0;
        }
    }
    bindings[index].addKey(key);
}

void assignMouseButtonExclusively(KeyBindingList& bindings, size_t index, uint8_t mask) {
    if (index >= bindings.size()) {
        return;
    }
    // The buttons in the mask are cleared everywhere, the target included, which gets them back
    // below. Other buttons stay: mask 1 turns 3 into 2.
    for (KeyBinding& binding : bindings) {
        binding.mouseButtons &= static_cast<uint8_t>(~mask);
    }
    bindings[index].addMouseButton(mask);
}

KeyBinding* findBinding(KeyBindingList& bindings, int command) {
    for (KeyBinding& binding : bindings) {
        if (binding.command == command) {
            return &binding;
        }
    }
    return nullptr;
}

const KeyBinding* findBinding(const KeyBindingList& bindings, int command) {
    // The cast only reuses the search above: it changes nothing in the list, and the result is
    // const again.
    return findBinding(const_cast<KeyBindingList&>(bindings), command);
}

KeyBindingList makeDefaultBindings() {
    constexpr uint8_t kLeft = 1;
    constexpr uint8_t kRight = 2;
    KeyBindingList list = {
        {CmdExit, 1, 0, 0, false},                 // Esc
        {CmdHelp, 'h', 0, 0, false},
        {CmdFlyView, 'e', 0, 0, false},
        {CmdRideView, 'q', 0, 0, false},
        {CmdChangeTrain, 't', 0, 0, false},
        {CmdChangeCar, 'c', 0, 0, false},
        {CmdChangeSeat, 'v', 0, 0, false},
        {CmdToggleStatistics, 137, 0, 0, false},   // F1
        {CmdVehicleShadows, 138, 0, 0, false},     // F2
        {CmdToggleSky, 139, 0, 0, false},          // F3
        {CmdToggleFlares, 140, 0, 0, false},       // F4
        {CmdToggleShocks, 142, 0, 0, false},       // F6
        {CmdChangeFov, 143, 0, 0, false},          // F7
        {CmdPause, 'p', 0, 0, false},
        {CmdTimeFaster, 160, 0, 0, false},         // numeric-pad plus
        {CmdTimeSlower, 161, 0, 0, false},         // numeric-pad minus
        {CmdFlyForward, 'w', 0, kLeft, true},
        {CmdFlyBackward, 's', 0, kRight, true},
        {CmdFlyLeft, 'a', 0, 0, true},
        {CmdFlyRight, 'd', 0, 0, true},
        {CmdFlyUp, 135, 0, 0, true},               // page up
        {CmdFlyDown, 136, 0, 0, true},             // page down
        {CmdFlyFaster, 130, 0, 0, false},          // shift
        {CmdFlySlower, 128, 0, 0, false},          // ctrl
        {CmdResetSim, '8', 0, 0, false},
        {CmdMouseDelink, 'm', 0, 0, false},
        {CmdOpenHarness, 145, 0, 0, false},        // F9
        {CmdOpenGates, 146, 0, 0, false},          // F10
        {CmdDispatchMode, 147, 0, 0, false},       // F11
        {CmdEStop, 148, 0, 0, false},              // F12
        {CmdDispatch, 2, 0, 0, false},             // Enter
        {CmdTakeScreenshot, 'k', 0, 0, false},
        {CmdMotionBlur, 158, 0, 0, false},         // numeric-pad 9
    };
    // Relies on CmdExit being the first row; a row put before it would be locked in its place.
    list[0].setChangeable(false);
    return list;
}

// Created at the first call and shared by all callers until the program ends.
KeyNameTable& keyNameTable() {
    static KeyNameTable table;
    return table;
}

// The codes have to match those in makeDefaultBindings. Copies of the texts are stored, so a
// change of language needs another call.
void fillKeyNames() {
    KeyNameTable& names = keyNameTable();
    const auto set = [&](int code, const char* languageKey) { names[code] = localized(languageKey); };
    const char* const firstSpecial[] = {"vx3d.keycode.esc", "vx3d.keycode.enter",
                                        "vx3d.keycode.tab", "vx3d.keycode.backspace",
                                        "vx3d.keycode.home", "vx3d.keycode.end"};
    for (int i = 0; i < 6; ++i) {
        set(1 + i, firstSpecial[i]);
    }
    set(32, "vx3d.keycode.space");
    for (char c : std::string("#'+,-./;<=>[\\]^`~")) {
        names[static_cast<unsigned char>(c)] = std::string(1, c);
    }
    for (int c = '0'; c <= '9'; ++c) {
        names[c] = std::string(1, static_cast<char>(c));
    }
    for (int c = 'a'; c <= 'z'; ++c) {
        // The code is the lower-case letter, the name the capital: 'w' is shown as "W".
        names[c] = std::string(1, static_cast<char>(c - 'a' + 'A'));
    }
    set(127, "vx3d.keycode.delete");
    const char* const fromCtrl[] = {
        "vx3d.keycode.ctrl", "vx3d.keycode.alt", "vx3d.keycode.shift", "vx3d.keycode.up",
        "vx3d.keycode.down", "vx3d.keycode.left", "vx3d.keycode.right", "vx3d.keycode.pageup",
        "vx3d.keycode.pagedown"};
    for (int i = 0; i < 9; ++i) {
        set(128 + i, fromCtrl[i]);
    }
    for (int i = 0; i < 12; ++i) {
        // F1 to F12 are 137 to 148; i = 9 gives code 146 and "F10".
        names[137 + i] = std::string(1, 'F').append(std::to_string(i + 1));
    }
    for (int i = 0; i < 10; ++i) {
        const std::string key = "vx3d.keycode.num" + std::to_string(i);
        set(149 + i, key.c_str());
    }
    const char* const numPad[] = {"vx3d.keycode.numperiod", "vx3d.keycode.numplus",
                                  "vx3d.keycode.numminus", "vx3d.keycode.nummul",
                                  "vx3d.keycode.numdiv"};
    for (int i = 0; i < 5; ++i) {
        set(159 + i, numPad[i]);
    }
    const char* const locks[] = {"vx3d.keycode.capslock", "vx3d.keycode.numlock",
                                 "vx3d.keycode.insert", "vx3d.keycode.numequal"};
    // Starts at 168: codes 164 to 167 get no name here.
    for (int i = 0; i < 4; ++i) {
        set(168 + i, locks[i]);
    }
}
