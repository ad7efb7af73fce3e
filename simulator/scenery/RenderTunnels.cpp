/*
 * Builds a wooden tunnel piece once as a run of pre-lit quads and then only replays it. The
 * constructor samples the tunnel frame along the track, turns each frame into a section of four
 * box corners and joins neighbouring sections with walls. The quads carry no record of which part
 * they belong to: draw finds them by counting indices in the order the constructor wrote them, so
 * the two must change together. A length that cannot be built leaves the vertex array null, and
 * draw then does nothing.
 */
#include "simulator/scenery/RenderTunnels.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/MathConstants.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/render/VertexArrayPool.h"
#include "model/document/TrackDocument.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/scenery/EquipmentTextures.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr double kWoodyStep = 2.2;  // metres per box step, at least
constexpr int kQuadIndices = 4;
constexpr int kStepIndices = 16;  // four faces a step
constexpr int kPortalIndices = 8;  // the portal and its back face

// Also refuses a piece whose end lies at or before its start, because the length is signed.
bool buildableLength(double length) { return std::isfinite(length) && length > vx3d::kGeometricEpsilon; }

// Half the length plus the full box sizes and both offsets. A 10 m piece with a 3 x 3 box and
// offsets 0 and 1 gets 3 + 3 + 0 + 1 + 5 = 12.
float woodyRadius(double start, double end, float boxWidth, float boxHeight, float offsetX, float offsetY) {
    const double length = end - start;
    if (!buildableLength(length)) {
        return 0.0f;
    }
    return static_cast<float>(boxWidth + boxHeight + offsetX + offsetY + length / 2.0);
}

// Red goes into the lowest byte and alpha into the highest: r 255, g 128, b 0, a 255 gives
// 0xFF0080FF.
uint32_t packColour(const vx3d::ColorRGBA8& c) {
    return uint32_t{c.r} | uint32_t{c.g} << 8 | uint32_t{c.b} << 16 | uint32_t{c.a} << 24;
}

// The colour a white matte face with this normal gets from the lights active now.
uint32_t litColour(const Vector3& normal) {
    // Built on the first call and shared by later ones; only the normal and the active lights
    // change the result.
    static const VX3DColourMaterial white = [] {
        VX3DColourMaterial material;
        material.setMatte(0xFFFFFFu);
        return material;
    }();
    vx3d::ColorRGBA8 colour;
    vx3d::computeMaterialLitColor(colour, normal, white);
    colour.a = 255;  // the portals' alpha test reads the texture's alpha, never the light's
    return packColour(colour);
}

// Appends the four vertex records of one pre-lit quad.
class QuadWriter {
public:
    explicit QuadWriter(TriMeshCreationObject& builder) : builder(builder) {}

    // One normal gives one colour for all four corners, so a quad is shaded flat.
    void quad(const Vector3 (&corners)[4], const float (&uv)[4][2], const Vector3& normal) {
        const uint32_t colour = litColour(normal);
        for (int i = 0; i < 4; ++i) {
            VX3DMesh::Vertex record{};
            record.position = corners[i];
            record.texCoord[0] = uv[i][0];
            record.texCoord[1] = uv[i][1];
            record.colour = colour;
            builder.addVertexRecord(record);
        }
    }

    // A face whose normal follows from its corners' turn (counter-clockwise side).
    void face(const Vector3 (&corners)[4], const float (&uv)[4][2]) {
        Vector3 normal;
        vx3d::crossProduct(Vector3::difference(corners[1], corners[0]), Vector3::difference(corners[2], corners[0]),
                           normal);
        normal.normalize();
        quad(corners, uv, normal);
    }

private:
    TriMeshCreationObject& builder;
};

// Follows the corner order A, B, C, D. The back face passes D, C, B, A with the same table, which
// mirrors the picture so that it is also the right way round from behind.
constexpr float kPortalUV[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
// u runs along the track and spans the texture once per step, whatever the step's length.
constexpr float kWallUV[4][2] = {{1, 1}, {0, 1}, {0, 0}, {1, 0}};
// The right wall begins at its bottom corner C, where the left wall begins at its top corner A, so
// v starts at 0 here to keep the texture upright.
constexpr float kRightWallUV[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The box corners A (top left), B (bottom left), C (bottom right), D (top right) in a frame.
struct Section {
    Vector3 a, b, c, d;
};

// The corners lie in the frame's own z = 0 plane: with w 3 and h 2, A is (-1.5, 1, 0) before the
// transform.
Section sectionIn(const Matrix4& frame, float w, float h) {
    return Section{frame.transformPoint(Vector3(-w / 2, h / 2, 0.0f)), frame.transformPoint(Vector3(-w / 2, -h / 2, 0.0f)),
                   frame.transformPoint(Vector3(w / 2, -h / 2, 0.0f)), frame.transformPoint(Vector3(w / 2, h / 2, 0.0f))};
}

// The four walls between two sections, facing away from the box when from lies before to.
void addStep(QuadWriter& writer, const Section& from, const Section& to) {
    writer.face({from.a, to.a, to.b, from.b}, kWallUV);
    writer.face({from.b, to.b, to.c, from.c}, kWallUV);
    writer.face({from.c, to.c, to.d, from.d}, kRightWallUV);
    writer.face({from.d, to.d, to.a, from.a}, kWallUV);
}

// The portal at a frame: A, B, C, D facing along the frame's z, then its back face.
void addPortal(QuadWriter& writer, const Matrix4& frame, const Section& s) {
    writer.quad({s.a, s.b, s.c, s.d}, kPortalUV, frame.transformVector(Vector3(0.0f, 0.0f, 1.0f)));
    writer.quad({s.d, s.c, s.b, s.a}, kPortalUV, frame.transformVector(Vector3(0.0f, 0.0f, -1.0f)));
}

// first and count are numbers of indices, not quads, so count has to be a multiple of four.
void drawQuads(const uint32_t* indices, int first, int count) {
    glDrawElements(GL_QUADS, count, GL_UNSIGNED_INT, indices + first);
}

} // namespace

Matrix4 tunnelFrameAt(const TrackDocument& document, double distance, float offsetX, float offsetY, uint32_t flags) {
    Matrix4 frame;
    document.spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr);
    frame.translate(offsetX, offsetY, 0.0f);
    // Levelling comes after the move, so the offset is still measured along the banked track's
    // axes.
    if ((flags & tunnel_flags::kNotSteep) != 0) {
        buildFrameFromDirection(frame);
    }
    if ((flags & tunnel_flags::kUpsideDownEntrance) != 0) {
        frame.rotateZ(static_cast<float>(vx3d::kPi));  // about the own z axis: the origin stays
    }
    return frame;
}

RenderWoodyTunnel::RenderWoodyTunnel(TrackDocument* document, double start, double end, float boxWidth,
                                     float boxHeight, float offsetX, float offsetY, uint32_t flags)
    : SimObject(1.0f), document(document), start(start), end(end), boxWidth(boxWidth), boxHeight(boxHeight),
      offsetX(offsetX), offsetY(offsetY), flags(flags), hasEntry((flags & tunnel_flags::kEntrance) != 0),
      hasExit((flags & tunnel_flags::kExit) != 0) {
    const double length = end - start;
    if (document == nullptr || !buildableLength(length)) {
        return;
    }
    // Rounding down keeps steps at 2.2 m or more: 10 m gives 4 steps of 2.5 m. A piece shorter
    // than 2.2 m still gets one step of its own length. The clamp comes before the cast, so a huge
    // length cannot overflow the int.
    stepCount = static_cast<int>(std::clamp(std::floor(std::fabs(length) / kWoodyStep), 1.0,
                                            static_cast<double>(kMaxStepCount)));
    const double step = length / stepCount;
    radius = std::max(woodyRadius(start, end, boxWidth, boxHeight, offsetX, offsetY), kMinSimObjectRadius);
    // The centre is the bare track point halfway along; the offsets enter only through the radius.
    document->spline().getFrameAtDistance(static_cast<float>(start + length / 2.0), nullptr, &center);

    // The portal pictures are loaded with alpha because draw discards their texels by an alpha
    // test. The walls are drawn without that test and load as plain RGB.
    if (hasEntry || hasExit) {
        entryOutsideTexture = loadPropertyTexture("sim.woody.tunnel.entry1.texture.path", "WOODYTUNNEL_ENTRY_OUTSIDE",
                                                  vx3d::kPixelsRgba, 1);
        entryInsideTexture = loadPropertyTexture("sim.woody.tunnel.entry1inside.texture.path",
                                                 "WOODYTUNNEL_ENTRY_INSIDE", vx3d::kPixelsRgba, 1);
    }
    sideOutsideTexture =
        loadPropertyTexture("sim.woody.tunnel.side1.texture.path", "WOODYTUNNEL_SIDE_OUTSIDE", vx3d::kPixelsRgb, 1);
    sideInsideTexture = loadPropertyTexture("sim.woody.tunnel.side1inside.texture.path", "WOODYTUNNEL_SIDE_INSIDE",
                                            vx3d::kPixelsRgb, 1);

    // n steps have n + 1 sections. Neighbouring steps share one, so no gap can open between them.
    std::vector<Section> sections(static_cast<size_t>(stepCount) + 1);
    Matrix4 first;
    Matrix4 last;
    for (int i = 0; i <= stepCount; ++i) {
        // The last section uses end itself instead of start + step * i, so rounding cannot move
        // the far edge of the piece.
        const Matrix4 frame = tunnelFrameAt(*document, i == stepCount ? end : start + step * i, offsetX, offsetY, flags);
        sections[static_cast<size_t>(i)] = sectionIn(frame, boxWidth, boxHeight);
        if (i == 0) {
            first = frame;
        }
        if (i == stepCount) {
            last = frame;
        }
    }

    VX3DVertexFormat format;
    format.setPositionColourTexCoord();
    TriMeshCreationObject builder(format);
    QuadWriter writer(builder);
    if (hasEntry) {
        addPortal(writer, first, sections.front());
    }
    for (size_t i = 0; i + 1 < sections.size(); ++i) {
        addStep(writer, sections[i], sections[i + 1]);
    }
    // Swapping from and to reverses the corner order, which flips the normals inwards: the same
    // function writes the inside walls, from the exit back to the entrance.
    for (size_t i = sections.size() - 1; i > 0; --i) {
        addStep(writer, sections[i], sections[i - 1]);
    }
    if (hasExit) {
        addPortal(writer, last, sections.back());
    }
    vertexArray = vx3d::createVertexArray(format, 1);
    builder.copyToVertexArray(*vertexArray);
    vertexArray->compile();
    // The indices simply count up. Four steps with both portals give 8 + 64 + 64 + 8 = 144 of
    // them.
    indices.resize(builder.vertices.size());
    for (size_t i = 0; i < indices.size(); ++i) {
        indices[i] = static_cast<uint32_t>(i);
    }
}

RenderWoodyTunnel::~RenderWoodyTunnel() {
    if (vertexArray != nullptr) {
        vertexArray->release();
    }
    releaseTexture(entryOutsideTexture);
    releaseTexture(entryInsideTexture);
    releaseTexture(sideOutsideTexture);
    releaseTexture(sideInsideTexture);
}

void RenderWoodyTunnel::draw(SimCamera*) {
    if (vertexArray == nullptr) {
        return;
    }
    vx3d::VX3DRenderer::disableLighting(1);
    // Modulating multiplies the texture by the baked vertex colour, which stands in for the
    // lighting switched off above.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glEnable(GL_TEXTURE_2D);
    glDisableClientState(GL_NORMAL_ARRAY);
    glEnableClientState(GL_VERTEX_ARRAY);  // on at rest only once a world walk or the program set it
    glEnableClientState(GL_COLOR_ARRAY);
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    const uint8_t sets[8] = {1};
    vertexArray->bind(VX3DVertexArray::kBindColour, 1, sets, true, 0, vertexArray->getCount());

    const uint32_t* all = indices.data();
    // Position in the index list. Each part drawn must move it on by exactly what the constructor
    // wrote for that part, or all later parts get the wrong quads.
    int at = 0;
    const auto portal = [&](const vx3d::Texture* front, const vx3d::Texture* back) {
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
        bindTextureOrNone(front);
        drawQuads(all, at, kQuadIndices);
        bindTextureOrNone(back);
        drawQuads(all, at + kQuadIndices, kQuadIndices);
        glDisable(GL_ALPHA_TEST);
        at += kPortalIndices;
    };
    if (hasEntry) {
        portal(entryOutsideTexture, entryInsideTexture);
    }
    // The outside and inside passes have the same number of indices, so the position runs straight
    // from one into the other.
    for (const vx3d::Texture* side : {sideOutsideTexture, sideInsideTexture}) {
        bindTextureOrNone(side);
        for (int i = 0; i < stepCount; ++i) {
            drawQuads(all, at, kStepIndices);
            at += kStepIndices;
        }
    }
    if (hasExit) {
        // A portal's first quad faces along the frame's +z, against the direction of travel. At
        // the exit that side looks back into the tunnel, so the inside picture comes first here.
        portal(entryInsideTexture, entryOutsideTexture);
    }

    // The normal array was switched off above and has to be on again for what is drawn next; the
    // colour and texture coordinate arrays go off.
    vertexArray->unbind(VX3DVertexArray::kBindColour, 1, sets);
    glDisableClientState(GL_COLOR_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisable(GL_TEXTURE_2D);
}
