// Prints a ride as it goes, for looking into one layout: the sections the simulation built, then
// every second (every step with TARVELON_TRACE_EVERY) where each train is, how fast it goes and
// what each station is doing. TARVELON_TRACE_SECONDS sets the length (200 s).
#pragma once

#include <cstdio>
#include <cstdlib>

#include "model/document/TrackDocument.h"
#include "model/section/StationSection.h"
#include "model/simulation/Block.h"
#include "model/simulation/TrackSimulation.h"

namespace ride_trace {

inline void printSections(const TrackSimulation& simulation) {
    for (int i = 0; i < simulation.getSectionCount(); ++i) {
        const TrackSection* section = simulation.getSection(i);
        std::printf("section %d: kind %d, %.1f..%.1f m", i, section->getKind(), double(section->start),
                    double(section->end));
        if (section->block != nullptr) {
            std::printf(", ends the block %.1f..%.1f m", double(section->block->start), double(section->block->end));
            // The blocks it waits for as it lets a train go, where more than the next (by the
            // start of each).
            const auto& wayOn = section->block->wayOn;
            for (const Block* way : wayOn) {
                std::printf("%s%.1f", way == wayOn.front() ? ", way on from " : " ", double(way->start));
            }
        }
        std::printf("\n");
    }
}

inline void printRide(TrackDocument& document) {
    TrackSimulation& simulation = document.trains().simulation();
    printSections(simulation);
    const char* length = std::getenv("TARVELON_TRACE_SECONDS");
    const float seconds = length != nullptr ? float(std::atof(length)) : 200.0f;
    const int every = std::getenv("TARVELON_TRACE_EVERY") != nullptr ? 1 : 25;
    for (int step = 0; step < int(seconds / 0.04f); ++step) {
        const bool ok = document.trains().stepSimulation(0.04f, nullptr);
        if (step % every == 0 || !ok) {
            std::printf("%6.2f s:", double(simulation.time));
            for (int t = 0; t < document.trains().getTrainCount(); ++t) {
                const Train& train = *document.trains().getTrain(t);
                std::printf(" [train %d at %.2f m (%.1f..%.1f), %.2f m/s]", t, double(train.position),
                            double(train.back), double(train.front), double(train.speed));
            }
            for (int i = 0; i < simulation.getSectionCount(); ++i) {
                if (const auto* station = dynamic_cast<const StationSection*>(simulation.getSection(i))) {
                    std::printf(" station %d: state %d count %d;", i, station->state, station->trainCount);
                }
                if (const Block* block = simulation.getSection(i)->block) {
                    std::printf(" block %d: %x;", i, unsigned(block->trainMask));
                }
            }
            std::printf("\n");
        }
        if (!ok) break;
    }
}

} // namespace ride_trace
