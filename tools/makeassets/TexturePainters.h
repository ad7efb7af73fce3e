#pragma once
#include <functional>
#include <string>

#include "tools/makeassets/AssetRecipe.h"
#include "tools/makeassets/ImageCanvas.h"

namespace makeassets {

// A recipe of one image: a canvas of the size is painted and encoded in the name's format.
Recipe imageRecipe(const std::string& name, int width, int height, bool withAlpha,
                   std::function<void(ImageCanvas&)> paint);

// Painters shared by the texture recipes. All tile: their patterns repeat at the canvas edges.
// Mottled surface: base colour varied towards `other` by fractal noise of the period.
void paintMottled(ImageCanvas& canvas, const Colour& base, const Colour& other, int period, float amount);
// Boards running along x: `count` boards with dark gaps and a wavy grain.
void paintPlanks(ImageCanvas& canvas, const Colour& wood, int count, float gap);
// Running-bond bricks with mortar joints.
void paintBricks(ImageCanvas& canvas, const Colour& brick, const Colour& mortar, int rows, int columns);
// A square mesh of bars `bar` pixels wide every `pitch` pixels; alpha 0 between the bars.
void paintGrating(ImageCanvas& canvas, const Colour& metal, int pitch, int bar);
// A railing: top and bottom rails with posts and thin bars between, transparent elsewhere.
void paintRailing(ImageCanvas& canvas, const Colour& metal, int posts, int bars);
// A grey radial glow: 1 at the centre falling to 0 at the rim with the power.
void paintGlow(ImageCanvas& canvas, float power);
// Straight bands across y (height `band` pixels) alternating between two colours.
void paintBands(ImageCanvas& canvas, const Colour& a, const Colour& b, int band);
// Rivets: small round highlights on a grid.
void paintRivets(ImageCanvas& canvas, int pitch, const Colour& colour);

// A wheel face on a square canvas (it does not tile): each pixel's colour from its distance to
// the centre (1 at the middle of an edge) and its angle (radians, atan2 of y over x) plus turn.
void paintWheelFace(ImageCanvas& canvas, float turn, const std::function<Colour(float r, float angle)>& colourAt);

} // namespace makeassets
