#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Removes every generated support part. Its change bits wait for the end of the edit session.
class VXClearAutoSupports : public VXWorkaroundCommand {
public:
    VXClearAutoSupports(TrackDocument& document, std::string caption)
        : VXWorkaroundCommand(document, std::move(caption)) {}

protected:
    bool perform() override;
};
