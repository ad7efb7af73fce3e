/*
 * Turns the demo track on disk into the vertex and segment records that a fake host serves, plus a
 * function for terrain heights. The file is read on the first call of demoTrack() and the result
 * is shared from then on. A failed read is kept too, so callers have to check loaded.
 */
#include "engine/tests/support/TestFolders.h"
#include "plugins/woodsupports/tests/support/DemoTrack.h"

#include <cstdio>
#include <memory>
#include <string>

#include "engine/files/NormalFile.h"
#include "model/document/TrackDocument.h"
#include "model/file/TarvelonFile.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/TrackSegment.h"

namespace woodsupports::testing {
namespace {

Vector3 toVector(const vx3d::Vector3& p) {
    return {p.x, p.y, p.z};
}

DemoTrack readDemoTrack() {
    DemoTrack demo;
    installTrackFileFormat();
    const std::string path = test_folders::programFolder() + "/tracks/Tarvelon Demo.vxtrack";
    // Kept for the terrain heights, which the track's terrain map answers.
    auto document = std::make_shared<TrackDocument>();
    auto file = vx3d::createNormalFile(path);
    // On failure the result has no vertices, an empty terrain function and loaded still false.
    if (!file || document->load(*file) != 0) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        return demo;
    }
    const TrackSpline& spline = document->spline();
    for (int i = 0; i < spline.getVertexCount(); ++i) {
        const BezrVertex* v = spline.getVertex(i);
        demo.track.vertices.push_back(vertexAt(toVector(v->getPosition()), toVector(v->getControlPoint1()),
                                               toVector(v->getControlPoint2()), float(v->getRoll())));
    }
    for (int i = 0; i < spline.getSegmentCount(); ++i) {
        const TrackSegment* segment = spline.getSegment(i);
        demo.track.segments.push_back(SegmentRecord{0, segment->getSectionKind(), segment->getFlags()});
    }
    // A closed track has one more segment, leading back to the start: 8 vertices have 8 segments
    // when closed and 7 when open.
    demo.track.closed = spline.getSegmentCount() == spline.getVertexCount();
    // The captured pointer keeps the document alive for as long as the function or a copy of it
    // exists.
    demo.terrain = [document](float x, float z) {
        const TerrainMap* map = document->getTerrainMap();
        return map ? map->getHeight(x, z, nullptr) : 0.0f;
    };
    demo.loaded = !demo.track.vertices.empty();
    return demo;
}

} // namespace

const DemoTrack& demoTrack() {
    static const DemoTrack demo = readDemoTrack();
    return demo;
}

} // namespace woodsupports::testing
