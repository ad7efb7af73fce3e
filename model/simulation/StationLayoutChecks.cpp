#include "model/simulation/StationLayoutChecks.h"

#include <algorithm>
#include <cmath>

#include "model/section/BrakeSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/TrackSection.h"
#include "model/simulation/TrackSimulation.h"

using section_devices::distanceAhead;

// A platform shorter than its trains stops them with their backs over the track behind it.
// Where that is the block section before it (a block brake or a lift right behind the
// platform), the next train is held right there, and they meet. The back of a train stopped
// where the stop zone begins must stay clear of the front of the train held behind:
// where a brake's zone begins (the brakes close as the train's middle, or with the trigger at
// the first car its front, comes to it), or at the end of a lift or another platform, which
// may hold a train anywhere on them. Null when every platform leaves that room.
PlatformWithoutRoom platformWithoutRoomBehind(const TrackSimulation& simulation, float stopFraction) {
    const float half = 0.5f * simulation.trainLength;
    // How far before its own end a block section holds a train's front at the latest.
    auto heldFrontShortOfEnd = [&](const TrackSection& section) {
        const auto* brake = dynamic_cast<const BrakeSection*>(&section);
        if (brake == nullptr) {
            return 0.0f;
        }
        const float zone = brake->length * brake->triggerPosition;
        return std::max(0.0f, brake->length - zone - (brake->triggerAtFirstCar != 0 ? 0.0f : half));
    };
    for (const TrackSection* station : simulation.sections) {
        if (station->getKind() != kSectionStation) {
            continue;
        }
        // The block section that ends nearest behind the platform's start.
        const TrackSection* behind = nullptr;
        float gap = 0.0f;
        for (const auto& block : simulation.blocks) {
            const TrackSection* end = block->section;
            if (end == station) {
                continue;
            }
            const float d = distanceAhead(simulation, end->end, station->start);
            if (behind == nullptr || d < gap) {
                behind = end;
                gap = d;
            }
        }
        if (behind == nullptr) {
            continue;
        }
        const float room = gap + heldFrontShortOfEnd(*behind);
        const float span = distanceAhead(simulation, station->start, station->end);
        if (room + stopFraction * span >= half) {
            continue;
        }
        return {station, behind, (half - room) / stopFraction};
    }
    return {};
}
