#pragma once
#include "plugins/woodsupports/BentLoop.h"

namespace woodsupports {

// The Steeple style: on a side with wide supports a raking leg whose foot stands out by
// kLegSlope metres per metre of the outer point's height (plus the unbanked outer width),
// joined to the main post at every level and braced across; none when the foot would stand
// less than kLegMinReach out.
class SteepleLegs : public BentStyle {
public:
    void buildOutside(const BentFrame& frame, const SegmentOptions& options) override;
    void linkLevelBeforeMain(const BentFrame& frame, int32_t k) override;
    void finishBent(const BentFrame& frame) override;
    void advance() override;
    int32_t highestLevel() const override;

private:
    struct Leg {
        PostLevels current;
        PostLevels previous;
        bool active = false;
        int32_t topLevel = 0;  // the highest level with a point, 0 without one
        int32_t topPoint = -1;
    };
    Leg& of(Side side) { return side == Side::kLeft ? left : right; }

    Leg right;
    Leg left;
};

} // namespace woodsupports
