#pragma once
#include "editor/commands/VXTrackCommand.h"
#include "engine/math/Vector3.h"

// Adds a footer (type 0, default size and no turn) at a position.
class VXAddFundamentCommand : public VXTrackCommand {
public:
    VXAddFundamentCommand(TrackDocument& document, const vx3d::Vector3& position)
        : VXTrackCommand(document), position(position) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.addfundament.caption"); }

private:
    vx3d::Vector3 position;
    int index = -1;
};
