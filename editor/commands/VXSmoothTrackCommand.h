#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Smooths every run of selected segments (selected vertices count with both their segments)
// in ten rounds: each inner vertex's handles turn along the circle through its neighbours'
// handle ends, then each segment's handles get the lengths of a circular arc between its
// ends. Always a step.
class VXSmoothTrackCommand : public VXWorkaroundCommand {
public:
    VXSmoothTrackCommand(TrackDocument& document, std::string caption)
        : VXWorkaroundCommand(document, std::move(caption)) {}

    // The run of count segments from segment first (wrapping on a circuit).
    void smoothRun(int first, int count);

protected:
    bool perform() override;

private:
    void turnHandlesAlongCircle(int first, int count);
    void setArcHandleLengths(int first, int count);
};
