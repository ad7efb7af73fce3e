#pragma once
#include <cstdint>

#include "plugins/woodsupports/PostBuilder.h"
#include "plugins/woodsupports/SupportBuild.h"

namespace woodsupports {

// The two main posts' level tables of one side: this bent's and the previous one's.
struct MainPost {
    PostLevels current;
    PostLevels previous;
    float topHeight = 0.0f; // of the current post, 0 when it was not built
};

// What the bent loop shares with a style while it builds one bent.
struct BentFrame {
    explicit BentFrame(SupportBuild& build) : build(build) {}

    SupportBuild& build; // the generation's, which every member goes into
    int32_t sample = 0;
    int32_t diagonalTag = 2; // 2 and 3 by turns from bent to bent
    MainPost right;
    MainPost left;

    MainPost& of(Side side) { return side == Side::kLeft ? left : right; }
    const MainPost& of(Side side) const { return side == Side::kLeft ? left : right; }
};

// What a build style adds outside the main posts. The Simple style adds nothing.
class BentStyle {
public:
    virtual ~BentStyle() = default;
    // The levels the loop visits: firstLevel, firstLevel + levelStep, ... up to 300.
    virtual int32_t firstLevel() const { return 1; }
    virtual int32_t levelStep() const { return 1; }
    // After both main posts stood up in a segment with supports enabled.
    virtual void buildOutside(const BentFrame&, const SegmentOptions&) {}
    virtual void linkLevelBeforeMain(const BentFrame&, int32_t) {}
    virtual void linkLevelAfterMain(const BentFrame&, int32_t) {}
    // After every level was linked.
    virtual void finishBent(const BentFrame&) {}
    // This bent's tables become the previous ones and the current ones are cleared.
    virtual void advance() {}
    // The highest level any table of the style holds, current or previous.
    virtual int32_t highestLevel() const { return 0; }
};

// The bents of the whole track: at every bent spacing two main posts from the cap ends down
// to footings, horizontal beams across and along at equal heights, diagonal braces between
// the levels, and the style's members; every member but the post chains collision-checked.
void runBentLoop(SupportBuild& build, BentStyle& style);

} // namespace woodsupports
