#pragma once
#include "plugins/woodsupports/BentLoop.h"

namespace woodsupports {

// The Cathedral and Chapel styles: on a side with wide supports up to four vertical step
// posts outside the main post (kStepWidth from the centre line), the more the higher the track
// stands above the ground, each joined to the next one inwards at every level and braced
// across. Cathedral steps down 12 m per post from the innermost and visits every third level;
// Chapel ends with a 3 m post and joins the tops with sloping members from the main post's top.
class StepPosts : public BentStyle {
public:
    explicit StepPosts(bool chapel) : chapel(chapel) {}

    int32_t firstLevel() const override { return chapel ? 1 : kLevelSpacing; }
    int32_t levelStep() const override { return chapel ? 1 : kLevelSpacing; }
    void buildOutside(const BentFrame& frame, const SegmentOptions& options) override;
    void linkLevelAfterMain(const BentFrame& frame, int32_t k) override;
    void finishBent(const BentFrame& frame) override;
    void advance() override;
    int32_t highestLevel() const override;

    // How many step posts a side gets with the track h metres above the ground (less one level).
    static int32_t stepCount(bool chapel, float h);
    // The top height of step j of m.
    static float stepTopHeight(bool chapel, int32_t j, int32_t m);

    static constexpr int32_t kMaxSteps = 4;

private:
    struct Step {
        PostLevels current;
        PostLevels previous;
        int32_t topLevel = 0; // the floor of the current post's top height
    };
    struct SideSteps {
        Step steps[kMaxSteps];
    };
    SideSteps& of(Side side) { return side == Side::kLeft ? left : right; }

    bool chapel;
    SideSteps right;
    SideSteps left;
};

} // namespace woodsupports
