#include "model/simulation/BlocksRunThrough.h"

#include <algorithm>
#include <functional>
#include <numeric>

#include "model/section/BrakeSection.h"
#include "model/section/Platform.h"
#include "model/section/SectionDevices.h"
#include "model/section/SectionLimits.h"
#include "model/section/StationSection.h"
#include "model/section/WayOn.h"
#include "model/simulation/Block.h"
#include "model/simulation/SectionStoppingSpeed.h"
#include "model/simulation/TrackSimulation.h"
#include "model/train/Gear.h"
#include "model/train/Train.h"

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


// A platform keeps its train for its own sake from the train's arrival until its dwell, gates and
// restraints are done; after that it waits only for the way on.
bool keptForItsDwell(const Block& block) {
    const auto* station = dynamic_cast<const StationSection*>(block.section);
    return station != nullptr && station->state >= StationSection::kPlaced &&
           station->state < StationSection::kDispatchDecision;
}

// A platform lets its trains go from where they stopped: from the start of its stop zone on, as
// far as its end (a fast arrival stops late) and on while its last gear is still on it (a train
// longer than the platform, pushed off as a whole), or from where the ride placed them (the
// block's stop point). The push lasts longer from further back, but a train let go further on
// meets the lift beyond in another state, and is pushed otherwise past the end, so no one place
// gives the longest way: each metre of that stretch is tried, and the longest way counts, as
// the platform waits for it wherever its train stands. Each is rolled out as the platform's
// departure pushes a train standing there (`times` scales the setting the advice lowers).
WayOn platformWayOn(const TrackSimulation& simulation, const Train& train, const Block& block,
                    const Release& release, float times = 1.0f) {
    constexpr float kEveryMetre = 1.0f;
    // Asked before the ride starts: a platform of the check's own, on the ride as built.
    Platform platform(*static_cast<const StationSection*>(block.section));
    platform.attach(simulation);
    WayOn longest = platform.wayOnLetGoFrom(train, release.position, 0.0f, times).way;
    const auto tryFrom = [&](float position) {
        WayOn way = platform.wayOnLetGoFrom(train, section_devices::wrapOnce(&simulation, position), 0.0f, times).way;
        if (way.blocks.size() > longest.blocks.size()) {
            longest = std::move(way);
        }
    };
    tryFrom(block.stopPoint);
    const float lastGearBehind = train.gears.empty() ? 0.0f : -train.gears.back()->offset;
    const float stretch =
        section_devices::distanceAhead(simulation, release.position, release.section->end) + lastGearBehind;
    for (float on = kEveryMetre; on < stretch; on += kEveryMetre) {
        tryFrom(release.position + on);
    }
    return longest;
}

// A block whose section cannot move on a train it holds is let into only while its own way on
// (`raw`, by block index) is free too (Block::wouldStrand): those blocks join the way on.
void addBlocksAfterStranding(const TrackSimulation& simulation, const Block& own, std::vector<const Block*>& way,
                             const std::vector<std::vector<const Block*>>& raw,
                             const std::function<bool(int)>& strands) {
    for (size_t k = 0; k < way.size(); ++k) {
        const int at = indexOf(simulation, way[k]);
        if (at < 0 || !strands(at)) {
            continue;
        }
        size_t inserted = 0;
        for (const Block* beyond : raw[size_t(at)]) {
            if (beyond != &own && std::find(way.begin(), way.end(), beyond) == way.end()) {
                way.insert(way.begin() + static_cast<std::ptrdiff_t>(k + 1 + inserted), beyond);
                ++inserted;
            }
        }
    }
}

// How each block's section lets a train go and where the train goes then, rolled out once: the
// blocks it waits for and the check's search for the block run through most both read it.
struct LetGo {
    Release release;  // null section: its section holds no train
    WayOn way;        // as rolled out; for a section that holds no train, the next block alone
};

std::vector<LetGo> letGoFromEachBlock(const TrackSimulation& simulation, const Train& train, float stopFraction) {
    std::vector<LetGo> all;
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        const Block& block = *simulation.getBlock(i);
        LetGo letGo{releaseOf(simulation, block, stopFraction), {}};
        if (letGo.release.section == nullptr) {
            if (block.next != nullptr) {
                letGo.way.blocks = {block.next};
            }
        } else if (block.section->getKind() == kSectionStation) {
            letGo.way = platformWayOn(simulation, train, block, letGo.release);
        } else {
            letGo.way = wayOnFrom(simulation, train, block, letGo.release);
        }
        all.push_back(std::move(letGo));
    }
    return all;
}

// Each block's own way on, as its section lets trains go: the blocks a lift or block brake
// waits for leave out one whose train waits for this block's (endsWaitingForThis).
std::vector<std::vector<const Block*>> ownWaysOn(const TrackSimulation& simulation,
                                                 const std::vector<LetGo>& letGoes) {
    std::vector<std::vector<const Block*>> raw;
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        const Block& block = *simulation.getBlock(i);
        std::vector<const Block*> way = letGoes[size_t(i)].way.blocks;
        const bool hold = letGoes[size_t(i)].release.section != nullptr &&
                          block.section->getKind() != kSectionStation;
        if (hold && endsWaitingForThis(way, block)) {
            way.resize(1);
        }
        raw.push_back(std::move(way));
    }
    return raw;
}

// The ways of the blocks that cannot move trains on joined to every way that takes a train onto
// them.
std::vector<std::vector<const Block*>> joinedWaysOn(const TrackSimulation& simulation,
                                                    const std::vector<std::vector<const Block*>>& raw,
                                                    const std::function<bool(int)>& strands) {
    std::vector<std::vector<const Block*>> ways = raw;
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        addBlocksAfterStranding(simulation, *simulation.getBlock(i), ways[size_t(i)], raw, strands);
    }
    return ways;
}

} // namespace

std::vector<std::vector<const Block*>> waysOnOfBlocks(const TrackSimulation& simulation, const Train& train,
                                                      float stopFraction, const std::function<bool(int)>& strands) {
    return joinedWaysOn(simulation, ownWaysOn(simulation, letGoFromEachBlock(simulation, train, stopFraction)),
                        strands);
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
        // As the next block is asked: one whose section cannot move on a train it holds is
        // taken while its own way on is.
        if (way.wouldStrand(this, ownBit)) {
            return true;
        }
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
                                      int trains, const std::function<bool(int)>& strands) {
    const std::vector<LetGo> letGoes = letGoFromEachBlock(simulation, train, stopFraction);
    std::vector<std::vector<const Block*>> raw = ownWaysOn(simulation, letGoes);
    std::vector<std::vector<const Block*>> ways = joinedWaysOn(simulation, raw, strands);
    if (blocksHoldingATrain(simulation, ways) > trains) {
        return {};
    }
    // The block section whose trains run through most blocks (a way made longer only by a
    // block after a brake that cannot move trains on runs through nothing).
    int worst = -1;
    for (int i = 0; i < simulation.getBlockCount(); ++i) {
        const LetGo& candidate = letGoes[size_t(i)];
        if (candidate.release.section == nullptr ||
            (worst >= 0 && ways[size_t(i)].size() <= ways[size_t(worst)].size())) {
            continue;
        }
        if (candidate.way.runThrough != nullptr) {
            worst = i;
        }
    }
    if (worst < 0) {
        return {};  // no block is run through: the block count alone decides
    }
    const Block& block = *simulation.getBlock(worst);
    const WayOn& asSet = letGoes[size_t(worst)].way;
    const Release& release = letGoes[size_t(worst)].release;
    TrainsRunThrough found;
    found.releaser = block.section;
    found.runThrough = asSet.runThrough;
    found.runThroughSpeed = asSet.runThroughSpeed;
    found.overhangs = asSet.overhangs;
    found.blocksLeft = blocksHoldingATrain(simulation, ways);
    // A brake its trains run through would hold them at the deceleration that stops them in its
    // zone; one that stops them over the next block already stops them, later than it should,
    // and no figure of that kind is asked of it.
    const auto* brake = asSet.overhangs ? nullptr : dynamic_cast<const BrakeSection*>(asSet.runThrough);
    if (brake != nullptr) {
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
        raw[size_t(worst)] = platformWayOn(simulation, train, block, release, scale).blocks;
        ways = joinedWaysOn(simulation, raw, strands);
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
