#pragma once
#include <cstdint>
#include <functional>

#include "engine/render/VX3DVertexFormat.h"

class MeshExporter;
class RenderSegment;
class RenderTube;
class TriMeshCreationObject;
struct SimCamera;

// Building blocks that the per-make segment renderers share: the four detail sets of a pair of
// running rails, display lists filled from a mesh builder, and the tunnel light around a draw.

// Detail sets of a rail pair: set 1 is the finest.
constexpr int kRailSetCount = 4;

// The ring step of rail set 1..4 for the piece's ring step argument: set 1 takes the argument
// but at most 1.2 m, sets 2, 3 and 4 take 2.8, 3.8 and 4.5 times it.
double railSetRingStep(int set, double ringStep);
// Ring sides of rail set 1..4: 5, 4, 3, 3.
int railSetSides(int set);

// Sweeps both rails of every set over the piece: rails[2k] is set k + 1's rail at +xOffset
// (tube flags 0), rails[2k + 1] its rail at -xOffset (the other ring mode). Only set 1 gets the
// exporter.
void buildRailSets(RenderSegment& segment, RenderTube* rails, double start, double end, double ringStep,
                   double radius, double xOffset, MeshExporter* exporter);
// Draws rail set 1..4: the +x rail, then the -x rail.
void drawRailSet(const RenderTube* rails, int set);

// The vertex format of every piece's own geometry: positions and normals.
VX3DVertexFormat positionNormalFormat();

// A new display list (GL_COMPILE) holding what fill puts into a mesh builder of positions and
// normals; the builder goes to the exporter first when one is given.
uint32_t compileBuilderList(const std::function<void(TriMeshCreationObject&)>& fill, MeshExporter* exporter);
// glDeleteLists of one list; nothing for 0.
void deleteDisplayList(uint32_t list);

// One frame of a make whose ties are one list drawn at every distance: lighting on, the tunnel
// light for a tunnel piece, the tie list flat shaded in the tie material, then the rail set of
// the piece's detail level (18, 38, 58 m) in the rail material.
void drawFlatTiesAndRails(RenderSegment& segment, uint32_t tieList, const RenderTube* rails, const SimCamera& camera);

// Switches a tunnel piece to the tunnel light for the scope's life and back to the sun light
// at its end; a piece outside a tunnel leaves the lights alone.
class TunnelLightScope {
public:
    explicit TunnelLightScope(uint32_t pieceFlags);
    ~TunnelLightScope();
    TunnelLightScope(const TunnelLightScope&) = delete;
    TunnelLightScope& operator=(const TunnelLightScope&) = delete;

private:
    bool tunnel;
};
