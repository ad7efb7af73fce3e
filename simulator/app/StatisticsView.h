#pragma once
#include "engine/gui/View.h"

// The statistics strip at the top of the ride screen. It paints its own background: black,
// opaque at the top edge, fading to 80 % at the middle line and to clear at the bottom edge,
// so the values stay readable over a bright sky without a hard lower border.
class StatisticsView : public vx3d::gui::View {
public:
    StatisticsView();

    void draw(vx3d::gui::DrawContext& context) override;

protected:
    ~StatisticsView() override = default;
};
