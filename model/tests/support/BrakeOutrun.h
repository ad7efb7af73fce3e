#pragma once
#include <cmath>
#include <cstdio>
#include <string>
#include <map>
#include <utility>

#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/StationBrakeForecast.h"
#include "model/section/StationSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/TrackSimulation.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

// Whether a crash is the brakes' physical limit: the train behind came into the block section
// that had to keep it out of the taken block (a platform, a block brake or a lift), or into the
// one before that while it had to hold it, faster than that section can stop a train, even
// braking from the moment the train came in (a drop too steep for a brake or platform too
// short, a launch faster than a lift's hold can stop).
// The strict rule (outranTheLastBrake) asks less: only the last platform or brake the train
// behind passed counts, a lift never (a lift is no brake), and its braking must have been too
// weak for the speed the train came in with, from where that braking began.
namespace brake_outrun {

class Tracker {
public:
    explicit Tracker(const TrackDocument& document) : document(document) {}

    // Call after each step: notes how fast each train came into each platform, lift or brake zone;
    // a train still on a platform there (pushed off by the station's drive) is counted as coming
    // in once its last gear has left the platform, as the section has it alone only then.
    void afterStep() {
        const TrainSet& trains = document.trains();
        for (int t = 0; t < trains.getTrainCount(); ++t) {
            const Train& train = *trains.getTrain(t);
            const TrackSection* under = train.speed > 0.0f ? holdingSectionAt(train.position) : nullptr;
            const TrackSection*& current = currentSection[&train];
            bool& wasOnAPlatform = onAPlatform[&train];
            const bool onOne = touchesAPlatform(train);
            const bool letGo = wasOnAPlatform && !onOne && under != nullptr &&
                               dynamic_cast<const StationSection*>(under) == nullptr;
            if (under != nullptr && (under != current || letGo)) {
                entries[{&train, under}] = Entry{train.speed, train.position, mustHold(*under, train)};
            }
            current = under;
            wasOnAPlatform = onOne;
            // A brake begins braking a train with its first gear, a platform once its middle is in.
            // Where the train already was (standing, or starting from a platform) is no entry.
            const TrackSection* braking = brakingSectionAt(train.position);
            const float front = train.gears.empty() ? train.position : train.position + train.gears.front()->offset;
            const TrackSection* ahead = brakingSectionAt(front);
            if (dynamic_cast<const BrakeSection*>(ahead) != nullptr) braking = ahead;
            const auto known = currentBrake.find(&train);
            if (known != currentBrake.end() && braking != nullptr && braking != known->second && train.speed > 0.05f) {
                lastBrake[&train] = {braking, Entry{train.speed, train.position, false}};
            }
            currentBrake[&train] = braking;
            // A train that came to rest, or that a lift took since, was not outrunning its brake.
            // A lift takes a train when its chain carries it: one running onto the lift faster
            // than the chain is still the train its last brake let through.
            const auto* lift = dynamic_cast<const LiftSection*>(under);
            if (std::fabs(train.speed) < 0.05f || (lift != nullptr && train.speed <= 1.1f * lift->liftSpeed)) {
                lastBrake.erase(&train);
            }
        }
    }

    // `behind` ran into `ahead`: it came into the section that ends the block before the one
    // `ahead` stands in faster than that section can stop a train, or came into the section
    // before that one faster than it can stop a train while it had to hold it (the block after
    // it taken), and so came into the taken block at speed.
    bool outran(const Train& behind, const Train& ahead) const {
        const TrackSection* keeper = keeperBefore(blockOfRear(ahead));
        if (keeper == nullptr) return false;
        if (outranSection(behind, *keeper, false)) return true;
        const TrackSection* earlier = keeperBefore(keeperBlock(*keeper));
        return earlier != nullptr && earlier != keeper && outranSection(behind, *earlier, true);
    }

    // The strict rule: `behind` came into the last platform or brake it passed faster than that
    // one stops a train from where its middle was when the braking began, and neither rested
    // nor rode a lift since.
    bool outranTheLastBrake(const Train& behind) const {
        const auto found = lastBrake.find(&behind);
        if (found == lastBrake.end()) return false;
        const auto& [section, entry] = found->second;
        return entry.speed > stoppable(*section, behind, entry.position);
    }

    // The strict rule's other case: `behind` came into the block brake or platform that had to
    // keep it out of the block `ahead` stands in faster than that one stops a train. The last
    // brake it passed may then be a platform with `ahead` standing on it, whose stop zone the
    // train ahead takes: that platform had no room to stop it, the keeper before it had to.
    bool outranTheBrakeKeepingItOut(const Train& behind, const Train& ahead) const {
        const TrackSection* keeper = keeperBefore(blockOfRear(ahead));
        return keeper != nullptr && dynamic_cast<const LiftSection*>(keeper) == nullptr &&
               outranSection(behind, *keeper, false);
    }

    // The speed, metres and section of the last brake entry, for a report.
    std::string describeLastBrake(const Train& behind) const {
        const auto found = lastBrake.find(&behind);
        if (found == lastBrake.end()) return "no platform or brake since it last rested or rode a lift";
        return describeEntry(behind, *found->second.first, found->second.second);
    }

    // The same of the block brake or platform that had to keep `behind` out of the block `ahead`
    // stands in (empty: none, or `behind` never came into it).
    std::string describeKeeper(const Train& behind, const Train& ahead) const {
        const TrackSection* keeper = keeperBefore(blockOfRear(ahead));
        if (keeper == nullptr) return "";
        const auto found = entries.find({&behind, keeper});
        return found == entries.end() ? "" : describeEntry(behind, *keeper, found->second);
    }

private:
    // The platform or brake zone (block or trim) the train's middle is in at `distance`.
    const TrackSection* brakingSectionAt(float distance) const {
        for (int i = 0; i < simulation().getSectionCount(); ++i) {
            const TrackSection* section = simulation().getSection(i);
            if (into(distance, section->start) > section->length) continue;
            if (dynamic_cast<const StationSection*>(section) != nullptr) return platformOf(section);
            const auto* brake = dynamic_cast<const BrakeSection*>(section);
            if (brake != nullptr && into(distance, brake->start) >= into(brake->zoneFrom, brake->start)) {
                return section;
            }
        }
        return nullptr;
    }

    const TrackSimulation& simulation() const { return document.trains().simulation(); }

    float into(float distance, float from) const {
        const float d = distance - from;
        return simulation().closedCircuit != 0 ? simulation().wrapDistance(d) : d;
    }

    // The simulation's station section is its whole platform.
    static const TrackSection* platformOf(const TrackSection* section) { return section; }

    // The platform, lift or block brake zone the train's middle is in at `distance`.
    const TrackSection* holdingSectionAt(float distance) const {
        for (int i = 0; i < simulation().getSectionCount(); ++i) {
            const TrackSection* section = simulation().getSection(i);
            if (into(distance, section->start) > section->length) continue;
            if (dynamic_cast<const StationSection*>(section) != nullptr) return platformOf(section);
            if (dynamic_cast<const LiftSection*>(section) != nullptr) return section;
            const auto* brake = dynamic_cast<const BrakeSection*>(section);
            if (brake != nullptr && brake->blockSection &&
                into(distance, brake->start) >= into(brake->zoneFrom, brake->start)) {
                return section;
            }
        }
        return nullptr;
    }

    bool touchesAPlatform(const Train& train) const {
        for (const Gear* gear : train.gears) {
            for (int i = 0; i < simulation().getSectionCount(); ++i) {
                const TrackSection* section = simulation().getSection(i);
                if (dynamic_cast<const StationSection*>(section) != nullptr &&
                    into(train.position + gear->offset, section->start) <= section->length) {
                    return true;
                }
            }
        }
        return false;
    }

    struct Entry {
        float speed = 0.0f;
        float position = 0.0f;  // the train's middle then: up to a step's travel past the zone's start
        bool mustHold = false;  // the block after the section was taken by another train then
    };

    std::string describeEntry(const Train& train, const TrackSection& section, const Entry& entry) const {
        char text[160];
        std::snprintf(text, sizeof text, "came into the %s at %.1f m at %.2f m/s; it stops up to %.2f m/s",
                      dynamic_cast<const StationSection*>(&section) != nullptr  ? "platform"
                      : dynamic_cast<const LiftSection*>(&section) != nullptr ? "lift"
                                                                               : "brake",
                      double(section.start), double(entry.speed), double(stoppable(section, train, entry.position)));
        return text;
    }

    bool outranSection(const Train& train, const TrackSection& section, bool onlyWhereItHadToHold) const {
        const auto found = entries.find({&train, &section});
        if (found == entries.end() || (onlyWhereItHadToHold && !found->second.mustHold)) return false;
        return found->second.speed > stoppable(section, train, found->second.position);
    }

    // The block a section ends.
    static const Block* keeperBlock(const TrackSection& section) { return section.block; }

    bool mustHold(const TrackSection& section, const Train& train) const {
        const Block* block = keeperBlock(section);
        return block != nullptr && block->isWayOnOccupiedByOther(train.blockBit);
    }

    const Block* blockOfRear(const Train& train) const {
        const float rear = train.gears.empty() ? train.position : train.position + train.gears.back()->offset;
        for (int i = 0; i < simulation().getBlockCount(); ++i) {
            const Block* block = simulation().getBlock(i);
            if (into(rear, block->start) <= into(block->end, block->start)) return block;
        }
        return nullptr;
    }

    // The section ending the block before `block`.
    const TrackSection* keeperBefore(const Block* block) const {
        for (int k = 0; block != nullptr && k < simulation().getBlockCount(); ++k) {
            const Block* before = simulation().getBlock(k);
            if (before->next == block) return platformOf(before->section);
        }
        return nullptr;
    }

    // The fastest train the section stops in its zone, braking from the moment the train is in:
    // from where its middle was at the end of the step it came in, as the brakes first see it
    // there (a train at speed is a step's travel past the zone's start by then).
    float stoppable(const TrackSection& section, const Train& train, float entered) const {
        if (const auto* station = dynamic_cast<const StationSection*>(&section)) {
            return highestSpeedStoppedInZone(simulation(), train, station->mainBrakeDeceleration,
                                             station->platform.start, entered, station->platform.end,
                                             StopAsked::kMiddleInZone);
        }
        if (const auto* brake = dynamic_cast<const BrakeSection*>(&section)) {
            return highestSpeedStoppedInZone(simulation(), train, brake->brakeDeceleration, brake->start, entered,
                                             brake->end, StopAsked::kMiddleInZone);
        }
        if (const auto* lift = dynamic_cast<const LiftSection*>(&section)) {
            return highestSpeedStoppedInZone(simulation(), train, lift->liftDeceleration, lift->start, entered,
                                             lift->end, StopAsked::kMiddleInZone);
        }
        return 0.0f;
    }

    const TrackDocument& document;
    std::map<const Train*, const TrackSection*> currentSection;
    std::map<const Train*, bool> onAPlatform;
    std::map<std::pair<const Train*, const TrackSection*>, Entry> entries;
    std::map<const Train*, const TrackSection*> currentBrake;
    std::map<const Train*, std::pair<const TrackSection*, Entry>> lastBrake;
};

} // namespace brake_outrun
