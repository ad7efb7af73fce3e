/*
 * Keeps done and undone commands in one list split by currentIndex: steps up to it can be undone,
 * those after it redone. A command runs first and then goes to the open compound or to record,
 * which cuts off the undone steps; endCompound sends the compound itself through execute so that
 * it reaches record. The list holds one reference per command, given back when the step drops out.
 */
#include "editor/history/CommandReceiver.h"

#include "editor/base/EditorContext.h"
#include "editor/history/CompoundCommand.h"

CommandReceiver* getProgramHistory() { return programContext().getProgramHistory(); }

CommandReceiver::~CommandReceiver() {
    clear();
    // A compound still open at the end (a plug-in that never closed its group) goes too.
    discardOpenCompound();
}

void CommandReceiver::discardOpenCompound() {
    if (openCompound != nullptr) {
        // The field is cleared first, so nothing reached from the release finds a compound that is
        // going away.
        CompoundCommand* compound = openCompound;
        openCompound = nullptr;
        compound->release();
    }
}

void CommandReceiver::execute(Command* command) {
    if (command == nullptr) {
        return;
    }
    if (command == openCompound) {
        // endCompound: the members ran when they were added.
        openCompound = nullptr;
        if (!undoEnabled) {
            command->release();
            return;
        }
        record(command);
        return;
    }
    // With undo off a command still runs, but it neither joins an open compound nor cuts off the
    // redo steps.
    if (!command->execute() || !undoEnabled) {
        command->release();
        return;
    }
    if (openCompound != nullptr) {
        openCompound->add(command);
        return;
    }
    record(command);
}

void CommandReceiver::record(Command* command) {
    // The redo tail goes, newest first.
    while (getStepCount() > currentIndex + 1) {
        commands.back()->release();
        commands.pop_back();
    }
    commands.push_back(command);
    // With 20 steps and index 19, the 21st pushes out the oldest; index 19 then names the newest
    // again, so it is not raised.
    if (getStepCount() > kMaxSteps) {
        commands.front()->release();
        commands.erase(commands.begin());
    } else {
        ++currentIndex;
    }
}

void CommandReceiver::beginCompound(const std::string& caption) {
    if (openCompound == nullptr) {
        openCompound = new CompoundCommand(caption);
    }
}

void CommandReceiver::endCompound() {
    if (openCompound != nullptr) {
        execute(openCompound);
    }
}

void CommandReceiver::undo() {
    if (!canUndo()) {
        return;
    }
    commands[static_cast<size_t>(currentIndex)]->undo();
    --currentIndex;
}

void CommandReceiver::redo() {
    if (!canRedo()) {
        return;
    }
    commands[static_cast<size_t>(currentIndex + 1)]->execute();
    ++currentIndex;
}

std::string CommandReceiver::getUndoCaption() const {
    return canUndo() ? commands[static_cast<size_t>(currentIndex)]->getCaption() : std::string();
}

std::string CommandReceiver::getRedoCaption() const {
    return canRedo() ? commands[static_cast<size_t>(currentIndex + 1)]->getCaption() : std::string();
}

void CommandReceiver::clear() {
    for (Command* command : commands) {
        command->release();
    }
    commands.clear();
    currentIndex = -1;
}
