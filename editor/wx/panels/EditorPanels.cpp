/*
 * Creates the two tool panels as children of the frame and keeps a pointer to each for the getters
 * until its window is destroyed.
 */
#include "editor/wx/panels/EditorPanels.h"

#include "editor/base/EditorContext.h"
#include "editor/workers/PanelWorkers.h"
#include "editor/wx/panels/SupportTubePanel.h"
#include "editor/wx/panels/VertexPanel.h"

namespace {

VertexPanel* vertexPanel = nullptr;
SupportTubePanel* supportTubePanel = nullptr;

// Forgets a panel when its window goes (with the frame, or closed for good).
template <typename Panel>
void watch(Panel*& slot, Panel* panel) {
    slot = panel;
    // Destroy events of child controls propagate up to the panel, so the handler checks the
    // sender. The slot is captured by reference and must outlive the panel, as the file-level
    // pointers do.
    panel->Bind(wxEVT_DESTROY, [&slot, panel](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == panel && slot == panel) {
            slot = nullptr;
        }
        event.Skip();
    });
}

} // namespace

void createEditorPanels(wxWindow* frame) {
    watch(vertexPanel, new VertexPanel(frame));
    watch(supportTubePanel, new SupportTubePanel(frame));
    installWorkerSceneHooks(programContext());
}

VertexPanel* getVertexPanel() { return vertexPanel; }
SupportTubePanel* getSupportTubePanel() { return supportTubePanel; }
