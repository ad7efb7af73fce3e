#pragma once
#include "editor/panels/VertexPanelModel.h"
#include "editor/wx/panels/ToolPanelFrame.h"

// "Vertex Panel": the selected vertex's points, roll and flags (VertexPanelModel).
class VertexPanel : public ToolPanelFrame {
public:
    explicit VertexPanel(wxWindow* parent, VertexPanelActions actions = vertexPanelWorkers());
    ~VertexPanel() override;

    void update(const VertexPanelRecord* record);
    VertexPanelModel& getModel() { return model; }

private:
    VertexPanelModel model;
};
