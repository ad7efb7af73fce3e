#pragma once
#include <cstdint>

#include "editor/commands/VXTrackCommand.h"
#include "model/support/SupportNodeAddress.h"

// Adds a tube of a kind between two support nodes named by their addresses. Refused when an
// end is missing or a tube already joins the two.
class VXAddSupportTubeCommand : public VXTrackCommand {
public:
    VXAddSupportTubeCommand(TrackDocument& document, int32_t kind, const SupportNodeAddress& nodeA,
                            const SupportNodeAddress& nodeB)
        : VXTrackCommand(document), kind(kind), nodeA(nodeA), nodeB(nodeB) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override { return translated("edit.cmd.addsupporttube.caption"); }

private:
    int32_t kind;
    SupportNodeAddress nodeA;
    SupportNodeAddress nodeB;
    int index = -1;
};
