#pragma once
#include <bitset>

// Which view keys are down, by the codes the window layer's viewKeyCodeOf gives (1 to 11; 0 is
// no view key). GTK reports a held key as a stream of key-downs without a repeat bit, so a
// key-down of a key that is already down is the repeat.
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
