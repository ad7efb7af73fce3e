// The sky box, clouds, panorama band, sun and flares, ground, trees and the two GUI pictures.
#include <algorithm>
#include <cmath>

#include "engine/math/MathConstants.h"
#include "tools/makeassets/ProceduralNoise.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

constexpr float kTwoPi = static_cast<float>(vx3d::kTwoPi);
// The environment's default sky colours: zenith and horizon.
const Colour kSkyTop{0.392f, 0.549f, 1.0f, 1.0f};
const Colour kSkyHorizon{0.86f, 0.91f, 1.0f, 1.0f};
const Colour kGrass{0.30f, 0.50f, 0.18f, 1.0f};
const Colour kFoliage{0.16f, 0.36f, 0.12f, 1.0f};
const Colour kBark{0.33f, 0.22f, 0.12f, 1.0f};

// The colour of row y of a side face (0 at the bottom): the horizon below the middle, then
// a quadratic blend to the zenith at the top row, so all four side faces share every row and
// their top row is the up face's colour.
Colour skySideRow(int y, int height) {
    if (y < height / 2) {
        return kSkyHorizon;
    }
    const float t = float(y - height / 2) / float(height / 2 - 1);
    return mix(kSkyHorizon, kSkyTop, t * t);
}

void paintSkySide(ImageCanvas& canvas) {
    for (int y = 0; y < canvas.height(); ++y) {
        const Colour row = skySideRow(y, canvas.height());
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.at(x, y) = row;
        }
    }
}

// The zenith colour with faint haze that fades out towards the border, so the edges meet the
// side faces' top row exactly.
void paintSkyUp(ImageCanvas& canvas) {
    const FractalNoise haze(4, 4);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float u = float(x) / float(canvas.width() - 1);
            const float v = float(y) / float(canvas.height() - 1);
            const float edge = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v)) * 2.0f;
            const float n = std::max(0.0f, haze.sample(u, v) - 0.5f) * edge;
            canvas.at(x, y) = mix(kSkyTop, Colour{1.0f, 1.0f, 1.0f, 1.0f}, n * 0.8f);
        }
    }
}

// White clouds whose alpha is thresholded fractal noise; coverage sets how much sky they hide.
void paintClouds(ImageCanvas& canvas, int period, float coverage) {
    const FractalNoise noise(period, 5, 0.55f);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float n = noise.sample(float(x) / canvas.width(), float(y) / canvas.height());
            const float a = std::clamp((n - (1.0f - coverage)) * 4.0f, 0.0f, 1.0f);
            const float shade = 0.85f + 0.15f * a;
            canvas.at(x, y) = {shade, shade, shade, a};
        }
    }
}

// The panorama band: a ring of hills and tree tops, opaque below the skyline and clear above
// (the alpha test passes above 0.5). The skyline wraps from the last column to the first.
void paintPanorama(ImageCanvas& canvas) {
    const LatticeNoise hills(6);
    const LatticeNoise detail(48);
    const LatticeNoise treeTops(160);
    const FractalNoise tone(16, 3);
    for (int x = 0; x < canvas.width(); ++x) {
        const float u = float(x) / canvas.width();
        const float skyline = 30.0f + 70.0f * hills.sample(u, 0.5f) + 14.0f * detail.sample(u, 0.25f) +
                              10.0f * std::max(0.0f, treeTops.sample(u, 0.75f) - 0.4f);
        for (int y = 0; y < canvas.height(); ++y) {
            const float v = float(y) / canvas.height();
            const float depth = std::clamp(float(y) / skyline, 0.0f, 1.0f);
            Colour c = mix(Colour{0.18f, 0.30f, 0.16f, 1.0f}, Colour{0.40f, 0.50f, 0.55f, 1.0f}, depth * 0.6f);
            c = scaled(c, 0.85f + 0.3f * tone.sample(u, v));
            c.a = float(y) < skyline ? 1.0f : 0.0f;
            canvas.at(x, y) = c;
        }
    }
}

// The half width of a crown ellipse centred at height centre with the vertical radius and
// the widest half width; 0 outside it.
float ellipseHalfWidth(float v, float centre, float radius, float widest) {
    const float dv = (v - centre) / radius;
    return dv * dv < 1.0f ? widest * std::sqrt(1.0f - dv * dv) : 0.0f;
}

// Whether (u, v) lies on one of a palm's fronds: arcs fanning out from the crown at the trunk's
// top, drooping at their ends.
bool onFrond(float u, float v, float crown, float length) {
    constexpr int kFronds = 9;
    const float dx = u - 0.5f;
    const float dy = v - crown;
    const float r = std::hypot(dx, dy);
    if (r > length || r < 0.01f) return false;
    for (int i = 0; i < kFronds; ++i) {
        const float angle = 3.14159265f * (0.05f + 0.9f * float(i) / float(kFronds - 1));
        // A frond rises along its angle and sags by the square of its length.
        const float t = r / length;
        const float x = std::cos(angle) * r;
        const float y = std::sin(angle) * r - 0.35f * length * t * t;
        if (std::hypot(dx - x, dy - y) < 0.035f * (1.0f - 0.6f * t)) return true;
    }
    return false;
}

// A tree side view: trunk and crown, alpha 0 or 1. v grows upwards. shape 0 conifer, 1 round,
// 2 slender, 3 pine (a high flat crown), 4 oak (broad), 5 and 6 ornamental (small round,
// columnar), 7 and 8 date palms (tall, short), 9 bamboo (stalks with leaves).
void paintTree(ImageCanvas& canvas, int shape) {
    const FractalNoise edge(8, 3);
    const FractalNoise leaves(16, 3);
    const float w = float(canvas.width());
    const float h = float(canvas.height());
    // Trunk half width and top, per shape.
    const float trunkHalf[10] = {0.035f, 0.035f, 0.035f, 0.03f, 0.06f, 0.03f, 0.03f, 0.035f, 0.04f, 0.0f};
    const float trunkTop[10] = {0.4f, 0.4f, 0.4f, 0.75f, 0.45f, 0.35f, 0.3f, 0.78f, 0.5f, 0.0f};
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float u = float(x) / w;
            const float v = float(y) / h;
            const float dx = std::fabs(u - 0.5f);
            const float n = edge.sample(u, v) - 0.5f;
            float halfWidth = 0.0f;
            bool foliage = false;
            switch (shape) {
            case 0: halfWidth = v > 0.18f ? 0.46f * (1.0f - (v - 0.18f) / 0.8f) : 0.0f; break;
            case 1: halfWidth = ellipseHalfWidth(v, 0.58f, 0.4f, 0.46f); break;
            case 2: halfWidth = ellipseHalfWidth(v, 0.55f, 0.44f, 0.24f); break;
            case 3: halfWidth = ellipseHalfWidth(v, 0.84f, 0.13f, 0.44f); break;
            case 4: halfWidth = ellipseHalfWidth(v, 0.62f, 0.36f, 0.48f); break;
            case 5: halfWidth = ellipseHalfWidth(v, 0.6f, 0.3f, 0.32f); break;
            case 6: halfWidth = v > 0.2f && v < 0.96f ? 0.16f : 0.0f; break;
            case 7: foliage = onFrond(u, v, 0.8f, 0.45f); break;
            case 8: foliage = onFrond(u, v, 0.52f, 0.45f); break;
            default: {
                // Five stalks with short leaves off their joints.
                const float stalks[5] = {0.2f, 0.35f, 0.5f, 0.62f, 0.8f};
                for (float stalk : stalks) {
                    const float top = 0.7f + 0.25f * std::fabs(std::sin(stalk * 17.0f));
                    if (v < top && std::fabs(u - stalk) < 0.012f) foliage = true;
                    const float joint = std::fmod(v * 9.0f, 1.0f);
                    if (v > 0.3f && v < top && joint < 0.25f && std::fabs(u - stalk) < 0.06f * (1.0f - joint * 4.0f)) {
                        foliage = true;
                    }
                }
            }
            }
            Colour c{0.0f, 0.0f, 0.0f, 0.0f};
            if (foliage || (halfWidth > 0.0f && dx < halfWidth + 0.08f * n)) {
                c = scaled(kFoliage, 0.7f + 0.6f * leaves.sample(u, v));
                c.a = 1.0f;
            } else if (dx < trunkHalf[shape] && v < trunkTop[shape]) {
                c = scaled(kBark, 0.8f + 0.4f * leaves.sample(u, v));
                c.a = 1.0f;
            }
            canvas.at(x, y) = c;
        }
    }
}

// A tree seen from above: a ragged disc of foliage.
void paintTreeTop(ImageCanvas& canvas) {
    const FractalNoise edge(8, 3);
    const FractalNoise leaves(16, 3);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float u = float(x) / canvas.width();
            const float v = float(y) / canvas.height();
            const float r = std::hypot(u - 0.5f, v - 0.5f);
            Colour c = scaled(kFoliage, 0.7f + 0.6f * leaves.sample(u, v));
            c.a = r < 0.42f + 0.1f * (edge.sample(u, v) - 0.5f) ? 1.0f : 0.0f;
            canvas.at(x, y) = c;
        }
    }
}

// Grey flare shapes drawn additively over the sky: black means no light.
void paintFlare(ImageCanvas& canvas, int kind) {
    const float c = 0.5f * float(canvas.width() - 1);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float dx = (float(x) - c) / (c + 0.5f);
            const float dy = (float(y) - c) / (c + 0.5f);
            const float r = std::sqrt(dx * dx + dy * dy);
            const float angle = std::atan2(dy, dx);
            float g = 0.0f;
            switch (kind) {
            case 1: g = std::pow(std::max(0.0f, 1.0f - r), 2.0f); break;                      // soft glow
            case 2: g = std::max(0.0f, 1.0f - std::fabs(r - 0.8f) * 10.0f); break;            // thin ring
            case 3: g = std::clamp((0.9f - r) * 8.0f, 0.0f, 1.0f) * 0.6f; break;              // flat disc
            case 4: {                                                                          // hexagon
                const float sector = std::fmod(angle + kTwoPi, kTwoPi / 6.0f) - kTwoPi / 12.0f;
                const float hex = r * std::cos(sector) / std::cos(kTwoPi / 12.0f);
                g = std::clamp((0.85f - hex) * 8.0f, 0.0f, 1.0f) * 0.5f;
                break;
            }
            case 5: g = std::pow(std::max(0.0f, 1.0f - r * 2.5f), 1.5f); break;                 // small dot
            default:                                                                           // star
                g = std::pow(std::max(0.0f, 1.0f - r), 3.0f) +
                    0.5f * std::pow(std::fabs(std::cos(angle * 3.0f)), 40.0f) * std::max(0.0f, 1.0f - r);
                break;
            }
            g = std::clamp(g, 0.0f, 1.0f);
            canvas.at(x, y) = {g, g, g, 1.0f};
        }
    }
}

// A coaster silhouette against the sky: the intro picture.
void paintTitle(ImageCanvas& canvas) {
    const float w = float(canvas.width());
    const float h = float(canvas.height());
    const LatticeNoise hills(5);
    for (int y = 0; y < canvas.height(); ++y) {
        const float v = float(y) / h;
        const Colour sky = mix(Colour{0.98f, 0.75f, 0.45f, 1.0f}, kSkyTop, std::clamp(v * 1.3f - 0.1f, 0.0f, 1.0f));
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.at(x, y) = sky;
        }
    }
    const Colour dark{0.08f, 0.10f, 0.16f, 1.0f};
    for (int x = 0; x < canvas.width(); ++x) {
        const float u = float(x) / w;
        const float ground = h * (0.12f + 0.08f * hills.sample(u, 0.5f));
        const float track = h * (0.45f + 0.3f * std::sin(u * kTwoPi * 1.5f) * std::exp(-u));
        for (int y = 0; y < canvas.height(); ++y) {
            const bool onTrack = std::fabs(float(y) - track) < 5.0f;
            const bool onSupport = x % 48 < 4 && float(y) < track;
            if (float(y) < ground || onTrack || onSupport) {
                canvas.at(x, y) = dark;
            }
        }
    }
}

// The menu logo: a looping track ribbon on a clear background.
void paintLogo(ImageCanvas& canvas) {
    const float w = float(canvas.width());
    const float h = float(canvas.height());
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            canvas.at(x, y) = {0.0f, 0.0f, 0.0f, 0.0f};
        }
    }
    for (int i = 0; i < 4000; ++i) {
        const float t = float(i) / 3999.0f;
        // A trochoid: forward with one loop in the middle.
        const float px = w * (0.08f + 0.84f * t) - 0.18f * h * std::sin(t * kTwoPi);
        const float py = h * 0.45f - 0.3f * h * std::cos(t * kTwoPi);
        for (int dy = -6; dy <= 6; ++dy) {
            for (int dx = -6; dx <= 6; ++dx) {
                if (dx * dx + dy * dy > 36) {
                    continue;
                }
                const int x = int(px) + dx;
                const int y = int(py) + dy;
                if (x >= 0 && y >= 0 && x < canvas.width() && y < canvas.height()) {
                    const float shade = 0.75f + 0.25f * float(dy + 6) / 12.0f;
                    canvas.at(x, y) = {0.95f * shade, 0.35f * shade, 0.10f * shade, 1.0f};
                }
            }
        }
    }
}

// The GUI's mouse pointer: a white arrow with a black rim on a clear 32 x 32 picture, its tip
// at (1, 30) (row 0 at the bottom), the hot spot the simulator sets.
void paintArrowCursor(ImageCanvas& canvas) {
    auto inside = [](int x, int y) {
        const int down = 30 - y;  // rows below the tip
        const int right = x - 1;
        if (down < 0 || right < 0) {
            return false;
        }
        const bool head = down <= 18 && right * 5 <= down * 3;
        const bool stem = down > 10 && down <= 26 && right >= (down - 10) / 2 + 2 && right <= (down - 10) / 2 + 5;
        return head || stem;
    };
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            if (!inside(x, y)) {
                canvas.at(x, y) = {0.0f, 0.0f, 0.0f, 0.0f};
                continue;
            }
            const bool rim = !inside(x - 1, y) || !inside(x + 1, y) || !inside(x, y - 1) || !inside(x, y + 1);
            canvas.at(x, y) = rim ? Colour{0.0f, 0.0f, 0.0f, 1.0f} : Colour{1.0f, 1.0f, 1.0f, 1.0f};
        }
    }
}

} // namespace

void addSkyRecipes(std::vector<Recipe>& recipes) {
    for (const char* side : {"north", "south", "east", "west"}) {
        recipes.push_back(imageRecipe(std::string("update15/env/SoBaH") + side + ".png", 256, 256, false, paintSkySide));
    }
    recipes.push_back(imageRecipe("update15/env/SoBaHup.png", 256, 256, false, paintSkyUp));
    recipes.push_back(imageRecipe("update15/env/clouds1.png", 256, 256, true,
                                  [](ImageCanvas& c) { paintClouds(c, 4, 0.45f); }));
    recipes.push_back(imageRecipe("update15/env/clouds2.png", 256, 256, true,
                                  [](ImageCanvas& c) { paintClouds(c, 8, 0.3f); }));
    recipes.push_back(imageRecipe("data/bg.tex", 1024, 256, true, paintPanorama));
    recipes.push_back(imageRecipe("data/ground.tex", 256, 256, false, [](ImageCanvas& c) {
        paintMottled(c, kGrass, Colour{0.45f, 0.42f, 0.22f, 1.0f}, 8, 0.8f);
    }));
    recipes.push_back(imageRecipe("data/sun.tex", 128, 128, false, [](ImageCanvas& c) { paintGlow(c, 3.0f); }));
    for (int k = 1; k <= 6; ++k) {
        recipes.push_back(imageRecipe("data/flare" + std::to_string(k) + ".tex", 64, 64, false,
                                      [k](ImageCanvas& c) { paintFlare(c, k); }));
    }
    for (int k = 0; k <= 9; ++k) {
        const std::string base = "data/tree" + std::to_string(k);
        recipes.push_back(imageRecipe(base + ".tex", 128, 256, true, [k](ImageCanvas& c) { paintTree(c, k); }));
        recipes.push_back(imageRecipe(base + "_TOP.tex", 128, 128, true, paintTreeTop));
    }
    recipes.push_back(imageRecipe("update15/title.jpg", 1024, 512, false, paintTitle));
    recipes.push_back(imageRecipe("data/logo.tex", 512, 128, true, paintLogo));
    recipes.push_back(imageRecipe("update16/arrowcursor.png", 32, 32, true, paintArrowCursor));
}

} // namespace makeassets
