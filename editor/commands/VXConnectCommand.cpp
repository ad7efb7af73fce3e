/*
 * Closes or opens the circuit, and undoes each by the other. Opening loses more than closing can
 * rebuild, so that direction takes a snapshot first, and its undo tries the snapshot before it
 * falls back to a plain connect.
 */
#include "editor/commands/VXConnectCommand.h"

#include "editor/commands/TrackSnapshot.h"
#include "engine/platform/Log.h"
#include "model/document/TrackDocument.h"
#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"

VXConnectCommand::VXConnectCommand(TrackDocument& document, bool connect, int32_t sectionType)
    : VXTrackCommand(document), connect(connect), sectionType(sectionType) {}

// Defined here because the header only declares TrackSnapshot, and deleting the owned snapshot
// needs the full type.
VXConnectCommand::~VXConnectCommand() = default;

bool VXConnectCommand::execute() {
    // Goes on only when the circuit is in the opposite state. Connecting a closed circuit compares
    // true with false and is refused; connecting an open one compares false with false and
    // proceeds.
    if (isSimulating() || isCircuitClosed() != !connect) {
        return false;
    }
    if (connect) {
        if (!document.connectCircuit(sectionType)) {
            return false;  // a single vertex
        }
    } else {
        beforeDisconnect.reset();
        if (isUndoEnabled()) {
            std::string error;
            beforeDisconnect = TrackSnapshot::take(document, error);
            if (beforeDisconnect == nullptr) {
                // The undo then closes the circuit with the remembered kind only.
                vx3d::logText("Warning: the track could not be kept for the undo of Disconnect: " + error + "\n");
            }
        }
        // Must be read before disconnectCircuit removes this last segment. It replaces the type
        // given to the constructor, and the fallback in undo uses it.
        sectionType = document.spline().getSegment(document.spline().getSegmentCount() - 1)->getSection()->getKind();
        document.disconnectCircuit();
    }
    updateAll();
    return true;
}

void VXConnectCommand::undo() {
    if (connect) {
        document.disconnectCircuit();
    } else {
        std::string error;
        if (beforeDisconnect == nullptr || !beforeDisconnect->restore(document, error)) {
            document.connectCircuit(sectionType);
        }
        // A snapshot serves one undo; a redo takes a new one from the track as it then is.
        beforeDisconnect.reset();
    }
    updateAll();
}
