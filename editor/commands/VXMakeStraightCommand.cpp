/*
 * Hands each selected run, as first segment and count, to the model's straightening, then updates
 * the document.
 */
#include "editor/commands/VXMakeStraightCommand.h"

#include "model/document/TrackRunShaping.h"

bool VXMakeStraightCommand::perform() {
    forEachSelectedRun([this](int first, int count) { straightenRun(first, count); });
    updateAll();
    return true;
}

void VXMakeStraightCommand::straightenRun(int first, int count) { straightenTrackRun(document, first, count); }
