#pragma once
#include <string>

#include "editor/history/Command.h"

class TrackDocument;

// Base of the track edits that record exactly what they changed and revert it exactly. A
// command edits the one document it was made with (not owned) and ends every execute and
// every undo with an update of all change bits, so plug-ins hear -1 after any command.
// Captions are looked up in the language table each time they are asked for.
class VXTrackCommand : public Command {
public:
    explicit VXTrackCommand(TrackDocument& document) : document(document) {}

protected:
    bool isSimulating() const;
    bool isCircuitClosed() const;
    void updateAll();
    static std::string translated(const char* key);
    // Whether the history keeps steps (the "EnableUndo" setting; true without a scene): only
    // then do commands keep what an undo needs.
    static bool isUndoEnabled();

    TrackDocument& document;
};
