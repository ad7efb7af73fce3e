#pragma once
#include <cstdint>

#include "editor/commands/VXTrackCommand.h"

// Closes the circuit with a segment of a section type, or opens it (remembering the type of
// the closing segment, so that undo closes it with the same kind). Refused while simulating
// and when the circuit already is as asked.
class VXConnectCommand : public VXTrackCommand {
public:
    VXConnectCommand(TrackDocument& document, bool connect, int32_t sectionType)
        : VXTrackCommand(document), connect(connect), sectionType(sectionType) {}

    bool execute() override;
    void undo() override;
    std::string getCaption() const override {
        return translated(connect ? "edit.cmd.connect.caption" : "edit.cmd.disconnect.caption");
    }

private:
    bool connect;
    int32_t sectionType;
};
