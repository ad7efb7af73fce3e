#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "engine/math/Vector3.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/ObservedObject.h"
#include "model/document/SceneryList.h"
#include "model/document/SupportSet.h"
#include "model/document/TrackProperties.h"
#include "model/document/TrackSelection.h"
#include "model/document/TrackSpline.h"
#include "model/document/TrainSet.h"
#include "model/simulation/SimulationValidation.h"

namespace vx3d {
class File;
}
class BezrVertex;
class TerrainMap;
class TrackSegment;

// The owner id (support flags) of pieces made from auto-support data: the top bit.
inline constexpr int32_t kGeneratedOwner = INT32_MIN;

// One coaster track in memory, made of parts that each own their share: the spline of
// vertices and segments (spline), the supports (supports), the scenery (scenery), the trains
// with the simulation (trains) and the plain properties (properties); selection asks the
// parts what is selected. The document itself holds the style and the optional terrain, and
// does what needs several parts at once: editing the track's shape, rebuilding the derived
// data, reading and writing files.
//
// Changes are collected as pending change bits (ChangeFlags.h) and processed by update,
// which also tells the observers.
class TrackDocument : public ObservedObject {
public:
    TrackDocument();
    ~TrackDocument() override;

    TrackSpline& spline() { return trackSpline; }
    const TrackSpline& spline() const { return trackSpline; }
    SupportSet& supports() { return supportSet; }
    const SupportSet& supports() const { return supportSet; }
    SceneryList& scenery() { return sceneryList; }
    const SceneryList& scenery() const { return sceneryList; }
    TrainSet& trains() { return trainSet; }
    const TrainSet& trains() const { return trainSet; }
    TrackProperties& properties() { return trackProperties; }
    const TrackProperties& properties() const { return trackProperties; }
    const TrackSelection& selection() const { return trackSelection; }

    // Whole document.
    void clear();  // everything but the style and the observers
    void newTrack();

    // Style and trains.
    void setStyle(int styleId, uint8_t improvedFrictionValue);
    const CoasterStyle* getStyle() const { return style.get(); }
    // trainCount is capped at the catalogue's maximum per track (32). Rebuilds the simulation.
    void rebuildTrains(int trainCount, int carCount, bool force);

    // A new segment whose section is made for the kind (0 track, 1 station, 2 lift,
    // 3 transport, 4 brake, anything else plain track); the section sets its segment flags.
    std::unique_ptr<TrackSegment> createSegmentForSection(int sectionKind);
    // Adds a vertex at position with handles derived from its neighbour, joined by a new
    // segment of the section kind: after the last vertex, or before the first (which it then
    // becomes). The first vertex of an empty spline gets straight handles along -z.
    // Non-finite positions are refused (false).
    bool addVertex(const vx3d::Vector3& position, int sectionKind, bool beforeFirst);

    // Editing (TrackDocumentEditing.cpp). The operations collect change bits and leave the
    // update to the caller (commands update with every bit). Indices from outside the library
    // are checked: an operation on a missing vertex or segment changes nothing (false).
    //
    // Closes the circuit with a new segment of the kind from the last vertex to vertex 0;
    // false when it is closed already or has fewer than two vertices.
    bool connectCircuit(int sectionKind);
    // Opens the circuit and deletes its closing segment; false when it is open.
    bool disconnectCircuit();
    // Removes the last vertex and the segment before it, or (first set) vertex 0 and the
    // segment after it; the new vertex 0 loses a relative roll and becomes the first vertex.
    // False on a closed circuit or with a single vertex.
    bool removeEndVertex(bool first);
    // Gives the vertex the first mark and takes it from every other vertex; a closed ring is
    // rotated so that the vertex becomes vertex 0. Answers the components rotated (twice the
    // vertex's former index; 0 on an open track), -1 when the vertex is not in the ring.
    int setFirstVertex(const BezrVertex* vertex);
    // Replaces the segment by a new one of the kind: its rail connectors move over at the
    // same relative positions; colours and flag word start afresh.
    bool setSegmentSection(int segmentIndex, int sectionKind);
    // Splits the segment at its parameter middle into two that keep the curve.
    bool splitSegment(int segmentIndex);
    // Deletes the vertex and joins its two segments into one that keeps roughly the shape.
    // Refused when fewer than two vertices would remain (five on a closed circuit).
    bool deleteVertex(int vertexIndex);
    // Scales previous's outgoing and next's incoming handle (each by a factor within
    // 0.1 .. 10) so that one segment between them roughly follows the two through removed.
    static void adjustNeighbourHandles(BezrVertex& previous, const BezrVertex& removed, BezrVertex& next);
    // Deletes every selected scenery object, scene object, support part, rail connector and
    // then vertex (as far as deleteVertex allows).
    void deleteSelection();
    // Replaces this track by other's (unless skipTrack, or other has a single vertex) and adds
    // copies of other's footers, free nodes and the tubes between them (unless skipSupports);
    // then updates everything. other's supports are renumbered.
    void mergeTrack(bool skipTrack, bool skipSupports, TrackDocument& other);

    // Change processing: adds flags to the pending ones; unless updates are held back, the
    // track-dependent data is recomputed, the observers told and the pending bits cleared.
    void update(uint32_t flags);
    // Batches of changes hold updates back through an UpdateBatch (UpdateBatch.h).
    uint32_t getPendingChanges() const { return pendingChanges; }
    bool areUpdatesEnabled() const { return updatesEnabled; }

    // Terrain: the document owns the map; take gives ownership away.
    void setTerrainMap(std::unique_ptr<TerrainMap> map);
    std::unique_ptr<TerrainMap> takeTerrainMap();
    TerrainMap* getTerrainMap() const { return terrainMap.get(); }
    // Puts scenery, footers and rail connectors on the terrain.
    void fitToTerrain();

    // Simulation (model/simulation/TrackDocumentSimulation.cpp). Enabling places the trains and
    // starts the clock; a track that fails validateForSimulation is not started (false).
    bool setSimulationEnabled(bool on);
    // 0 when the track can be simulated, else the first failing check (SimulationValidation.h).
    int validateForSimulation() const;
    // validateForSimulation's result with the section at fault and the change that makes the
    // track ride, where one section is the reason.
    SimulationRefusal explainValidation() const;

    // Reads a track file into a fresh document and, only on success, moves it in: a failed
    // load leaves this document and its observers as they were. 0 on success, else a negative
    // code with the text in getLastError.
    int load(vx3d::File& file);
    const std::string& getLastError() const { return lastError; }
    // The two halves of load, for callers that ask the user something between reading and
    // replacing: a new document read from the file (null, with the code and the reader's text,
    // when it does not load) ...
    static std::unique_ptr<TrackDocument> readTrackFile(vx3d::File& file, int& result, std::string& errorText);
    // ... and its contents moved into this document, whose simulation is stopped first; loaded
    // is left with this document's former contents.
    void takeContentsOf(TrackDocument& loaded);

    // Track and element files (TrackDocumentFiles.cpp). Each returns 0 on success, else the
    // file layer's code with its text in errorText ("Unknown error" until the file layer gives
    // one). Saving stamps the file version 0x01060000. saveTrack writes the path all or nothing.
    int saveTrack(const std::string& path, std::string& errorText);
    int saveToFile(vx3d::File& file, std::string& errorText);  // a whole track image, e.g. in memory
    // The first run of selected segments as an element file; 1 when there is none (nothing
    // selected, or the whole circuit).
    int saveSelectionAsElement(const std::string& path, std::string& errorText);
    // Appends the element file's run at the end of the track, mirrored and scaled; 1 on a closed
    // circuit (the file is not read). A file that fails to load leaves the track as it was.
    // Updates are held back: the caller issues the update.
    int loadElement(const std::string& path, bool mirror, float scale);

    // Turns the support set's auto-support lists into supports owned by kGeneratedOwner (free
    // nodes, footers, then white tubes and catwalks), first removing the generated ones when
    // replace is set (TrackDocumentAutoSupports.cpp).
    void generateFromAutoSupports(bool replace);

private:
    friend class UpdateBatch;

    // Steps of a load on a fresh document: read, then derive distances, sections, connectors.
    int loadInto(vx3d::File& file);
    // Exchanges all content (not the observers) and re-points the sections at their owners.
    void swapContents(TrackDocument& other);
    // Rolls, segment distances, the simulation's sections and the rail connectors.
    void rebuildTrackData();
    int writeTrack(vx3d::File& file);
    // Moves the connectors to target at relativePosition = offset + scale * t.
    static void moveRailConnectors(TrackSegment& from, TrackSegment& target, float offset, float scale);
    static void copyVertex(const BezrVertex& source, BezrVertex& target);

    uint32_t pendingChanges = 0;
    bool updatesEnabled = true;  // false while an UpdateBatch holds them back
    TrackProperties trackProperties;
    TrainSet trainSet;
    TrackSpline trackSpline;
    SupportSet supportSet{pendingChanges};
    SceneryList sceneryList;
    TrackSelection trackSelection{trackSpline, supportSet, sceneryList};
    std::unique_ptr<TerrainMap> terrainMap;
    std::unique_ptr<CoasterStyle> style;  // never null after construction
    std::string lastError;
};
