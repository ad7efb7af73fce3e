#pragma once
#include <bitset>

// The editing view's keys as the scene's key workers know them: 1 Shift, 2 Page Up, 3 Page
// Down, 4 Left, 5 Right, 6 Up, 7 Down, 8 W, 9 S, 10 A, 11 D; 0 for every other key.
int viewKeyCodeOf(int wxKeyCode);

// Which view keys are down. GTK reports a held key as a stream of key-downs without a repeat
// bit, so a key-down of a key that is already down is the repeat.
class HeldViewKeys {
public:
    // Marks the key down; true when it was down already.
    bool press(int code);
    void release(int code);
    bool isHeld(int code) const;
    // Focus or capture went elsewhere: no key-up will come for what is down.
    void releaseAll() { held.reset(); }

private:
    std::bitset<12> held;
};
