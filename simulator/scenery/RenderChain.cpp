/*
 * Builds a chain as fixed geometry once and then moves it only by sliding its texture and turning
 * the end wheels. The constructor lays an upper and a lower strand along the track, joins them
 * with half cylinders at the ends of the lift, and derives the rates that turn chain travel into
 * texture offset and wheel angle. Parts that do not move come from buildChainStaticScene and go to
 * the sphere container as a separate render object, so draw does not handle them. A step count of
 * 0 marks a chain that could not be built, and draw returns at once on it.
 */
#include "simulator/scenery/RenderChain.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/files/DataName.h"
#include "engine/math/MathConstants.h"
#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCreation.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DColourMaterial.h"
#include "engine/render/VX3DRenderObject.h"
#include "engine/scene/VX3DLight.h"
#include "engine/scene/VX3DMaterial.h"
#include "engine/scene/VX3DMeshNode.h"
#include "engine/scene/VX3DScene.h"
#include "model/device/ChainDevice.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/scenery/EquipmentTextures.h"
#include "simulator/scenery/SceneryGeometry.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

constexpr float kWheelRadius = 0.3f;  // the chain's wrap; the wheel itself is 0.02 smaller
// Twice kWheelRadius, so the lower strand meets the bottom of the wrap. Changing one without the
// other would open a gap at the wheels.
constexpr float kReturnDrop = 0.6f;   // the return strand runs this far below the chain
constexpr int kWrapSegments = 8;
// Must stay a whole number: addFlatStrip starts v at 0 again on each quad, and only whole repeats
// make the texture run on across the joints.
constexpr float kTexturePerStep = 3.0f;  // chain texture repeats along one step of about 0.5 m
constexpr float kRackTexturePerStep = 4.0f;
constexpr float kChannelDepth = 0.12f;
constexpr auto kPi = static_cast<float>(vx3d::kPi);

double lengthOf(double start, double end) { return end - start; }

// A length the chain can be built along: finite and above 2^-22.
bool buildableLength(double length) { return std::isfinite(length) && length > kMinSimObjectRadius; }

// Half the run plus 1 m, so a 20 m run gives 11. The sphere sits at the middle of the run, and no
// point of the track is farther from there in a straight line than along the track.
float sphereRadius(double start, double end) {
    const double length = lengthOf(start, end);
    return buildableLength(length) ? static_cast<float>((length + 2.0) / 2.0) : 0.0f;
}

// Steps of about 0.5 m: twice the length truncated, at least one, capped like every step count.
int chainStepCount(double length) {
    if (!buildableLength(length)) {
        return 0;
    }
    // A run of 7.3 m gives 14 steps of about 0.52 m, and one of 0.3 m gives a single step. The
    // clamp works on the double, so a very long run is capped before the conversion to int.
    return static_cast<int>(std::clamp(std::floor(length * 2.0), 1.0, static_cast<double>(kMaxStepCount)));
}

// The track frames at start + i x step for i = 0 .. n.
std::vector<Matrix4> framesAlong(const TrackDocument& document, double start, double step, int n) {
    std::vector<Matrix4> frames(static_cast<size_t>(n) + 1);
    for (int i = 0; i <= n; ++i) {
        // Each distance is computed from the start and not added up, so rounding does not build up
        // along the chain.
        document.spline().getFrameAtDistance(static_cast<float>(start + step * i), &frames[static_cast<size_t>(i)],
                                             nullptr);
    }
    return frames;
}

// A strip of quads across [x0, x1] at height y along the frames, u 0 to 1 across, v advancing
// vPerStep each step, facing the frames' up (or down) direction.
void addFlatStrip(TriMeshCreationObject& mesh, const std::vector<Matrix4>& frames, float x0, float x1, float y,
                  float vPerStep, bool up) {
    // Writing the test as i + 1 keeps it correct for an empty list, where size() - 1 would wrap
    // round to a huge value.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const Matrix4& a = frames[i];
        const Matrix4& b = frames[i + 1];
        // The facing direction comes from the nearer frame alone. The corners stay in one order
        // for both sides, and this vector tells which side the quad should face.
        const Vector3 facing = a.transformVector(Vector3(0.0f, up ? 1.0f : -1.0f, 0.0f));
        addFacingQuad(mesh,
                      {QuadCorner{a.transformPoint(Vector3(x0, y, 0.0f)), 0.0f, 0.0f},
                       QuadCorner{a.transformPoint(Vector3(x1, y, 0.0f)), 1.0f, 0.0f},
                       QuadCorner{b.transformPoint(Vector3(x1, y, 0.0f)), 1.0f, vPerStep},
                       QuadCorner{b.transformPoint(Vector3(x0, y, 0.0f)), 0.0f, vPerStep}},
                      facing);
    }
}

// A vertical strip at x from y0 up to y1 along the frames, facing +x (or -x).
void addWallStrip(TriMeshCreationObject& mesh, const std::vector<Matrix4>& frames, float x, float y0, float y1,
                  bool positive) {
    // Here u runs up the wall and v covers one repeat per step, unlike the flat strips, which take
    // their v rate as an argument.
    for (size_t i = 0; i + 1 < frames.size(); ++i) {
        const Matrix4& a = frames[i];
        const Matrix4& b = frames[i + 1];
        const Vector3 facing = a.transformVector(Vector3(positive ? 1.0f : -1.0f, 0.0f, 0.0f));
        addFacingQuad(mesh,
                      {QuadCorner{a.transformPoint(Vector3(x, y0, 0.0f)), 0.0f, 0.0f},
                       QuadCorner{a.transformPoint(Vector3(x, y1, 0.0f)), 1.0f, 0.0f},
                       QuadCorner{b.transformPoint(Vector3(x, y1, 0.0f)), 1.0f, 1.0f},
                       QuadCorner{b.transformPoint(Vector3(x, y0, 0.0f)), 0.0f, 1.0f}},
                      facing);
    }
}

// Half a cylinder of the wrap radius round the wheel centre (in frame), between the chain's
// edges, from angle a0 to a1 (angle pi/2 on the chain, 3pi/2 on the return strand, pi behind
// the frame's origin): outside and inside faces.
void addWrap(TriMeshCreationObject& mesh, const Matrix4& frame, float x0, float x1, float centreY, float a0, float a1) {
    // About 5.65 repeats for the half circle of 0.94 m, or 6 per metre, the same density as the
    // strands with 3 repeats on a 0.5 m step.
    const float textureLength = 6.0f * (kWheelRadius * kPi);
    const auto at = [&](float x, float angle) {
        // The centre lies one radius below the chain, so pi/2 lands on chain height h and 3pi/2 on
        // h - 0.6, where the two strands begin. At pi the point has z = +0.3, which is behind the
        // frame.
        return frame.transformPoint(
            Vector3(x, centreY + kWheelRadius * std::sin(angle), -kWheelRadius * std::cos(angle)));
    };
    for (int k = 0; k < kWrapSegments; ++k) {
        const float s0 = static_cast<float>(k) / kWrapSegments;
        const float s1 = static_cast<float>(k + 1) / kWrapSegments;
        const float b0 = a0 + (a1 - a0) * s0;
        const float b1 = a0 + (a1 - a0) * s1;
        // The facing is taken at the middle of the segment, which is where the flat quad's own
        // normal points. Each of the eight segments covers 22.5 degrees.
        const float middle = 0.5f * (b0 + b1);
        const Vector3 outward = frame.transformVector(Vector3(0.0f, std::sin(middle), -std::cos(middle)));
        const QuadCorner corners[4] = {{at(x0, b0), 0.0f, textureLength * s0},
                                       {at(x1, b0), 1.0f, textureLength * s0},
                                       {at(x1, b1), 1.0f, textureLength * s1},
                                       {at(x0, b1), 0.0f, textureLength * s1}};
        addFacingQuad(mesh, corners, outward);
        addFacingQuad(mesh, corners, outward.scaled(-1.0f));
    }
}

Matrix4 wheelMatrixAt(const TrackDocument& document, double distance, float width, float lateral, float height) {
    Matrix4 matrix;
    document.spline().getFrameAtDistance(static_cast<float>(distance), &matrix, nullptr);
    matrix.translate(width / 2.0f + lateral, height - kWheelRadius, 0.0f);
    // The quarter turn points the wheel's z axis across the track, which is why draw spins it
    // about z. The half width added before the turn is taken off along that axis after it, leaving
    // the wheel centred on the chain's lateral offset.
    matrix.rotateY(kPi / 2.0f);
    matrix.translate(0.0f, 0.0f, -width / 2.0f);
    return matrix;
}

} // namespace

float chainTextureOffset(double travel, double scrollRate) {
    // fmod keeps the sign of its first argument: -2.25 gives -0.25, which the loop lifts to 0.75.
    // The result is above -1, so one pass is enough.
    double offset = std::fmod(travel * scrollRate, 1.0);
    // NaN or infinite travel leaves the texture at rest and keeps the value out of the texture
    // matrix.
    if (!std::isfinite(offset)) {
        return 0.0f;
    }
    while (offset < 0.0) {
        offset += 1.0;
    }
    const auto result = static_cast<float>(offset);
    return result < 1.0f ? result : 0.0f;  // a tiny negative fraction plus 1 rounds to 1
}

// Returns a new scene that the caller must release, or null if there is nothing to build. The
// guides depend on the rack flag too: without it neither the channel nor the guides are made.
VX3DScene* buildChainStaticScene(const TrackDocument& document, double start, double end, const float (&values)[6],
                                 uint32_t mainColour, uint32_t flags) {
    const double length = lengthOf(start, end);
    if (!buildableLength(length) || length <= 0.5 || (flags & chain_flags::kAntiRollRacks) == 0) {
        return nullptr;
    }
    const int n = chainStepCount(length);
    // The length is above 0.5 m here, so n is at least 1 and the division is defined. The static
    // parts use the same step rule as the moving chain and so bend at the same places.
    const std::vector<Matrix4> frames = framesAlong(document, start, length / n, n);
    const bool inverted = (flags & chain_flags::kInverted) != 0;

    auto* scene = new VX3DScene;
    auto* colour = new VX3DMaterial;
    colour->setShinyColour(mainColour);
    scene->addMaterial(colour);
    auto* rack = new VX3DMaterial;
    rack->setColour(0xFFFFFFFFu);
    rack->flags = MAT_TEXTURED | MAT_MIPMAP;
    const Properties* properties = getGlobalProperties();
    const char* rackTexture = properties != nullptr ? properties->getString("sim.antiroll.texture.path") : nullptr;
    // Without a configured and accepted path the rack simply gets no texture map and keeps its
    // white colour.
    if (rackTexture != nullptr && vx3d::acceptDataName(rackTexture)) {
        rack->setTextureMap(rackTexture);
    }
    scene->addMaterial(rack);

    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();

    // The channel: walls and floor open towards the rack, an end cap at the start.
    const float c = values[kRackLateral];
    const float k = values[kRackWidth];
    const float t = values[kRackHeight];
    const float left = c - k / 2.0f;
    const float right = c + k / 2.0f;
    // With t = 0 the upright channel runs from -0.12 to 0, its floor at -0.12 and the rack at 0.
    // Inverted, it hangs at the return strand from -0.72 to -0.6, with the floor on top at -0.6
    // and the rack below at -0.72.
    const float wallTop = inverted ? t - kReturnDrop : t;
    const float wallBottom = wallTop - kChannelDepth;
    const float floorY = inverted ? t - kReturnDrop : t - kChannelDepth;
    const float rackY = inverted ? t - kReturnDrop - kChannelDepth : t;
    TriMeshCreationObject channel(format);
    addWallStrip(channel, frames, right, wallBottom, wallTop, true);
    addWallStrip(channel, frames, left, wallBottom, wallTop, false);
    // The floor faces away from the rack, down when upright and up when inverted; the rack strip
    // added further down gets the opposite flag.
    addFlatStrip(channel, frames, left, right, floorY, 1.0f, inverted);
    const Matrix4& first = frames.front();
    const QuadCorner cap[4] = {{first.transformPoint(Vector3(left, wallBottom, 0.0f)), 0.0f, 0.0f},
                               {first.transformPoint(Vector3(right, wallBottom, 0.0f)), 1.0f, 0.0f},
                               {first.transformPoint(Vector3(right, wallTop, 0.0f)), 1.0f, 1.0f},
                               {first.transformPoint(Vector3(left, wallTop, 0.0f)), 0.0f, 1.0f}};
    const Vector3 back = first.transformVector(Vector3(0.0f, 0.0f, 1.0f));
    // The same four corners go in with both facings, so the cap shows from outside and from inside
    // the channel.
    addFacingQuad(channel, cap, back);
    addFacingQuad(channel, cap, back.scaled(-1.0f));
    // Counts the triangles so far, three indices each, to mark where the rack begins. It must stay
    // between the cap and the rack strip, or the wrong triangles get the rack material below.
    const size_t rackFirst = channel.getFirstFaceList().triangles.size() / 3;
    addFlatStrip(channel, frames, left, right, rackY, kRackTexturePerStep, !inverted);
    VX3DMesh* channelMesh = channel.createMesh(colour);
    channelMesh->setName("channel");
    VX3DMesh::FaceGroup& group = channelMesh->firstFaceGroup;
    // The mesh is created with the channel colour throughout, and the triangles from the mark to
    // the end are then switched to the rack material.
    for (int i = static_cast<int>(rackFirst); i < group.triangleCount; ++i) {
        group.triangles[static_cast<size_t>(i)].setMaterial(rack);
    }
    addMeshWithOwnNode(*scene, channelMesh);

    // The chain guides beside the chain, seen from both sides.
    const float w = values[kChainWidth];
    const float o = values[kChainLateral];
    const float h = values[kChainHeight] - (inverted ? kReturnDrop : 0.0f);
    TriMeshCreationObject guides(format);
    // Each guide stands 1 cm outside a chain edge and is 5 cm tall, from 3 cm below the chain to 2
    // cm above it. For an inverted chain h has already been lowered to the return strand.
    for (float x : {o - w / 2.0f - 0.01f, o + w / 2.0f + 0.01f}) {
        addWallStrip(guides, frames, x, h - 0.03f, h + 0.02f, true);
        addWallStrip(guides, frames, x, h - 0.03f, h + 0.02f, false);
    }
    VX3DMesh* guideMesh = guides.createMesh(colour);
    guideMesh->setName("guides");
    addMeshWithOwnNode(*scene, guideMesh);

    // Gives back the creation references. Both materials are still used while the meshes are
    // built, so this has to come last.
    colour->release();
    rack->release();
    return scene;
}

RenderChain::RenderChain(TrackDocument* document, ChainDevice* chain, double start, double end,
                         const float (&values)[6], uint32_t mainColour, uint32_t flags)
    : SimObject(sphereRadius(start, end)), document(document), chain(chain), start(start), end(end),
      mainColour(mainColour), flags(flags), chainWheel(12, kWheelRadius - 0.02f, values[kChainWidth] / 2.0f, 0.0f,
                                                         0.0f, 0.0f, 0.0f, 1.0f, 1.0f) {
    std::copy(values, values + 6, this->values);
    VX3DVertexFormat format;
    format.setPositionNormalTexCoord();
    chainMesh.setVertexFormat(format);

    const double length = lengthOf(start, end);
    stepCount = chainStepCount(length);
    // A missing document is folded into the same zero step count, so draw needs one test for both
    // cases. Everything below may rely on a document and at least one step.
    if (document == nullptr || stepCount == 0) {
        stepCount = 0;
        return;
    }
    step = length / stepCount;
    Vector3 middle;
    document->spline().getFrameAtDistance(static_cast<float>((start + end) / 2.0), nullptr, &middle);
    center = middle;

    chainTexture = loadPropertyTexture("sim.chain.texture.path", "RENDERCHAIN_CHAIN", vx3d::kPixelsRgb, 1);
    wheelTexture = loadPropertyTexture("sim.chainwheel.texture.path", "RENDERCHAIN_CHAINWHEEL", vx3d::kPixelsRgba, 1);

    // 0.3 m of chain per turn of the wheel, with 0.3 in single precision.
    textureScrollRate = kTexturePerStep / step;
    wheelTurnRate = static_cast<double>(kWheelRadius) * 360.0;
    // Both rates change sign together, so the wheels keep turning the way the chain's texture
    // moves.
    if ((flags & chain_flags::kInverted) != 0) {
        textureScrollRate = -textureScrollRate;
        wheelTurnRate = -wheelTurnRate;
    }

    const float w = values[kChainWidth];
    const float o = values[kChainLateral];
    const float h = values[kChainHeight];
    const float x0 = o - w / 2.0f;
    const float x1 = o + w / 2.0f;
    const float centreY = h - kWheelRadius;
    // The start of the lift gets the rear half circle, from the upper strand through pi down to
    // the return strand. The section at the other end gets the front half, through angle 0. A
    // section carrying both flags gets both wraps.
    if ((flags & chain_flags::kFirstOfLift) != 0) {
        startWheelMatrix = wheelMatrixAt(*document, start, w, o, h);
        Matrix4 frame;
        document->spline().getFrameAtDistance(static_cast<float>(start), &frame, nullptr);
        addWrap(chainMesh, frame, x0, x1, centreY, kPi / 2.0f, 3.0f * kPi / 2.0f);
    }
    if ((flags & chain_flags::kLastOfLift) != 0) {
        endWheelMatrix = wheelMatrixAt(*document, end, w, o, h);
        Matrix4 frame;
        document->spline().getFrameAtDistance(static_cast<float>(end), &frame, nullptr);
        addWrap(chainMesh, frame, x0, x1, centreY, -kPi / 2.0f, kPi / 2.0f);
    }
    const std::vector<Matrix4> frames = framesAlong(*document, start, step, stepCount);
    // Both strands are added once facing up and once facing down, so the chain shows from above
    // and from below.
    for (float y : {h, h - kReturnDrop}) {
        addFlatStrip(chainMesh, frames, x0, x1, y, kTexturePerStep, true);
        addFlatStrip(chainMesh, frames, x0, x1, y, kTexturePerStep, false);
    }

    // The scene is only needed while the render object is built from it. The object is then left
    // to the container, and this class keeps no pointer to it.
    if (VX3DScene* scene = buildChainStaticScene(*document, start, end, values, mainColour, flags)) {
        auto* object = new VX3DRenderObject(false);
        object->build(static_cast<int>(flags), *scene, nullptr, false, FLT_MAX);
        scene->release();
        // The light is chosen once, from the flags given at construction, and a light that does
        // not exist is skipped.
        const VX3DLight* light = (flags & chain_flags::kTunnel) != 0 ? tunnelLight : sunLight;
        if (light != nullptr) {
            object->addLight(light->lightIndex);
        }
        vx3d::addToSphereContainer(object);
        object->release();
    }
}

RenderChain::~RenderChain() {
    releaseTexture(chainTexture);
    releaseTexture(wheelTexture);
}

void RenderChain::draw(SimCamera*) {
    if (stepCount == 0) {
        return;
    }
    // Without a chain device the travel stays 0, so the chain is drawn standing still.
    const double travel = chain != nullptr ? chain->travel : 0.0;
    // With a step of 0.5 m the rate is 6 repeats per metre, so 0.25 m of travel is 1.5 repeats and
    // the offset 0.5. An inverted chain gives the same shift backwards.
    const float offset = chainTextureOffset(travel, textureScrollRate);
    const bool tunnel = (flags & chain_flags::kTunnel) != 0;

    vx3d::VX3DRenderer::enableLighting(1);
    if (tunnel) {
        useTunnelLight(false);
    }
    glEnable(GL_TEXTURE_2D);
    static const VX3DColourMaterial white = [] {
        VX3DColourMaterial material;
        material.setMatte(0xFFFFFFu);
        return material;
    }();
    white.apply();
    // Modulate multiplies the texture by the lit white material, so the chain still shows the
    // shading of the current light.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    bindTextureOrNone(chainTexture);
    // Scrolls the whole mesh through the texture matrix, so strands and wraps move together
    // without touching a vertex.
    glMatrixMode(GL_TEXTURE);
    glLoadIdentity();
    glTranslatef(0.00001f, offset, 0.0f);
    chainMesh.draw();
    // The texture matrix must be back at identity before the mode changes, or the wheels and later
    // textured objects would slide along with the chain.
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);

    const bool first = (flags & chain_flags::kFirstOfLift) != 0;
    const bool last = (flags & chain_flags::kLastOfLift) != 0;
    if (first || last) {
        bindTextureOrNone(wheelTexture);
        // The remainder is taken in double before narrowing to float, so the angle stays
        // fine-grained after long travel. Whole turns dropped here do not change the picture.
        const auto angle = static_cast<float>(-std::fmod(travel * wheelTurnRate, 360.0));
        // Null stands for an end this section does not have. Each wheel gets its own push and pop,
        // so the first matrix does not affect the second.
        for (const Matrix4* matrix : {first ? &startWheelMatrix : nullptr, last ? &endWheelMatrix : nullptr}) {
            if (matrix == nullptr) {
                continue;
            }
            glPushMatrix();
            glMultMatrixf(matrix->m);
            glRotatef(angle, 0.0f, 0.0f, 1.0f);
            chainWheel.draw();
            glPopMatrix();
        }
    }
    glDisable(GL_TEXTURE_2D);
    // Puts the sun light back for whatever is drawn after a chain in a tunnel.
    if (tunnel) {
        useSunLight(false);
    }
}
