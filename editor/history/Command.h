#pragma once
#include <string>

#include "editor/history/RefObject.h"

// An undoable edit. execute answers true when it changed something (the history keeps the
// command) and false when it did nothing or refused (the history drops it). A redo executes
// the command again: every execute after the first re-applies the same change without asking
// the user anything. undo reverts what the last execute did.
class Command : public RefObject {
public:
    virtual bool execute() = 0;
    virtual void undo() = 0;
    // Shown after "Undo" and "Redo" in the Edit menu, already translated.
    virtual std::string getCaption() const = 0;
};
