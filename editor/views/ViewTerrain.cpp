// The ground of the top and 3D views: the editable terrain cells as strips (two texture units
// at once when the renderer has them, else a lit pass and a detail pass), the water quad, or a
// flat ground when the track has no terrain. The cells go into display lists of a few
// columns each, so a brush stroke compiles again only the columns it changed.
#include <algorithm>

#include "editor/draw/DisplayListCache.h"
#include "editor/draw/Fingerprint.h"
#include "editor/views/EditorView.h"
#include "engine/render/GL.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/Texture.h"
#include "model/terrain/TerrainMap.h"

namespace {

constexpr float kHalf = EditorView::kWorldHalfWidth;
// A list spans at most eight strips, so changing one cell alters the fingerprint of one list, or
// of two when the cell lies on the column they share.
constexpr int kColumnsPerList = 8;
constexpr uint64_t kTerrainColumnsKind = 0x7465727261696e31ull;

enum class Coordinates { None, Ground, Detail, Both };

// The texture coordinates and the normal have to come before glVertex3f, because that call emits
// the vertex with whatever values are current at that moment.
void stripVertex(const TerrainCell& cell, Coordinates coordinates) {
    switch (coordinates) {
    case Coordinates::Ground: glTexCoord2f(cell.groundU, cell.groundV); break;
    case Coordinates::Detail: glTexCoord2f(cell.detailU, cell.detailV); break;
    case Coordinates::Both:
        glMultiTexCoord2fARB(GL_TEXTURE0_ARB, cell.groundU, cell.groundV);
        glMultiTexCoord2fARB(GL_TEXTURE1_ARB, cell.detailU, cell.detailV);
        break;
    case Coordinates::None: break;
    }
    glNormal3f(cell.normal.x, cell.normal.y, cell.normal.z);
    glVertex3f(cell.position.x, cell.position.y, cell.position.z);
}

// One strip per column pair from the first column to before the end one, each from the last
// row down to the first.
void drawStripRange(const TerrainMap& map, Coordinates coordinates, int firstColumn, int endColumn, int firstRow,
                    int lastRow) {
    TerrainCell left, right;
    // The strip of column c joins cells c and c + 1, so endColumn is read as a right edge but
    // starts no strip: a range of 0 to 8 gives eight strips over nine columns of cells.
    for (int column = firstColumn; column < endColumn; ++column) {
        glBegin(GL_TRIANGLE_STRIP);
        // Walking the rows downwards with left before right fixes the winding of the triangles;
        // reversing just one of the two orders would turn the faces over.
        for (int row = lastRow; row >= firstRow; --row) {
            // A pair with a cell missing is left out whole, and the strip then joins the rows on
            // either side of it directly.
            if (map.getCell(column, row, left) && map.getCell(column + 1, row, right)) {
                stripVertex(left, coordinates);
                stripVertex(right, coordinates);
            }
        }
        glEnd();
    }
}

// The strips of the editable cells, through the cache's lists when there is one. A list's
// fingerprint covers every cell its strips read.
void drawStrips(const TerrainMap& map, Coordinates coordinates, DisplayListCache* lists) {
    int firstColumn = 0, lastColumn = 0, firstRow = 0, lastRow = 0;
    map.getEditableCellRange(firstColumn, lastColumn, firstRow, lastRow);
    if (lists == nullptr) {
        drawStripRange(map, coordinates, firstColumn, lastColumn, firstRow, lastRow);
        return;
    }
    // Editable columns 0 to 20 give the lists 0 to 8, 8 to 16 and 16 to 20. Neighbours share their
    // edge column, so no gap opens between them.
    for (int column = firstColumn; column < lastColumn; column += kColumnsPerList) {
        const int end = std::min(lastColumn, column + kColumnsPerList);
        Fingerprint print(kTerrainColumnsKind);
        // The coordinate kind belongs in the key because the same cells are compiled with
        // different texture coordinates for each kind of pass.
        const int range[5] = {static_cast<int>(coordinates), column, end, firstRow, lastRow};
        print.add(range);
        const size_t first = static_cast<size_t>(map.cellIndex(column, 0));
        // There is one more column of cells than strips, as the last strip reads column end: 8 to
        // 16 with 100 rows covers 9 * 100 = 900 cells. This counts on the cells being stored
        // column after column.
        const size_t count = static_cast<size_t>(end - column + 1) * static_cast<size_t>(map.rows);
        if (first + count <= map.cells.size()) print.addBytes(&map.cells[first], count * sizeof(TerrainCell));
        // The lambda holds the loop's locals by reference, so it can only be used while this
        // iteration runs.
        lists->draw(print.value(), [&] { drawStripRange(map, coordinates, column, end, firstRow, lastRow); });
    }
}

// Without a texture the green has to come from the material; with one, white lets GL_MODULATE show
// the texture's own colours, shaded by the lighting.
void setWhiteOrGreenMaterial(bool white) {
    const float colour[4] = {white ? 1.0f : 0.0f, white ? 1.0f : 0.5f, white ? 1.0f : 0.0f, 1.0f};
    glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, colour);
}

// Acts on whichever texture unit is active, so a caller using two units selects the unit first.
// The texture must not be null.
void bindModulated(const vx3d::Texture* texture) {
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, texture->name);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
}

void drawTerrainCells(const TerrainMap& map, const vx3d::Texture* ground, const vx3d::Texture* detail,
                      DisplayListCache* lists) {
    const auto& caps = vx3d::getRendererCapabilities();
    // Unit 0 multiplies the lit material by the ground and unit 1 multiplies that by the detail,
    // which does in one pass what the two passes further down do by blending.
    if (ground != nullptr && detail != nullptr && caps.hasMultitexture && caps.textureUnits >= 2) {
        setWhiteOrGreenMaterial(true);
        glShadeModel(GL_SMOOTH);
        glEnable(GL_LIGHTING);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        bindModulated(ground);
        glActiveTextureARB(GL_TEXTURE1_ARB);
        bindModulated(detail);
        drawStrips(map, Coordinates::Both, lists);
        // Unit 1 is still the active one here. It is switched off first, then unit 0, which stays
        // active for the single-texture drawing that follows.
        glDisable(GL_TEXTURE_2D);
        glActiveTextureARB(GL_TEXTURE0_ARB);
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_LIGHTING);
    setWhiteOrGreenMaterial(ground != nullptr);
    if (ground != nullptr) {
        bindModulated(ground);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    drawStrips(map, ground != nullptr ? Coordinates::Ground : Coordinates::None, lists);
    if (ground != nullptr && detail != nullptr) {
        // The detail texture multiplied onto what is drawn.
        glDisable(GL_LIGHTING);
        // With lighting off the current colour feeds GL_MODULATE, and white passes the detail
        // through unchanged.
        glColor3f(1.0f, 1.0f, 1.0f);
        bindModulated(detail);
        glEnable(GL_BLEND);
        // The result is the stored colour times the detail: a ground value of 0.8 under a detail
        // of 0.5 becomes 0.4.
        glBlendFunc(GL_ZERO, GL_SRC_COLOR);
        // This pass draws the same strips at the same depths, which GL_LESS would reject.
        glDepthFunc(GL_LEQUAL);
        drawStrips(map, Coordinates::Detail, lists);
        glDisable(GL_BLEND);
    }
    glDisable(GL_TEXTURE_2D);
}

void drawWater(const TerrainMap& map, const vx3d::Texture* water) {
    const float y = map.waterHeight;
    glDisable(GL_LIGHTING);
    float repeatU = 1.0f, repeatV = 1.0f;
    if (water != nullptr) {
        const float spanX = map.cellSizeX * static_cast<float>(map.columns);
        const float spanZ = map.cellSizeZ * static_cast<float>(map.rows);
        // The repeat count is meant for the terrain's own span and is rescaled to 440 world units:
        // 4 repeats on a span of 220 become 4 * 440 / 220 = 8. A span of zero falls back to one
        // repeat instead of dividing by it.
        repeatU = spanX > 0.0f ? map.waterTextureRepeat * 440.0f / spanX : 1.0f;
        repeatV = spanZ > 0.0f ? map.waterTextureRepeat * 440.0f / spanZ : 1.0f;
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, water->name);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // GL_DECAL keeps the alpha of the current colour, so this 0.6 sets the opacity: 60 percent
        // water over 40 percent of what is already drawn.
        glColor4f(1.0f, 1.0f, 1.0f, 0.6f);
    } else {
        glDisable(GL_TEXTURE_2D);
        glColor3ub(0, 0, 128);
    }
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-kHalf, y, -kHalf);
    glTexCoord2f(0.0f, repeatV);
    glVertex3f(-kHalf, y, kHalf);
    glTexCoord2f(repeatU, repeatV);
    glVertex3f(kHalf, y, kHalf);
    glTexCoord2f(repeatU, 0.0f);
    glVertex3f(kHalf, y, -kHalf);
    glEnd();
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
}

// One unlit quad at height 0, whose 33 repeats each way are fixed because there is no map to take
// a repeat count from.
void drawFlatGround(const vx3d::Texture* ground) {
    glDisable(GL_LIGHTING);
    if (ground != nullptr) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, ground->name);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_DECAL);
    } else {
        glDisable(GL_TEXTURE_2D);
        glColor3f(0.0f, 0.5f, 0.0f);
    }
    glBegin(GL_QUADS);
    glNormal3f(0.0f, 1.0f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-kHalf, 0.0f, -kHalf);
    glTexCoord2f(0.0f, 33.0f);
    glVertex3f(-kHalf, 0.0f, kHalf);
    glTexCoord2f(33.0f, 33.0f);
    glVertex3f(kHalf, 0.0f, kHalf);
    glTexCoord2f(33.0f, 0.0f);
    glVertex3f(kHalf, 0.0f, -kHalf);
    glEnd();
    glDisable(GL_TEXTURE_2D);
}

} // namespace

void EditorView::drawTerrain(const TerrainMap* map, const vx3d::Texture* ground, const vx3d::Texture* detail,
                             const vx3d::Texture* water, DisplayListCache* lists) {
    // Switching textures off turns them into null pointers, which the helpers answer with plain
    // colours. The detail goes with the ground, since it only modulates it.
    const vx3d::Texture* shownGround = displayTextures ? ground : nullptr;
    const vx3d::Texture* shownDetail = shownGround != nullptr ? detail : nullptr;
    const vx3d::Texture* shownWater = displayTextures ? water : nullptr;
    if (map == nullptr) {
        drawFlatGround(shownGround);
        return;
    }
    // The cells come before the water, because textured water blends with the colours already in
    // the frame.
    drawTerrainCells(*map, shownGround, shownDetail, lists);
    if (map->waterEnabled) {
        drawWater(*map, shownWater);
    }
}
