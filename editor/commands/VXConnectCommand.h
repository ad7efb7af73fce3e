#pragma once
#include <cstdint>
#include <memory>

#include "editor/commands/VXTrackCommand.h"

class TrackSnapshot;

// Closes the circuit with a segment of a section type, or opens it (remembering the type of
// the closing segment). Refused while simulating and when the circuit already is as asked.
//
// Opening deletes the closing segment with its rail connectors, their tubes, its colours and
// its flag word, which a plug-in uses: with undo on, Disconnect keeps a snapshot of the whole
// track and its undo restores it exactly (without one, or when it could not be
// written, it closes the circuit with the kind).
class VXConnectCommand : public VXTrackCommand {
public:
    VXConnectCommand(TrackDocument& document, bool connect, int32_t sectionType);
    ~VXConnectCommand() override;

    bool execute() override;
    void undo() override;
    std::string getCaption() const override {
        return translated(connect ? "edit.cmd.connect.caption" : "edit.cmd.disconnect.caption");
    }

private:
    bool connect;
    int32_t sectionType;
    std::unique_ptr<TrackSnapshot> beforeDisconnect;
};
