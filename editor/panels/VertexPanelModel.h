#pragma once
#include "editor/base/EditorContext.h"
#include "editor/dialogs/DialogModel.h"
#include "editor/ui/PanelRecords.h"
#include "model/track/BezrVertex.h"

// What the vertex panel's controls call: the workers by default; tests put their own.
struct VertexPanelActions {
    void (*apply)(const VertexPanelRecord& record, int part);
    void (*relativeRoll)(EditorContext& context);
    void (*continuousRoll)(EditorContext& context);
    void (*lockHandles)(EditorContext& context);
    void (*rollCCW45)(EditorContext& context);
    void (*rollCCW10)(EditorContext& context);
    void (*rollZero)(EditorContext& context);
    void (*rollCW10)(EditorContext& context);
    void (*rollCW45)(EditorContext& context);
};
VertexPanelActions vertexPanelWorkers();

// The vertex panel without its window: the selected vertex's position, control points, roll
// and flags in the user's length unit. It changes nothing itself; every edit goes to a worker,
// whose command's refresh brings the new values back through update. Before the window is
// initialised (and after it is gone) updates and edits are ignored.
class VertexPanelModel : public DialogModel {
public:
    enum ControlId {
        kPositionX = 1212,  // 1212-1220: position, control point 1, control point 2, x y z each
        kControlPoint2Z = 1220,
        kRelativeRolling = 1221,
        kContinuousRolling = 1222,
        kLockHandles = 1223,
        kRollCCW45 = 1224,  // "+45°", "+10°", "=0°", "-10°", "-45°"
        kRollCCW10 = 1225,
        kRollZero = 1226,
        kRollCW10 = 1227,
        kRollCW45 = 1228,
        kRoll = 1229,
        kRollSpin = 1231,  // beside the roll edit, -270 to 270
        kUnitLabelFirst = 1232,  // 1232-1240 beside the nine edits
        kApplyPosition = 1314,
        kApplyControlPoint1 = 1315,
        kApplyControlPoint2 = 1316,
    };
    // The model's limit (BezrVertex::kRollLimit) in the panel's whole degrees either way.
    static constexpr int kRollLimit = static_cast<int>(vx3d::radiansToDegrees(BezrVertex::kRollLimit) + 0.5);

    explicit VertexPanelModel(VertexPanelActions actions = vertexPanelWorkers());

    void setInitialised(bool on) { initialised = on; }
    bool isInitialised() const { return initialised; }
    // The one selected vertex's values, or null when none is selected.
    void update(const VertexPanelRecord* record);
    int getShownRoll() const { return shownRoll; }

    // A roll in radians as the panel shows it: whole degrees, halves upward (-0.5 shows 0).
    static int rollDegrees(float radians);

protected:
    void onPressed(int id) override;
    void onChecked(int id) override;
    void onTextChanged(int id) override;
    void store() override {}

private:
    void applyPoint(int firstId, float (&target)[3], int part);

    VertexPanelActions actions;
    bool initialised = false;
    bool updating = false;
    bool vertexPresent = false;
    int shownRoll = 0;
    VertexPanelRecord values{};
};
