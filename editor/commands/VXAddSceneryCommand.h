#pragma once
#include <cstdint>

#include "editor/commands/VXTrackCommand.h"
#include "engine/math/Vector3.h"

// Adds a scenery object (a tree) of a kind at a position. Its turn is drawn once, by the
// first execution; a redo gives the new object that same turn, so the same tree comes back.
class VXAddSceneryCommand : public VXTrackCommand {
public:
    VXAddSceneryCommand(TrackDocument& document, const vx3d::Vector3& position, int32_t kind)
        : VXTrackCommand(document), position(position), kind(kind) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.addscenery.caption"); }

private:
    vx3d::Vector3 position;
    int32_t kind;
    float rotation = 0.0f;  // radians, kept from the first execution
    bool firstExecution = true;
    int index = -1;
};
