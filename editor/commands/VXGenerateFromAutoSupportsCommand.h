#pragma once
#include "editor/commands/VXWorkaroundCommand.h"

// Turns the plug-in's auto-support lists into supports, first removing the generated ones
// when replace is set.
class VXGenerateFromAutoSupportsCommand : public VXWorkaroundCommand {
public:
    VXGenerateFromAutoSupportsCommand(TrackDocument& document, std::string caption, bool replace)
        : VXWorkaroundCommand(document, std::move(caption)), replace(replace) {}

protected:
    bool perform() override;

private:
    bool replace;
};
