#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ColorRGBA8.h"
#include "engine/math/Matrix4.h"
#include "engine/math/Vector3.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/AuthorLock.h"
#include "model/document/ObservedObject.h"
#include "model/simulation/TrackSimulation.h"
#include "model/support/AutoSupportLists.h"
#include "model/support/SupportContainer.h"
#include "model/track/DoubleRingList.h"

namespace vx3d {
class File;
}
class BezrVertex;
class FundamentSCon;
class PickObject;
class RailSCon;
class SCatwalk;
class SNode;
class STube;
class Support;
class SceneObjectInstance;
class SceneryObject;
class SimulationLogger;
class StationSection;
class TerrainMap;
class TrackSegment;
class Train;

// Indices of the nine track colours (0xAABBGGRR words; -1 = the style's own colour).
enum TrackColorIndex {
    kColorMainRail = 0, kColorRunningRails, kColorCrossTies, kColorSupports, kColorCars,
    kColorBogies, kColorSeats, kColorRestraints, kColorTunnel, kTrackColorCount
};

inline constexpr uint32_t kNewTrackFileVersion = 0x01060000u;
// The owner id (support flags) of pieces made from auto-support data: the top bit.
inline constexpr int32_t kGeneratedOwner = INT32_MIN;
inline constexpr uint32_t kStyleColor = 0xFFFFFFFFu;       // -1: take the style's colour
inline constexpr uint32_t kWoodenTrackColor = 0xFF003232u;  // red 50, green 50, blue 0

// One coaster track in memory: the spline of vertices and segments (vertex 0, segment 0,
// vertex 1, ...; closed for a circuit), the style with its trains, supports, scenery, the
// optional terrain, texts, colours, the author lock and the simulation state. The document
// owns everything it lists. Index accessors are unchecked for the model's own code (an index
// must be below the matching count); the ...Checked variants answer null for callers outside
// the library, such as plug-in hosts passing indices through.
//
// Changes are collected as pending change bits (ChangeFlags.h) and processed by update,
// which also tells the observers.
class TrackDocument : public ObservedObject {
public:
    TrackDocument();
    ~TrackDocument() override;

    // Whole document.
    void clear();  // everything but the style and the observers
    void newTrack();

    // Style and trains.
    void setStyle(int styleId, uint8_t improvedFrictionValue);
    const CoasterStyle* getStyle() const { return style.get(); }
    // trainCount is capped at the catalogue's maximum per track (32).
    void rebuildTrains(int trainCount, int carCount, bool force);
    int getTrainCount() const { return static_cast<int>(trains.size()); }
    Train* getTrain(int index) const { return trains[static_cast<size_t>(index)].get(); }
    Train* getTrainChecked(int index) const;

    // Spline.
    int getVertexCount() const { return (spline.getCount() + 1) / 2; }
    int getSegmentCount() const { return spline.getCount() / 2; }
    BezrVertex* getVertex(int index) const;
    TrackSegment* getSegment(int index) const;
    BezrVertex* getVertexChecked(int index) const;
    TrackSegment* getSegmentChecked(int index) const;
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
    void adjustNeighbourHandles(BezrVertex& previous, const BezrVertex& removed, BezrVertex& next);
    // Deletes every selected scenery object, scene object, support part, rail connector and
    // then vertex (as far as deleteVertex allows).
    void deleteSelection();
    // Each deletes the object at the index and closes the gap; false for an index out of
    // range. The support removals add change bit 1.
    bool removeScenery(int index);
    bool removeSceneObject(int index);
    bool removeFundament(int index);
    bool removeFreeNode(int index);
    bool removeSupportTube(int index);
    // Replaces this track by other's (unless skipTrack, or other has a single vertex) and adds
    // copies of other's footers, free nodes and the tubes between them (unless skipSupports);
    // then updates everything. other's supports are renumbered.
    void mergeTrack(bool skipTrack, bool skipSupports, TrackDocument& other);

    // Selection (TrackDocumentSelection.cpp). No list of selected objects is kept: these ask
    // the objects' own flags. Out-arguments may be null; several receives 1 when more than
    // one object was selected, else 0.
    //
    // The one selected vertex or segment with its index; with several selected null and
    // index -1; with none null and the index left as it was.
    BezrVertex* getSelectedVertex(int* index, int* several) const;
    TrackSegment* getSelectedSegment(int* index, int* several) const;
    // The one selected support part (footer, free node, tube, catwalk or rail connector);
    // null when none or several are selected.
    Support* getSingleSelectedSupport(int* several) const;
    // The first selected one (segment by segment for rail connectors); null when none is.
    FundamentSCon* getSelectedFundament(int* several) const;
    RailSCon* getSelectedRailSupport(int* several) const;
    SCatwalk* getSelectedCatwalk(int* several) const;
    // The first selected tube and its index (-1 for none).
    STube* getSelectedTube(int* index, int* several) const;
    // Whether the Delete command would delete something.
    bool hasSelection() const;
    // Whether the selected segments form one run with two ends.
    bool isSelectionContiguous() const;
    // The runs of selected segments (includeVertices: also both segments of each selected
    // vertex) as first index and length. On a circuit a run through the closing segment is
    // one run reported from its later part; its length may reach past the last segment.
    void getSelectedRuns(bool includeVertices, std::vector<int>& starts, std::vector<int>& lengths) const;
    // Every pickable object in one order: vertices, footers, free nodes, rail connectors
    // (segment by segment), scenery, scene objects, segments, tubes, catwalks.
    int getPickObjectCount() const;
    // The object at the combined index and whether the view's pick mask shows it (1 all,
    // 2 vertices, 4 supports, 8 scenery; segments always); null and hidden past the end.
    PickObject* getPickObject(int index, bool* visible, int mask) const;

    // Change processing: adds flags to the pending ones; unless updates are held back, the
    // track-dependent data is recomputed, the observers told and the pending bits cleared.
    void update(uint32_t flags);
    // Batches of changes hold updates back through an UpdateBatch (UpdateBatch.h).
    uint32_t getPendingChanges() const { return pendingChanges; }
    bool areUpdatesEnabled() const { return updatesEnabled; }

    // Supports and scenery. The add operations take ownership and return the new index.
    int getFundamentCount() const { return static_cast<int>(fundaments.size()); }
    FundamentSCon* getFundament(int index) const { return fundaments[static_cast<size_t>(index)].get(); }
    FundamentSCon* getFundamentChecked(int index) const;
    int addFundament(FundamentSCon* group);
    int getFreeNodeCount() const { return freeNodes.getCount(); }
    int addFreeNode(const vx3d::Vector3& position, int32_t flags);
    // -1 without adding when checkDuplicate is set and a tube joins a and b in either order.
    int addTube(int32_t type, SNode* nodeA, SNode* nodeB, bool checkDuplicate, int32_t flags, float value,
                vx3d::ColorRGBA8 colour);
    int getTubeCount() const { return tubes.getCount(); }
    STube* getTube(int index) const;
    STube* getTubeChecked(int index) const;
    int addCatwalk(SNode* nodeA, SNode* nodeB, SNode* nodeC, SNode* nodeD, int32_t flags);
    int getCatwalkCount() const { return catwalks.getCount(); }
    SCatwalk* getCatwalk(int index) const;
    SCatwalk* getCatwalkChecked(int index) const;
    int getSceneryCount() const { return static_cast<int>(scenery.size()); }
    SceneryObject* getScenery(int index) const { return scenery[static_cast<size_t>(index)].get(); }
    SceneryObject* getSceneryChecked(int index) const;
    int addScenery(SceneryObject* object);
    int getSceneObjectInstanceCount() const { return static_cast<int>(sceneObjectInstances.size()); }
    SceneObjectInstance* getSceneObjectInstance(int index) const;
    SceneObjectInstance* getSceneObjectInstanceChecked(int index) const;
    int addSceneObjectInstance(SceneObjectInstance* instance);

    // Terrain: the document owns the map; take gives ownership away.
    void setTerrainMap(std::unique_ptr<TerrainMap> map);
    std::unique_ptr<TerrainMap> takeTerrainMap();
    TerrainMap* getTerrainMap() const { return terrainMap.get(); }

    void setDescription(const std::string& text) { description = text; }
    void setEnvironmentName(const std::string& text) { environmentName = text; }

    // Author lock: exactly 8 bytes each way. See AuthorLock.h: a courtesy lock whose password
    // field holds a digest, never the password.
    void getLockUserName(uint8_t out[8]) const;
    void setLockUserName(const uint8_t in[8]);
    void getLockPassword(uint8_t out[8]) const;
    void setLockPassword(const uint8_t in[8]);
    bool isLocked() const;

    // Queries over the track.
    float getTrackLength() const;  // metres, summed in float in segment order
    // False (outputs untouched) without segments. Otherwise the first segment whose end
    // distance is at least distance (the last when none is) answers; a distance equal to a
    // segment's end uses that segment.
    bool getFrameAtDistance(float distance, vx3d::Matrix4* frame, vx3d::Vector3* position) const;
    void recomputeRoll();
    void recomputeSegmentDistances();
    void fitToTerrain();

    // Simulation (model/simulation/TrackDocumentSimulation.cpp). Enabling places the trains and
    // starts the clock; a track that fails validateForSimulation is not started (false).
    bool setSimulationEnabled(bool on);
    // One frame of at most 0.08 s (see TrackSimulation::simulate).
    bool simulate(float& frameTime, SimulationLogger* logger);
    bool stepSimulation(float dt, SimulationLogger* logger);
    void placeTrains();
    void resetTrains();
    // The frame at a track distance, searching from segmentIndex, which keeps the segment found.
    void getFrameNearSegment(float distance, vx3d::Matrix4& frame, float& slope, int32_t& segmentIndex,
                             float& fraction) const;
    // Fetches into the cache what getFrameNearSegment will most likely read, when the distance
    // still lies on the segment of segmentIndex.
    void prefetchFrameNear(float distance, int32_t segmentIndex) const;
    int getBlockCount() const { return simulation.getBlockCount(); }
    Block* getBlock(int index) const { return simulation.getBlock(index); }
    // 0 when the track can be simulated, else the first failing check (SimulationValidation.h).
    int validateForSimulation() const;

    // Ride queries of the simulator (TrackDocumentRideQueries.cpp).
    // The first segment whose end distance (as a float) is at least distance; the first for a
    // distance before it, the last beyond the track's end; null without segments.
    TrackSegment* getSegmentAtDistance(double distance) const;
    // The last station of the simulation's sections, or null.
    StationSection* findStationSection() const;
    void getTrackColors(std::array<uint32_t, kTrackColorCount>& out) const { out = colors; }
    // The largest turn (radians) of the frame's up or forward direction between neighbouring
    // samples step metres apart from a to b (the last sample at b).
    double measureDeviation(double a, double b, double step) const;
    // The longest sampling step, at least minStep and at most the range b - a, whose largest
    // turn between samples stays below limit (radians).
    double findStepForDeviation(double a, double b, double minStep, double limit) const;
    // Merges pairs of tubes that run straight through a free node into one tube, until a pass
    // finds nothing more (SupportOptimizer.cpp); logs the count removed and the time taken.
    void optimizeSupports();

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

    // Auto-support data of a plug-in (TrackDocumentAutoSupports.cpp). Each change adds
    // kChangeAutoSupports; a setter whose index is not below the list's size is ignored (false).
    // A negative count leaves its list alone; new records are zeroed. A position or value that
    // is not finite (the tube value read as a float) is refused (false): the track could not be
    // read back once it is saved with the supports made from it.
    void resizeAutoSupportData(int nodeCount, int pointCount, int beamCount, int faceCount);
    bool setAutoSupportNode(int index, int32_t type, const vx3d::Vector3& position, bool firstValueApplies,
                            float firstValue, bool secondValueApplies, float secondValue);
    bool setAutoSupportPoint(int index, const vx3d::Vector3& position);
    bool setAutoSupportBeam(int index, int32_t tubeType, int32_t nodeKind1, int32_t nodeIndex1, int32_t nodeKind2,
                            int32_t nodeIndex2, int32_t ownerValue, uint32_t tubeValue);
    bool setAutoSupportFace(int index, int32_t point0, int32_t point1, int32_t point2, int32_t point3,
                            int32_t ownerValue);
    // Turns the lists into supports owned by kGeneratedOwner (free nodes, footers, then white
    // tubes and catwalks), first removing the generated ones when replace is set.
    void generateFromAutoSupports(bool replace);
    // Removes every support piece with a negative owner id (one made from auto-support data).
    void clearAutoSupports();
    const AutoSupportLists& getAutoSupports() const { return autoSupports; }
    // Undo: puts back lists the document held before, without a change bit.
    void restoreAutoSupports(const AutoSupportLists& lists) { autoSupports = lists; }

    std::string description;
    std::string environmentName;  // empty: the user's choice
    TrackSimulation simulation;
    int32_t shuttleMode = 0;  // 0 closed circuit, 1 shuttle on an open track
    DoubleRingList spline;    // owns its components through this document
    SupportContainer tubes;
    SupportContainer freeNodes;
    SupportContainer catwalks;
    uint32_t fileVersion = kNewTrackFileVersion;
    int32_t carsPerTrain = 0;
    std::array<uint32_t, kTrackColorCount> colors{};
    uint8_t improvedFriction = 0;  // handed to every train the style builds
    LockField lockUserName{};
    LockField lockPassword{};
    std::vector<vx3d::Vector3> customVertices;

private:
    friend class UpdateBatch;

    // Steps of a load on a fresh document: read, then derive distances, sections, connectors.
    int loadInto(vx3d::File& file);
    // Exchanges all content (not the observers) and re-points the sections at their owners.
    void swapContents(TrackDocument& other);
    // Rolls, segment distances, the simulation's sections and the rail connectors.
    void rebuildTrackData();
    void stopSimulation();
    void resetColors();
    void deleteTrains();
    int writeTrack(vx3d::File& file);
    // Adds kChangeAutoSupports when the part took the change.
    bool autoSupportsChanged(bool changed);

    // Where each segment's rail connectors start in the pick order, kept while neither the
    // ring nor any support container changed.
    struct RailConnectorIndex {
        uint32_t ringRevision = 0;
        uint32_t supportRevision = 0;
        bool valid = false;
        std::vector<int> starts;  // per segment, then the total
    };
    const RailConnectorIndex& getRailConnectorIndex() const;
    std::array<int, 9> getPickRangeCounts() const;
    // Moves the connectors to target at relativePosition = offset + scale * t.
    static void moveRailConnectors(TrackSegment& from, TrackSegment& target, float offset, float scale);
    void copyVertex(const BezrVertex& source, BezrVertex& target) const;

    mutable RailConnectorIndex railConnectorIndex;
    std::unique_ptr<TerrainMap> terrainMap;
    std::unique_ptr<CoasterStyle> style;  // never null after construction
    std::vector<std::unique_ptr<Train>> trains;
    std::vector<std::unique_ptr<SceneryObject>> scenery;
    std::vector<std::unique_ptr<SceneObjectInstance>> sceneObjectInstances;
    std::vector<std::unique_ptr<FundamentSCon>> fundaments;
    AutoSupportLists autoSupports;
    std::string lastError;
    bool updatesEnabled = true;  // false while an UpdateBatch holds them back
    uint32_t pendingChanges = 0;
};
