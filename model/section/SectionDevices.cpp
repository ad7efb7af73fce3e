/*
 * Answers two kinds of question for the working sections: which devices and zone fractions the
 * style gives them, and how distances compare along the track. The style queries go from the ride
 * to its style and on to the track type, with a fallback where ride or style is null. The distance
 * helpers keep no state and correct for the lap only when closedCircuit is set; on an open track
 * they return the plain difference.
 */
#include "model/section/SectionDevices.h"

#include "model/catalogue/CarGeometry.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/device/BrakeDevice.h"
#include "model/document/TrackDocument.h"
#include "model/simulation/TrackSimulation.h"

namespace section_devices {

namespace {

// Null means no ride or no style yet, which the yes/no queries below turn into false.
const TrackType* trackTypeOf(const TrackSimulation* simulation) {
    if (simulation == nullptr || simulation->style == nullptr) {
        return nullptr;
    }
    return simulation->style->getTrackType();
}

} // namespace

std::unique_ptr<BrakeDevice> makeBrakes(const CoasterStyle* style) {
    // A section outside a document (no style yet) still gets brakes that can stop a train.
    if (style == nullptr) {
        return std::make_unique<NormalBrakeDevice>();
    }
    return std::unique_ptr<BrakeDevice>(style->getTrackType()->createBrakeDevice());
}

std::unique_ptr<BrakeDevice> makeBrakes(const TrackDocument* document) {
    return makeBrakes(document != nullptr ? document->getStyle() : nullptr);
}

bool hasSilentTransport(const TrackSimulation* simulation) {
    const TrackType* type = trackTypeOf(simulation);
    return type != nullptr && type->hasSilentTransport();
}

bool hasLiftMotorSound(const TrackSimulation* simulation) {
    const TrackType* type = trackTypeOf(simulation);
    return type != nullptr && type->hasLiftMotorSound();
}

bool isInverted(const TrackSimulation* simulation) {
    const TrackType* type = trackTypeOf(simulation);
    return type != nullptr && type->isInverted();
}

void zoneFractions(const TrackSimulation* simulation, float& stopZone, float& preBrakeZone) {
    // Without a style the fractions are those of a default-constructed CarGeometry.
    CarGeometry geometry;
    if (simulation != nullptr && simulation->style != nullptr) {
        simulation->style->getCarGeometry(geometry);
    }
    stopZone = static_cast<float>(geometry.stopZoneStart);
    preBrakeZone = static_cast<float>(geometry.preBrakeZoneEnd);
}

bool isWithin(const TrackSimulation& simulation, float distance, float from, float length) {
    float into = distance - from;
    if (simulation.closedCircuit != 0) {
        // On a 100 m circuit, 3 lies within 10 m from 95: -92 wraps to 8.
        into = simulation.wrapDistance(into);
    }
    return into >= 0.0f && into <= length;
}

float distancePast(const TrackSimulation& simulation, float d, float from) {
    float past = d - from;
    if (simulation.closedCircuit != 0) {
        past = simulation.wrapDistance(past);
        // On a 100 m circuit, 95 past 5 gives 90, so -10; exactly half a lap counts as behind.
        if (past >= 0.5f * simulation.trackLength) {
            past -= simulation.trackLength;
        }
    }
    return past;
}

float distanceAhead(const TrackSimulation& simulation, float from, float to) {
    float d = to - from;
    // Adds one lap at most, so both points must lie within the same lap; on an open track a point
    // behind stays negative.
    if (simulation.closedCircuit != 0 && d < 0.0f) {
        d += simulation.trackLength;
    }
    return d;
}

float stepLength(const TrackSimulation& simulation) {
    return simulation.lastTimeStep > 0.0f ? simulation.lastTimeStep : 0.04f;
}

float wrapOnce(const TrackSimulation* simulation, float distance) {
    if (simulation == nullptr || simulation->closedCircuit == 0) {
        return distance;
    }
    // A distance equal to the track length stays as it is, not 0.
    if (distance > simulation->trackLength) {
        return distance - simulation->trackLength;
    }
    if (distance < 0.0f) {
        return distance + simulation->trackLength;
    }
    return distance;
}

} // namespace section_devices
