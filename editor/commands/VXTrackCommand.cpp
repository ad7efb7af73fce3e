/*
 * Small helpers the track commands share; each asks the document or a global service when called
 * and keeps no state of its own.
 */
#include "editor/commands/VXTrackCommand.h"

#include "editor/history/CommandReceiver.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"

bool VXTrackCommand::isSimulating() const { return document.trains().simulation().running != 0; }

bool VXTrackCommand::isCircuitClosed() const { return document.spline().isClosed(); }

void VXTrackCommand::updateAll() { document.update(0xFFFFFFFFu); }

std::string VXTrackCommand::translated(const char* key) { return getLocalizedText(key); }

bool VXTrackCommand::isUndoEnabled() {
    const CommandReceiver* history = getProgramHistory();
    // The null test comes first, so the flag is read only from a history that exists.
    return history == nullptr || history->undoEnabled;
}
