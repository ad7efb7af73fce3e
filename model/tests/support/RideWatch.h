#pragma once
#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"
#include "model/train/Train.h"

// Rides a started track and watches what a rider would call a dead or broken ride: a failed
// step (trains collided or ran off), a train standing still where nothing holds it on purpose,
// a train that stops lapping. A train may stand for as long as it likes while a station has it
// in hand or while it stands on a lift or a brake (a block hold).
namespace ride_watch {

struct RideReport {
    bool stepFailed = false;
    float failedAt = 0.0f;              // seconds
    std::vector<float> laps;            // per train, over the whole ride
    std::vector<float> lateLaps;        // per train, over the ride's last lateSeconds
    std::vector<float> stillAtEnd;      // per train, seconds it had stood still when the ride ended
    float longestUnheldRest = 0.0f;     // seconds, any train
    int unheldRestTrain = -1;
    float unheldRestAt = 0.0f;          // track distance of the train's middle
    int stationStops = 0;               // all trains

    bool keepsLapping(float atLeast) const {
        return !stepFailed && !lateLaps.empty() &&
               *std::min_element(lateLaps.begin(), lateLaps.end()) >= atLeast;
    }
    std::string describe() const {
        std::ostringstream text;
        if (stepFailed) text << "step failed at " << failedAt << " s; ";
        text << "laps";
        for (size_t i = 0; i < laps.size(); ++i) text << " " << laps[i] << " (late " << lateLaps[i] << ")";
        text << "; longest rest with nothing holding the train " << longestUnheldRest << " s";
        if (unheldRestTrain >= 0) text << " (train " << unheldRestTrain << " at " << unheldRestAt << " m)";
        text << "; station stops " << stationStops;
        return text.str();
    }
};

// A standing train is held on purpose when a station has it in hand, or when its middle stands
// on a lift or a brake.
inline bool heldOnPurpose(const TrackDocument& document, const Train& train) {
    if (train.stationHolding != nullptr) {
        return true;
    }
    const TrackSegment* segment = document.spline().getSegmentAtDistance(train.position);
    if (segment == nullptr) {
        return false;
    }
    const TrackSection* section = segment->getSimulationSection();
    const int kind = section->getKind();
    return kind == kSectionLift || kind == kSectionBrake;
}

// afterStep, when given, is called after every successful step with its length.
inline RideReport ride(TrackDocument& document, float seconds, float lateSeconds, float step = 0.04f,
                       const std::function<void(float)>& afterStep = {}) {
    RideReport report;
    TrainSet& trains = document.trains();
    const int count = trains.getTrainCount();
    const float trackLength = document.spline().getTrackLength();
    std::vector<float> last(static_cast<size_t>(count));
    std::vector<float> travelled(static_cast<size_t>(count), 0.0f);
    std::vector<float> travelledAtLate(static_cast<size_t>(count), 0.0f);
    std::vector<float> rest(static_cast<size_t>(count), 0.0f);
    std::vector<float> still(static_cast<size_t>(count), 0.0f);
    for (int t = 0; t < count; ++t) last[static_cast<size_t>(t)] = trains.getTrain(t)->position;
    const int steps = static_cast<int>(seconds / step);
    const int lateFrom = static_cast<int>((seconds - lateSeconds) / step);
    for (int i = 0; i < steps; ++i) {
        if (i == lateFrom) travelledAtLate = travelled;
        if (!trains.stepSimulation(step, nullptr)) {
            report.stepFailed = true;
            report.failedAt = static_cast<float>(i) * step;
            break;
        }
        if (afterStep) afterStep(step);
        for (int t = 0; t < count; ++t) {
            const Train& train = *trains.getTrain(t);
            const size_t k = static_cast<size_t>(t);
            float moved = train.position - last[k];
            if (moved < -0.5f * trackLength) moved += trackLength;
            if (moved > 0.5f * trackLength) moved -= trackLength;
            travelled[k] += moved;
            last[k] = train.position;
            still[k] = std::fabs(train.speed) < 0.01f ? still[k] + step : 0.0f;
            const bool unheld = std::fabs(train.speed) < 0.01f && !heldOnPurpose(document, train);
            rest[k] = unheld ? rest[k] + step : 0.0f;
            if (rest[k] > report.longestUnheldRest) {
                report.longestUnheldRest = rest[k];
                report.unheldRestTrain = t;
                report.unheldRestAt = train.position;
            }
        }
    }
    if (report.stepFailed && lateFrom >= 0) {
        travelledAtLate = travelled;
    }
    for (int t = 0; t < count; ++t) {
        const size_t k = static_cast<size_t>(t);
        report.laps.push_back(travelled[k] / trackLength);
        report.lateLaps.push_back((travelled[k] - travelledAtLate[k]) / trackLength);
        report.stillAtEnd.push_back(still[k]);
        report.stationStops += trains.getTrain(t)->stationStops;
    }
    return report;
}

} // namespace ride_watch
