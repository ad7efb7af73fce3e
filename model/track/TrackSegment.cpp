/*
 * Ties a stretch of spline to its section, its flags and the supports standing on it. Position
 * queries go through getFrameAt, which asks the Bezier base for the frame at a distance;
 * connectors, the drag search and the pick points build on that. A connector is stored as a
 * fraction of the length, so updateRailConnectors can put it back after the curve or the style has
 * changed.
 */
#include "model/track/TrackSegment.h"

#include <algorithm>
#include <cmath>

#include "model/catalogue/CoasterStyle.h"
#include "model/device/TransportDevice.h"
#include "model/document/TrackDocument.h"
#include "model/support/RailSCon.h"

using vx3d::Matrix4;
using vx3d::Vector3;

TrackSegment::TrackSegment(std::unique_ptr<TrackSection> newSection) : section(std::move(newSection)) {
    if (section == nullptr) {
        section = std::make_unique<TrackSection>(nullptr);
    }
    railConnectors.addListener(this);
}

// Listening ends first, so that deleting the connectors cannot call back into a segment that is
// already being taken apart.
TrackSegment::~TrackSegment() {
    railConnectors.removeListener(this);
    section.reset();
    railConnectors.deleteAll();
}

void TrackSegment::setSection(std::unique_ptr<TrackSection> newSection) {
    // The substitute takes its document from the old section, so it has to be built before that
    // section is replaced.
    if (newSection == nullptr) {
        newSection = std::make_unique<TrackSection>(section->document);
    }
    // The assignment below deletes the old section, and a pointer to it would dangle. A section
    // shared from elsewhere stays in effect.
    if (effectiveSection == section.get()) {
        effectiveSection = nullptr;
    }
    section = std::move(newSection);
}

// Geometry, distances and effectiveSection are not copied; they start at their defaults.
std::unique_ptr<TrackSegment> TrackSegment::cloneEmpty() const {
    auto copy = std::make_unique<TrackSegment>(section->clone());
    copy->mainRailColor = mainRailColor;
    copy->runningRailColor = runningRailColor;
    copy->crossTieColor = crossTieColor;
    copy->flags = flags;
    return copy;
}

void TrackSegment::setCatwalkFlags(bool left, bool right) {
    // Both bits are cleared first so that false removes a catwalk, and other bits survive: 0x15
    // with only right set becomes 0x05, then 0x25.
    flags &= ~(kSegmentLeftCatwalk | kSegmentRightCatwalk);
    if (left) {
        flags |= kSegmentLeftCatwalk;
    }
    if (right) {
        flags |= kSegmentRightCatwalk;
    }
}

Matrix4 TrackSegment::getFrameAt(float distance) const {
    Matrix4 frame;
    float slope = 0.0f;
    float fraction = 0.0f;
    getFrameAtDistance(distance, frame, slope, fraction);
    return frame;
}

Vector3 TrackSegment::getPositionAt(float distance) const {
    const Matrix4 frame = getFrameAt(distance);
    return Vector3(frame[12], frame[13], frame[14]);
}

const TerrainMap* TrackSegment::getTerrainMap() const {
    const TrackDocument* document = section->document;
    return document != nullptr ? document->getTerrainMap() : nullptr;
}

// With the document's terrain, so that the built-in footers stand on the ground and not at
// height 0 until the next fit to the terrain.
void TrackSegment::placeRailConnector(RailSCon& connector) const {
    // relativePosition is a fraction of the length: 0.25 on a 20 m segment means 5 m from its
    // start.
    connector.setFrame(getFrameAt(connector.relativePosition * length), getTerrainMap());
}

int TrackSegment::addRailConnector(RailSCon* connector) {
    if (connector == nullptr) {
        return -1;
    }
    placeRailConnector(*connector);
    railConnectors.add(connector);
    return railConnectors.getCount() - 1;
}

void TrackSegment::removeRailConnector(int index) { railConnectors.removeAt(index); }

void TrackSegment::clearRailConnectors() { railConnectors.releaseAll(); }

RailSCon* TrackSegment::getRailConnector(int index) const {
    // The unchecked cast relies on the list holding nothing but RailSCon objects, so add them
    // through addRailConnector.
    return static_cast<RailSCon*>(railConnectors.getChecked(index));
}

void TrackSegment::updateRailConnectors(const CoasterStyle* style) {
    const TrackType* trackType = style != nullptr ? style->getTrackType() : nullptr;
    for (int i = 0; i < railConnectors.getCount(); ++i) {
        auto* connector = static_cast<RailSCon*>(railConnectors.get(i));
        // Without a track type the connectors keep their offset and mirroring but are still placed
        // again on the current curve.
        if (trackType != nullptr) {
            connector->offset = trackType->getHeartlineOffset(*this);
            connector->mirrored = trackType->isInverted();
        }
        placeRailConnector(*connector);
    }
}

void TrackSegment::applyStyle(const CoasterStyle* style) {
    updateRailConnectors(style);
    section->applyStyle(style);
}

void TrackSegment::supportChanged(Support* support, int flag) {
    auto* connector = dynamic_cast<RailSCon*>(support);
    // Written as a negation so that a NaN length is refused along with zero and negative ones.
    if (flag != 0 || connector == nullptr || !(length > 0.0f)) {
        return;
    }
    const Vector3 onTrack = getPositionAt(connector->relativePosition * length);
    const Vector3 target = Vector3::sum(onTrack, connector->moveDelta);
    double best = 99999.9;
    bool found = false;
    // t accumulates in single precision, so the last sample is the greatest t below length.
    for (float t = 0.0f; t < length; t += kSlideStep) {
        const double distance = Vector3::difference(getPositionAt(t), target).length();
        // The strict comparison keeps the earliest of equally near samples. On a 0.25 m segment
        // the samples are 0, 0.1 and 0.2, so a drag past the end settles at 0.2 m, a fraction of
        // 0.8.
        if (distance < best) {
            best = distance;
            connector->relativePosition = t * inverseLength;
            found = true;
        }
    }
    // Placed once at the nearest sample, not at every nearer one on the way.
    if (found) {
        placeRailConnector(*connector);
    }
}

int TrackSegment::getPickPointCount() const {
    // The steps are counted in float, as the segment's length is.
    return boundedPickPointCount(std::ceil(length / kPickPointSpacing));
}

Vector3 TrackSegment::getPickPoint(int index) const {
    const int count = getPickPointCount();
    // The step is the length divided by the count, so it can fall below the nominal spacing: ten
    // points on 0.95 m lie 0.095 m apart, from 0.0475 to 0.9025.
    return getPositionAt(length / static_cast<float>(count) * (static_cast<float>(index) + 0.5f));
}

int TrackSegment::getPickKind() const { return kPickKindObject; }

const char* TrackSegment::getClassName() const { return "TrackSegment"; }

bool TrackSegment::sectionHasBrakeDevice() const { return section->hasBrakeDevice(); }

bool TrackSegment::sectionHasTransportDevice() const { return section->hasTransportDevice(); }

int TrackSegment::getSectionKind() const { return section->getKind(); }

// A linear-motor drive is no tyre drive: it must not force the track types' tyre variants.
bool TrackSegment::sectionHasTyreTransport() const {
    // The presence test must come first because the device pointer is dereferenced right after it.
    return section->hasTransportDevice() && section->getTransportDevice()->kind == TransportDevice::kFrictionWheels;
}
