/*
 * Supplies the shared steps from which the makes build their pieces. Tubes are swept by asking the
 * document's spline for a frame at each distance. Ties go from placeTies through freeStretches,
 * which finds the gaps between devices, and placeTiesEvenly, which spaces them, to placeTie and
 * the make's own buildTie. These virtual calls mean that a make must start them from its own
 * constructor or later. The results end up in compiled tubes and display lists, and getDetailLevel
 * helps to choose among them when drawing.
 */
#include "simulator/track/RenderSegment.h"

#include <cmath>
#include <vector>

#include "engine/core/ObjectCache.h"
#include "engine/files/ModelLoader.h"
#include "engine/render/GL.h"
#include "engine/render/TriMeshCreationObject.h"
#include "engine/render/TriangleStrips.h"
#include "engine/scene/VX3DMesh.h"
#include "engine/scene/VX3DScene.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "simulator/geometry/FrameHelpers.h"
#include "simulator/geometry/RenderTube.h"
#include "simulator/scenery/SimCamera.h"
#include "simulator/track/DetailLevel.h"
#include "simulator/track/TriMeshCreationTemplate.h"

namespace {

constexpr double kMinRailLength = 0.0001;
constexpr double kMinRingStep = 0.5;
constexpr double kDeviceScanStep = 0.04;

// The mesh's first-group triangles as stripifier input; a triangle naming a vertex outside
// the mesh is dropped.
std::vector<StripInputTriangle> stripInput(const VX3DMesh& mesh) {
    std::vector<StripInputTriangle> triangles;
    const VX3DMesh::FaceGroup& faces = mesh.firstFaceGroup;
    const auto limit = static_cast<uint32_t>(mesh.vertexCount);
    for (int t = 0; t < faces.triangleCount; ++t) {
        const uint32_t* i = faces.triangles[static_cast<size_t>(t)].indices;
        // Valid indices run from 0 to vertexCount - 1, so index 4 in a mesh of 4 vertices already
        // drops the triangle.
        if (i[0] < limit && i[1] < limit && i[2] < limit) {
            triangles.push_back({static_cast<int32_t>(i[0]), static_cast<int32_t>(i[1]), static_cast<int32_t>(i[2]), 0});
        }
    }
    return triangles;
}

// A new template from the scene's one mesh, or null when the scene is not one mesh or its
// triangles give no strips.
TriMeshCreationTemplate* buildTemplate(VX3DScene& scene) {
    // Merging comes first, so a model of several meshes can still pass the test for exactly one.
    scene.mergeAllMeshes();
    if (scene.meshes.size() != 1) {
        return nullptr;
    }
    VX3DMesh* mesh = scene.getMesh(0);
    TriMeshCreationTemplate* result = nullptr;
    TriangleStripList* strips = buildTriangleStrips(stripInput(*mesh));
    if (strips != nullptr && !strips->strips.empty()) {
        // The template takes the strips over, so they are freed here only when no template is
        // made.
        result = new TriMeshCreationTemplate(strips, *mesh);
    } else {
        freeTriangleStrips(strips);
    }
    // Gives back the reference from getMesh, whether or not a template was made.
    mesh->release();
    return result;
}

} // namespace

// The prefix keeps a prepared template apart from an object cached under the bare path.
std::string tieTemplateKey(const std::string& path) {
    return ">>TriMeshCreationTemplate>RenderSegment::addTieFromFile>>" + path;
}

RenderSegment::RenderSegment(TrackDocument* document, double, double start, double end, uint32_t mainColour,
                             uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags)
    : SimObject(1.0f), pieceFlags(pieceFlags), document(document), mainColour(mainColour), railColour(railColour),
      tieColour(tieColour) {
    const double length = end - start;
    vx3d::Vector3 middle;
    if (document != nullptr &&
        document->spline().getFrameAtDistance(static_cast<float>(start + length * 0.5), nullptr, &middle)) {
        setCenter(middle);
    }
    // Half the length plus half a metre: a 12 m piece gets 6.5. Measured from the middle of the
    // piece, no point of its centre line lies farther off than half its length, however it curves.
    const float wanted = static_cast<float>((length + 1.0) * 0.5);
    radius = wanted >= kMinSimObjectRadius ? wanted : kMinSimObjectRadius;
    mainMaterial.setShiny(mainColour);
    railMaterial.setShiny(railColour);
    tieMaterial.setShiny(tieColour);
    if (document != nullptr) {
        trackType = document->getStyle()->getTrackType();
    }
}

void RenderSegment::buildTie(TriMeshCreationObject&, int, int, int, double, double, uint32_t) {}

void RenderSegment::placeTie(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, int tieLevel, int tieIndex,
                             int tieCount, double distance, double rangeLength, uint32_t tieFlags) {
    // Push and pop keep one tie's frame from carrying over into the next.
    builder.pushMatrix();
    builder.multMatrix(frame);
    buildTie(builder, tieLevel, tieIndex, tieCount, distance, rangeLength, tieFlags);
    builder.popMatrix();
}

void RenderSegment::buildRailTubes(RenderTube& tube, double start, double end, double ringStep, double radius,
                                   double xOffset, double yOffset, int sides, int tubeFlags, MeshExporter*) {
    // A range that is too short, or no document, leaves the tube untouched: neither init nor
    // compile is called.
    if (!(end - start > kMinRailLength) || document == nullptr) {
        return;
    }
    if (ringStep < kMinRingStep) {
        ringStep = kMinRingStep;
    }
    int count = 0;
    double step = 0.0;
    computeStepCount(start, end, ringStep, count, step);
    int initFlags = (tubeFlags & kTubeRingModeOne) != 0 ? RenderTube::kRingModeOne : RenderTube::kRingModeTwo;
    // A cap has two possible causes: the track itself ends here, or the caller asks for one
    // through the tube flags.
    if ((pieceFlags & piece_flags::kTrackStart) != 0 || (tubeFlags & kTubeStartCap) != 0) {
        initFlags |= RenderTube::kStartCap;
    }
    if ((pieceFlags & piece_flags::kTrackEnd) != 0 || (tubeFlags & kTubeEndCap) != 0) {
        initFlags |= RenderTube::kEndCap;
    }
    tube.init(sides, initFlags);
    VX3DVertexFormat format;
    format.setPositionNormal();
    TriMeshCreationObject builder(format);
    double distance = start;
    vx3d::Matrix4 frame;
    for (int i = 0; i <= count; ++i) {
        // Where the spline gives no frame the ring is left out, but the distance still moves on,
        // so later rings keep their places.
        if (document->spline().getFrameAtDistance(static_cast<float>(distance), &frame, nullptr)) {
            frame.translate(static_cast<float>(xOffset), static_cast<float>(yOffset), 0.0f);
            tube.addRing(builder, frame, static_cast<float>(radius));
        }
        distance += step;
    }
    tube.compile(builder);
}

uint32_t RenderSegment::placeTies(const VX3DVertexFormat& format, double start, double end, double spacing,
                                  int tieLevel, int spacingFlags, float margin, uint32_t tieFlags,
                                  MeshExporter* exporter) {
    // Every piece compiles several tie lists of thousands of vertices: one builder per thread,
    // reset for each list, keeps that storage instead of growing and freeing it per list.
    thread_local TriMeshCreationObject builder;
    // Since the builder is shared within the thread, a buildTie override must not call placeTies:
    // the inner call would wipe the list being gathered.
    builder.reset(format);
    const double limit = end - margin;
    // placeTiesEvenly divides by the spacing, and a range that is not finite would never end.
    const bool placeable = spacing > 0.0 && std::isfinite(spacing) && std::isfinite(start + margin) && std::isfinite(limit);
    if (placeable) {
        // Refers to the stretches held in lastScan, so no scan over another range may run during
        // this loop.
        const std::vector<FreeStretch>& stretches = freeStretches(start + margin, limit);
        for (size_t i = 0; i < stretches.size(); ++i) {
            placeTiesEvenly(builder, stretches[i].from, stretches[i].to, i == 0, stretches[i].last, spacing, start,
                            end - start, tieLevel, spacingFlags, tieFlags);
        }
    }
    if (exporter != nullptr) {
        builder.exportText(*exporter);
    }
    // A list is made even when no tie was placed. The caller owns it and has to delete it.
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    builder.draw();
    glEndList();
    return list;
}

const std::vector<RenderSegment::FreeStretch>& RenderSegment::freeStretches(double from, double limit) {
    // Exact comparison is enough, as each detail level passes the same start, end and margin.
    // Devices themselves are not part of the key, so the kept scan holds only while they stay as
    // they were.
    if (lastScan.done && lastScan.type == trackType && lastScan.from == from && lastScan.limit == limit) {
        return lastScan.stretches;
    }
    lastScan.type = trackType;
    lastScan.from = from;
    lastScan.limit = limit;
    lastScan.done = true;
    std::vector<FreeStretch>& stretches = lastScan.stretches;
    stretches.clear();
    bool open = false;
    double stretchStart = 0.0;
    double previous = 0.0;
    // Stretches run from the first to the last free sample. With from at 0 and a device between
    // 0.07 and 0.13, the samples at 0.08 and 0.12 are taken, giving the stretches 0 to 0.04 and
    // 0.16 to limit.
    for (double d = from; d < limit; d += kDeviceScanStep) {
        const bool device = document != nullptr && trackType != nullptr && trackType->isDeviceAt(*document, d);
        if (device && open) {
            stretches.push_back({stretchStart, previous, false});
            open = false;
        } else if (!device && !open) {
            stretchStart = d;
            open = true;
        }
        previous = d;
    }
    if (open) {
        // Only a stretch still open at the end reaches limit and counts as last; if a device
        // covers the final sample, none does.
        stretches.push_back({stretchStart, limit, true});
    }
    return stretches;
}

void RenderSegment::placeTiesEvenly(TriMeshCreationObject& builder, double a, double b, bool first, bool last,
                                    double spacing, double rangeStart, double rangeLength, int tieLevel,
                                    int spacingFlags, uint32_t tieFlags) {
    const double len = b - a;
    if (!(len > 0.0) || !(spacing > 0.0) || !std::isfinite(spacing)) {
        return;
    }
    // Counted in double and capped, so no conversion to int overflows.
    const double spans = std::trunc(len / spacing);
    // This counts gaps, not ties. A 5 m stretch at 1.2 m spacing has 4 gaps, giving 5 ties 1.25 m
    // apart.
    int count = spans > kMaxStepCount ? kMaxStepCount : static_cast<int>(spans);
    const bool centred = (spacingFlags & kCentredTies) != 0;
    if ((spacingFlags & kEvenTieCount) != 0 && count % 2 == 1) {
        // An odd count goes to the nearer even one: 4.4 / 1.2 is 3.67 and becomes 4, 4.0 / 1.2 is
        // 3.33 and becomes 2. Centred ties keep their exact spacing, so they go down; 4 gaps of
        // 1.2 m would overrun 4.4 m.
        const double rounded = std::round(len / spacing);
        count = (rounded > count && !centred) ? count + 1 : count - 1;
    }
    double p = a;
    double step = 0.0;
    if (count > 0) {
        if (centred) {
            step = spacing;
            // The remainder is split between both ends: 5 m with 4 gaps of 1.2 m leaves 0.2, so
            // the first tie stands 0.1 m in.
            p = a + (len - count * spacing) * 0.5;
        } else {
            step = len / count;
        }
    }
    // Both ends of the stretch carry a tie (in the uncentred case).
    ++count;
    // Too short for one gap, the stretch gets a single tie: at its start if it is the first, at
    // its end if it is the last, otherwise in the middle. A stretch that is both takes the start.
    if (count == 1) {
        p = first ? a : last ? b : a + len * 0.5;
    }
    vx3d::Matrix4 frame;
    for (int i = 0; i < count; ++i) {
        // A tie without a frame is skipped but uses up its index, so makes that alternate by index
        // stay in step.
        if (document != nullptr && document->spline().getFrameAtDistance(static_cast<float>(p), &frame, nullptr)) {
            placeTie(builder, frame, tieLevel, i, count, p - rangeStart, rangeLength, tieFlags);
        }
        p += step;
    }
}

void RenderSegment::addTieFromFile(TriMeshCreationObject& builder, const std::string& path) {
    const std::string key = tieTemplateKey(path);
    if (VX3DObject* cached = vx3d::findCachedObject(key)) {
        // An entry of another kind under the key is left alone and nothing is stamped.
        if (auto* prepared = dynamic_cast<TriMeshCreationTemplate*>(cached)) {
            prepared->stamp(builder);
        }
        // The lookup hands over a reference, which is given back whatever the kind of the entry.
        cached->release();
        return;
    }
    VX3DScene* scene = vx3d::loadModel(path, false, false, 1.0f, false);
    if (scene == nullptr) {
        return;
    }
    TriMeshCreationTemplate* prepared = buildTemplate(*scene);
    scene->release();
    if (prepared != nullptr) {
        // The cache keeps the template for later ties; the local reference is released only after
        // the stamp.
        vx3d::addCachedObject(key, prepared);
        prepared->stamp(builder);
        prepared->release();
    }
}

// The makes take a result equal to thresholdCount as lying beyond the last threshold, which is how
// they leave out far ties.
int RenderSegment::getDetailLevel(const SimCamera& camera, int thresholdCount) const {
    return computeDetailLevel(viewPosition, camera.frustum.viewFrustum.detailFactor, thresholdCount);
}
