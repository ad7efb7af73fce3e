#include "model/simulation/BlocksRunThrough.h"

#include <algorithm>
#include <numeric>

#include "model/section/BrakeSection.h"
#include "model/section/SectionLimits.h"
#include "model/section/StationSection.h"
#include "model/section/WayOn.h"
#include "model/simulation/Block.h"
#include "model/simulation/SectionStoppingSpeed.h"
#include "model/simulation/TrackSimulation.h"

namespace {

int indexOf(const TrackSimulation& simulation, const Block* block) {
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        if (simulation.getBlock(i) == block) {
            return i;
        }
    }
    return -1;
}

// The blocks that hold a train: the ways on join the blocks on each into one.
int blocksHoldingATrain(const TrackSimulation& simulation, const std::vector<std::vector<const Block*>>& ways) {
    const int count = simulation.getBlockCount();
    std::vector<int> group(static_cast<size_t>(count));
    std::iota(group.begin(), group.end(), 0);
    const auto root = [&](int i) {
        while (group[static_cast<size_t>(i)] != i) i = group[static_cast<size_t>(i)];
        return i;
    };
    for (const auto& way : ways) {
        for (size_t k = 1; k < way.size(); ++k) {
            const int a = root(indexOf(simulation, way[k - 1]));
            const int b = root(indexOf(simulation, way[k]));
            if (a >= 0 && b >= 0 && a != b) group[static_cast<size_t>(b)] = a;
        }
    }
    int groups = 0;
    for (int i = 0; i < count; ++i) groups += root(i) == i ? 1 : 0;
    return groups;
}

// A lift's or block brake's train that comes past the next block end only, into a block whose
// own next block is the one it was let go from: a train standing in that block waits for this
// block's train and moves off as soon as it leaves, so waiting for it here would hold both for
// good. Such a way on holds no train together with the next block. A train that runs on past
// further block ends comes round fast enough to catch the one moving off, and waits for it.
bool endsWaitingForThis(const std::vector<const Block*>& way, const Block& own) {
    return way.size() == 2 && way[1]->next == &own;
}

std::vector<const Block*> wayOnOfAHold(const TrackSimulation& simulation, const Train& train, const Block& own,
                                       const Release& release) {
    std::vector<const Block*> way = wayOnFrom(simulation, train, own, release).blocks;
    if (endsWaitingForThis(way, own)) {
        way.resize(1);
    }
    return way;
}

// A platform keeps its train for its own sake from the train's arrival until its dwell, gates and
// restraints are done; after that it waits only for the way on.
bool keptForItsDwell(const Block& block) {
    const auto* station = dynamic_cast<const StationSection*>(block.section);
    return station != nullptr && station->state >= StationSection::kPlaced &&
           station->state < StationSection::kDispatchDecision;
}

} // namespace

std::vector<std::vector<const Block*>> waysOnOfBlocks(const TrackSimulation& simulation, const Train& train,
                                                      float stopFraction) {
    std::vector<std::vector<const Block*>> ways;
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        const Block& block = *simulation.getBlock(i);
        const Release release = releaseOf(simulation, block, stopFraction);
        if (release.section == nullptr) {
            ways.push_back(block.next != nullptr ? std::vector<const Block*>{block.next} : std::vector<const Block*>{});
        } else {
            const bool platform = block.section->getKind() == kSectionStation;
            ways.push_back(platform ? wayOnFrom(simulation, train, block, release).blocks
                                    : wayOnOfAHold(simulation, train, block, release));
        }
    }
    return ways;
}

void learnWaysOn(TrackSimulation& simulation, const Train& train, float stopFraction) {
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        simulation.getBlock(i)->wayOn.clear();
        simulation.getBlock(i)->wayOnEndsWaitingForThis = 0;
    }
    if (simulation.trainCount < 2) {
        return;
    }
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        Block& block = *simulation.getBlock(i);
        // A platform reckons the way for the train in hand, from where it stopped.
        if (block.section == nullptr || block.section->getKind() == kSectionStation) {
            continue;
        }
        const Release release = releaseOf(simulation, block, stopFraction);
        if (release.section == nullptr) {
            continue;
        }
        std::vector<const Block*> way = wayOnFrom(simulation, train, block, release).blocks;
        // A train dwelling on the platform the way on ends on does not move off as this one
        // leaves: it is waited for until its dwell is done.
        const bool waitingForThis = endsWaitingForThis(way, block);
        if (waitingForThis && way[1]->section != nullptr && way[1]->section->getKind() != kSectionStation) {
            continue;
        }
        if (way.size() > 1) {
            block.wayOn = std::move(way);
            block.wayOnEndsWaitingForThis = waitingForThis ? 1 : 0;
        }
    }
}

bool Block::isWayOnOccupiedByOther(uint32_t ownBit) const {
    if (isNextOccupiedByOther(ownBit)) {
        return true;
    }
    for (size_t k = 1; k < wayOn.size(); ++k) {
        const Block& way = *wayOn[k];
        if ((way.trainMask & ~ownBit) == 0) {
            continue;
        }
        if (k + 1 == wayOn.size() && wayOnEndsWaitingForThis != 0 && !keptForItsDwell(way)) {
            continue;
        }
        return true;
    }
    return false;
}

TrainsRunThrough trainsRunningThrough(const TrackSimulation& simulation, const Train& train, float stopFraction,
                                      int trains) {
    std::vector<std::vector<const Block*>> ways = waysOnOfBlocks(simulation, train, stopFraction);
    if (blocksHoldingATrain(simulation, ways) > trains) {
        return {};
    }
    // The block section whose trains run through most blocks.
    size_t worst = 0;
    for (size_t i = 1; i < ways.size(); ++i) {
        worst = ways[i].size() > ways[worst].size() ? i : worst;
    }
    if (ways.empty() || ways[worst].size() < 2) {
        return {};  // no block is run through: the block count alone decides
    }
    const Block& block = *simulation.getBlock(static_cast<int>(worst));
    const Release release = releaseOf(simulation, block, stopFraction);
    const WayOn asSet = wayOnFrom(simulation, train, block, release);
    TrainsRunThrough found;
    found.releaser = block.section;
    found.runThrough = asSet.runThrough;
    found.runThroughSpeed = asSet.runThroughSpeed;
    found.overhangs = asSet.overhangs;
    found.blocksLeft = blocksHoldingATrain(simulation, ways);
    if (const auto* brake = dynamic_cast<const BrakeSection*>(asSet.runThrough)) {
        const StoppingSpeed stopping = stoppingSpeedOf(simulation, *brake);
        if (stopping.brakingLength > 0.0f) {
            const float needs = brake->brakeDeceleration + (asSet.runThroughSpeed * asSet.runThroughSpeed -
                                                            stopping.speed * stopping.speed) /
                                                               (2.0f * stopping.brakingLength);
            found.brakeNeeds = needs <= section_ranges::kBrakeDecelerationMaximum ? needs : 0.0f;
        }
    }
    const auto* station = dynamic_cast<const StationSection*>(block.section);
    if (station == nullptr) {
        return found;
    }
    // The highest launch acceleration or Speed that leaves blocks enough, to within a percent.
    found.launch = station->launchEnabled != 0;
    const auto enough = [&](float scale) {
        Release scaled = release;
        (found.launch ? scaled.push : scaled.top) *= scale;
        ways[worst] = wayOnFrom(simulation, train, block, scaled).blocks;
        return blocksHoldingATrain(simulation, ways) > trains;
    };
    float low = 0.0f;
    float high = 1.0f;
    for (int i = 0; i < 7; ++i) {
        const float middle = 0.5f * (low + high);
        (enough(middle) ? low : high) = middle;
    }
    found.setting = low * (found.launch ? release.push : release.top);
    return found;
}
