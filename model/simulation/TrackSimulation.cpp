/*
 * Turns a track document into the sections and blocks that the motion step works on, and sets up
 * and ends a ride over them. Neighbouring segments that act alike are joined into one section,
 * then blocks are laid from one block section's end to the next, so the block list rests on the
 * section list and on the train figures read before it. A ride needs build before start, because
 * start only attaches the sections and empties the blocks already listed. The other methods answer
 * questions about these lists, or share state between stations: the counters of synchronized
 * dispatch and the emergency stop.
 */
#include "model/simulation/TrackSimulation.h"

#include <algorithm>

#include "model/catalogue/CarGeometry.h"
#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/section/BrakeSection.h"
#include "model/section/SectionDevices.h"
#include "model/section/TrackSection.h"
#include "model/section/TransportSection.h"
#include "model/simulation/BlocksRunThrough.h"
#include "model/simulation/TrainRollOut.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

void TrackSimulation::reset() {
    style = nullptr;
    previousFrameTime = 0.0f;
    emergencyStop = 0;
    syncStationCount = 0;
    syncStamp = 0;
    syncReadyCount = 0;
    syncGranted = 0;
    running = 0;
    paused = 0;
    recordMaxSpeed = 0;
    lastFailure = StepFailure::kNone;
    failedTrain = -1;
    lastTimeStep = 0.0f;
    time = 0.0;
    timeMs = 0;
    maxSpeed = 0.0f;
    trackLength = 0.0f;
    trainLength = 0.0f;
    trainCount = 0;
    segmentCount = 0;
    gearsPerTrain = 0;
    // Neutral factor until build meets a train with gears: moveTrains multiplies the gravity sum
    // by it, so 0 would cancel gravity.
    gearWeight = 1.0f;
    closedCircuit = 0;
    shuttleMode = 0;
}

// The order matters: buildBlocks reads trainCount, trainLength and the section list, so the
// figures and buildSections come first. The first train stands for all of them, since one
// trainLength and one gearWeight serve every train in the step.
void TrackSimulation::build(TrackDocument& owner) {
    builtFrom = &owner;
    closedCircuit = owner.spline().isClosed() ? 1 : 0;
    trackLength = owner.spline().getTrackLength();
    trainCount = owner.trains().getTrainCount();
    trainLength = 0.0f;
    gearsPerTrain = 0;
    if (trainCount > 0) {
        const Train* first = owner.trains().getTrain(0);
        trainLength = first->length;
        gearsPerTrain = first->getGearCount();
        if (gearsPerTrain > 0) {
            // Turns a sum over the gears into their mean: with 4 gears the weight is 0.25, so
            // gravity terms of 2, 2, 0 and 0 m/s^2 give the train 1 m/s^2.
            gearWeight = static_cast<float>(1.0 / gearsPerTrain);
        }
    }
    segmentCount = owner.spline().getSegmentCount();
    shuttleMode = owner.spline().getShuttleMode() != 0 ? 1 : 0;
    buildSections(owner);
    buildBlocks(owner);
}

namespace {

float sectionLength(float start, float end, bool closed, float trackLength) {
    // On a circuit a start beyond the end means the stretch runs over the seam: start 90, end 10
    // on 100 m of track gives 10 + (100 - 90) = 20. Equal ends give 0, not a whole lap, which is
    // why the callers set the full-circuit cases themselves.
    if (closed && start > end) {
        return end + (trackLength - start);
    }
    return end - start;
}

} // namespace

// Segments that share one section in the simulation: consecutive lifts; consecutive station
// segments (a platform laid in pieces, or lengthened with Split up, is one platform: one stop, one
// dwell, one departure, one block); consecutive brakes that work alike and consecutive drive tyres
// that work alike (a brake or tyres Split up brake, hold and push as the piece they were: one
// zone over the whole, one block, one drive switched on and off once).
bool TrackSimulation::isRunKind(const TrackSegment* segment) const {
    const int kind = segment->getSection()->getKind();
    return kind == kSectionLift || kind == kSectionStation || kind == kSectionBrake || kind == kSectionTransport;
}

// Compares two neighbours, not a whole run; the callers chain it from segment to segment. Brakes
// and tyres must also agree in how they work, and a section that is not of the class its kind
// promises joins no run.
bool TrackSimulation::sameRun(const TrackSegment* a, const TrackSegment* b) const {
    const int kind = a->getSection()->getKind();
    if (kind != b->getSection()->getKind()) {
        return false;
    }
    if (kind == kSectionLift || kind == kSectionStation) {
        return true;
    }
    if (kind == kSectionBrake) {
        const auto* first = dynamic_cast<const BrakeSection*>(a->getSection());
        const auto* second = dynamic_cast<const BrakeSection*>(b->getSection());
        return first != nullptr && second != nullptr && first->worksAlike(*second);
    }
    if (kind == kSectionTransport) {
        const auto* first = dynamic_cast<const TransportSection*>(a->getSection());
        const auto* second = dynamic_cast<const TransportSection*>(b->getSection());
        return first != nullptr && second != nullptr && first->worksAlike(*second);
    }
    return false;
}

void TrackSimulation::buildSections(TrackDocument& owner) {
    sections.clear();
    const int count = owner.spline().getSegmentCount();
    const bool closed = owner.spline().isClosed();
    const float length = owner.spline().getTrackLength();
    auto nextIndex = [&](int i) { return i + 1 < count ? i + 1 : (closed ? 0 : -1); };

    // A circuit that is one run (all lift, all platform, all alike brakes or tyres) is one section.
    bool oneRun = count > 0 && closed;
    // Tests each neighbouring pair including last to first. Such a circuit needs its own branch:
    // in the walk below, each of several segments would find its run ending at the segment before
    // it, none would be the last of its run, and no section would be listed.
    for (int i = 0; i < count && oneRun; ++i) {
        const TrackSegment* segment = owner.spline().getSegment(i);
        oneRun = isRunKind(segment) && sameRun(segment, owner.spline().getSegment((i + 1) % count));
    }
    if (oneRun) {
        TrackSection* shared = owner.spline().getSegment(runCarrier(owner, 0, count - 1))->getSection();
        for (int i = 0; i < count; ++i) {
            owner.spline().getSegment(i)->effectiveSection = shared;
        }
        shared->start = 0.0f;
        shared->end = length;
        shared->length = length;
        sections.push_back(shared);
        return;
    }

    auto segmentAt = [&](int index) { return owner.spline().getSegment(index); };
    auto previousIndex = [&](int i) { return i > 0 ? i - 1 : (closed ? count - 1 : -1); };
    for (int i = 0; i < count; ++i) {
        TrackSegment* segment = segmentAt(i);
        TrackSection* own = segment->getSection();
        if (!isRunKind(segment)) {
            segment->effectiveSection = own;
            own->start = segment->startDistance;
            own->end = segment->endDistance;
            own->length = sectionLength(own->start, own->end, closed, length);
            sections.push_back(own);
            // A segment outside the run kinds keeps its own section, with the bounds of the
            // segment itself.
            continue;
        }
        // The run through segment i, never walking past segment i itself on a circuit.
        int last = i;
        for (int j = nextIndex(last); j >= 0 && j != i && sameRun(segmentAt(last), segmentAt(j)) &&
                                      segmentAt(j)->getSection() != segmentAt(last)->getSection();
             j = nextIndex(j)) {
            last = j;
        }
        int first = i;
        // Stopping at last keeps the backward walk from going round the circuit into the part the
        // forward walk has already taken.
        for (int j = previousIndex(first); j >= 0 && j != last && sameRun(segmentAt(j), segmentAt(first)) &&
                                          segmentAt(j)->getSection() != segmentAt(first)->getSection();
             j = previousIndex(j)) {
            first = j;
        }
        TrackSection* carrier = segmentAt(runCarrier(owner, first, last))->getSection();
        // Set for each segment of the run, while the section itself is listed only once, when i
        // reaches the run's last segment. A run over the seam, say from segment 9 to segment 1 of
        // 10, is therefore listed at i = 1, ahead of the sections that follow it on the track.
        segment->effectiveSection = carrier;
        if (i != last) {
            continue;
        }
        carrier->start = segmentAt(first)->startDistance;
        carrier->end = segment->endDistance;
        carrier->length = sectionLength(carrier->start, carrier->end, closed, length);
        sections.push_back(carrier);
    }
}

// Walks from first to last modulo the segment count, so a run over the seam (first greater than
// last) works too. Both must belong to the same run, as the loops end only on reaching last.
int TrackSimulation::runCarrier(TrackDocument& owner, int first, int last) const {
    const TrackSpline& ring = owner.spline();
    if (ring.getSegment(first)->getSection()->getKind() != kSectionStation) {
        return last;  // a run of lifts, brakes or tyres is carried by its last segment
    }
    // A platform is governed by the piece where the train stops: the one holding the point at
    // which the stop zone of the platform laid in one piece begins.
    CarGeometry geometry;
    if (owner.getStyle() != nullptr) {
        owner.getStyle()->getCarGeometry(geometry);
    }
    const int count = ring.getSegmentCount();
    float total = 0.0f;
    for (int j = first;; j = (j + 1) % count) {
        total += ring.getSegment(j)->length;
        if (j == last) {
            break;
        }
    }
    // With pieces of 10, 20 and 10 m and a stopZoneStart of 0.5, stopAt is 20: after the first
    // piece before is 10, after the second it is 30, so the second piece carries the platform.
    const float stopAt = static_cast<float>(geometry.stopZoneStart) * total;
    float before = 0.0f;
    for (int j = first;; j = (j + 1) % count) {
        before += ring.getSegment(j)->length;
        // The test for last guarantees a result even when the fraction is 1 or rounding leaves the
        // sum just below stopAt.
        if (j == last || before > stopAt) {
            return j;
        }
    }
}

void TrackSimulation::buildBlocks(TrackDocument& owner) {
    blocks.clear();
    const bool closed = owner.spline().isClosed();
    const float length = owner.spline().getTrackLength();
    CarGeometry geometry;
    if (owner.getStyle() != nullptr) {
        owner.getStyle()->getCarGeometry(geometry);
    }
    std::vector<TrackSection*> blockEnds;
    for (TrackSection* section : sections) {
        // Cleared for each section, because the blocks they pointed to were just destroyed and a
        // section dropped below gets no new one.
        section->block = nullptr;
        if (section->isBlockSection()) {
            blockEnds.push_back(section);
        }
    }
    // With a single train no other can stand in the next block, so short blocks do no harm and
    // stay.
    if (trainCount >= 2) {
        dropBlocksShorterThanATrain(blockEnds, closed, length);
    }
    float previousEnd = 0.0f;
    for (TrackSection* section : blockEnds) {
        const float span = sectionLength(section->start, section->end, closed, length);
        // Trains stop at the start of the stop zone on a platform and halfway along other block
        // sections.
        const float fraction =
            section->getKind() == kSectionStation ? static_cast<float>(geometry.stopZoneStart) : 0.5f;
        float stopPoint = section->start + fraction * span;
        // Brings a stop point beyond the seam back onto the circuit: a platform from 90 to 10 on
        // 100 m with a fraction of 0.75 gives 90 + 15 = 105, so 5.
        if (closed && stopPoint > length) {
            stopPoint -= length;
        }
        auto block = std::make_unique<Block>();
        block->section = section;
        block->start = previousEnd;
        block->end = section->end;
        block->stopPoint = stopPoint;
        block->wraps = block->start > block->end ? 1 : 0;
        previousEnd = section->end;
        // The section keeps a plain pointer; moving the unique_ptr into the list does not move the
        // block itself, so the pointer holds until the list is cleared.
        section->block = block.get();
        blocks.push_back(std::move(block));
    }
    if (blocks.empty()) {
        return;
    }
    if (closed) {
        // The loop began at 0, which is right for an open track. On a circuit the first block
        // begins where the last one ends: with ends at 20 and 80 on 100 m it runs from 80 over the
        // seam to 20, wraps is 1 and its length becomes 40.
        blocks.front()->start = blocks.back()->end;
        blocks.front()->wraps = blocks.front()->start > blocks.front()->end ? 1 : 0;
    }
    for (size_t i = 0; i < blocks.size(); ++i) {
        // On a circuit with one block, that block is its own successor; on an open track the last
        // block has none.
        Block* following = i + 1 < blocks.size() ? blocks[i + 1].get() : (closed ? blocks.front().get() : nullptr);
        blocks[i]->next = following;
        blocks[i]->length = sectionLength(blocks[i]->start, blocks[i]->end, closed, length);
    }
    if (closed && blocks.size() == 1) {
        // One block covers the whole circuit; it must not be empty, so it ends just short of
        // its start.
        Block& only = *blocks.front();
        only.length = length;
        if (only.start == only.end) {
            // With start equal to end, the occupancy test would count a train only while it lies
            // across that one point. An end at 50 becomes 49.999, so the block wraps; an end at 0
            // becomes the track length, so it covers the track without wrapping.
            only.end = only.end < 0.001f ? length : only.end - 0.001f;
            only.wraps = only.start > only.end ? 1 : 0;
        }
    }
}

void TrackSimulation::dropBlocksShorterThanATrain(std::vector<TrackSection*>& blockEnds, bool closed,
                                                  float length) const {
    // A train of 12 m needs 13 m of block: with block ends at 40 and 50 the second block has only
    // 10 m, so one of the two ends has to go.
    const float needed = trainLength + kBlockGap;
    for (bool dropped = true; dropped && blockEnds.size() > 1;) {
        dropped = false;
        for (size_t i = 0; i < blockEnds.size() && blockEnds.size() > 1; ++i) {
            const bool first = i == 0;
            if (first && !closed) {
                continue;  // the first block of an open track starts at the track's start
            }
            // The first block of a circuit is measured from the last block section, its neighbour
            // over the seam.
            TrackSection* previous = first ? blockEnds.back() : blockEnds[i - 1];
            if (sectionLength(previous->end, blockEnds[i]->end, closed, length) >= needed) {
                continue;
            }
            // On a platform of station segments in a row the block ends at the later one: the
            // whole platform is one block, and no train waits with its front over a platform
            // segment where another stands.
            const bool platform = previous->getKind() == kSectionStation && blockEnds[i]->getKind() == kSectionStation &&
                                  previous->end == blockEnds[i]->start;
            const size_t drop = platform ? (first ? blockEnds.size() - 1 : i - 1) : i;
            blockEnds.erase(blockEnds.begin() + static_cast<std::ptrdiff_t>(drop));
            dropped = true;
            // Dropping an end lengthens a neighbouring block, so the search starts afresh with the
            // new distances. Each round removes one end and one is kept, so it finishes.
            break;
        }
    }
}

// Works on the lists of the last build. It leaves running and paused alone itself, and simulate
// takes no step while running is 0.
void TrackSimulation::start(TrackDocument& owner) {
    document = &owner;
    emergencyStop = 0;
    syncReadyCount = 0;
    syncGranted = 0;
    syncStamp = 0;
    lastTimeStep = 0.0f;
    previousFrameTime = 0.0f;
    time = 0.0;
    timeMs = 0;
    lastFailure = StepFailure::kNone;
    failedTrain = -1;
    syncStationCount = 0;
    // A platform of several segments registers as the one station it is.
    for (const TrackSection* section : sections) {
        if (section->getSynchroDevice() != nullptr) {
            ++syncStationCount;
        }
    }
    style = owner.getStyle();
    for (const auto& block : blocks) {
        // Count and mask are emptied together, so the first step counts the trains already
        // standing in each block and reports them to its section.
        block->trainCount = 0;
        block->trainMask = 0;
    }
    for (TrackSection* section : sections) {
        section->attachSimulation(this);
    }
    if (owner.trains().getTrainCount() > 0) {
        float stopFraction = 0.0f;
        float preBrakeFraction = 0.0f;
        section_devices::zoneFractions(this, stopFraction, preBrakeFraction);
        learnWaysOn(*this, *owner.trains().getTrain(0), stopFraction);
    }
}

// builtFrom and the lists stay, so trainRollsOffAt can still answer after a ride, while step
// returns false without a document.
void TrackSimulation::stop() {
    for (TrackSection* section : sections) {
        section->detachSimulation();
    }
    style = nullptr;
    document = nullptr;
}

bool TrackSimulation::trainRollsOffAt(const Train& train, float position) const {
    if (builtFrom == nullptr || train.gears.empty()) {
        return false;
    }
    float gain = 0.0f;
    float loss = 0.0f;
    for (const Gear* gear : train.gears) {
        float slope = 0.0f;
        int32_t hint = -1;
        const TrackSection* section = sectionUnderPoint(*this, position + gear->offset, slope, hint);
        if (section != nullptr &&
            (section->getKind() == kSectionLift || section->getTransportDevice() != nullptr)) {
            return true;  // a lift or drive tyres under one of its gears take the train on
        }
        gain += slope * -kGravity;
        // Weighed as moveTrains does it: the gravity gain is averaged over the gears, the rolling
        // resistance is summed. At a slope of -0.05 under each gear the gain is about 0.49 m/s^2,
        // and the train moves off if the summed resistance is below that.
        loss += gear->rollingResistanceAt(0.0f);
    }
    return gain * gearWeight > loss;
}

bool TrackSimulation::getFrameAtDistance(float distance, vx3d::Vector3* position) const {
    if (document == nullptr) {
        return false;
    }
    return document->spline().getFrameAtDistance(distance, nullptr, position);
}

Block* TrackSimulation::getNextBlock(int index, bool wrap, bool excludeSame) const {
    int next = index + 1;
    if (next >= getBlockCount()) {
        if (!wrap || blocks.empty()) {
            return nullptr;
        }
        next = 0;
    }
    if (excludeSame && next == index) {
        return nullptr;
    }
    return blocks[static_cast<size_t>(next)].get();
}

TrackSection* TrackSimulation::getPreviousSection(const TrackSection* section) const {
    for (size_t i = 0; i < sections.size(); ++i) {
        if (sections[i] != section) {
            continue;
        }
        if (i > 0) {
            return sections[i - 1];
        }
        // On a circuit with a single section this is the section itself.
        return closedCircuit != 0 ? sections.back() : nullptr;
    }
    return nullptr;
}

void TrackSimulation::resetSectionControls() {
    for (TrackSection* section : sections) {
        section->resetControl();
    }
}

void TrackSimulation::registerSyncStation() {
    // The grant comes with the last of the stations. The ready count never passes the station
    // count, while the stamp is renewed on each call, so the timeout runs from the latest
    // registration.
    if (syncReadyCount < syncStationCount) {
        ++syncReadyCount;
        if (syncReadyCount == syncStationCount) {
            syncGranted = 1;
        }
    }
    syncStamp = static_cast<uint32_t>(timeMs);
}

void TrackSimulation::unregisterSyncStation() {
    if (syncReadyCount > 0) {
        --syncReadyCount;
        // The grant outlasts the first departures: with two stations ready, the first to leave
        // lowers the count to 1 and the second may still go; only at 0 does a new round begin.
        if (syncReadyCount == 0) {
            syncGranted = 0;
            syncStamp = 0;
        }
    }
}

// Asking can change the state: once the time is up, the answer is true and the whole round is
// cleared, so a later call gets false until stations register again. A stamp of 0 means nobody
// waits; with a stamp of 5000 and a timeout of 3000 the time is up from 8001 ms.
bool TrackSimulation::isSyncDispatchGranted(uint32_t timeoutMs) {
    const bool expired = syncStamp != 0 && syncStamp + timeoutMs < static_cast<uint32_t>(timeMs);
    if (syncGranted == 0 && !expired) {
        return false;
    }
    if (expired) {
        syncGranted = 0;
        syncReadyCount = 0;
        syncStamp = 0;
    }
    return true;
}

void TrackSimulation::setEmergencyStop(bool on) {
    emergencyStop = on ? 1 : 0;
    for (TrackSection* section : sections) {
        section->holdDrive(on);
    }
}
