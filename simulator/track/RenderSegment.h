#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "engine/render/VX3DColourMaterial.h"
#include "simulator/scenery/SimObject.h"
#include "simulator/track/PieceFlags.h"

class MeshExporter;
class RenderTube;
class TrackDocument;
class TrackType;
class TriMeshCreationObject;
struct SimCamera;
struct VX3DVertexFormat;

// The base of the per-make segment renderers: one piece of running track (at most about
// 12 m) between two distances along the track, with its three colours as shiny materials and
// its piece flag word (PieceFlags.h). Each make builds all its geometry once in its
// constructor from the building blocks here (rail tubes swept along the track, cross-ties
// placed clear of device spots, tie models stamped from cached templates) and per frame only
// picks a level of detail (getDetailLevel) among what it built. Distances are metres along the
// whole track; frames are the document's (x across, y up, travel along -z).
class RenderSegment : public SimObject {
public:
    // Spacing flags of placeTies.
    static constexpr int kEvenTieCount = 0x1;
    static constexpr int kCentredTies = 0x2;
    // Tube flags of buildRailTubes.
    static constexpr int kTubeRingModeOne = 0x1;
    static constexpr int kTubeStartCap = 0x2;
    static constexpr int kTubeEndCap = 0x4;

    // ringStep is for the makes, which pass it on to buildRailTubes.
    RenderSegment(TrackDocument* document, double ringStep, double start, double end, uint32_t mainColour,
                  uint32_t railColour, uint32_t tieColour, uint32_t pieceFlags);

    // One cross-tie at the origin of the builder's current transform; empty here.
    virtual void buildTie(TriMeshCreationObject& builder, int tieLevel, int tieIndex, int tieCount, double distance,
                          double rangeLength, uint32_t tieFlags);
    // Places one tie: the frame pushed onto the builder around buildTie.
    virtual void placeTie(TriMeshCreationObject& builder, const vx3d::Matrix4& frame, int tieLevel, int tieIndex,
                          int tieCount, double distance, double rangeLength, uint32_t tieFlags);

    // Sweeps the tube along [start, end] in rings about ringStep apart (0.5 at least), offset
    // across and up in the track frame. Nothing for a range of 0.0001 m or less. Caps follow
    // the piece's open track ends and the tube flags. The exporter is not used.
    void buildRailTubes(RenderTube& tube, double start, double end, double ringStep, double radius, double xOffset,
                        double yOffset, int sides, int tubeFlags, MeshExporter* exporter);
    // All ties of [start + margin, end - margin] in one display list (empty when none fit):
    // the range is scanned every 0.04 m for device spots, and each free stretch between them
    // gets its ties from placeTiesEvenly. A spacing that is not positive or not finite places
    // no ties.
    uint32_t placeTies(const VX3DVertexFormat& format, double start, double end, double spacing, int tieLevel,
                       int spacingFlags, float margin, uint32_t tieFlags, MeshExporter* exporter);
    // The ties of the free stretch [a, b]; distances handed to placeTie are from rangeStart.
    void placeTiesEvenly(TriMeshCreationObject& builder, double a, double b, bool first, bool last, double spacing,
                         double rangeStart, double rangeLength, int tieLevel, int spacingFlags, uint32_t tieFlags);
    // Stamps the tie model at the builder's current transform, reading and preparing each path
    // only once (the prepared template stays in the named-object cache). A model that does not
    // load or is not exactly one mesh adds nothing and is tried again next time.
    static void addTieFromFile(TriMeshCreationObject& builder, const std::string& path);

    // The detail level from the last visibility test's eye position (computeDetailLevel).
    int getDetailLevel(const SimCamera& camera, int thresholdCount) const;

    VX3DColourMaterial mainMaterial;
    VX3DColourMaterial railMaterial;
    VX3DColourMaterial tieMaterial;
    uint32_t pieceFlags;
    TrackDocument* document;  // not owned
    uint32_t mainColour;      // 0xBBGGRR
    uint32_t railColour;
    uint32_t tieColour;
    // The document's track type, asked for device spots; tests may put a fake in its place.
    const TrackType* trackType = nullptr;

private:
    // A stretch free of device spots; the last one runs to the end of the scanned range.
    struct FreeStretch {
        double from = 0.0;
        double to = 0.0;
        bool last = false;
    };
    // The free stretches of [from, limit], scanned every 0.04 m. The makes place each detail
    // level's ties over the same range, so the last scan is kept for the next level.
    const std::vector<FreeStretch>& freeStretches(double from, double limit);

    struct DeviceScan {
        const TrackType* type = nullptr;
        double from = 0.0;
        double limit = 0.0;
        bool done = false;
        std::vector<FreeStretch> stretches;
    };
    DeviceScan lastScan;
};

// Key under which addTieFromFile caches the template of a path.
std::string tieTemplateKey(const std::string& path);
