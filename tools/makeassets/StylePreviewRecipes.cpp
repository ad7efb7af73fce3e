// The coaster styles' preview pictures that the editor's style list shows: one 120 x 90 JPEG
// for every name a style of ids 0-99 answers, taken from the catalogue itself so the list
// follows it.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/CoasterStyleFactory.h"
#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

constexpr int kPreviewWidth = 120;
constexpr int kPreviewHeight = 90;

// A colour from the name, so each preview looks its own and every build alike.
Colour trackColourOf(const std::string& name) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) {
        hash = (hash ^ c) * 16777619u;
    }
    return {0.3f + 0.6f * float(hash & 0xFF) / 255.0f, 0.2f + 0.6f * float((hash >> 8) & 0xFF) / 255.0f,
            0.2f + 0.6f * float((hash >> 16) & 0xFF) / 255.0f, 1.0f};
}

// Sky over grass with a coaster hill and a loop drawn as a thick line; wooden styles get a
// lattice of posts under the hill.
void paintPreview(ImageCanvas& canvas, const Colour& track, bool wooden) {
    const Colour skyTop{0.35f, 0.55f, 0.90f, 1.0f};
    const Colour skyLow{0.80f, 0.88f, 0.98f, 1.0f};
    const Colour grass{0.30f, 0.55f, 0.22f, 1.0f};
    const int w = canvas.width();
    const int h = canvas.height();
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            canvas.at(x, y) = y < h / 5 ? grass : mix(skyLow, skyTop, float(y) / float(h));
        }
    }
    auto dot = [&](float fx, float fy, const Colour& colour) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int x = int(std::lround(fx)) + dx;
                const int y = int(std::lround(fy)) + dy;
                if (x >= 0 && x < w && y >= 0 && y < h) {
                    canvas.at(x, y) = colour;
                }
            }
        }
    };
    const float ground = float(h) / 5.0f + 2.0f;
    for (int x = 0; x < w; ++x) {
        // A hill over the left half.
        const float t = float(x) / float(w);
        const float hill = ground + std::max(0.0f, std::sin(t * 6.2831853f)) * float(h) * 0.55f;
        dot(float(x), hill, track);
        if (wooden && x % 8 == 0) {
            for (float y = float(h) / 5.0f; y < hill; y += 1.0f) {
                canvas.at(x, int(y)) = {0.55f, 0.40f, 0.25f, 1.0f};
            }
        }
    }
    // A loop on the right.
    const float cx = float(w) * 0.75f;
    const float cy = ground + float(h) * 0.22f;
    const float radius = float(h) * 0.2f;
    for (int i = 0; i < 360; ++i) {
        const float a = float(i) * 0.0174533f;
        dot(cx + std::cos(a) * radius, cy + std::sin(a) * radius, track);
    }
}

} // namespace

std::vector<std::string> stylePreviewNames() {
    std::set<std::string> names;
    for (unsigned id = 0; id < 100; ++id) {
        if (std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false)) {
            if (const char* name = style->getPreviewImage(); name != nullptr && *name != '\0') {
                names.insert(name);
            }
        }
    }
    return {names.begin(), names.end()};
}

void addStylePreviewRecipes(std::vector<Recipe>& recipes) {
    for (const std::string& name : stylePreviewNames()) {
        bool wooden = false;
        for (unsigned id = 0; id < 100 && !wooden; ++id) {
            std::unique_ptr<CoasterStyle> style = createCoasterStyle(id, false);
            wooden = style != nullptr && style->getPreviewImage() == name && style->isWooden();
        }
        const Colour colour = trackColourOf(name);
        recipes.push_back(imageRecipe(name, kPreviewWidth, kPreviewHeight, false,
                                      [colour, wooden](ImageCanvas& c) { paintPreview(c, colour, wooden); }));
    }
}

} // namespace makeassets
