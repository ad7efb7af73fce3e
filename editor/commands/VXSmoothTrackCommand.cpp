/*
 * Passes each run to the model as a first index and a count, and refreshes the document after the
 * last one.
 */
#include "editor/commands/VXSmoothTrackCommand.h"

#include "model/document/TrackRunShaping.h"

bool VXSmoothTrackCommand::perform() {
    forEachSelectedRun([this](int first, int count) { smoothRun(first, count); });
    updateAll();
    return true;
}

void VXSmoothTrackCommand::smoothRun(int first, int count) { smoothTrackRun(document, first, count); }
