// Platforms, railings, the lift chain and its wheels, anti-rollback teeth, drive tyres,
// linear motors, and the wooden coaster's timber, tunnels and walkways.
#include <algorithm>
#include <cmath>

#include "tools/makeassets/ProceduralNoise.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

const Colour kGalvanised{0.62f, 0.64f, 0.66f, 1.0f};
const Colour kDarkSteel{0.22f, 0.23f, 0.25f, 1.0f};
const Colour kTimber{0.55f, 0.38f, 0.22f, 1.0f};
const Colour kPaintedTimber{kTimber.r, kTimber.g, kTimber.b, 0.4f};  // 60 % paint over the grain
const Colour kRubber{0.12f, 0.12f, 0.12f, 1.0f};

// Chain links along x: oval plates with holes, clear between the links.
void paintChain(ImageCanvas& canvas) {
    const int w = canvas.width();
    const int h = canvas.height();
    const int link = w / 8;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float lx = (float(x % link) + 0.5f) / link - 0.5f;
            const float ly = (float(y) + 0.5f) / h - 0.5f;
            const float r = std::hypot(lx * 1.0f, ly * 1.6f);
            const bool plate = r < 0.48f;
            const bool hole = std::hypot(std::fabs(lx) - 0.25f, ly) < 0.09f;
            Colour c = scaled(kDarkSteel, 1.0f + 0.6f * (0.5f - std::fabs(ly)));
            c.a = plate && !hole ? 1.0f : 0.0f;
            canvas.at(x, y) = c;
        }
    }
}

// A sprocket wheel face: teeth around a hub.
void paintSprocket(ImageCanvas& canvas, int teeth) {
    const float c = 0.5f * float(canvas.width());
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float dx = (float(x) + 0.5f - c) / c;
            const float dy = (float(y) + 0.5f - c) / c;
            const float r = std::hypot(dx, dy);
            const float angle = std::atan2(dy, dx);
            const float rim = 0.85f + 0.1f * (std::cos(angle * teeth) > 0.0f ? 1.0f : 0.0f);
            Colour col = r < 0.25f ? kGalvanised : scaled(kDarkSteel, 1.2f);
            if (r > rim) {
                col = kDarkSteel;
            }
            canvas.at(x, y) = col;
        }
    }
}

// A tyre seen from the side: rubber tread around a steel rim.
void paintTyre(ImageCanvas& canvas) {
    const float c = 0.5f * float(canvas.width());
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float r = std::hypot(float(x) + 0.5f - c, float(y) + 0.5f - c) / c;
            const float angle = std::atan2(float(y) + 0.5f - c, float(x) + 0.5f - c);
            Colour col = kRubber;
            if (r < 0.55f) {
                col = kGalvanised;
            }
            if (r < 0.15f) {
                col = kDarkSteel;
            }
            if (r > 0.85f && std::cos(angle * 24.0f) > 0.6f) {
                col = scaled(kRubber, 2.0f);
            }
            canvas.at(x, y) = col;
        }
    }
}

// Linear motor stator: copper windings between iron laminations.
void paintLinearMotor(ImageCanvas& canvas) {
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const bool winding = (x / 8) % 2 == 0;
            canvas.at(x, y) = winding ? Colour{0.72f, 0.42f, 0.2f, 1.0f}
                                      : scaled(kDarkSteel, 1.0f + 0.2f * float(y % 4 == 0));
        }
    }
}

// A tunnel portal: planks with a dark opening shape (alpha 0 inside the arch).
void paintPortal(ImageCanvas& canvas, bool inside) {
    paintPlanks(canvas, inside ? scaled(kTimber, 0.6f) : kTimber, 8, 1.0f);
    for (int y = 0; y < canvas.height(); ++y) {
        for (int x = 0; x < canvas.width(); ++x) {
            const float u = (float(x) + 0.5f) / canvas.width() - 0.5f;
            const float v = (float(y) + 0.5f) / canvas.height();
            const bool opening = std::fabs(u) < 0.35f && (v < 0.6f || std::hypot(u, v - 0.6f) < 0.35f);
            canvas.at(x, y).a = opening ? 0.0f : 1.0f;
        }
    }
}

} // namespace

void addEquipmentRecipes(std::vector<Recipe>& recipes) {
    // Bars wide enough that the grating stays more than half opaque: its smaller texture levels
    // then pass the walkways' alpha test instead of fading out.
    recipes.push_back(imageRecipe("data/gitter.tex", 128, 128, true,
                                  [](ImageCanvas& c) { paintGrating(c, kGalvanised, 16, 6); }));
    recipes.push_back(imageRecipe("data/geland.tex", 128, 64, true,
                                  [](ImageCanvas& c) { paintRailing(c, Colour{0.9f, 0.75f, 0.1f, 1.0f}, 2, 8); }));
    recipes.push_back(imageRecipe("data/platform.tex", 128, 128, false, [](ImageCanvas& c) {
        paintMottled(c, kGalvanised, Colour{0.45f, 0.47f, 0.5f, 1.0f}, 8, 0.5f);
        paintRivets(c, 32, Colour{0.8f, 0.8f, 0.8f, 1.0f});
    }));
    recipes.push_back(imageRecipe("data/chain.tex", 128, 16, true, paintChain));
    recipes.push_back(imageRecipe("data/chainwheel.tex", 64, 64, false, [](ImageCanvas& c) { paintSprocket(c, 12); }));
    recipes.push_back(imageRecipe("data/antiroll.tex", 64, 16, false, [](ImageCanvas& c) {
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                // A saw-tooth rack: each tooth rises along x and drops at its end.
                const bool tooth = float(y) < float(x % 8) * c.height() / 8.0f;
                c.at(x, y) = tooth ? kGalvanised : kDarkSteel;
            }
        }
    }));
    recipes.push_back(imageRecipe("data/trwheel.tex", 64, 64, false, paintTyre));
    recipes.push_back(imageRecipe("data/lim.tex", 128, 32, false, paintLinearMotor));
}

void addWoodRecipes(std::vector<Recipe>& recipes) {
    // The track's rails and ties are painted in the track's colours: where their alpha is below
    // one the simulator blends the colour in, so the grain shows through a coat of paint and
    // the steel running plate stays bare.
    recipes.push_back(imageRecipe("woody/woodyrail.tgx", 128, 32, true, [](ImageCanvas& c) {
        paintPlanks(c, kPaintedTimber, 2, 0.5f);
        for (int x = 0; x < c.width(); ++x) {
            for (int y = c.height() - 4; y < c.height(); ++y) {
                c.at(x, y) = kGalvanised;  // the steel running plate on top
            }
        }
    }));
    recipes.push_back(imageRecipe("woody/woodgrain03.tgx", 128, 128, true,
                                  [](ImageCanvas& c) { paintPlanks(c, scaled(kPaintedTimber, 0.9f), 1, 0.0f); }));
    recipes.push_back(imageRecipe("woody/woodgrain.tgx", 128, 128, false,
                                  [](ImageCanvas& c) { paintPlanks(c, Colour{0.62f, 0.45f, 0.28f, 1.0f}, 1, 0.0f); }));
    recipes.push_back(imageRecipe("woody/roundfooter.tgx", 64, 64, false, [](ImageCanvas& c) {
        paintMottled(c, Colour{0.6f, 0.6f, 0.57f, 1.0f}, Colour{0.45f, 0.45f, 0.42f, 1.0f}, 8, 0.6f);
    }));
    recipes.push_back(imageRecipe("woody/ptcbrake.tgx", 64, 64, false, [](ImageCanvas& c) {
        paintBands(c, kDarkSteel, Colour{0.55f, 0.5f, 0.35f, 1.0f}, 8);
    }));
    recipes.push_back(imageRecipe("woody/vertwhel.jpx", 64, 64, false, paintTyre));
    recipes.push_back(imageRecipe("woody/woody tunnel entry1.tgx", 128, 128, true,
                                  [](ImageCanvas& c) { paintPortal(c, false); }));
    recipes.push_back(imageRecipe("woody/woody tunnel entry1inside.tgx", 128, 128, true,
                                  [](ImageCanvas& c) { paintPortal(c, true); }));
    recipes.push_back(imageRecipe("woody/woody tunnel side1.tgx", 128, 128, false,
                                  [](ImageCanvas& c) { paintPlanks(c, kTimber, 8, 1.0f); }));
    recipes.push_back(imageRecipe("woody/woody tunnel side1inside.tgx", 128, 128, false,
                                  [](ImageCanvas& c) { paintPlanks(c, scaled(kTimber, 0.5f), 8, 1.0f); }));
    recipes.push_back(imageRecipe("woody/woody walkboard1.tgx", 128, 128, true, [](ImageCanvas& c) {
        paintPlanks(c, Colour{0.6f, 0.5f, 0.36f, 1.0f}, 8, 1.5f);
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                c.at(x, y).a = (y % 16 < 2) ? 0.0f : 1.0f;  // gaps between the boards
            }
        }
    }));
}

} // namespace makeassets
