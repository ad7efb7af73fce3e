#include "model/document/TrackDocument.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "model/catalogue/CoasterStyleFactory.h"
#include "model/document/ChangeFlags.h"
#include "model/document/TrackFileFormat.h"
#include "model/document/UpdateBatch.h"
#include "model/section/SectionFactory.h"
#include "model/support/FreeSCon.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/SSubordinate.h"
#include "model/support/STube.h"
#include "model/scenery/SceneObjectInstance.h"
#include "model/scenery/SceneryObject.h"
#include "model/terrain/TerrainMap.h"
#include "model/track/BezrVertex.h"
#include "model/track/ResamplingHold.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"
#include "model/train/TrainLimits.h"

using vx3d::Matrix4;
using vx3d::Vector3;

namespace {

template <typename T>
T* checkedAt(const std::vector<std::unique_ptr<T>>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? list[static_cast<size_t>(index)].get() : nullptr;
}

} // namespace

TrackDocument::TrackDocument() {
    trains.reserve(10);
    scenery.reserve(10);
    sceneObjectInstances.reserve(10);
    fundaments.reserve(10);
    newTrack();
}

TrackDocument::~TrackDocument() {
    clear();
    style.reset();
}

void TrackDocument::stopSimulation() {
    if (simulation.running == 0) {
        return;
    }
    simulation.paused = 0;
    simulation.running = 0;
    for (const auto& train : trains) {
        train->stop();
    }
    simulation.stop();
}

void TrackDocument::resetColors() {
    colors = {kStyleColor, kStyleColor, kStyleColor, kStyleColor, 0xFF0000FFu,
              0xFF000000u, 0xFF000000u, 0xFF007FFFu, 0xFF874141u};
}

void TrackDocument::deleteTrains() {
    while (!trains.empty()) {
        trains.pop_back();
    }
}

void TrackDocument::clear() {
    stopSimulation();
    simulation.reset();
    // The lists would otherwise keep pointers to the sections deleted with the spline below.
    simulation.sections.clear();
    simulation.blocks.clear();
    resetColors();
    shuttleMode = 0;
    customVertices.clear();
    pendingChanges = 0;
    tubes.deleteAll();
    catwalks.deleteAll();
    spline.clear(true);
    fundaments.clear();
    freeNodes.deleteAll();
    scenery.clear();
    deleteTrains();
    sceneObjectInstances.clear();
    terrainMap.reset();
    description.clear();
    environmentName.clear();
    autoSupports.clear();
}

void TrackDocument::newTrack() {
    clear();
    fileVersion = kNewTrackFileVersion;
    auto* vertex = new BezrVertex(0.0f, 1.0f, 5.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1.0f, -5.0f, 0.0);
    vertex->setFirst(true);
    spline.insert(vertex, 0);
    // Set before the trains are built, so the new track's trains get the improved friction.
    improvedFriction = 1;
    setStyle(static_cast<int>(kDefaultStyleId), improvedFriction);
    rebuildTrains(1, style->getDefaultCarCount(), true);
    lockUserName.fill(0);
    lockPassword.fill(0);
}

void TrackDocument::setStyle(int styleId, uint8_t improvedFrictionValue) {
    const bool wasSteel = style == nullptr || !style->isWooden();
    style.reset();
    style = createCoasterStyle(static_cast<unsigned>(styleId), true);
    // The trains below are built with the requested friction, not the previous value.
    improvedFriction = improvedFrictionValue;
    for (int i = 0; i < getSegmentCount(); ++i) {
        getSegment(i)->applyStyle(style.get());
    }
    const int trainCount = getTrainCount() > 0 ? getTrainCount() : 1;
    rebuildTrains(trainCount, style->getDefaultCarCount(), true);
    if (wasSteel && style->isWooden()) {
        std::fill_n(colors.begin(), 4, kWoodenTrackColor);
    }
}

void TrackDocument::rebuildTrains(int trainCount, int carCount, bool force) {
    trainCount = clampTrainsPerTrack(trainCount);
    if (!force && carCount == carsPerTrain && trainCount == getTrainCount()) {
        return;
    }
    deleteTrains();
    for (int i = 0; i < trainCount; ++i) {
        trains.emplace_back(style->buildTrain(i, carCount, improvedFriction != 0));
    }
    carsPerTrain = carCount;
    simulation.build(*this);
}

Train* TrackDocument::getTrainChecked(int index) const { return checkedAt(trains, index); }

BezrVertex* TrackDocument::getVertex(int index) const { return static_cast<BezrVertex*>(spline.get(2 * index)); }

TrackSegment* TrackDocument::getSegment(int index) const {
    return static_cast<TrackSegment*>(spline.get(2 * index + 1));
}

BezrVertex* TrackDocument::getVertexChecked(int index) const {
    return index >= 0 && index < getVertexCount() ? getVertex(index) : nullptr;
}

TrackSegment* TrackDocument::getSegmentChecked(int index) const {
    return index >= 0 && index < getSegmentCount() ? getSegment(index) : nullptr;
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
    const Vector3& n = position;
    if (getVertexCount() == 0) {
        auto* vertex = new BezrVertex(n.x, n.y, n.z + 5.0f, n.x, n.y, n.z, n.x, n.y, n.z - 5.0f, 0.0);
        vertex->setFirst(true);
        spline.insert(vertex, 0);
        vertex->setPosition(n);
        update(kChangeTrack);
        return true;
    }
    const BezrVertex* neighbour = beforeFirst ? getVertex(0) : getVertex(getVertexCount() - 1);
    const Vector3& p = neighbour->getPosition();
    const Vector3& c = beforeFirst ? neighbour->getControlPoint1() : neighbour->getControlPoint2();
    const Vector3 middle = Vector3::sum(c, n).scaled(0.5f);
    const Vector3 along = Vector3::sum(p, Vector3::difference(n, p).scaled(0.65f));
    Vector3 k = Vector3::sum(middle.scaled(0.6f), along.scaled(0.4f));
    if (Vector3::difference(n, k).length() < 0.1) {
        k.x -= 0.2f;
    }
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
            spline.insert(segment.release(), 0);
            spline.insert(vertex, 0);
            for (int i = 0; i < getVertexCount(); ++i) {
                getVertex(i)->setFirst(false);
            }
            vertex->setFirst(true);
        } else {
            const int lastVertex = 2 * (getVertexCount() - 1);
            spline.insert(segment.release(), lastVertex + 1);
            spline.insert(vertex, lastVertex + 2);
        }
        vertex->setPositionAndControlPoints(handle1, n, handle2);
    }
    update(kChangeTrack);
    return true;
}

void TrackDocument::rebuildTrackData() {
    recomputeRoll();
    recomputeSegmentDistances();
    simulation.reset();
    simulation.build(*this);
    for (int i = 0; i < getSegmentCount(); ++i) {
        getSegment(i)->updateRailConnectors(style.get());
    }
}

void TrackDocument::update(uint32_t flags) {
    pendingChanges |= flags;
    if (updatesEnabled == 0) {
        return;
    }
    if ((pendingChanges & kChangesAffectingTrack) != 0) {
        rebuildTrackData();
    }
    if ((pendingChanges & kChangesAffectingGround) != 0) {
        fitToTerrain();
    }
    const uint32_t changes = pendingChanges;
    pendingChanges = 0;
    notifyObservers(changes);
}

FundamentSCon* TrackDocument::getFundamentChecked(int index) const { return checkedAt(fundaments, index); }

int TrackDocument::addFundament(FundamentSCon* group) {
    if (group == nullptr) {
        return -1;
    }
    fundaments.emplace_back(group);
    pendingChanges |= kChangeSupports;
    return getFundamentCount() - 1;
}

int TrackDocument::addFreeNode(const Vector3& position, int32_t flags) {
    freeNodes.add(new FreeSCon(position, flags));
    pendingChanges |= kChangeSupports;
    return freeNodes.getCount() - 1;
}

int TrackDocument::addTube(int32_t type, SNode* nodeA, SNode* nodeB, bool checkDuplicate, int32_t flags,
                           float value, vx3d::ColorRGBA8 colour) {
    // A tube on one node twice would be detached, and freed, twice when that node goes.
    if (SSubordinate::hasRepeatedOrMissingNode({nodeA, nodeB})) {
        return -1;
    }
    if (checkDuplicate) {
        for (int i = 0; i < tubes.getCount(); ++i) {
            if (getTube(i)->joins(nodeA, nodeB)) {
                return -1;
            }
        }
    }
    tubes.add(new STube(type, nodeA, nodeB, flags, value, colour));
    pendingChanges |= kChangeSupports;
    return tubes.getCount() - 1;
}

STube* TrackDocument::getTube(int index) const { return static_cast<STube*>(tubes.get(index)); }

STube* TrackDocument::getTubeChecked(int index) const { return static_cast<STube*>(tubes.getChecked(index)); }

int TrackDocument::addCatwalk(SNode* nodeA, SNode* nodeB, SNode* nodeC, SNode* nodeD, int32_t flags) {
    if (SSubordinate::hasRepeatedOrMissingNode({nodeA, nodeB, nodeC, nodeD})) {
        return -1;
    }
    catwalks.add(new SCatwalk(nodeA, nodeB, nodeC, nodeD, flags));
    pendingChanges |= kChangeSupports;
    return catwalks.getCount() - 1;
}

SCatwalk* TrackDocument::getCatwalk(int index) const { return static_cast<SCatwalk*>(catwalks.get(index)); }

SCatwalk* TrackDocument::getCatwalkChecked(int index) const {
    return static_cast<SCatwalk*>(catwalks.getChecked(index));
}

SceneryObject* TrackDocument::getSceneryChecked(int index) const { return checkedAt(scenery, index); }

int TrackDocument::addScenery(SceneryObject* object) {
    if (object == nullptr) {
        return -1;
    }
    scenery.emplace_back(object);
    return getSceneryCount() - 1;
}

SceneObjectInstance* TrackDocument::getSceneObjectInstance(int index) const {
    return sceneObjectInstances[static_cast<size_t>(index)].get();
}

SceneObjectInstance* TrackDocument::getSceneObjectInstanceChecked(int index) const {
    return checkedAt(sceneObjectInstances, index);
}

int TrackDocument::addSceneObjectInstance(SceneObjectInstance* instance) {
    if (instance == nullptr) {
        return -1;
    }
    sceneObjectInstances.emplace_back(instance);
    return getSceneObjectInstanceCount() - 1;
}

void TrackDocument::setTerrainMap(std::unique_ptr<TerrainMap> map) { terrainMap = std::move(map); }

std::unique_ptr<TerrainMap> TrackDocument::takeTerrainMap() { return std::move(terrainMap); }

void TrackDocument::getLockUserName(uint8_t out[8]) const { std::memcpy(out, lockUserName.data(), 8); }

void TrackDocument::setLockUserName(const uint8_t in[8]) { std::memcpy(lockUserName.data(), in, 8); }

void TrackDocument::getLockPassword(uint8_t out[8]) const { std::memcpy(out, lockPassword.data(), 8); }

void TrackDocument::setLockPassword(const uint8_t in[8]) { std::memcpy(lockPassword.data(), in, 8); }

// A courtesy lock, not security: see AuthorLock.h.
bool TrackDocument::isLocked() const { return isTrackLockSet(lockUserName, lockPassword); }

float TrackDocument::getTrackLength() const {
    float total = 0.0f;
    for (int i = 0; i < getSegmentCount(); ++i) {
        total += getSegment(i)->length;
    }
    return total;
}

bool TrackDocument::getFrameAtDistance(float distance, Matrix4* frame, Vector3* position) const {
    // The segment ends rise along the track: a bisection finds the same segment as a scan from
    // the first would, which matters to callers that sample a long track every few centimetres.
    const TrackSegment* segment = getSegmentAtDistance(distance);
    if (segment == nullptr) {
        return false;
    }
    const Matrix4 found = segment->getFrameAt(distance - segment->startDistance);
    if (frame != nullptr) {
        *frame = found;
    }
    if (position != nullptr) {
        position->set(found[12], found[13], found[14]);
    }
    return true;
}

void TrackDocument::recomputeRoll() {
    const int count = getSegmentCount();
    // On a circuit the roll blends through vertex 0 as through any other vertex.
    const bool wraps = spline.isClosed() && count > 1;
    for (int i = 0; i < count; ++i) {
        const bool hasPrevious = i > 0 || wraps;
        const bool hasNext = i + 1 < count || wraps;
        const TrackSegment* before = hasPrevious ? getSegment((i + count - 1) % count) : nullptr;
        const TrackSegment* after = hasNext ? getSegment((i + 1) % count) : nullptr;
        getSegment(i)->blendRoll(hasPrevious, before ? before->length : 0.0, before ? before->endRoll : 0.0, hasNext,
                                 after ? after->length : 0.0, after ? after->endRoll : 0.0);
    }
}

void TrackDocument::recomputeSegmentDistances() {
    float sum = 0.0f;
    for (int i = 0; i < getSegmentCount(); ++i) {
        TrackSegment* segment = getSegment(i);
        segment->startDistance = sum;
        sum += segment->length;
        segment->endDistance = sum;
    }
}

void TrackDocument::fitToTerrain() {
    if (terrainMap != nullptr) {
        for (auto it = scenery.rbegin(); it != scenery.rend(); ++it) {
            SceneryObject& object = **it;
            object.position.y = terrainMap->getHeight(object.position.x, object.position.z, nullptr);
        }
    }
    for (auto it = fundaments.rbegin(); it != fundaments.rend(); ++it) {
        (*it)->setFrame((*it)->frame, terrainMap.get());
    }
    for (int i = 0; i < getSegmentCount(); ++i) {
        TrackSegment* segment = getSegment(i);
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
    if (result != 0) {
        return result;
    }
    if (fileVersion < style->getMinFileVersion()) {
        for (const auto& train : trains) {
            train->setName(std::string());
        }
    }
    rebuildTrackData();
    fitToTerrain();
    return 0;
}

int TrackDocument::load(vx3d::File& file) {
    int result = 0;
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
    stopSimulation();
    swapContents(loaded);
    lastError.clear();
}

void TrackDocument::swapContents(TrackDocument& other) {
    description.swap(other.description);
    environmentName.swap(other.environmentName);
    std::swap(shuttleMode, other.shuttleMode);
    spline.swap(other.spline);
    tubes.swap(other.tubes);
    freeNodes.swap(other.freeNodes);
    catwalks.swap(other.catwalks);
    autoSupports.swap(other.autoSupports);
    std::swap(fileVersion, other.fileVersion);
    std::swap(carsPerTrain, other.carsPerTrain);
    std::swap(colors, other.colors);
    std::swap(improvedFriction, other.improvedFriction);
    std::swap(lockUserName, other.lockUserName);
    std::swap(lockPassword, other.lockPassword);
    customVertices.swap(other.customVertices);
    std::swap(pendingChanges, other.pendingChanges);
    terrainMap.swap(other.terrainMap);
    style.swap(other.style);
    trains.swap(other.trains);
    scenery.swap(other.scenery);
    sceneObjectInstances.swap(other.sceneObjectInstances);
    fundaments.swap(other.fundaments);
    for (TrackDocument* document : {this, &other}) {
        for (int i = 0; i < document->getSegmentCount(); ++i) {
            document->getSegment(i)->getSection()->document = document;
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
