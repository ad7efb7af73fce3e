/*
 * Keeps the states of the moved objects from before and after a move and puts either set back. The
 * calls must come in the order captureBefore, moveBy as often as needed, captureAfter, execute.
 * The first list decides which objects take part: moving and the second capture go through it and
 * not through the current selection. Objects are remembered by pick index and looked up again each
 * time with the same mask.
 */
#include "editor/commands/VXModifySelectedPickObjectsCommand.h"

#include "model/document/TrackDocument.h"
#include "model/pick/PickMemento.h"
#include "model/pick/PickObject.h"

// Each memento in either list is held by this command, so it is released exactly once, here.
VXModifySelectedPickObjectsCommand::~VXModifySelectedPickObjectsCommand() {
    for (std::vector<SavedState>* list : {&before, &after}) {
        for (const SavedState& state : *list) {
            state.memento->release();
        }
    }
}

// The visible result is ignored here: visibility was tested once, in captureBefore.
PickObject* VXModifySelectedPickObjectsCommand::objectAt(int pickIndex) const {
    bool visible = false;
    return document.selection().getPickObject(pickIndex, &visible, pickMask);
}

void VXModifySelectedPickObjectsCommand::restore(const SavedState& state) const {
    if (PickObject* object = objectAt(state.pickIndex)) {
        object->restoreMemento(state.memento);
    }
}

void VXModifySelectedPickObjectsCommand::captureBefore() {
    const int count = document.selection().getPickObjectCount();
    for (int i = 0; i < count; ++i) {
        bool visible = false;
        PickObject* object = document.selection().getPickObject(i, &visible, pickMask);
        if (object == nullptr || !visible || !object->selected) {
            continue;
        }
        // An object that gives no memento is not recorded, and so is not moved either.
        if (PickMemento* memento = object->createMemento()) {
            before.push_back({i, memento});
        }
    }
}

void VXModifySelectedPickObjectsCommand::moveBy(const vx3d::Vector3& delta, bool singlePoint, int pointIndex,
                                                float dragA, float dragB) {
    // Written as a negated comparison so that a NaN length is turned away as well; a test for <=
    // 0.0 would let it through.
    if (!(delta.length() > 0.0)) {
        return;
    }
    if (singlePoint && before.size() > 1) {
        pointIndex = -1;
    }
    for (const SavedState& state : before) {
        if (PickObject* object = objectAt(state.pickIndex)) {
            object->moveBy(delta, pointIndex, dragA, dragB);
        }
    }
    if (!before.empty()) {
        updateAll();
    }
}

// Can end up shorter than the first list, when an object is no longer found or gives no memento.
void VXModifySelectedPickObjectsCommand::captureAfter() {
    for (const SavedState& state : before) {
        PickObject* object = objectAt(state.pickIndex);
        PickMemento* memento = object != nullptr ? object->createMemento() : nullptr;
        if (memento != nullptr) {
            after.push_back({state.pickIndex, memento});
        }
    }
    // A move of nothing (a segment: only its vertices move) changed nothing; an update would
    // still mark the track modified, with no step to undo.
    if (!before.empty()) {
        updateAll();
    }
}

bool VXModifySelectedPickObjectsCommand::execute() {
    // The objects already stand at their new places, so the first call only reports whether there
    // is anything to undo.
    if (firstExecution) {
        firstExecution = false;
        return !before.empty();
    }
    for (const SavedState& state : after) {
        restore(state);
    }
    if (!after.empty()) {
        updateAll();
    }
    return !after.empty();
}

void VXModifySelectedPickObjectsCommand::undo() {
    // Goes backwards through the capture order, so where two states cover the same data, the one
    // captured first has the last word.
    for (auto state = before.rbegin(); state != before.rend(); ++state) {
        restore(*state);
    }
    if (!before.empty()) {
        updateAll();
    }
}
