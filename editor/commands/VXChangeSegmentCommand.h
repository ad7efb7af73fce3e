#pragma once
#include <cstdint>

#include "editor/commands/VXTrackCommand.h"

// Replaces one segment's flag word (tunnel, colours, variant, railings, spinning; plug-ins
// keep their per-segment settings in bits 16-24).
class VXChangeSegmentCommand : public VXTrackCommand {
public:
    VXChangeSegmentCommand(TrackDocument& document, int segmentIndex, int32_t newFlags)
        : VXTrackCommand(document), segmentIndex(segmentIndex), newFlags(newFlags) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.modifysegment.caption"); }

private:
    int segmentIndex;
    int32_t newFlags;
    int32_t oldFlags = 0;
};
