/*
 * Builds and draws wooden track as textured rail strips and box-shaped ties whose lighting is
 * computed once and stored in the vertex colours. The constructor loads the textures, sets the
 * shared material, then places the ties and builds four rail sets of two strips. That order
 * matters, since the material is read while colours are computed. Drawing turns the scaled squared
 * view distance into a choice of tie list, rail set and face count.
 */
#include "simulator/track/RenderWoodySegment.h"

#include <cmath>
#include <string>

#include "engine/core/ColorRGBA8.h"
#include "engine/core/Properties.h"
#include "engine/files/DataName.h"
#include "engine/render/GL.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/OpenGLTools.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/TriMeshCreationObject.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/track/TrackPieceParts.h"

namespace {

using vx3d::Vector3;

// Multiples of the ring step per set: with a step of 0.5 the sets use 0.5, 2, 3.25 and 5.
constexpr double kRailStepFactors[RenderWoodySegment::kRailSets] = {1.0, 4.0, 6.5, 10.0};
constexpr int kTieLevels[3] = {1, 3, 4};
// 60 degrees of slope and, below, about 81.8 degrees of bank; from there on tieFrame keeps the
// track's own frame.
constexpr double kSlopeLimit = 1.0471975511965976;  // pi / 3
constexpr double kBankLimit = 1.427996660722633;    // 5 pi / 11
// The texture repeats five times over the tie's width of 2.4, once every 0.48.
constexpr float kTieRepeats = 5.0f;

// The tie box: across from -1.2 to 1.2, its top level with the rails' bottom, 0.1 deep.
constexpr float kTieHalfWidth = 1.2f;
constexpr float kTieTop = -0.245f;
constexpr float kTieBottom = -0.365f;
constexpr float kTieHalfDepth = 0.05f;

// A texture named by a property; a missing key, a refused name or a missing file gives none.
vx3d::Texture* propertyTexture(const char* key, uint32_t colour, int flags) {
    const Properties* properties = getGlobalProperties();
    const char* path = properties != nullptr ? properties->getString(key) : nullptr;
    if (path == nullptr || !vx3d::acceptDataName(path)) {
        return nullptr;
    }
    return vx3d::opengltools::getBlendTexture(path, colour, flags, 0);
}

VX3DVertexFormat tieFormat() {
    VX3DVertexFormat format;
    // The format has no normals, so the light has to be in the colours already.
    format.setPositionColourTexCoord();
    return format;
}

void setLitColour(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, const Vector3& normal) {
    // The normal is turned into the tie's frame before lighting. The colour then holds for all
    // following corners until the next call.
    vx3d::ColorRGBA8 lit;
    vx3d::computeMaterialLitColor(lit, frame.transformVector(normal), RenderWoodySegment::lightingMaterial());
    builder.setColour(lit.r, lit.g, lit.b, lit.a);
}

void addCorner(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, float x, float y, float z, float u,
               float v) {
    builder.setTexCoord(u, v);
    builder.addVertexAt(frame.transformPoint(Vector3(x, y, z)));
}

void addEndFace(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, float x, float nearZ) {
    // The sign of nearZ sets the winding: the left end passes +z and the right end -z, so both
    // faces are counter-clockwise seen from outside.
    const float farZ = -nearZ;
    setLitColour(builder, frame, Vector3(x < 0 ? -1.0f : 1.0f, 0, 0));
    addCorner(builder, frame, x, kTieTop, nearZ, 0, 0);
    addCorner(builder, frame, x, kTieTop, farZ, 1, 0);
    addCorner(builder, frame, x, kTieBottom, farZ, 1, 1);
    builder.closeTriangle();
    addCorner(builder, frame, x, kTieBottom, farZ, 1, 1);
    addCorner(builder, frame, x, kTieBottom, nearZ, 0, 1);
    addCorner(builder, frame, x, kTieTop, nearZ, 0, 0);
    builder.closeTriangle();
}

} // namespace

VX3DColourMaterial& RenderWoodySegment::lightingMaterial() {
    // One material serves all pieces, so a change made through this reference affects whatever is
    // built afterwards.
    static VX3DColourMaterial material;
    return material;
}

double RenderWoodySegment::railSetStep(int set, double ringStep) {
    return kRailStepFactors[set - 1] * ringStep;
}

RenderWoodySegment::RenderWoodySegment(TrackDocument* document, double ringStep, double start, double end,
                                       uint32_t mainColour, uint32_t railColour, uint32_t tieColour,
                                       uint32_t pieceFlags)
    : RenderSegment(document, ringStep, start, end, mainColour, railColour, tieColour, pieceFlags) {
    // The strips are created even if no rails get built, because draw uses them without a null
    // test. Odd entries are the second side of a set.
    for (int k = 0; k < 2 * kRailSets; ++k) {
        strips[k] = std::make_unique<WoodyRailStrip>(k % 2 == 1);
    }
    railTexture = propertyTexture("sim.woody.rail.texture.path", railColour, 0);
    tieTexture = propertyTexture("sim.woody.tie.texture.path", tieColour, 1);
    // Has to come before the ties and rails, which read this material while their colours are
    // computed.
    lightingMaterial().setMatte(0xFFFFFFFFu);
    if ((pieceFlags & piece_flags::kStation) == 0) {
        for (int k = 0; k < 3; ++k) {
            tieLists[k] = placeTies(tieFormat(), start, end, kTieSpacing, kTieLevels[k], 0, kTieMargin, 0, nullptr);
        }
    }
    if (document == nullptr) {
        // Rails need the document by reference, so without one the piece ends up with empty
        // strips.
        return;
    }
    const bool tunnel = (pieceFlags & piece_flags::kTunnel) != 0;
    for (int set = 1; set <= kRailSets; ++set) {
        for (int side = 0; side < 2; ++side) {
            buildWoodyRail(*strips[2 * (set - 1) + side], *document, start, end, railSetStep(set, ringStep),
                           lightingMaterial(), tunnel);
        }
    }
}

RenderWoodySegment::~RenderWoodySegment() {
    for (uint32_t list : tieLists) {
        deleteDisplayList(list);
    }
    if (railTexture != nullptr) {
        railTexture->release();
    }
    if (tieTexture != nullptr) {
        tieTexture->release();
    }
    for (int k = 2 * kRailSets - 1; k >= 0; --k) {
        strips[k].reset();
    }
}

vx3d::Matrix4 RenderWoodySegment::tieFrame(const vx3d::Matrix4& m) {
    // Forward is -z in the track's frame; slope and heading both come from this direction.
    const Vector3 d = m.transformVector(Vector3(0, 0, -1));
    const double slope = std::atan2(d.y, std::sqrt(d.z * d.z + d.x * d.x));
    // Near the vertical the horizontal part of the direction vanishes and the heading loses its
    // meaning. Written as a negated comparison, the test also returns m when the slope is not a
    // number.
    if (!(std::fabs(slope) < kSlopeLimit)) {
        return m;
    }
    // These are the heights of the sideways and up axes. Slope shortens both by the same factor,
    // so the ratio still gives the bank: 0.5 and 0.866 mean 30 degrees.
    const double bank = std::atan2(m.m[1], m.m[5]);
    if (!(std::fabs(bank) < kBankLimit)) {
        return m;
    }
    // Forward along -z gives heading 0, along -x 90 degrees.
    const double heading = std::atan2(-d.x, -d.z);
    vx3d::Matrix4 frame;
    const float c = static_cast<float>(std::cos(heading));
    const float s = static_cast<float>(std::sin(heading));
    frame.m[0] = c;
    frame.m[2] = -s;
    frame.m[8] = s;
    frame.m[10] = c;
    frame.rotateZ(static_cast<float>(bank));
    frame.rotateX(static_cast<float>(slope));
    frame.m[12] = m.m[12];
    frame.m[13] = m.m[13];
    frame.m[14] = m.m[14];
    return frame;
}

void RenderWoodySegment::placeTie(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, int tieLevel,
                                  int tieIndex, int, double, double, uint32_t) {
    // The coarsest level keeps the odd ties only: of ties 0 to 4, just 1 and 3 are built.
    // Returning here, before the light is switched, leaves nothing to restore.
    if (tieLevel == 4 && tieIndex % 2 == 0) {
        return;
    }
    const vx3d::Matrix4 box = tieFrame(frame);
    // The tunnel's ties are baked under the tunnel light like its rails (the tie flag word the
    // ties are placed with is always 0, the piece's tells the tunnel).
    const bool tunnel = (pieceFlags & piece_flags::kTunnel) != 0;
    if (tunnel) {
        // Must precede the first setLitColour call; the sun light is put back at the end so that
        // later geometry is not lit as in a tunnel.
        useTunnelLight(false);
    }
    const float w = kTieHalfWidth;
    const float z = kTieHalfDepth;
    setLitColour(builder, box, Vector3(0, 1, 0));
    addCorner(builder, box, -w, kTieTop, z, 0, 0);
    addCorner(builder, box, w, kTieTop, z, kTieRepeats, 0);
    addCorner(builder, box, -w, kTieTop, -z, 0, 0.5f);
    addCorner(builder, box, w, kTieTop, -z, kTieRepeats, 0.5f);
    // With flat shading a quad of the strip takes the colour of its last corner. Each colour is
    // therefore set just before the pair of corners that completes its face, here the one facing
    // -z.
    setLitColour(builder, box, Vector3(0, 0, -1));
    addCorner(builder, box, -w, kTieBottom, -z, 0, 0);
    addCorner(builder, box, w, kTieBottom, -z, kTieRepeats, 0);
    setLitColour(builder, box, Vector3(0, -1, 0));
    addCorner(builder, box, -w, kTieBottom, z, 0, 0.5f);
    addCorner(builder, box, w, kTieBottom, z, kTieRepeats, 0.5f);
    setLitColour(builder, box, Vector3(0, 0, 1));
    addCorner(builder, box, -w, kTieTop, z, 0, 0);
    addCorner(builder, box, w, kTieTop, z, kTieRepeats, 0);
    // Ten corners make four quads, and the last pair repeats the first position to close the box
    // around.
    builder.addQuadStrip(10);
    // Of the levels placed, only level 1 gets closed ends.
    if (tieLevel <= 2) {
        addEndFace(builder, box, -w, z);
        addEndFace(builder, box, w, -z);
    }
    if (tunnel) {
        useSunLight(false);
    }
}

// The first limits are squared distances, 18 and 38, and the last is 58 squared. At distance 30
// and factor 1, e is 900 and selects tie list 0, rail set 2 and 6 faces. Tie lists count from 0,
// rail sets from 1.
RenderWoodySegment::DrawChoice RenderWoodySegment::chooseDetail(float e) {
    if (e < 324.0f) {
        return {0, 1, 6};
    }
    if (e < 1444.0f) {
        return {0, 2, 6};
    }
    if (e < 2691.2f) {
        return {1, 3, 5};
    }
    if (e < 3364.0f) {
        return {2, 3, 5};
    }
    return {2, 4, 5};
}

void RenderWoodySegment::draw(SimCamera* camera) {
    const Vector3& p = viewPosition;
    // The distance stays squared, which saves the root and matches the squared limits.
    const float e = (p.x * p.x + p.y * p.y + p.z * p.z) * camera->frustum.viewFrustum.detailFactor;
    const DrawChoice choice = chooseDetail(e);
    // The ties rely on flat shading for one colour per face; smooth shading would blend the
    // colours across the box's edges.
    glShadeModel(GL_FLAT);
    const uint32_t ties = tieLists[choice.tieList];
    if (ties != 0) {
        vx3d::bindTexture(tieTexture != nullptr ? tieTexture->name : 0);
        glCallList(ties);
    }
    glShadeModel(GL_SMOOTH);
    vx3d::bindTexture(railTexture != nullptr ? railTexture->name : 0);
    // The rails draw from client arrays. Positions are on at rest only once the program or a
    // world walk turned them on: without this, a scene's first frame drew no rails.
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    // The two strips of a set are neighbours: rail set 3 draws strips 4 and 5.
    strips[2 * (choice.railSet - 1)]->draw(choice.faces);
    strips[2 * (choice.railSet - 1) + 1]->draw(choice.faces);
    // Colour and texture arrays are switched off again, while the position array stays on.
    glDisableClientState(GL_COLOR_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
}
