/*
 * Does the quarter-turn arithmetic for laying out pieces, with exact swaps and sign changes
 * instead of sines, so no rounding creeps in.
 */
#include "converter/Heading.h"

namespace rct2vx {

void rotateHeading(Vector3d& vector, int heading) {
    // Both inputs are saved first, since the second assignment needs the x that the first
    // overwrites.
    const double x = vector.x;
    const double z = vector.z;
    switch (heading) {
    case 90:
    case 135:
        vector.x = -z;
        vector.z = x;
        break;
    case 180:
    case 225:
        vector.x = -x;
        vector.z = -z;
        break;
    case 270:
    case 315:
        vector.x = z;
        vector.z = -x;
        break;
    default:
        break;
    }
}

int updateHeading(int heading, int headingClass) {
    switch (headingClass) {
    case kTurnMinus90: heading -= 90; break;
    case kTurnMinus45: heading -= 45; break;
    case kTurnPlus45: heading += 45; break;
    case kTurnPlus90: heading += 90; break;
    case kTurnAround: heading += 180; break;
    default: break;
    }
    // One addition is enough for headings from 0 to 359: 0 - 90 becomes 270, while 315 + 90 wraps
    // to 45 below.
    if (heading < 0) {
        heading += 360;
    }
    return heading % 360;
}

int invertBank(int bank) {
    switch (bank) {
    case kBankNone: return kBankUpsideDown;
    case kBankLeft: return kBankRight;
    case kBankRight: return kBankLeft;
    case kBankUpsideDown: return kBankNone;
    default: return bank;
    }
}

} // namespace rct2vx
