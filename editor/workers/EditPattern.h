#pragma once
#include <functional>

class Command;
class EditorContext;
class TrackDocument;

// How a worker of the user interface changes the track: inside an edit session of the user
// interface, only with a document and (unless the worker is one without the editable check) an
// editable scene, the command that make builds (null for none) is executed on the scene's
// history; then the session ends, which tells the auto-support plug-in, and the interface is
// refreshed. resetPick forgets the pick state after the command, for commands that delete,
// replace or reorder objects. Answers whether a command was executed.
struct EditPatternOptions {
    bool checkEditable = true;
    bool resetPick = false;
};
bool runEditPattern(EditorContext& context, const std::function<Command*(TrackDocument&)>& make,
                    EditPatternOptions options = {});
