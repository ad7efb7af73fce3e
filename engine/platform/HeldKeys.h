#pragma once
#include <vector>

namespace vx3d::system {

// Which keys are held, by key code, for the editors' views. Any int is a valid code: a
// toolkit's codes run far past 255 (Shift and Control among them), so the state is never an
// array indexed by the code. GTK reports a held key as a stream of key-downs without a repeat
// bit, so a key-down of a key that is already down is the repeat.
class HeldKeys {
public:
    // Marks the key down; true when it was down already.
    bool press(int code);
    void release(int code);
    bool isHeld(int code) const;
    // Focus or capture went elsewhere: no key-up will come for what is down.
    void releaseAll() { held.clear(); }

private:
    std::vector<int> held; // a handful at most
};

} // namespace vx3d::system
