#pragma once
#include "editor/commands/VXTrackCommand.h"
#include "engine/math/Vector3.h"

// Adds a free support node at a position.
class VXAddFreeNodeCommand : public VXTrackCommand {
public:
    VXAddFreeNodeCommand(TrackDocument& document, const vx3d::Vector3& position)
        : VXTrackCommand(document), position(position) {}

    bool execute() override;
    void undo() override;
    // The key has no ".caption" ending.
    std::string getCaption() const override { return translated("edit.cmd.addfreenode"); }

private:
    vx3d::Vector3 position;
    int index = -1;
};
