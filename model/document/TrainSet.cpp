#include "model/document/TrainSet.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "model/catalogue/CoasterStyle.h"
#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"
#include "model/train/Gear.h"
#include "model/section/BrakeSection.h"
#include "model/section/StationSection.h"
#include "model/simulation/TrainRollOut.h"
#include "model/section/TrackSection.h"
#include "model/train/Train.h"
#include "model/train/TrainLimits.h"

TrainSet::TrainSet() { trains.reserve(10); }

TrainSet::~TrainSet() = default;

Train* TrainSet::getTrainChecked(int index) const {
    return index >= 0 && index < getTrainCount() ? getTrain(index) : nullptr;
}

bool TrainSet::rebuild(const CoasterStyle& style, int trainCount, int carCount, bool force) {
    trainCount = clampTrainsPerTrack(trainCount);
    if (!force && carCount == carsPerTrain && trainCount == getTrainCount()) {
        return false;
    }
    deleteTrains();
    for (int i = 0; i < trainCount; ++i) {
        trains.emplace_back(style.buildTrain(i, carCount, improvedFriction != 0));
    }
    carsPerTrain = carCount;
    return true;
}

void TrainSet::deleteTrains() {
    while (!trains.empty()) {
        trains.pop_back();
    }
}

void TrainSet::swap(TrainSet& other) {
    trains.swap(other.trains);
    std::swap(carsPerTrain, other.carsPerTrain);
    std::swap(improvedFriction, other.improvedFriction);
}

void TrainSet::stopSimulation() {
    if (trackSimulation.running == 0) {
        return;
    }
    trackSimulation.paused = 0;
    trackSimulation.running = 0;
    resetTrains();
    trackSimulation.stop();
}

void TrainSet::resetTrains() {
    for (const auto& train : trains) {
        train->stop();
    }
}

namespace {

// Distance between two track distances, the short way round on a circuit.
float apart(const TrackSimulation& simulation, float a, float b) {
    const float d = std::fabs(a - b);
    return simulation.closedCircuit != 0 ? std::min(d, simulation.trackLength - d) : d;
}

} // namespace

std::vector<int> TrainSet::planPlacement() const {
    const TrackSimulation& simulation = trackSimulation;
    const int total = std::min(getTrainCount(), TrackSimulation::kMaxTrains);
    const int blockCount = simulation.getBlockCount();
    std::vector<int> plan;
    std::vector<char> taken(static_cast<size_t>(blockCount), 0);
    const float needed = simulation.trainLength + TrackSimulation::kBlockGap;
    auto clearOfOthers = [&](int b) {
        for (const int other : plan) {
            if (apart(simulation, simulation.getBlock(other)->stopPoint, simulation.getBlock(b)->stopPoint) < needed) {
                return false;
            }
        }
        return true;
    };
    auto place = [&](int b) {
        taken[static_cast<size_t>(b)] = 1;
        plan.push_back(b);
    };
    for (int b = 0; b < blockCount && static_cast<int>(plan.size()) < total; ++b) {
        if (simulation.getBlock(b)->section->getKind() == kSectionStation && clearOfOthers(b)) {
            place(b);
        }
    }
    // The others queue up backwards behind the stations. A pass that places no train ends
    // the placement: with no free block left it would never finish.
    while (static_cast<int>(plan.size()) < total) {
        const size_t before = plan.size();
        for (int b = 0; b < blockCount && static_cast<int>(plan.size()) < total; ++b) {
            if (taken[static_cast<size_t>(b)] != 0 || !clearOfOthers(b) || !placedTrainGetsOn(b)) {
                continue;
            }
            const int next = (b + 1) % blockCount;
            if (plan.empty() || (next != b && taken[static_cast<size_t>(next)] != 0)) {
                place(b);
            }
        }
        if (plan.size() == before) {
            break;
        }
    }
    return plan;
}

bool TrainSet::movesTrainsOn(int blockIndex) const {
    const Block* block = trackSimulation.getBlock(blockIndex);
    const TrackSection* section = block->section;
    const int kind = section->getKind();
    if (kind == kSectionStation || kind == kSectionLift || section->getTransportDevice() != nullptr) {
        return true;
    }
    return getTrainCount() > 0 && trackSimulation.trainRollsOffAt(*getTrain(0), block->stopPoint);
}

bool TrainSet::placedTrainGetsOn(int blockIndex) const {
    if (!movesTrainsOn(blockIndex) || getTrainCount() == 0) {
        return false;
    }
    const Block* block = trackSimulation.getBlock(blockIndex);
    const TrackSection* section = block->section;
    const int kind = section->getKind();
    if (kind == kSectionStation || kind == kSectionLift) {
        return true;
    }
    float pushSpeed = 0.0f;
    if (const auto* brake = dynamic_cast<const BrakeSection*>(section); brake != nullptr && brake->drive != nullptr) {
        if (brake->launchEnabled != 0) {
            return true;
        }
        // The tyres push a train off at what it needs where their Speed would leave it short.
        pushSpeed = brake->driveTargetOn(trackSimulation, *getTrain(0));
    } else if (section->getTransportDevice() != nullptr) {
        return true;
    }
    return rollsOnToADrive(trackSimulation, *getTrain(0), block->stopPoint, *section, pushSpeed);
}

bool TrainSet::everyBlockMovesTrainsOn() const {
    for (int b = 0; b < trackSimulation.getBlockCount(); ++b) {
        if (!movesTrainsOn(b)) {
            return false;
        }
    }
    return true;
}

bool TrainSet::keepsTrains(int blockIndex) const {
    const TrackSection* section = trackSimulation.getBlock(blockIndex)->section;
    if (section->getKind() == kSectionStation) {
        return true;
    }
    const auto* brake = dynamic_cast<const BrakeSection*>(section);
    return brake != nullptr && (brake->completeStop != 0 || (brake->drive != nullptr && brake->launchEnabled != 0));
}

int TrainSet::blockStrandingATrain() const {
    const int blockCount = trackSimulation.getBlockCount();
    const int trains = std::min(getTrainCount(), TrackSimulation::kMaxTrains);
    const int queue = trains - 1;
    // With one block to spare the free block goes round, and a train coming to any block's end
    // finds the next block taken but when it is the free one: every block holds a train to rest
    // some time.
    if (blockCount == trains + 1) {
        for (int b = 0; b < blockCount; ++b) {
            if (!movesTrainsOn(b)) {
                return b;
            }
        }
        return -1;
    }
    for (int keeper = 0; keeper < blockCount; ++keeper) {
        if (!keepsTrains(keeper)) {
            continue;
        }
        for (int back = 1; back <= queue && back < blockCount; ++back) {
            const int b = (keeper - back + blockCount) % blockCount;
            if (!movesTrainsOn(b)) {
                return b;
            }
        }
    }
    return -1;
}

void TrainSet::placeTrains() {
    TrackSimulation& simulation = trackSimulation;
    for (int b = 0; b < simulation.getBlockCount(); ++b) {
        simulation.getBlock(b)->strandsHeldTrain = movesTrainsOn(b) ? 0 : 1;
    }
    const std::vector<int> plan = planPlacement();
    for (int i = 0; i < std::min(getTrainCount(), TrackSimulation::kMaxTrains); ++i) {
        getTrain(i)->blockBit = 1u << (static_cast<unsigned>(i) % 32u);
    }
    for (size_t i = 0; i < plan.size(); ++i) {
        Block* block = simulation.getBlock(plan[i]);
        Train* train = getTrain(static_cast<int>(i));
        train->startPosition = block->stopPoint;
        train->start();
        // Standing on the track at once: the ride reads seats and draws cars before its first step.
        simulation.standOnTrack(*train);
        block->section->onTrainEnter(train);
        countOnSectionsUnderTrain(*train, *block->section);
        if ((block->trainMask & train->blockBit) == 0) {
            block->trainMask |= train->blockBit;
            ++block->trainCount;
        }
        train->homeSection = block->section;
        train->frontSection = nullptr;
        train->rearSection = nullptr;
    }
}

void TrainSet::countOnSectionsUnderTrain(const Train& train, const TrackSection& home) const {
    // The first step counts a placed train on the section of its first gear only, and the
    // train's last gear takes it off each section it leaves: every other section the train
    // spans (that of its last gear, those between) is counted here, or its count would fall
    // below the trains on it once the train has left it. A station segment with a gear on it
    // counts the train itself at the first step.
    const TrackDocument* document = trackSimulation.builtFrom;
    if (document == nullptr || train.gears.empty()) {
        return;
    }
    const TrackSpline& spline = document->spline();
    const int count = spline.getSegmentCount();
    const int front = train.gears.front()->segmentIndex;
    int index = train.gears.back()->segmentIndex;
    if (front < 0 || index < 0 || front >= count || index >= count) {
        return;
    }
    auto sectionOf = [&](int i) { return spline.getSegment(i)->getSimulationSection(); };
    const TrackSection* frontSection = sectionOf(front);
    std::vector<const TrackSection*> counted;
    for (int guard = 0; guard < count && index != front; ++guard, index = (index + 1) % count) {
        TrackSection* section = sectionOf(index);
        if (section == &home || section == frontSection ||
            std::find(counted.begin(), counted.end(), section) != counted.end()) {
            continue;
        }
        const bool underAGear = std::any_of(train.gears.begin(), train.gears.end(),
                                            [&](const Gear* gear) { return sectionOf(gear->segmentIndex) == section; });
        if (section->getKind() == kSectionStation && underAGear) {
            continue;
        }
        counted.push_back(section);
        section->addTrain(false);
    }
}

StationSection* TrainSet::findStationSection() const {
    for (int i = trackSimulation.getSectionCount() - 1; i >= 0; --i) {
        TrackSection* section = trackSimulation.getSection(i);
        if (section != nullptr && section->getKind() == kSectionStation) {
            return dynamic_cast<StationSection*>(section);
        }
    }
    return nullptr;
}
