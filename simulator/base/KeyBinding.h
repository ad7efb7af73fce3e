#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// One command's binding: up to two engine key codes (0 for none) and a mouse-button mask
// (bit 0 left, bit 1 right, bit 2 middle). The most recently added key is always key2.
struct KeyBinding {
    static constexpr uint8_t kRepeat = 1;      // runs every tick while held
    static constexpr uint8_t kChangeable = 2;  // the user may rebind it

    KeyBinding() = default;
    KeyBinding(int command, uint8_t key1, uint8_t key2, uint8_t mouseButtons, bool repeat);

    void setChangeable(bool changeable);
    bool isChangeable() const { return (flags & kChangeable) != 0; }
    bool repeats() const { return (flags & kRepeat) != 0; }

    void clear();  // keys and buttons; the flags stay
    void addKey(uint8_t key);
    void addMouseButton(uint8_t mask) { mouseButtons |= mask; }

    // The display text: key names joined by " or " (localized), then the button names; "???"
    // when the binding has neither a named key nor a button.
    void getText(std::string& out) const;

    int command = 0;
    uint8_t key1 = 0;
    uint8_t key2 = 0;
    uint8_t mouseButtons = 0;
    uint8_t flags = 0;
};

using KeyBindingList = std::vector<KeyBinding>;

// Gives the key or buttons to the binding at index and takes them from every other binding,
// fixed ones included. An index outside the list changes nothing.
void assignKeyExclusively(KeyBindingList& bindings, size_t index, uint8_t key);
void assignMouseButtonExclusively(KeyBindingList& bindings, size_t index, uint8_t mask);

// The first binding of the command, or null.
KeyBinding* findBinding(KeyBindingList& bindings, int command);
const KeyBinding* findBinding(const KeyBindingList& bindings, int command);

// The 33 default bindings in display order; exit is not changeable.
KeyBindingList makeDefaultBindings();

// Display names of the engine key codes; empty until fillKeyNames, which reads the localized
// names once (they do not follow later changes of the language texts).
using KeyNameTable = std::array<std::string, 256>;
KeyNameTable& keyNameTable();
void fillKeyNames();
