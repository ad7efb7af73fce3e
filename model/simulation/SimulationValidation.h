#pragma once
#include <string>

// Results of TrackDocument::validateForSimulation, checked in this order; the editor shows its
// "edit.warning..." text for each.
enum SimulationValidation {
    kSimulationValid = 0,
    kSimulationNotClosed = 1,          // "edit.warning.notclosed"
    kSimulationNotEnoughTrains = 2,    // "edit.warning.notenoughtrains"
    kSimulationNoStation = 3,          // "edit.warning.not1station"
    kSimulationTrackTooShort = 4,      // "edit.warning.tracktooshort"
    kSimulationNotEnoughBlocks = 5,    // "edit.warning.notenoughblocks" (never returned)
    kSimulationTooManyTrains = 6,      // "edit.warning.toomanytrains"
    kSimulationTrackClosed = 7,        // "edit.warning.trackclosed"
    kSimulationTooManyForShuttle = 8,  // "edit.warning.toomanytrainsforshuttle"
};

// Why a track cannot be ridden (TrackDocument::explainValidation): the result code, and where
// one section is the reason, that section and the one change that makes the track ride, in
// words a designer can follow ("Block brake (segment 6) cannot move on a train it stops: give
// it drive tyres in Brake Settings, or put it on a slope"). Segments count from 1, as the
// ride's crash messages count them.
struct SimulationRefusal {
    int code = kSimulationValid;
    int sectionKind = 0;  // SectionKind of the section named, 0 when none is
    int segment = 0;      // the section's first segment, from 1; 0 when none is named
    std::string advice;   // empty when the code's own text says it all

    bool refused() const { return code != kSimulationValid; }
    // The code's text and, on a line of its own, the advice: for a log line or a message.
    std::string describe() const;
};

// Why a track cannot be ridden, in plain words for a log line or a message (the editor's own
// English texts); null for kSimulationValid and unknown results.
const char* describeSimulationValidation(int result);
