/*
 * Computes texture images pixel by pixel from noise, simple integer grids and distances. A recipe
 * holds a size and a paint function; when it runs, it creates the canvas, lets the function fill
 * it and returns the encoded image under the recipe's name. The painters share no state of their
 * own and can be layered on one canvas, but all except the rivet painter overwrite every pixel, so
 * rivets have to come last.
 */
#include "tools/makeassets/TexturePainters.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "tools/makeassets/ProceduralNoise.h"

namespace makeassets {

Recipe imageRecipe(const std::string& name, int width, int height, bool withAlpha,
                   std::function<void(ImageCanvas&)> paint) {
    Recipe recipe;
    recipe.outputs = {name};
    // Captures by copy, since the parameters are gone by the time the recipe runs.
    recipe.make = [=] {
        ImageCanvas canvas(width, height);
        paint(canvas);
        return AssetFiles{{name, canvas.encode(name, withAlpha)}};
    };
    return recipe;
}

void paintMottled(ImageCanvas& canvas, const Colour& base, const Colour& other, int period, float amount) {
    const FractalNoise noise(period, 4);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float n = noise.sample(float(x) / canvas.width(), float(y) / canvas.height());
            // The blend weight works out as amount * (2n - 0.5). With amount 1, noise from 0.25 to
            // 0.75 spans the full range from 0 to 1; with amount 0 the weight is always 0.
            canvas.at(x, y) = mix(base, other, std::clamp((n - 0.5f) * 2.0f * amount + 0.5f * amount, 0.0f, 1.0f));
        }
    }
}

void paintPlanks(ImageCanvas& canvas, const Colour& wood, int count, float gap) {
    const FractalNoise grain(4, 3);
    const float boardHeight = float(canvas.height()) / float(count);
    std::vector<float> tone(static_cast<size_t>(count));
    // One tone per board, drawn before painting, keeps each board evenly shaded along its length.
    for (float& t : tone) {
        t = 0.85f + 0.3f * randomUnit();
    }
    for (int y = 0; y < canvas.height(); ++y) {
        // The limit catches rounding in the last row, which could otherwise index past the final
        // board.
        const int board = std::min(count - 1, int(float(y) / boardHeight));
        const float within = float(y) - board * boardHeight;
        for (int x = 0; x < canvas.width(); ++x) {
            const float u = float(x) / canvas.width();
            const float v = float(y) / canvas.height();
            const float wave = std::sin((v * 40.0f + grain.sample(u, v) * 6.0f) * static_cast<float>(vx3d::kTwoPi));
            Colour c = scaled(wood, tone[static_cast<size_t>(board)] * (0.9f + 0.1f * wave));
            if (within < gap || within > boardHeight - gap) {
                c = scaled(wood, 0.35f);
            }
            canvas.at(x, y) = c;
        }
    }
}

void paintBricks(ImageCanvas& canvas, const Colour& brick, const Colour& mortar, int rows, int columns) {
    const FractalNoise noise(8, 3);
    const int rowHeight = canvas.height() / rows;
    const int brickWidth = canvas.width() / columns;
    for (int y = 0; y < canvas.height(); ++y) {
        const int row = y / rowHeight;
        // Odd rows move by half a brick: 256 pixels and 4 columns give bricks of 64 and a shift of
        // 32.
        const int shift = (row % 2) * brickWidth / 2;
        for (int x = 0; x < canvas.width(); ++x) {
            const int bx = (x + shift) % brickWidth;
            const bool joint = y % rowHeight < 2 || bx < 2;
            const float n = noise.sample(float(x) / canvas.width(), float(y) / canvas.height());
            canvas.at(x, y) = joint ? scaled(mortar, 0.9f + 0.2f * n) : scaled(brick, 0.8f + 0.4f * n);
        }
    }
}

void paintGrating(ImageCanvas& canvas, const Colour& metal, int pitch, int bar) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const bool onBar = x % pitch < bar || y % pitch < bar;
            Colour c = scaled(metal, 0.8f + 0.2f * float((x / pitch + y / pitch) % 2));
            // Gaps keep their metal colour and only lose their opacity.
            c.a = onBar ? 1.0f : 0.0f;
            canvas.at(x, y) = c;
        }
    }
}

void paintRailing(ImageCanvas& canvas, const Colour& metal, int posts, int bars) {
    const int w = canvas.width();
    const int h = canvas.height();
    const int rail = std::max(2, h / 16);
    const int postWidth = std::max(2, w / 32);
    const int barWidth = std::max(1, w / 128);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const bool isRail = y < rail || y >= h - rail || std::abs(y - h / 2) < rail / 2;
            // The spacing is a whole number of pixels, so posts must lie between 1 and the width.
            const bool isPost = x % (w / posts) < postWidth;
            const bool isBar = x % (w / bars) < barWidth;
            Colour c = scaled(metal, isRail ? 1.0f : 0.85f);
            c.a = (isRail || isPost || isBar) ? 1.0f : 0.0f;
            canvas.at(x, y) = c;
        }
    }
}

void paintGlow(ImageCanvas& canvas, float power) {
    const float cx = 0.5f * float(canvas.width() - 1);
    const float cy = 0.5f * float(canvas.height() - 1);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float dx = (float(x) - cx) / (cx + 0.5f);
            const float dy = (float(y) - cy) / (cy + 0.5f);
            // Corners lie further out than 1; the limit keeps the base of the power from going
            // negative.
            const float r = std::min(1.0f, std::sqrt(dx * dx + dy * dy));
            const float g = std::pow(1.0f - r, power);
            canvas.at(x, y) = {g, g, g, 1.0f};
        }
    }
}

void paintBands(ImageCanvas& canvas, const Colour& a, const Colour& b, int band) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.at(x, y) = (y / band) % 2 == 0 ? a : b;
        }
    }
}

void paintRivets(ImageCanvas& canvas, int pitch, const Colour& colour) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const int dx = x % pitch - pitch / 2;
            const int dy = y % pitch - pitch / 2;
            // Paints a dot of radius 2 in each cell and leaves the other pixels as they were.
            if (dx * dx + dy * dy <= 4) {
                canvas.at(x, y) = colour;
            }
        }
    }
}

// Calls colourAt with the radius and the turned angle of each pixel centre. Half the width serves
// both axes, so the canvas should be square. The radius passes 1 towards the corners, up to about
// 1.41, and the angle isn't wrapped after turn is added; colourAt has to cope with both.
void paintWheelFace(ImageCanvas& canvas, float turn, const std::function<Colour(float r, float angle)>& colourAt) {
    const float c = 0.5f * static_cast<float>(canvas.width());
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float dx = (static_cast<float>(x) + 0.5f - c) / c;
            const float dy = (static_cast<float>(y) + 0.5f - c) / c;
            canvas.at(x, y) = colourAt(std::hypot(dx, dy), std::atan2(dy, dx) + turn);
        }
    }
}

} // namespace makeassets
