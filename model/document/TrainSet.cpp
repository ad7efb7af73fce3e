#include "model/document/TrainSet.h"

#include <algorithm>
#include <utility>

#include "model/catalogue/CoasterStyle.h"
#include "model/section/StationSection.h"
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

void TrainSet::placeTrains() {
    TrackSimulation& simulation = trackSimulation;
    const int total = std::min(getTrainCount(), TrackSimulation::kMaxTrains);
    const int blockCount = simulation.getBlockCount();
    int placed = 0;
    auto place = [&](int blockIndex) {
        Block* block = simulation.getBlock(blockIndex);
        Train* train = getTrain(placed);
        train->startPosition = block->stopPoint;
        train->start();
        // Standing on the track at once: the ride reads seats and draws cars before its first step.
        simulation.standOnTrack(*train);
        block->section->onTrainEnter(train);
        const uint32_t bit = 1u << (static_cast<unsigned>(placed) % 32u);
        if ((block->trainMask & bit) == 0) {
            block->trainMask |= bit;
            ++block->trainCount;
        }
        train->homeSection = block->section;
        train->frontSection = nullptr;
        train->rearSection = nullptr;
        ++placed;
    };
    for (int b = 0; b < blockCount && placed < total; ++b) {
        if (simulation.getBlock(b)->section->getKind() == kSectionStation) {
            place(b);
        }
    }
    // The others queue up backwards behind the stations. A pass that places no train ends
    // the placement: with no free block left it would never finish.
    while (placed < total) {
        const int before = placed;
        for (int b = 0; b < blockCount && placed < total; ++b) {
            TrackSection* section = simulation.getBlock(b)->section;
            if (section->wasEntered()) {
                continue;
            }
            Block* next = simulation.getNextBlock(b, true, true);
            if (placed == 0 || (next != nullptr && next->section->wasEntered())) {
                place(b);
            }
        }
        if (placed == before) {
            break;
        }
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
