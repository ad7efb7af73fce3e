#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Lays every run of selected segments (selected vertices count with both their segments)
// straight: the inner vertices move onto the line from the run's first to its last vertex,
// spaced by the segments' old lengths, with handles a third of the neighbouring segment. The
// ends stay. Always a step, even when a run had to be left alone.
class VXMakeStraightCommand : public VXWorkaroundCommand {
public:
    VXMakeStraightCommand(TrackDocument& document, std::string caption)
        : VXWorkaroundCommand(document, std::move(caption)) {}

    // The run of count segments from segment first (wrapping on a circuit).
    void straightenRun(int first, int count);

protected:
    bool perform() override;
};
