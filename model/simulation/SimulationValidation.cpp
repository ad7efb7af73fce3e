/*
 * Puts the result of a track validation into words, joining the fixed text of its code with the
 * advice for the track at hand.
 */
#include "model/simulation/SimulationValidation.h"

const char* describeSimulationValidation(int result) {
    switch (result) {
    case kSimulationNotClosed:
        return "The track must be a closed circuit.";
    case kSimulationNotEnoughTrains:
        return "Must have at least 1 train";
    case kSimulationNoStation:
        return "Must have at least one station segment";
    case kSimulationTrackTooShort:
        return "The track is too short";
    case kSimulationNotEnoughBlocks:
        return "Must have at least 2 blocks (add a brake for example).";
    case kSimulationTooManyTrains:
        return "The track is not safe. Add more blocks or reduce the train count";
    case kSimulationTrackClosed:
        return "The track must not be a closed circuit in shuttle mode";
    case kSimulationTooManyForShuttle:
        return "The track must have exactly 1 train when operating in shuttle mode";
    // The valid result and unknown codes end here, so callers must be ready for null.
    default:
        return nullptr;
    }
}

std::string SimulationRefusal::describe() const {
    const char* text = describeSimulationValidation(code);
    // A string cannot be built from null, so a code without text starts empty; advice then stands
    // alone, with no line break before it.
    std::string described = text != nullptr ? text : "";
    if (!advice.empty()) {
        described += (described.empty() ? "" : "\n") + advice;
    }
    return described;
}
