#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Lays every run of selected segments (selected vertices count with both their segments)
// straight with the model's straightenTrackRun, then updates the document once. Always a
// step, even when a run had to be left alone.
class VXMakeStraightCommand : public VXWorkaroundCommand {
public:
    VXMakeStraightCommand(TrackDocument& document, std::string caption)
        : VXWorkaroundCommand(document, std::move(caption)) {}

    // The run of count segments from segment first (wrapping on a circuit).
    void straightenRun(int first, int count);

protected:
    bool perform() override;
};
