/*
 * Handles a track document as a whole: emptying it, starting a new track, changing the style,
 * adding vertices, loading and swapping contents. Changes reach update as bits; it recomputes the
 * track data and then the terrain fit where the bits ask for it, and tells the observers last,
 * while held-back updates only let the bits pile up. Loading reads into a separate document and
 * swaps the contents in, after which section back-pointers and the simulation must be set right on
 * both sides.
 */
#include "model/document/TrackDocument.h"

#include <algorithm>

#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackFileFormat.h"
#include "model/document/UpdateBatch.h"
#include "model/section/SectionFactory.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/scenery/SceneryObject.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/ResamplingHold.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

using vx3d::Vector3;

TrackDocument::TrackDocument() { newTrack(); }

TrackDocument::~TrackDocument() {
    // clear leaves the style in place, so it still exists while the segments and trains it was
    // applied to are deleted.
    clear();
    style.reset();
}

void TrackDocument::clear() {
    TrackSimulation& simulation = trainSet.simulation();
    trainSet.stopSimulation();
    simulation.reset();
    // The lists would otherwise keep pointers to the sections deleted with the spline below.
    simulation.sections.clear();
    simulation.blocks.clear();
    trackProperties.clear();
    pendingChanges = 0;
    // Tubes and catwalks go before the nodes they join, rail connectors with the spline.
    supportSet.clear();
    trackSpline.clear();
    sceneryList.clear();
    trainSet.deleteTrains();
    terrainMap.reset();
}

void TrackDocument::newTrack() {
    clear();
    trackProperties.setFileVersion(kNewTrackFileVersion);
    auto* vertex = new BezrVertex(0.0f, 1.0f, 5.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, -5.0f, 0.0);
    vertex->setFirst(true);
    trackSpline.insert(vertex, 0);
    // Set before the trains are built, so the new track's trains get the improved friction.
    trainSet.setImprovedFriction(1);
    // In the constructor this creates the first style, so it must precede the line below, which
    // dereferences it. The call already builds one train, since clear left none.
    setStyle(static_cast<int>(kDefaultStyleId), trainSet.getImprovedFriction());
    rebuildTrains(1, style->getDefaultCarCount(), true);
    trackProperties.clearLock();
}

void TrackDocument::setStyle(int styleId, uint8_t improvedFrictionValue) {
    // Read before the old style goes. No style yet counts as steel, so a first wooden style gets
    // the wooden colours too.
    const bool wasSteel = style == nullptr || !style->isWooden();
    style.reset();
    style = createCoasterStyle(static_cast<unsigned>(styleId), true);
    // The trains below are built with the requested friction, not the previous value.
    trainSet.setImprovedFriction(improvedFrictionValue);
    for (int i = 0; i < trackSpline.getSegmentCount(); ++i) {
        trackSpline.getSegment(i)->applyStyle(style.get());
    }
    const int trainCount = trainSet.getTrainCount() > 0 ? trainSet.getTrainCount() : 1;
    rebuildTrains(trainCount, style->getDefaultCarCount(), true);
    // Only a change from steel to wood overwrites the four colours; wood to wood keeps those
    // chosen, and so does wood to steel.
    if (wasSteel && style->isWooden()) {
        for (int i = 0; i < 4; ++i) {
            trackProperties.setColor(i, kWoodenTrackColor);
        }
    }
}

void TrackDocument::rebuildTrains(int trainCount, int carCount, bool force) {
    if (trainSet.rebuild(*style, trainCount, carCount, force)) {
        trainSet.simulation().build(*this);
    }
}

std::unique_ptr<TrackSegment> TrackDocument::createSegmentForSection(int sectionKind) {
    auto segment = std::make_unique<TrackSegment>(createSection(sectionKind, this));
    segment->getSection()->applySegmentFlags(*segment);
    return segment;
}

bool TrackDocument::addVertex(const Vector3& position, int sectionKind, bool beforeFirst) {
    if (!isFinite(position)) {
        return false;
    }
    TrackSpline& spline = trackSpline;
    const Vector3& n = position;
    if (spline.getVertexCount() == 0) {
        auto* vertex = new BezrVertex(n.x, n.y, n.z + 5.0f, n.x, n.y, n.z, n.x, n.y, n.z - 5.0f, 0.0);
        vertex->setFirst(true);
        spline.insert(vertex, 0);
        vertex->setPosition(n);
        update(kChangeTrack);
        return true;
    }
    const BezrVertex* neighbour = beforeFirst ? spline.getVertex(0) : spline.getVertex(spline.getVertexCount() - 1);
    const Vector3& p = neighbour->getPosition();
    const Vector3& c = beforeFirst ? neighbour->getControlPoint1() : neighbour->getControlPoint2();
    // Blends the midpoint between the neighbour's handle and n with a point 65% of the way from p
    // to n. On the z axis with p = 0, c = -5 and n = -20, middle is -12.5, along is -13 and k is
    // -7.5 - 5.2 = -12.7; mirrored then becomes -27.3.
    const Vector3 middle = Vector3::sum(c, n).scaled(0.5f);
    const Vector3 along = Vector3::sum(p, Vector3::difference(n, p).scaled(0.65f));
    Vector3 k = Vector3::sum(middle.scaled(0.6f), along.scaled(0.4f));
    // A handle on top of its vertex would give no direction. Here k lies within 0.1 of n, so
    // shifting x by 0.2 leaves more than 0.1 between them.
    if (Vector3::difference(n, k).length() < 0.1) {
        k.x -= 0.2f;
    }
    // Mirroring k through n keeps both handles on one line, so the track has no kink at the vertex
    // when it is extended later.
    const Vector3 mirrored = Vector3::sum(n, Vector3::difference(n, k));
    const Vector3 handle1 = beforeFirst ? mirrored : k;
    const Vector3 handle2 = beforeFirst ? k : mirrored;
    auto* vertex = new BezrVertex(handle1.x, handle1.y, handle1.z, n.x, n.y, n.z, handle2.x, handle2.y,
                                  handle2.z, 0.0);
    std::unique_ptr<TrackSegment> segment = createSegmentForSection(sectionKind);
    {
        // Linking the segment in and placing the vertex would each sample it; once is enough,
        // before the update reads it.
        ResamplingHold hold;
        hold.hold(*segment);
        if (beforeFirst) {
            // Both go in at 0, segment first, giving vertex, segment, former first vertex. release
            // hands the segment to the spline.
            spline.insert(segment.release(), 0);
            spline.insert(vertex, 0);
            for (int i = 0; i < spline.getVertexCount(); ++i) {
                spline.getVertex(i)->setFirst(false);
            }
            vertex->setFirst(true);
        } else {
            // On an open track vertices take the even places and segments the odd ones: with three
            // vertices the last sits at 4, the segment goes to 5 and the new vertex to 6.
            const int lastVertex = 2 * (spline.getVertexCount() - 1);
            spline.insert(segment.release(), lastVertex + 1);
            spline.insert(vertex, lastVertex + 2);
        }
        vertex->setPositionAndControlPoints(handle1, n, handle2);
    }
    update(kChangeTrack);
    return true;
}

void TrackDocument::rebuildTrackData() {
    trackSpline.recomputeRoll();
    trackSpline.recomputeSegmentDistances();
    TrackSimulation& simulation = trainSet.simulation();
    simulation.reset();
    simulation.build(*this);
    for (int i = 0; i < trackSpline.getSegmentCount(); ++i) {
        trackSpline.getSegment(i)->updateRailConnectors(style.get());
    }
}

void TrackDocument::update(uint32_t flags) {
    pendingChanges |= flags;
    if (updatesEnabled == 0) {
        return;
    }
    // Track before ground: rebuilding updates the rail connectors, which fitToTerrain then sets on
    // the map.
    if ((pendingChanges & kChangesAffectingTrack) != 0) {
        rebuildTrackData();
    }
    if ((pendingChanges & kChangesAffectingGround) != 0) {
        fitToTerrain();
    }
    // Copied and cleared before the observers are told, so that bits an observer adds in response
    // are kept for the next pass instead of being wiped.
    const uint32_t changes = pendingChanges;
    pendingChanges = 0;
    notifyObservers(changes);
}

void TrackDocument::setTerrainMap(std::unique_ptr<TerrainMap> map) { terrainMap = std::move(map); }

std::unique_ptr<TerrainMap> TrackDocument::takeTerrainMap() { return std::move(terrainMap); }

void TrackDocument::fitToTerrain() {
    // Without a map the scenery keeps its heights, while footers and connectors are still given
    // their own frame again, with a null map.
    if (terrainMap != nullptr) {
        for (int i = sceneryList.getSceneryCount() - 1; i >= 0; --i) {
            SceneryObject& object = *sceneryList.getScenery(i);
            object.position.y = terrainMap->getHeight(object.position.x, object.position.z, nullptr);
        }
    }
    for (int i = supportSet.getFundamentCount() - 1; i >= 0; --i) {
        FundamentSCon* footer = supportSet.getFundament(i);
        footer->setFrame(footer->frame, terrainMap.get());
    }
    for (int i = 0; i < trackSpline.getSegmentCount(); ++i) {
        TrackSegment* segment = trackSpline.getSegment(i);
        for (int j = 0; j < segment->getRailConnectorCount(); ++j) {
            RailSCon* connector = segment->getRailConnector(j);
            connector->setFrame(connector->frame, terrainMap.get());
        }
    }
}

int TrackDocument::loadInto(vx3d::File& file) {
    int result = kTrackFileFormatMissing;
    {
        // The derived data is rebuilt whole below, so the bits the reading collects are dropped.
        UpdateBatch reading(*this, 0, UpdateBatch::kDiscard);
        clear();
        const TrackFileFormat& format = trackFileFormat();
        lastError = "The track file format is not available.";
        if (format.readTrack != nullptr) {
            lastError.clear();
            result = format.readTrack(*this, file, lastError);
        }
    }
    // After a failure this document may be half read, which is why readTrackFile works on a fresh
    // one and drops it.
    if (result != 0) {
        return result;
    }
    if (trackProperties.getFileVersion() < style->getMinFileVersion()) {
        for (int i = 0; i < trainSet.getTrainCount(); ++i) {
            trainSet.getTrain(i)->setName(std::string());
        }
    }
    rebuildTrackData();
    fitToTerrain();
    return 0;
}

int TrackDocument::load(vx3d::File& file) {
    int result = 0;
    // lastError doubles as the error text, so a failed read leaves its message here while the
    // contents stay untouched.
    std::unique_ptr<TrackDocument> fresh = readTrackFile(file, result, lastError);
    if (fresh == nullptr) {
        return result;
    }
    takeContentsOf(*fresh);
    return 0;
}

std::unique_ptr<TrackDocument> TrackDocument::readTrackFile(vx3d::File& file, int& result, std::string& errorText) {
    auto fresh = std::make_unique<TrackDocument>();
    result = fresh->loadInto(file);
    if (result != 0) {
        errorText = fresh->lastError;
        return nullptr;
    }
    errorText.clear();
    return fresh;
}

void TrackDocument::takeContentsOf(TrackDocument& loaded) {
    trainSet.stopSimulation();
    swapContents(loaded);
    lastError.clear();
}

void TrackDocument::swapContents(TrackDocument& other) {
    trackProperties.swap(other.trackProperties);
    trackSpline.swap(other.trackSpline);
    supportSet.swap(other.supportSet);
    trainSet.swap(other.trainSet);
    sceneryList.swap(other.sceneryList);
    // supportSet keeps its reference to this document's own word, so the bits are exchanged by
    // value to follow the contents.
    std::swap(pendingChanges, other.pendingChanges);
    terrainMap.swap(other.terrainMap);
    style.swap(other.style);
    for (TrackDocument* document : {this, &other}) {
        for (int i = 0; i < document->trackSpline.getSegmentCount(); ++i) {
            // A section's document pointer still names its former owner; both sides are corrected
            // because other remains a full document with contents of its own.
            document->trackSpline.getSegment(i)->getSection()->document = document;
        }
        // Each simulation still lists the sections and trains that went to the other document.
        document->rebuildTrackData();
    }
}

int TrackDocument::writeTrack(vx3d::File& file) {
    const TrackFileFormat& format = trackFileFormat();
    if (format.writeTrack == nullptr) {
        lastError = "The track file format is not available.";
        return kTrackFileFormatMissing;
    }
    lastError.clear();
    return format.writeTrack(*this, file, lastError);
}
