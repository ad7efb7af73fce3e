#pragma once
#include "editor/base/EditorContext.h"
#include "editor/dialogs/DialogModel.h"
#include "editor/dialogs/SegmentSettings.h"

// The track segment dialog: the three colours, tunnel, individual colours, the spine type (the
// track type's variants) and the lock choice of spinning seats. OK writes the colours and flag
// bits 0-7 (bits 4 and 5 aside, which the section dialogs own) into the caller's record.
class TrackSegmentSettingsDialogModel : public DialogModel {
public:
    enum ControlId {
        kMainTrackColor = 1039, kRailColor = 1040, kTieColor = 1041,
        kIndividualColors = 1055, kTunnel = 1107,
        kSpine0 = 1186, kSpine1 = 1187, kSpine2 = 1188, kSpine3 = 1189, kSpineLabel = 1310,
        kNoChange = 1328, kLock = 1329, kUnlock = 1330,
        kAutoSupports = 1174, kHelp = 1136,
    };

    // The Auto-Supports button reaches the program's tool (EditorContext::installAutoSupportTool,
    // done at start-up); without one the button is disabled.
    explicit TrackSegmentSettingsDialogModel(TrackSegmentSettings& record);

protected:
    void onPressed(int id) override;
    void store() override;

private:
    TrackSegmentSettings& record;
    AutoSupportTool autoSupportTool;
};
