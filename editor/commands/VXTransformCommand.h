#pragma once
#include <cstdint>

#include "editor/commands/VXWorkaroundCommand.h"

// Gives every selected segment the section type (0 track, 1 station, 2 lift, 3 transport,
// 4 brake); no step when each already has it.
class VXTransformCommand : public VXWorkaroundCommand {
public:
    VXTransformCommand(TrackDocument& document, std::string caption, int32_t sectionType)
        : VXWorkaroundCommand(document, std::move(caption)), sectionType(sectionType) {}

protected:
    bool perform() override;

private:
    int32_t sectionType;
};
