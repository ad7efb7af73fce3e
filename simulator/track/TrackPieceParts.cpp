/*
 * Supplies the rail, display list and lighting steps that piece renderers combine. Rails are swept
 * once into four sets of tubes, two tubes to a set, and a frame draws just the set that matches
 * its detail level. Other geometry is recorded once into a display list and replayed by number.
 * The light scope ties the tunnel light to a C++ scope, so leaving the scope brings the sun light
 * back.
 */
#include "simulator/track/TrackPieceParts.h"

#include <algorithm>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/TriMeshCreationObject.h"
#include "simulator/geometry/RenderTube.h"
#include "simulator/lighting/SimLights.h"
#include "simulator/track/PieceFlags.h"
#include "simulator/track/RenderSegment.h"

namespace {

constexpr double kLargestFirstRingStep = 1.2;
constexpr double kRingStepFactors[kRailSetCount] = {1.0, 2.8, 3.8, 4.5};
constexpr int kRailSides[kRailSetCount] = {5, 4, 3, 3};

// Turns a set number into an array index and clamps it, so 0 gives the first set and 5 the last.
int setIndex(int set) { return std::clamp(set, 1, kRailSetCount) - 1; }

} // namespace

// For a ring step of 2.0 the four sets get 1.2, 5.6, 7.6 and 9.0; only the first has an upper
// limit.
double railSetRingStep(int set, double ringStep) {
    const int k = setIndex(set);
    return k == 0 ? std::min(ringStep, kLargestFirstRingStep) : kRingStepFactors[k] * ringStep;
}

int railSetSides(int set) { return kRailSides[setIndex(set)]; }

// The array must hold 2 * kRailSetCount = 8 tubes; set 3, for example, fills rails[4] and
// rails[5].
void buildRailSets(RenderSegment& segment, RenderTube* rails, double start, double end, double ringStep,
                   double radius, double xOffset, MeshExporter* exporter) {
    for (int set = 1; set <= kRailSetCount; ++set) {
        const double step = railSetRingStep(set, ringStep);
        MeshExporter* setExporter = set == 1 ? exporter : nullptr;
        RenderTube* pair = rails + 2 * (set - 1);
        segment.buildRailTubes(pair[0], start, end, step, radius, xOffset, 0.0, railSetSides(set), 0, setExporter);
        segment.buildRailTubes(pair[1], start, end, step, radius, -xOffset, 0.0, railSetSides(set),
                               RenderSegment::kTubeRingModeOne, setExporter);
    }
}

void drawRailSet(const RenderTube* rails, int set) {
    const RenderTube* pair = rails + 2 * setIndex(set);
    pair[0].draw();
    pair[1].draw();
}

VX3DVertexFormat positionNormalFormat() {
    VX3DVertexFormat format;
    format.setPositionNormal();
    return format;
}

// The caller owns the returned list and frees it with deleteDisplayList. fill runs once, while the
// list is open, so a GL call it makes may be recorded too.
uint32_t compileBuilderList(const std::function<void(TriMeshCreationObject&)>& fill, MeshExporter* exporter) {
    const GLuint list = glGenLists(1);
    glNewList(list, GL_COMPILE);
    {
        // The builder is needed only while the list is compiled: its draw call is recorded, and
        // the inner block destroys it before the list is closed.
        TriMeshCreationObject builder(positionNormalFormat());
        fill(builder);
        if (exporter != nullptr) {
            builder.exportText(*exporter);
        }
        builder.draw();
    }
    glEndList();
    return list;
}

void deleteDisplayList(uint32_t list) {
    if (list != 0) {
        glDeleteLists(list, 1);
    }
}

void drawFlatTiesAndRails(RenderSegment& segment, uint32_t tieList, const RenderTube* rails, const SimCamera& camera) {
    const int level = segment.getDetailLevel(camera, 3);
    vx3d::VX3DRenderer::enableLighting(1);
    // Lives to the end of the function, so ties and rails are both drawn under the same light.
    TunnelLightScope light(segment.pieceFlags);
    glShadeModel(GL_FLAT);
    segment.tieMaterial.apply();
    glCallList(tieList);
    // Flat shading is meant for the ties alone; left on, it would give the rail tubes visible
    // facets.
    glShadeModel(GL_SMOOTH);
    segment.railMaterial.apply();
    // Detail levels count from 0 and rail sets from 1.
    drawRailSet(rails, level + 1);
}

// The flag is remembered so that the destructor undoes only a switch that was made here.
TunnelLightScope::TunnelLightScope(uint32_t pieceFlags) : tunnel((pieceFlags & piece_flags::kTunnel) != 0) {
    if (tunnel) {
        useTunnelLight(false);
    }
}

TunnelLightScope::~TunnelLightScope() {
    if (tunnel) {
        useSunLight(false);
    }
}
