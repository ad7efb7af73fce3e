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
