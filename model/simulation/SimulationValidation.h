#pragma once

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

// Why a track cannot be ridden, in plain words for a log line or a message (the editor's own
// English texts); null for kSimulationValid and unknown results.
const char* describeSimulationValidation(int result);
