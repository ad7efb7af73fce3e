/*
 * Compares what the ride does on brakes and platforms with what their settings say, and words a
 * note where the ride goes noticeably beyond them. The entry point walks the ride's sections in
 * order and hands each brake or station to its own helper, which works out the raised value and
 * appends to one shared list, so notes come out in section order. The document's first train
 * stands for the others.
 */
#include "model/simulation/RaisedSettings.h"

#include <cmath>
#include <cstdio>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/Platform.h"
#include "model/section/StationSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/SectionNames.h"
#include "model/simulation/TrackSimulation.h"
#include "model/train/Train.h"

namespace {

// Raised by less than this (m/s, m/s²) is the step's own rounding, not a change a designer
// would see in the ride.
constexpr float kNoticeable = 0.1f;

// Rounds to the nearest whole km/h: 5.1 m/s is 18.36 km/h and gives 18.
int kmh(float speed) { return int(std::lround(speed * 3.6f)); }

std::string named(const TrackDocument& document, const TrackSection& section) {
    return std::string(nameOf(section)) + " (segment " + std::to_string(firstSegmentOf(document.spline(), section)) +
           ")";
}

// Adds at most one note: a brake without a drive is judged by the speed at which it releases a
// train, one with a drive by the speed its tyres aim for. A drive that launches gets no note.
void noteBrake(const TrackDocument& document, const TrackSimulation& ride, const Train& train,
               const BrakeSection& brake, std::vector<std::string>& notes) {
    bool hasDrive = false, launch = false;
    int32_t kind = 0;
    float driveSpeed = 0.0f, acceleration = 0.0f, deceleration = 0.0f, launchAcceleration = 0.0f;
    brake.getTransportDrive(hasDrive, kind, driveSpeed, acceleration, deceleration, launch, launchAcceleration);
    char line[256];
    if (!hasDrive) {
        // With a Speed-limit of 5 m/s and a Hysteresis of 5 m/s this is 0, so a release at 2.5 m/s
        // is noted as 9 km/h against 0 km/h.
        const float set = brake.targetSpeed - brake.hysteresis;
        const float release = brake.releaseSpeedOn(ride, train);
        if (release > set + kNoticeable) {
            std::snprintf(line, sizeof line,
                          " lets trains go at %d km/h, above its Speed-limit less its Hysteresis (%d km/h): slower, "
                          "they would stand on the track after it",
                          kmh(release), kmh(std::max(set, 0.0f)));
            notes.push_back(named(document, brake) + line);
        }
    } else if (!launch) {
        const float target = brake.driveTargetOn(ride, train);
        if (target > driveSpeed + kNoticeable) {
            std::snprintf(line, sizeof line,
                          " pushes trains off with its drive tyres at %d km/h, above their Speed (%d km/h): slower, "
                          "they would stand on the track after it",
                          kmh(target), kmh(driveSpeed));
            notes.push_back(named(document, brake) + line);
        }
    }
}

void notePlatform(const TrackDocument& document, const TrackSimulation& ride, const Train& train,
                  const StationSection& station, std::vector<std::string>& notes) {
    // Shuttle platforms are left out, and so are stations without a block, because the block's
    // stop point is read below.
    if (station.shuttle != 0 || station.block == nullptr) {
        return;
    }
    // Asked before the ride starts: a platform of the note's own, on the ride as built, for a
    // train stopped where the ride places its trains.
    Platform platform(station);
    // The platform has to know the ride before it is asked for the drive it would use there.
    platform.attach(ride);
    const Platform::RaisedDrive raised = platform.raisedDriveFrom(train, station.block->stopPoint);
    std::string what;
    char part[160];
    if (raised.speed > station.driveSpeed + kNoticeable) {
        std::snprintf(part, sizeof part, " up to %d km/h, above its Speed (%d km/h)", kmh(raised.speed),
                      kmh(station.driveSpeed));
        what += part;
    }
    // Speed and push are judged apart, so the note may carry either or both; the comma appears
    // only after a speed part. Pushes are in m/s² and shown in g, so 4.9 reads as about 0.5 g.
    if (raised.push > station.driveAcceleration + kNoticeable) {
        std::snprintf(part, sizeof part, "%s at up to %.1f g, above its acceleration (%.1f g)", what.empty() ? "" : ",",
                      double(raised.push / TrackSimulation::kGravity),
                      double(station.driveAcceleration / TrackSimulation::kGravity));
        what += part;
    }
    if (!what.empty()) {
        notes.push_back(named(document, station) + " drives departing trains" + what +
                        ": as set, they would stand short of what takes them on");
    }
}

} // namespace

std::vector<std::string> settingsTheRideRaises(const TrackDocument& document) {
    std::vector<std::string> notes;
    const TrainSet& trains = document.trains();
    // The count is tested first, so that train 0 is read only when there is one; a first train
    // without gears gives no notes either.
    if (trains.getTrainCount() == 0 || trains.getTrain(0)->gears.empty()) {
        return notes;
    }
    const TrackSimulation& ride = trains.simulation();
    const Train& train = *trains.getTrain(0);
    for (const TrackSection* section : ride.sections) {
        if (const auto* brake = dynamic_cast<const BrakeSection*>(section)) {
            noteBrake(document, ride, train, *brake, notes);
        } else if (const auto* station = dynamic_cast<const StationSection*>(section)) {
            notePlatform(document, ride, train, *station, notes);
        }
    }
    return notes;
}
