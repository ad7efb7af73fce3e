#pragma once
#include <cstdint>

#include "editor/commands/VXTrackCommand.h"

// Makes the one selected vertex of a closed circuit its first vertex by rotating the ring.
// Refused on an open track, while simulating, and unless exactly one vertex other than the
// first is selected. A redo rotates by the count the first execution found.
class VXSetFirstCommand : public VXTrackCommand {
public:
    explicit VXSetFirstCommand(TrackDocument& document) : VXTrackCommand(document) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.setfirst.caption"); }

private:
    int32_t rotationCount = -1;  // the index the new first vertex had
};
