/*
 * Draws an operator's desk whose sloping panel shows lamps for the state of a station section. On
 * each draw the section is read into a plain OperatorPanelState, buildOperatorPanel turns that
 * state into textured primitives, and drawLocal sends them to GL after the untextured body. The
 * geometry is the same for every state; a change of state only moves the lamp cells to other tiles
 * of the atlas. Building the panel makes no GL calls, so it can be checked without a context.
 */
#include "simulator/scenery/RenderOperator.h"

#include <cmath>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/MaterialConversion.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoading.h"
#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"

namespace {

// The panel slopes from its upper edge P0 to its lower edge P1 (x, y), across z +0.3 .. -0.3
// in eight columns; the middle band lies between 3/7 and 5/7 of the way down.
constexpr float kP0[2] = {0.05f, 0.8f};
constexpr float kP1[2] = {0.5f, 0.6f};
constexpr float kHalfWidth = 0.3f;
constexpr float kColumnWidth = 0.075f;
constexpr float kUpperLine = 3.0f / 7.0f;
constexpr float kMiddleLine = 4.0f / 7.0f;
constexpr float kLowerLine = 5.0f / 7.0f;

// Edges run from 0 at z +0.3 to 8 at z -0.3, and column n lies between edges n and n + 1.
float columnZ(int edge) { return kHalfWidth - kColumnWidth * static_cast<float>(edge); }

// The atlas v of a plain panel point f of the way down: the upper band maps to 0.875 .. 0.5,
// the two middle rows to 0.5 .. 0.25, the lower band to 0.25 .. 0.
float plainV(float f) {
    if (f <= kUpperLine) {
        return 0.875f - 0.375f * f / kUpperLine;
    }
    if (f <= kLowerLine) {
        return 0.5f - 0.25f * (f - kUpperLine) / (kLowerLine - kUpperLine);
    }
    return 0.25f - 0.25f * (f - kLowerLine) / (1.0f - kLowerLine);
}

// u runs from 0 at z +0.3 to 1 at z -0.3. Halfway across at f = 4/7, the point gets u 0.5 and v
// 0.375.
PanelVertex plainVertex(float f, float z) {
    return {kP0[0] + (kP1[0] - kP0[0]) * f, kP0[1] + (kP1[1] - kP0[1]) * f, z, (kHalfWidth - z) / (2.0f * kHalfWidth),
            plainV(f)};
}

// A cell as two triangles, wound to face up the slope's normal; uv from the plain mapping or
// from an atlas cell (v1 at its upper edge).
void addCell(PanelPrimitive& triangles, int column, bool upperRow, const AtlasCell* atlas) {
    const float f0 = upperRow ? kUpperLine : kMiddleLine;
    const float f1 = upperRow ? kMiddleLine : kLowerLine;
    const float z0 = columnZ(column);
    const float z1 = columnZ(column + 1);
    PanelVertex a = plainVertex(f0, z0);
    PanelVertex b = plainVertex(f1, z0);
    PanelVertex c = plainVertex(f1, z1);
    PanelVertex d = plainVertex(f0, z1);
    // A lamp keeps the cell's position and replaces only its texture coordinates; u0 falls on the
    // edge nearer z +0.3.
    if (atlas != nullptr) {
        a.u = b.u = atlas->u0;
        c.u = d.u = atlas->u1;
        a.v = d.v = atlas->v1;
        b.v = c.v = atlas->v0;
    }
    for (const PanelVertex& v : {a, b, c, a, c, d}) {
        triangles.vertices.push_back(v);
    }
}

struct BodyFace {
    float normal[3];
    float corners[4][3];
};

// The side outline turns inward at (0.4, 0.6), and a GL quad must be convex, so each side is split
// into two quads. The slope itself is left to the panel.
const BodyFace kBody[7] = {
    {{-1, 0, 0}, {{0, -0.1f, -0.3f}, {0, -0.1f, 0.3f}, {0, 0.8f, 0.3f}, {0, 0.8f, -0.3f}}},
    {{0, 1, 0}, {{0, 0.8f, -0.3f}, {0, 0.8f, 0.3f}, {0.05f, 0.8f, 0.3f}, {0.05f, 0.8f, -0.3f}}},
    {{0, 0, 1}, {{0, -0.1f, 0.3f}, {0.4f, -0.1f, 0.3f}, {0.4f, 0.6f, 0.3f}, {0, 0.8f, 0.3f}}},
    {{0, 0, 1}, {{0.4f, 0.6f, 0.3f}, {0.5f, 0.6f, 0.3f}, {0.05f, 0.8f, 0.3f}, {0, 0.8f, 0.3f}}},
    {{0, 0, -1}, {{0, -0.1f, -0.3f}, {0, 0.8f, -0.3f}, {0.4f, 0.6f, -0.3f}, {0.4f, -0.1f, -0.3f}}},
    {{0, 0, -1}, {{0, 0.8f, -0.3f}, {0.05f, 0.8f, -0.3f}, {0.5f, 0.6f, -0.3f}, {0.4f, 0.6f, -0.3f}}},
    {{1, 0, 0}, {{0.4f, -0.1f, 0.3f}, {0.4f, -0.1f, -0.3f}, {0.4f, 0.6f, -0.3f}, {0.4f, 0.6f, 0.3f}}},
};

} // namespace

OperatorPanelState readOperatorPanelState(const StationSection& section) {
    OperatorPanelState state;
    state.harnessClosed = section.harnessClosed != 0;
    state.gatesClosed = section.gatesClosed != 0;
    state.canDispatch = section.canDispatch();
    // The document's simulation takes precedence; the section's own pointer is used only when
    // there is no document, and may be null.
    const TrackSimulation* simulation =
        section.document != nullptr ? &section.document->trains().simulation() : section.simulation;
    // A section that is not attached, or has no simulation, counts as not stopped, which leaves
    // the lamp in column 6 lit.
    state.emergencyStopped = section.attached != 0 && simulation != nullptr && simulation->emergencyStop != 0;
    return state;
}

// Columns 1, 2 and 4 carry a lamp in both rows, column 6 only in the lower one: seven lamp cells
// in all. buildOperatorPanel places plain geometry by hand on the other nine cells, so a change
// here needs a matching change there.
bool isIndicatorCell(int column, bool upperRow) {
    return column == 1 || column == 2 || column == 4 || (column == 6 && !upperRow);
}

// In columns 1, 2 and 4 both rows light together. Column 6 works the other way round: it is lit
// while there is no emergency stop.
bool isIndicatorLit(int column, bool upperRow, const OperatorPanelState& state) {
    switch (column) {
    case 1:
        return state.harnessClosed;
    case 2:
        return state.gatesClosed;
    case 4:
        return state.canDispatch;
    case 6:
        return !upperRow && !state.emergencyStopped;
    default:
        return false;
    }
}

// Lamps use the strip of the atlas from v 0.875 to 1, above the range of the plain mapping. The
// lit tile comes first in the upper row's pair (0.5, then 0.625) and second in the lower row's
// (0.75, then 0.875).
AtlasCell indicatorAtlasCell(int column, bool upperRow, const OperatorPanelState& state) {
    const bool lit = isIndicatorLit(column, upperRow, state);
    const float u0 = upperRow ? (lit ? 0.5f : 0.625f) : (lit ? 0.875f : 0.75f);
    return {u0, u0 + 0.125f, 0.875f, 1.0f};
}

std::vector<PanelPrimitive> buildOperatorPanel(const OperatorPanelState& state) {
    std::vector<PanelPrimitive> panel;
    // Upper band: a fan round P0's end at z +0.3.
    PanelPrimitive upper{PanelPrimitive::TriangleFan, {plainVertex(0.0f, kHalfWidth)}};
    // Edges 6 and 7 are left out because the fan for the upper row of columns 5 to 7 has no
    // vertices there either. Both sides then share one long edge, with no T-junction that could
    // show cracks.
    for (int edge : {0, 1, 2, 3, 4, 5, 8}) {
        upper.vertices.push_back(plainVertex(kUpperLine, columnZ(edge)));
    }
    upper.vertices.push_back(plainVertex(0.0f, -kHalfWidth));
    panel.push_back(upper);
    // Lower band: a fan round P1's end at z -0.3.
    PanelPrimitive lower{PanelPrimitive::TriangleFan, {plainVertex(1.0f, -kHalfWidth)}};
    // Runs from edge 8 back to 0 because this fan starts at the opposite side; that keeps the
    // winding facing up the slope. Every edge is used, matching the corners of the cells above.
    for (int edge = 8; edge >= 0; --edge) {
        lower.vertices.push_back(plainVertex(kLowerLine, columnZ(edge)));
    }
    lower.vertices.push_back(plainVertex(1.0f, kHalfWidth));
    panel.push_back(lower);
    // Middle band: column 0, column 3, the upper row of 5 to 7, the other plain cells, lamps.
    PanelPrimitive first{PanelPrimitive::Triangles, {}};
    addCell(first, 0, true, nullptr);
    addCell(first, 0, false, nullptr);
    panel.push_back(first);
    PanelPrimitive third{PanelPrimitive::QuadStrip, {}};
    for (float f : {kUpperLine, kMiddleLine, kLowerLine}) {
        // Edge 4 comes before edge 3 so that the strip's quads wind the same way as the cells from
        // addCell.
        third.vertices.push_back(plainVertex(f, columnZ(4)));
        third.vertices.push_back(plainVertex(f, columnZ(3)));
    }
    panel.push_back(third);
    // One fan covers three cells. It takes in edges 6 and 7 on the middle line, where the lower
    // cells have corners, and skips them on the upper line, as the upper band does.
    panel.push_back({PanelPrimitive::TriangleFan,
                     {plainVertex(kUpperLine, columnZ(5)), plainVertex(kMiddleLine, columnZ(5)),
                      plainVertex(kMiddleLine, columnZ(6)), plainVertex(kMiddleLine, columnZ(7)),
                      plainVertex(kMiddleLine, columnZ(8)), plainVertex(kUpperLine, columnZ(8))}});
    PanelPrimitive cells{PanelPrimitive::Triangles, {}};
    addCell(cells, 5, false, nullptr);
    addCell(cells, 7, false, nullptr);
    for (bool upperRow : {true, false}) {
        // Column 7 holds no lamp, so the loop can stop at 6.
        for (int column = 1; column < 7; ++column) {
            if (isIndicatorCell(column, upperRow)) {
                const AtlasCell atlas = indicatorAtlasCell(column, upperRow, state);
                addCell(cells, column, upperRow, &atlas);
            }
        }
    }
    panel.push_back(cells);
    return panel;
}

RenderOperator::RenderOperator() : SimMoveableObject(1.0f) {}

RenderOperator::~RenderOperator() {
    if (panelTexture != nullptr) {
        panelTexture->release();
    }
}

void RenderOperator::setPanelTexture(vx3d::Texture* texture) {
    // The new reference is taken before the old one is released, so setting the texture already
    // held cannot drop its count to zero in between. Passing null just clears the panel's texture.
    if (texture != nullptr) {
        ++texture->refCount;
    }
    if (panelTexture != nullptr) {
        panelTexture->release();
    }
    panelTexture = texture;
}

void RenderOperator::drawLocal(SimCamera*) {
    // Without a section the panel shows the default state.
    const OperatorPanelState state = section != nullptr ? readOperatorPanelState(*section) : OperatorPanelState{};
    vx3d::VX3DRenderer::enableLighting(1);
    vx3d::VX3DRenderer::setMaterialColourRGB(0.7f, 0.7f, 0.7f);
    glBegin(GL_QUADS);
    for (const BodyFace& face : kBody) {
        glNormal3fv(face.normal);
        for (const auto& corner : face.corners) {
            glVertex3fv(corner);
        }
    }
    glEnd();

    // The panel's one normal: the slope's direction crossed with the way across (-z).
    float normal[3] = {kP0[1] - kP1[1], kP1[0] - kP0[0], 0.0f};
    // The raw normal (0.2, 0.45, 0) is about 0.492 long and becomes roughly (0.406, 0.914, 0). GL
    // lighting needs unit length, or the panel's brightness would be off.
    const float length = std::sqrt(normal[0] * normal[0] + normal[1] * normal[1]);
    normal[0] /= length;
    normal[1] /= length;
    if (panelTexture != nullptr) {
        vx3d::bindTexture(panelTexture->name);
    } else {
        vx3d::bindTexture(0);
        glBindTexture(GL_TEXTURE_2D, 0);
    }
    // Modulating multiplies the atlas by the lit grey material, so the panel is shaded like the
    // body.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    for (const PanelPrimitive& primitive : buildOperatorPanel(state)) {
        const GLenum mode = primitive.mode == PanelPrimitive::TriangleFan ? GL_TRIANGLE_FAN
                            : primitive.mode == PanelPrimitive::QuadStrip ? GL_QUAD_STRIP
                                                                          : GL_TRIANGLES;
        glBegin(mode);
        glNormal3fv(normal);
        for (const PanelVertex& v : primitive.vertices) {
            glTexCoord2f(v.u, v.v);
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
    }
    // The body is drawn without texture coordinates, so texturing must not stay enabled for the
    // next desk.
    glDisable(GL_TEXTURE_2D);
}
