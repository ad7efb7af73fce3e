#pragma once
#include <cstdint>

#include "editor/commands/VXTrackCommand.h"

// Adds a rail support (a rail connector of a kind) at a relative position 0..1 on a segment.
// Refused without a segment (index -1) or when the segment does not take the connector; each
// execution makes a fresh connector.
class VXAddRailSupportCommand : public VXTrackCommand {
public:
    VXAddRailSupportCommand(TrackDocument& document, int segmentIndex, int32_t kind, float relativePosition)
        : VXTrackCommand(document), segmentIndex(segmentIndex), kind(kind), relativePosition(relativePosition) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.addsupport.caption"); }

private:
    int segmentIndex;
    int32_t kind;
    float relativePosition;
    int connectorIndex = -1;
};
