#pragma once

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

} // namespace terraformer
