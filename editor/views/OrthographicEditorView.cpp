/*
 * Serves the five axis-aligned views with one body of code, steered by a layout that says which
 * world axis runs right, which runs up and which is looked along. setupProjection turns the scroll
 * position into the world point at the window centre and loads the GL matrices from it. The pixel
 * mapping, the grid and the scroll bars then read that centre together with scale, so they depend
 * on an earlier set-up. updateScrollBars goes the other way, from centre back to scroll position.
 */
#include "editor/views/OrthographicEditorView.h"

#include <algorithm>
#include <cmath>

#include "editor/ui/UserInterfacePort.h"
#include "engine/render/GL.h"

namespace {

using Layout = OrthographicEditorView::Layout;

// In each layout the signs must make right x up point to the side the eye is on, or the view would
// look away from the world.
constexpr Layout kTop{"top", 0, 1.0f, 2, -1.0f, 1, 154.0f, 150.0f, 1.0f, 166.0f, 440.0f, 440.0f, -220.0f, 0.0f, 0.0f, 75.0f};
constexpr Layout kFront{"front", 0, 1.0f, 1, 1.0f, 2, 224.0f, 220.0f, 1.0f, 446.0f, 440.0f, 150.0f, 150.0f, 0.0f, 75.0f, 0.0f};
// Differs from the front layout only in the direction of right and the side of the eye; the left
// and right layouts pair up the same way.
constexpr Layout kBack{"back", 0, -1.0f, 1, 1.0f, 2, -224.0f, -220.0f, 1.0f, 446.0f, 440.0f, 150.0f, 150.0f, 0.0f, 75.0f, 0.0f};
constexpr Layout kLeft{"left", 2, 1.0f, 1, 1.0f, 0, -226.0f, -220.0f, 1.0f, 450.0f, 440.0f, 150.0f, 150.0f, 0.0f, 75.0f, 0.0f};
constexpr Layout kRight{"right", 2, -1.0f, 1, 1.0f, 0, 226.0f, 220.0f, 1.0f, 450.0f, 440.0f, 150.0f, 150.0f, 0.0f, 75.0f, 0.0f};

// Axis numbers are 0 for x and 1 for y; any other number means z.
float& axis(vx3d::Vector3& v, int index) { return index == 0 ? v.x : index == 1 ? v.y : v.z; }
float axis(const vx3d::Vector3& v, int index) { return index == 0 ? v.x : index == 1 ? v.y : v.z; }

vx3d::Vector3 unit(int index, float sign) {
    vx3d::Vector3 v;
    // Sets one component only and relies on a new Vector3 being zero in the others.
    axis(v, index) = sign;
    return v;
}

// World value at the left edge of the scroll range along the right axis.
float rightLeft(const Layout& l) { return -l.rightSign * l.rightExtent * 0.5f; }

} // namespace

TopEditorView::TopEditorView() : OrthographicEditorView(kTop) {}
FrontEditorView::FrontEditorView() : OrthographicEditorView(kFront) {}
BackEditorView::BackEditorView() : FrontEditorView(kBack) {}
LeftEditorView::LeftEditorView() : OrthographicEditorView(kLeft) {}
RightEditorView::RightEditorView() : LeftEditorView(kRight) {}

float OrthographicEditorView::planeDistance(const vx3d::Vector3& a, const vx3d::Vector3& b) const {
    // Depth is left out: seen from the top, (0, 0, 0) and (3, 50, 4) are 5 apart.
    const double dh = axis(a, layout.rightAxis) - axis(b, layout.rightAxis);
    const double dv = axis(a, layout.upAxis) - axis(b, layout.upAxis);
    return static_cast<float>(std::sqrt(dh * dh + dv * dv));
}

// Only the depth coordinate changes, so the point stays under the same pixel.
void OrthographicEditorView::setEyeDepth(vx3d::Vector3& point) const { axis(point, layout.viewAxis) = layout.eyePlane; }

void OrthographicEditorView::setupProjection(int width, int height, int scrollX, int scrollY, bool pick, int pickX1,
                                             int pickY1, int pickX2, int pickY2) {
    // The scroll range has a 50-pixel margin before the world's edge. In the top view at scale 10,
    // 800 pixels wide and scrolled to 0, the centre is -220 + (400 - 50) / 10 = -185.
    centre[0] = rightLeft(layout) + layout.rightSign * ((width * 0.5f + scrollX - 50.0f) / scale);
    centre[1] = layout.upTop - layout.upSign * ((height * 0.5f + scrollY - 50.0f) / scale);
    // When the whole range fits in the window there is nothing to scroll, so the layout's fixed
    // centre replaces the computed one.
    if (scrollRangeX() < width) centre[0] = layout.fixedRight;
    if (scrollRangeY() < height) centre[1] = layout.fixedUp;

    // Scale is pixels per world unit: 800 pixels at scale 10 show 80 units, 40 on each side of the
    // centre.
    const float halfWidth = width * 0.5f / scale;
    const float halfHeight = height * 0.5f / scale;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (pick) setPickMatrix(pickX1, pickY1, pickX2, pickY2);
    glOrtho(-halfWidth, halfWidth, -halfHeight, halfHeight, layout.nearDistance, layout.farDistance);
    if (pick) {
        // Culling against the pick rectangle (as setPickMatrix sizes it) rather than the whole
        // window spares drawing what the pick cannot hit.
        const float w = pickX1 == pickX2 ? static_cast<float>(snapRadius) : std::abs(pickX2 - pickX1);
        const float h = pickY1 == pickY2 ? static_cast<float>(snapRadius) : std::abs(pickY2 - pickY1);
        // Measured from the window centre with y up. A click at (500, 200) in an 800 by 600 window
        // gives x 100 and y 100; with radius 10 and scale 10 both sides run from 9.5 to 10.5.
        const float x = (pickX1 + pickX2) * 0.5f - width * 0.5f;
        const float y = height * 0.5f - (pickY1 + pickY2) * 0.5f;
        frustum.setOrthographic((x - w * 0.5f) / scale, (x + w * 0.5f) / scale, (y - h * 0.5f) / scale,
                                (y + h * 0.5f) / scale, layout.nearDistance, layout.farDistance);
    } else {
        frustum.setOrthographic(-halfWidth, halfWidth, -halfHeight, halfHeight, layout.nearDistance,
                                layout.farDistance);
    }

    // Camera axes in world terms: right, up and back towards the eye (right x up).
    const vx3d::Vector3 right = unit(layout.rightAxis, layout.rightSign);
    const vx3d::Vector3 up = unit(layout.upAxis, layout.upSign);
    vx3d::Vector3 back;
    crossProduct(right, up, back);
    vx3d::Vector3 eye;
    axis(eye, layout.rightAxis) = centre[0];
    axis(eye, layout.upAxis) = centre[1];
    axis(eye, layout.viewAxis) = layout.eye;
    vx3d::Matrix4& m = viewMatrix;
    const vx3d::Vector3* rows[3] = {&right, &up, &back};
    for (int row = 0; row < 3; ++row) {
        // GL stores matrices by column, so steps of 4 lay each camera axis out as a row of the
        // rotation.
        m.m[row] = rows[row]->x;
        m.m[4 + row] = rows[row]->y;
        m.m[8 + row] = rows[row]->z;
        // Minus the eye's position along this axis, which brings the eye to the origin; a centre
        // of -185 along a positive right axis gives 185.
        m.m[12 + row] = -(rows[row]->x * eye.x + rows[row]->y * eye.y + rows[row]->z * eye.z);
    }
    m.m[3] = m.m[7] = m.m[11] = 0.0f;
    m.m[15] = 1.0f;
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(m.m);
    frustum.setMatrix(m, true, 0);
}

void OrthographicEditorView::updateScrollBars(int width, int height) {
    userInterface().setViewScrollSizes(static_cast<int>(scrollRangeX()),
                                                        static_cast<int>(scrollRangeY()), width, height, 10, 10);
    // Inverts the centre formula of setupProjection: centre -185 at scale 10 and width 800 gives
    // 350 - 400 + 50 = 0. After a zoom this must run before setupProjection, which would otherwise
    // derive a new centre from the old scroll position.
    float x = scale * (layout.rightSign * (centre[0] - rightLeft(layout))) - width * 0.5f + 50.0f;
    float y = scale * (-layout.upSign * (centre[1] - layout.upTop)) - height * 0.5f + 50.0f;
    // The top view has no upper limit here; the side views stop at 60000 pixels.
    const float limit = layout.viewAxis == 1 ? INFINITY : 60000.0f;
    x = std::clamp(x, 0.0f, limit);
    y = std::clamp(y, 0.0f, limit);
    userInterface().setViewScrollPosition(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
}

void OrthographicEditorView::screenToWorld(int pixelX, int pixelY, vx3d::Vector3& point, int width, int height) {
    // Only the two axes of the view plane are written, so the caller's depth survives. With centre
    // -185, scale 10 and width 800, pixel 0 maps to -225.
    axis(point, layout.rightAxis) = centre[0] + layout.rightSign * (pixelX - width * 0.5f) / scale;
    axis(point, layout.upAxis) = centre[1] - layout.upSign * (pixelY - height * 0.5f) / scale;
}

void OrthographicEditorView::worldToScreen(int pixel[2], const vx3d::Vector3& point, int width, int height) {
    // The reverse of screenToWorld: the world edge at -220 lands on pixel 50 in that same view.
    // The cast drops the fraction.
    pixel[0] = static_cast<int>(layout.rightSign * (axis(point, layout.rightAxis) - centre[0]) * scale + width * 0.5f);
    pixel[1] = static_cast<int>(-layout.upSign * (axis(point, layout.upAxis) - centre[1]) * scale + height * 0.5f);
}

void OrthographicEditorView::drawGrid(int width, int height) {
    const float stepRight = gridHorizontal;
    const float stepUp = gridVertical;
    // Points closer than 3 pixels would merge into a solid area, so no grid is drawn; a spacing of
    // 1 needs a scale of at least 3.
    if (!(stepRight * scale >= 3.0f) || !(stepUp * scale >= 3.0f)) {
        return;  // also refuses NaN spacings
    }
    vx3d::Vector3 a, b;
    screenToWorld(0, 0, a, width, height);
    screenToWorld(width, height, b, width, height);
    auto limits = [](int index) {
        return index == 1 ? std::pair(0.0f, kWorldHeight) : std::pair(-kWorldHalfWidth, kWorldHalfWidth);
    };
    auto range = [&](int index, float step, long& first, long& last) {
        const auto [low, high] = limits(index);
        // min and max are needed because a mirrored axis swaps the corners. The extra 0.4 step
        // keeps points on the edge: -220 at step 1 becomes -220.4, which rounds back to -220.
        const float lo = std::clamp(std::min(axis(a, index), axis(b, index)), low, high) - 0.4f * step;
        const float hi = std::clamp(std::max(axis(a, index), axis(b, index)), low, high) + 0.4f * step;
        first = std::lround(lo / step);
        last = std::lround(hi / step);
    };
    long r0, r1, u0, u1;
    range(layout.rightAxis, stepRight, r0, r1);
    range(layout.upAxis, stepUp, u0, u1);
    glBegin(GL_POINTS);
    for (long i = r0; i <= r1; ++i) {
        for (long j = u0; j <= u1; ++j) {
            // Points on every tenth line in either direction are white, the rest grey.
            if (i % 10 == 0 || j % 10 == 0) {
                glColor3f(1.0f, 1.0f, 1.0f);
            } else {
                glColor3f(0.64f, 0.64f, 0.64f);
            }
            vx3d::Vector3 p;
            // Multiplying the index avoids the rounding error that repeated adding would build up.
            axis(p, layout.rightAxis) = i * stepRight;
            axis(p, layout.upAxis) = j * stepUp;
            // An orthographic view shows a point at the same pixel at any depth; the value only
            // has to lie between the near and far planes.
            axis(p, layout.viewAxis) = layout.middleDepth;
            glVertex3f(p.x, p.y, p.z);
        }
    }
    glEnd();
}

void OrthographicEditorView::drawTerrain(const TerrainMap* map, const vx3d::Texture* ground,
                                         const vx3d::Texture* detail, const vx3d::Texture* water,
                                         DisplayListCache* lists) {
    // View axis 1 means looking along y, where the terrain's surface is visible.
    if (layout.viewAxis == 1) {
        EditorView::drawTerrain(map, ground, detail, water, lists);
        return;
    }
    // Seen from the side the ground is a green line through the world's width.
    vx3d::Vector3 a, b;
    axis(a, layout.rightAxis) = -kWorldHalfWidth;
    axis(b, layout.rightAxis) = kWorldHalfWidth;
    // Lighting and texturing would alter the plain colour; neither is switched back on here, so
    // later drawing must set what it needs.
    glDisable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glColor3f(0.0f, 0.5f, 0.0f);
    glBegin(GL_LINES);
    glVertex3f(a.x, a.y, a.z);
    glVertex3f(b.x, b.y, b.z);
    glEnd();
}
