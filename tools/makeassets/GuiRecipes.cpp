// Images of the GUI toolkit: the mouse cursor.
#include <array>
#include <vector>

#include "tools/makeassets/RecipeGroups.h"
#include "tools/makeassets/TexturePainters.h"

namespace makeassets {

namespace {

struct Point {
    float x, y;
};

// The arrow's outline in pixels from the image's top-left corner, y downwards: the tip at the
// top-left, a slanted side, a notch and a short tail. The tip covers the centre of pixel (1, 1).
const std::array<Point, 7> kArrow = {{{0.8f, 0.8f}, {0.8f, 24.0f}, {6.5f, 19.0f}, {10.0f, 27.5f},
                                      {13.0f, 26.5f}, {9.5f, 18.0f}, {17.5f, 17.0f}}};

bool insideArrow(float x, float y) {
    bool inside = false;  // even-odd rule
    for (size_t i = 0, j = kArrow.size() - 1; i < kArrow.size(); j = i++) {
        const Point& a = kArrow[i];
        const Point& b = kArrow[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// 32 x 32: a white arrow with a black rim on transparency. Canvas row 0 is the bottom, so the
// tip's pixel (1, 1) from the top is (1, 30): the hot spot the simulator sets.
void paintArrowCursor(ImageCanvas& canvas) {
    const int size = canvas.width();
    auto covered = [&](int x, int row) {
        return x >= 0 && row >= 0 && x < size && row < size && insideArrow(float(x) + 0.5f, float(row) + 0.5f);
    };
    for (int row = 0; row < size; ++row) {
        for (int x = 0; x < size; ++x) {
            Colour& pixel = canvas.at(x, size - 1 - row);
            if (!covered(x, row)) {
                pixel = Colour{0.0f, 0.0f, 0.0f, 0.0f};
                continue;
            }
            const bool rim = !covered(x - 1, row) || !covered(x + 1, row) || !covered(x, row - 1) ||
                             !covered(x, row + 1);
            pixel = rim ? Colour{0.0f, 0.0f, 0.0f, 1.0f} : Colour{1.0f, 1.0f, 1.0f, 1.0f};
        }
    }
}

}  // namespace

void addGuiRecipes(std::vector<Recipe>& recipes) {
    recipes.push_back(imageRecipe("update16/arrowcursor.png", 32, 32, true, paintArrowCursor));
}

}  // namespace makeassets
