#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Splits the one selected segment in two; no step unless exactly one segment is selected.
class VXSplitupSegmentCommand : public VXWorkaroundCommand {
public:
    VXSplitupSegmentCommand(TrackDocument& document, std::string caption)
        : VXWorkaroundCommand(document, std::move(caption)) {}

protected:
    bool perform() override;
};
