#include "model/simulation/StationLayoutChecks.h"

#include <algorithm>
#include <cmath>

#include "model/section/BrakeSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/StationSection.h"
#include "model/section/TrackSection.h"
#include "model/section/WayOn.h"
#include "model/simulation/Block.h"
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

PlatformSendingPastAHold platformSendingPastAHold(const TrackSimulation& simulation, const Train& train,
                                                  float stopFraction, int trains) {
    const int blockCount = simulation.getBlockCount();
    for (const TrackSection* section : simulation.sections) {
        const auto* station = dynamic_cast<const StationSection*>(section);
        if (station == nullptr || station->block == nullptr || station->shuttle != 0) {
            continue;
        }
        // A train stopped where the stop zone begins is launched over the most platform.
        const float span = distanceAhead(simulation, station->start, station->end);
        const float position = section_devices::wrapOnce(&simulation, station->start + stopFraction * span);
        const Platform& platform = station->platform;
        const bool launch = station->launchEnabled != 0;
        const auto way = [&](float scale) {
            return wayOnFrom(simulation, train, *station->block, *station, position,
                             launch ? scale * platform.usualPush() : platform.usualPush(),
                             launch ? platform.usualTopSpeed() : scale * platform.usualTopSpeed());
        };
        const auto blocksLeft = [&](const WayOn& on) {
            return blockCount - std::max(static_cast<int>(on.blocks.size()) - 1, 0);
        };
        const WayOn asSet = way(1.0f);
        if (blocksLeft(asSet) > trains) {
            continue;
        }
        // The highest setting that leaves blocks enough, to within a percent.
        float low = 0.0f;
        float high = 1.0f;
        for (int i = 0; i < 7; ++i) {
            const float middle = 0.5f * (low + high);
            (blocksLeft(way(middle)) > trains ? low : high) = middle;
        }
        PlatformSendingPastAHold found;
        found.station = station;
        found.runThrough = asSet.runThrough;
        found.blocksLeft = blocksLeft(asSet);
        found.launch = launch;
        found.setting = low * (launch ? platform.usualPush() : platform.usualTopSpeed());
        return found;
    }
    return {};
}
