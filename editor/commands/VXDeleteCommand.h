#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Deletes the selection; no step when nothing deletable is selected.
class VXDeleteCommand : public VXWorkaroundCommand {
public:
    VXDeleteCommand(TrackDocument& document, std::string caption) : VXWorkaroundCommand(document, std::move(caption)) {}

protected:
    bool perform() override;
};
