#pragma once
#include "tools/makeassets/ImageCanvas.h"

namespace makeassets {

// The terrain editor's tool bar strip: kToolbarImageCount pictures of kToolbarImageSide
// pixels side by side on magenta (the colour the tool bar makes transparent), in the order
// New, Open, Save, Undo, Mark Area, Auto Smooth, Size 1-5, Smooth, Erode, Flatten, Walkway,
// Waterway, Filter, Convert, Clear, Ride.
inline constexpr int kToolbarImageCount = 20;
inline constexpr int kToolbarImageSide = 16;
inline constexpr Colour kToolbarGround{1.0f, 0.0f, 1.0f, 1.0f};

void paintTerraformerToolbar(ImageCanvas& canvas);

} // namespace makeassets
