#pragma once
#include <cstdint>
#include <vector>

#include "editor/commands/VXTrackCommand.h"
#include "engine/math/Vector3.h"

class PickMemento;
class PickObject;

// The record of a mouse or keyboard move of the selection. While the move is open the scene
// captures the selected objects' states (those its view's pick mask shows), moves them and
// captures their states again when the move ends; the history then keeps the command, whose
// first execute does nothing (the move has happened). Undo and redo restore the saved states.
// A move of nothing it can move (no object selected, or only segments, whose vertices move
// them) is no step and leaves the track unmodified.
class VXModifySelectedPickObjectsCommand : public VXTrackCommand {
public:
    VXModifySelectedPickObjectsCommand(TrackDocument& document, int32_t pickMask)
        : VXTrackCommand(document), pickMask(pickMask) {}
    ~VXModifySelectedPickObjectsCommand() override;

    void captureBefore();
    // Moves every captured object by delta (nothing for a zero delta). A single-point move of
    // several objects moves them whole (point index -1).
    void moveBy(const vx3d::Vector3& delta, bool singlePoint, int pointIndex, float dragA, float dragB);
    void captureAfter();

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.modify.caption"); }

    int getCapturedCount() const { return static_cast<int>(before.size()); }

private:
    struct SavedState {
        int pickIndex;           // the object's combined pick index
        PickMemento* memento;    // owned
    };

    // The object at a saved index, or null when the index went stale.
    PickObject* objectAt(int pickIndex) const;
    void restore(const SavedState& state) const;

    int32_t pickMask;
    std::vector<SavedState> before;
    std::vector<SavedState> after;
    bool firstExecution = true;
};
