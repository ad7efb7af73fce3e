#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Smooths every run of selected segments (selected vertices count with both their segments)
// with the model's smoothTrackRun, then updates the document once. Always a step.
class VXSmoothTrackCommand : public VXWorkaroundCommand {
public:
    VXSmoothTrackCommand(TrackDocument& document, std::string caption)
        : VXWorkaroundCommand(document, std::move(caption)) {}

    // The run of count segments from segment first (wrapping on a circuit).
    void smoothRun(int first, int count);

protected:
    bool perform() override;
};
