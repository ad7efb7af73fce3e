/*
 * Runs its members forwards and reverts them backwards, so each undo meets the state its own
 * execute left.
 */
#include "editor/history/CompoundCommand.h"

CompoundCommand::~CompoundCommand() {
    for (Command* member : members) {
        member->release();
    }
}

void CompoundCommand::add(Command* member) {
    if (member != nullptr) {
        members.push_back(member);
    }
}

bool CompoundCommand::execute() {
    bool changed = false;
    for (Command* member : members) {
        // The call stands left of the || so that a member still runs after an earlier one answered
        // true.
        changed = member->execute() || changed;
    }
    return changed;
}

void CompoundCommand::undo() {
    for (auto it = members.rbegin(); it != members.rend(); ++it) {
        (*it)->undo();
    }
}
