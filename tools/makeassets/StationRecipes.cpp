// The station's surfaces for the steel and wooden looks, the queue gates and railings, and
// the operator's console panel.
#include <algorithm>
#include <cmath>

#include "tools/makeassets/ProceduralNoise.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

const Colour kConcrete{0.62f, 0.61f, 0.58f, 1.0f};
// Shared by data/stationgeland.tex and the steel rafters, gate, both railings and centre, so a
// change here recolours all of them together.
const Colour kSteel{0.55f, 0.58f, 0.62f, 1.0f};
// Besides the roof image, data/stationside.tex takes this as its second band colour, which keeps
// the side matched to the roof.
const Colour kRoof{0.45f, 0.16f, 0.12f, 1.0f};
const Colour kBrick{0.58f, 0.27f, 0.18f, 1.0f};
const Colour kMortar{0.75f, 0.73f, 0.68f, 1.0f};
const Colour kTimber{0.55f, 0.38f, 0.22f, 1.0f};

// Fills the rectangle u0..u1 x v0..v1 (fractions of the canvas) with a colour.
void fillRegion(ImageCanvas& canvas, float u0, float u1, float v0, float v1, const Colour& colour) {
    // Edges are rounded and the loops stop before x1 and y1, so two regions that share an edge
    // meet without gap or overlap. On a 256-pixel canvas 0.055..0.07 becomes 14.08..17.92, hence
    // columns 14 to 17. Nothing is clipped here, so the fractions have to lie within 0..1; an
    // empty or reversed range draws nothing.
    const int x0 = int(std::lround(u0 * canvas.width()));
    const int x1 = int(std::lround(u1 * canvas.width()));
    const int y0 = int(std::lround(v0 * canvas.height()));
    const int y1 = int(std::lround(v1 * canvas.height()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            canvas.at(x, y) = colour;
        }
    }
}

// A round lamp in the middle of a cell.
void paintLamp(ImageCanvas& canvas, float u0, float u1, float v0, float v1, const Colour& lamp) {
    // The dark cell goes down first, because the disc below covers only part of it and the corners
    // keep this colour.
    fillRegion(canvas, u0, u1, v0, v1, Colour{0.15f, 0.15f, 0.17f, 1.0f});
    const float cx = 0.5f * (u0 + u1) * canvas.width();
    const float cy = 0.5f * (v0 + v1) * canvas.height();
    // The smaller span is turned into pixels by the width alone, which relies on a square canvas
    // such as the 256 x 256 one of data/op.tex. A lower-band button spans 0.085 x 0.13, so its
    // radius is 0.35 * 0.085 * 256, about 7.6 pixels.
    const float radius = 0.35f * std::min(u1 - u0, v1 - v0) * canvas.width();
    for (int y = int(v0 * canvas.height()); y < int(v1 * canvas.height()); ++y) {
        for (int x = int(u0 * canvas.width()); x < int(u1 * canvas.width()); ++x) {
            // Measured from the pixel's centre, hence the added halves. The result is 0 in the
            // middle and 1 at the rim, so it serves both as the inside test and as the blend
            // weight.
            const float r = std::hypot(float(x) + 0.5f - cx, float(y) + 0.5f - cy) / radius;
            if (r < 1.0f) {
                canvas.at(x, y) = mix(lamp, scaled(lamp, 0.6f), r);
            }
        }
    }
}

// The console panel atlas: eighths across, rows v 0..0.25 (lower band), 0.25..0.375 (lower
// row of cells), 0.375..0.5 (upper row of cells), 0.5..0.875 (upper band) and 0.875..1 (the
// indicator lamps: u 0.5..0.625 upper lamp on, 0.625..0.75 upper off, 0.75..0.875 lower off,
// 0.875..1 lower on).
void paintOperatorPanel(ImageCanvas& canvas) {
    // The background has to come first, since everything after it overwrites pixels; it stays
    // visible in the gaps between the controls.
    paintMottled(canvas, Colour{0.30f, 0.32f, 0.35f, 1.0f}, Colour{0.22f, 0.23f, 0.25f, 1.0f}, 8, 0.5f);
    // Lower band: a row of push buttons.
    for (int i = 0; i < 8; ++i) {
        const Colour button = i % 2 == 0 ? Colour{0.8f, 0.8f, 0.1f, 1.0f} : Colour{0.2f, 0.3f, 0.8f, 1.0f};
        // The 0.02 inset on each side keeps neighbouring buttons apart: the first one spans u
        // 0.02..0.105 of its eighth, which is 0..0.125.
        paintLamp(canvas, i / 8.0f + 0.02f, (i + 1) / 8.0f - 0.02f, 0.06f, 0.19f, button);
    }
    // Plain cells of both middle rows: switch plates with a lever.
    for (int row = 0; row < 2; ++row) {
        // Row 0 starts at 0.25 and row 1 at 0.375, the bottom edges of the two middle rows of the
        // atlas.
        const float v0 = 0.25f + 0.125f * row;
        for (int i = 0; i < 8; ++i) {
            // A cell is 0.125 high, so ending at v0 + 0.115 leaves the same 0.01 margin above the
            // plate as below it.
            fillRegion(canvas, i / 8.0f + 0.01f, (i + 1) / 8.0f - 0.01f, v0 + 0.01f, v0 + 0.115f,
                       Colour{0.42f, 0.44f, 0.47f, 1.0f});
            // The lever is drawn over its plate and must follow it. Its range is centred on
            // 0.0625, the middle of an eighth.
            fillRegion(canvas, i / 8.0f + 0.055f, i / 8.0f + 0.07f, v0 + 0.03f, v0 + 0.095f,
                       Colour{0.1f, 0.1f, 0.1f, 1.0f});
        }
    }
    // Upper band: a display strip and the big red emergency button.
    fillRegion(canvas, 0.05f, 0.6f, 0.6f, 0.8f, Colour{0.05f, 0.12f, 0.08f, 1.0f});
    paintLamp(canvas, 0.7f, 0.95f, 0.55f, 0.85f, Colour{0.9f, 0.1f, 0.1f, 1.0f});
    // Top row: plain caps, then the four lamp states.
    for (int i = 0; i < 4; ++i) {
        paintLamp(canvas, i / 8.0f, (i + 1) / 8.0f, 0.875f, 1.0f, Colour{0.5f, 0.5f, 0.5f, 1.0f});
    }
    // Whatever samples the atlas finds a lamp state by its position, so these four cells must keep
    // their order: on, off, off, on. Each pair shares a hue, green for the upper lamp and red for
    // the lower, and the off state is the darker one.
    paintLamp(canvas, 0.5f, 0.625f, 0.875f, 1.0f, Colour{0.3f, 1.0f, 0.3f, 1.0f});
    paintLamp(canvas, 0.625f, 0.75f, 0.875f, 1.0f, Colour{0.08f, 0.25f, 0.08f, 1.0f});
    paintLamp(canvas, 0.75f, 0.875f, 0.875f, 1.0f, Colour{0.25f, 0.06f, 0.06f, 1.0f});
    paintLamp(canvas, 0.875f, 1.0f, 0.875f, 1.0f, Colour{1.0f, 0.25f, 0.2f, 1.0f});
}

// A gate leaf: a frame with vertical bars, clear between them.
void paintGate(ImageCanvas& canvas, const Colour& colour) {
    const int w = canvas.width();
    const int h = canvas.height();
    // At the 64-pixel width the gate recipes use, w / 20 is 3, the same as the minimum, so the
    // frame is 3 pixels thick.
    const int frame = std::max(3, w / 20);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool onFrame = x < frame || x >= w - frame || y < frame || y >= h - frame;
            // With w = 64 a bar starts every 10 columns and is 3 / 2 + 1 = 2 pixels wide: columns
            // 0-1, 10-11 and so on up to 60-61, where it merges with the right frame. A canvas
            // narrower than 6 pixels would make the divisor zero.
            const bool onBar = x % (w / 6) < frame / 2 + 1;
            Colour c = colour;
            // Only alpha changes; clear pixels keep the bar's colour, so texture filtering across
            // an edge blends in no foreign colour.
            c.a = onFrame || onBar ? 1.0f : 0.0f;
            canvas.at(x, y) = c;
        }
    }
}

// Roof trusses: diagonal bars on a clear background.
void paintRafters(ImageCanvas& canvas, const Colour& colour) {
    const int w = canvas.width();
    const int h = canvas.height();
    const int bar = std::max(3, h / 16);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // The chords are the horizontal bars along the bottom and top edges, 4 pixels thick
            // each at a height of 64.
            const bool chord = y < bar || y >= h - bar;
            // Constant x + y gives the diagonals that lean left going up, and x - y below gives
            // those that lean right. Both repeat every 2 * h columns, so at h = 64 they form
            // triangles 128 pixels wide that meet near x = 64 at the top edge. The 256-pixel
            // images hold exactly two, which lets them repeat sideways without a seam.
            const int d = (x + y) % (h * 2);
            // The added 4 * h keeps the dividend positive, as x - y can fall to -(h - 1) and %
            // would then give a negative result that passes the e < bar test. Being a multiple of
            // the period, it does not shift the pattern.
            const int e = (x - y + 4 * h) % (h * 2);
            const bool diagonal = d < bar || e < bar;
            Colour c = colour;
            c.a = chord || diagonal ? 1.0f : 0.0f;
            canvas.at(x, y) = c;
        }
    }
}

} // namespace

// Appends one recipe for each image and leaves what the list already holds. The lambdas need no
// captures, because the colours they use are either constants at namespace scope or written in
// place.
void addStationRecipes(std::vector<Recipe>& recipes) {
    recipes.push_back(imageRecipe("data/beton.tex", 128, 128, false, [](ImageCanvas& c) {
        paintMottled(c, kConcrete, Colour{0.45f, 0.45f, 0.43f, 1.0f}, 16, 0.6f);
    }));
    recipes.push_back(imageRecipe("data/floor.tex", 128, 128, false, [](ImageCanvas& c) {
        paintPlanks(c, Colour{0.50f, 0.42f, 0.32f, 1.0f}, 8, 1.0f);
    }));
    recipes.push_back(imageRecipe("data/brick.tex", 128, 128, false,
                                  [](ImageCanvas& c) { paintBricks(c, kBrick, kMortar, 8, 4); }));
    recipes.push_back(imageRecipe("data/stationtop.tex", 128, 128, false, [](ImageCanvas& c) {
        paintBands(c, kRoof, scaled(kRoof, 0.8f), 8);
    }));
    recipes.push_back(imageRecipe("data/stationside.tex", 128, 64, false, [](ImageCanvas& c) {
        paintBands(c, Colour{0.85f, 0.85f, 0.8f, 1.0f}, kRoof, 16);
    }));
    recipes.push_back(imageRecipe("data/stationgeland.tex", 128, 64, true,
                                  [](ImageCanvas& c) { paintRailing(c, kSteel, 2, 8); }));
    recipes.push_back(imageRecipe("data/waitgeland.tex", 128, 64, true,
                                  [](ImageCanvas& c) { paintRailing(c, Colour{0.2f, 0.35f, 0.6f, 1.0f}, 2, 8); }));
    // The same blue as the waiting railing above, so the gate and its railing match; the two
    // literals have to be changed together.
    recipes.push_back(imageRecipe("data/waitdoor.tex", 64, 128, true,
                                  [](ImageCanvas& c) { paintGate(c, Colour{0.2f, 0.35f, 0.6f, 1.0f}); }));
    // The canvas must stay square, because paintLamp derives its radius from the width only.
    recipes.push_back(imageRecipe("data/op.tex", 256, 256, false, paintOperatorPanel));

    // The steel station look.
    recipes.push_back(imageRecipe("update15/station/steel-rafters.png", 256, 64, true,
                                  [](ImageCanvas& c) { paintRafters(c, kSteel); }));
    recipes.push_back(imageRecipe("update15/station/steel-gate.png", 64, 128, true,
                                  [](ImageCanvas& c) { paintGate(c, kSteel); }));
    recipes.push_back(imageRecipe("update15/station/steel-gaterail.png", 128, 64, true,
                                  [](ImageCanvas& c) { paintRailing(c, kSteel, 2, 8); }));
    recipes.push_back(imageRecipe("update15/station/steel-railing.png", 128, 64, true,
                                  [](ImageCanvas& c) { paintRailing(c, kSteel, 4, 16); }));
    recipes.push_back(imageRecipe("update15/station/steel-center.jpg", 128, 128, false, [](ImageCanvas& c) {
        // The mottled ground precedes the rivets, which would otherwise be painted over.
        paintMottled(c, kSteel, Colour{0.4f, 0.42f, 0.45f, 1.0f}, 8, 0.5f);
        paintRivets(c, 32, Colour{0.75f, 0.77f, 0.8f, 1.0f});
    }));
    recipes.push_back(imageRecipe("update15/station/steel-floor.jpg", 128, 128, false, [](ImageCanvas& c) {
        paintMottled(c, Colour{0.5f, 0.5f, 0.5f, 1.0f}, Colour{0.35f, 0.35f, 0.35f, 1.0f}, 16, 0.5f);
        paintRivets(c, 16, Colour{0.7f, 0.7f, 0.7f, 1.0f});
    }));
    recipes.push_back(imageRecipe("update15/station/steel-bricks.jpg", 128, 128, false, [](ImageCanvas& c) {
        paintBricks(c, Colour{0.55f, 0.55f, 0.6f, 1.0f}, kMortar, 8, 4);
    }));
    recipes.push_back(imageRecipe("update15/station/steel-roof.jpg", 128, 128, false, [](ImageCanvas& c) {
        paintBands(c, Colour{0.6f, 0.62f, 0.66f, 1.0f}, Colour{0.48f, 0.5f, 0.54f, 1.0f}, 8);
    }));
    recipes.push_back(imageRecipe("update15/station/steel-front.jpg", 128, 64, false, [](ImageCanvas& c) {
        paintBands(c, Colour{0.85f, 0.87f, 0.9f, 1.0f}, Colour{0.2f, 0.35f, 0.6f, 1.0f}, 16);
    }));

    // The wooden station look.
    recipes.push_back(imageRecipe("woody/wooden-type_rafters.tgx", 256, 64, true,
                                  [](ImageCanvas& c) { paintRafters(c, kTimber); }));
    recipes.push_back(imageRecipe("woody/wooden-type_railing.tgx", 128, 64, true,
                                  [](ImageCanvas& c) { paintRailing(c, kTimber, 2, 4); }));
    recipes.push_back(imageRecipe("woody/wooden-type_waitrail.tgx", 128, 64, true,
                                  [](ImageCanvas& c) { paintRailing(c, kTimber, 2, 6); }));
    recipes.push_back(imageRecipe("woody/wooden-type_gate.tgx", 64, 128, true,
                                  [](ImageCanvas& c) { paintGate(c, kTimber); }));
    // Uses the shared timber colour scaled by 0.8, so the track boards differ from the floor's yet
    // follow any change to kTimber.
    recipes.push_back(imageRecipe("woody/wooden-type_track.jpx", 128, 128, false,
                                  [](ImageCanvas& c) { paintPlanks(c, scaled(kTimber, 0.8f), 4, 1.5f); }));
    recipes.push_back(imageRecipe("woody/wooden-type_floor.jpx", 128, 128, false,
                                  [](ImageCanvas& c) { paintPlanks(c, kTimber, 8, 1.0f); }));
    recipes.push_back(imageRecipe("woody/wooden-type_side.jpx", 128, 128, false,
                                  [](ImageCanvas& c) { paintPlanks(c, Colour{0.75f, 0.7f, 0.6f, 1.0f}, 6, 1.0f); }));
    recipes.push_back(imageRecipe("woody/wooden-type_roof.jpx", 128, 128, false, [](ImageCanvas& c) {
        paintBands(c, Colour{0.3f, 0.22f, 0.15f, 1.0f}, Colour{0.24f, 0.17f, 0.11f, 1.0f}, 8);
    }));
    recipes.push_back(imageRecipe("woody/wooden-type_topside.jpx", 128, 64, false,
                                  [](ImageCanvas& c) { paintPlanks(c, Colour{0.8f, 0.78f, 0.7f, 1.0f}, 2, 1.0f); }));
}

} // namespace makeassets
