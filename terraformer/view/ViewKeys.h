#pragma once
#include <vector>

namespace terraformer {

// Key codes the view reads: the Windows virtual-key values, which the canvas maps the toolkit's
// key codes to. Letters are their upper-case ASCII codes.
enum ViewKey : int {
    kKeyShift = 0x10,
    kKeyControl = 0x11,
    kKeySpace = 0x20,
    kKeyDelete = 0x2E,
    kKeyA = 'A',
    kKeyD = 'D',
    kKeyS = 'S',
    kKeyW = 'W',
};

// Which keys are held, by key code. Any int is a valid code: a toolkit's codes run far past
// 255 (Shift and Control among them), so the state is never an array indexed by the code.
class KeyState {
public:
    void setDown(int code, bool down);
    bool isDown(int code) const;
    void clear() { held_.clear(); }

private:
    std::vector<int> held_;  // a handful at most
};

} // namespace terraformer
