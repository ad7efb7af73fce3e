#pragma once
#include "editor/panels/SupportTubePanelModel.h"
#include "editor/wx/panels/ToolPanelFrame.h"

// "Support-Panel": the selected supports' beam kind, rotation and colour
// (SupportTubePanelModel).
class SupportTubePanel : public ToolPanelFrame {
public:
    explicit SupportTubePanel(wxWindow* parent, ModifyBeamsAction modify = nullptr);
    ~SupportTubePanel() override;

    void update(const BeamSelectionInfo* info);
    SupportTubePanelModel& getModel() { return model; }

private:
    SupportTubePanelModel model;
};
