/*
 * Finds the marker under the mouse with GL's selection mode. pickTerrainCell narrows the
 * projection to a few pixels, runs renderScene with the picking flag set, and hands the recorded
 * hits to nearestHitName. The projection matrix and the flag are restored before it returns.
 */
#include "terraformer/view/TerrainPicking.h"

#include <array>

#include "engine/render/GL.h"
#include "terraformer/view/TerraScene.h"
#include "terraformer/view/TerrainRenderer.h"

namespace terraformer {

namespace {

constexpr size_t kSelectBufferSize = 2048;
constexpr double kPickWindowPixels = 5.0;
constexpr double kPickNear = 0.1;
constexpr double kPickFar = 1000.0;

} // namespace

int nearestHitName(const uint32_t* buffer, size_t bufferSize, int hitCount) {
    int best = kNoPick;
    bool found = false;
    uint32_t bestDepth = 0;
    size_t at = 0;
    for (int hit = 0; hit < hitCount; ++hit) {
        // at never exceeds bufferSize, so these subtractions cannot wrap. A record is name count,
        // minimum depth, maximum depth, then the names.
        if (bufferSize - at < 3) {
            break;
        }
        const uint32_t names = buffer[at];
        const uint32_t minDepth = buffer[at + 1];
        if (names > bufferSize - at - 3) {
            break;
        }
        if (names > 0 && (!found || minDepth < bestDepth)) {
            found = true;
            bestDepth = minDepth;
            best = static_cast<int>(buffer[at + 3 + names - 1]);
        }
        at += 3 + names;
    }
    return best;
}

int pickTerrainCell(TerraScene& state, float x, float y) {
    std::array<GLint, 4> viewport{0, 0, 1, 1};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    const GLint width = viewport[2] > 0 ? viewport[2] : 1;
    const GLint height = viewport[3] > 0 ? viewport[3] : 1;

    std::array<GLuint, kSelectBufferSize> buffer{};
    glSelectBuffer(static_cast<GLsizei>(buffer.size()), buffer.data());
    glRenderMode(GL_SELECT);
    glInitNames();
    // glLoadName replaces the top name, so the stack needs one entry first.
    glPushName(0);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x, height - y, kPickWindowPixels, kPickWindowPixels, viewport.data());
    gluPerspective(state.view.fieldOfView, static_cast<double>(width) / height, kPickNear, kPickFar);
    // renderScene resets the current matrix; with the projection still selected it would wipe the
    // pick window.
    glMatrixMode(GL_MODELVIEW);

    state.view.picking = true;
    renderScene(state);
    state.view.picking = false;

    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);

    const GLint hits = glRenderMode(GL_RENDER);
    return nearestHitName(buffer.data(), buffer.size(), hits);
}

} // namespace terraformer
