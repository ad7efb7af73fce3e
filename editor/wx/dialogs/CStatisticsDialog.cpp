/*
 * Shows a coaster's figures beside a graph that can be zoomed and that grows with the dialog. The
 * controls carry the model's own ids, so the handlers pass an event's id straight to the model and
 * then have the graph window read the changed layout. The graph is optional: without one from the
 * model no graph window is made, and each handler that uses it checks for that.
 */
#include "editor/wx/dialogs/CStatisticsDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/stattext.h>

#include <tuple>

#include "wxui/WxText.h"
#include "editor/wx/dialogs/CStatWindow.h"
#include "editor/wx/dialogs/ModelDialog.h"
#include "editor/wx/dialogs/SettingsDialogs.h"

using Model = StatisticsDialogModel;

CStatisticsDialog::CStatisticsDialog(wxWindow* parent, StatisticsDialogModel& model)
    : wxDialog(parent, wxID_ANY, "Coaster Statistics", wxDefaultPosition, wxSize(Model::kMinWidth, Model::kMinHeight),
               wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER),
      model(model) {
    const struct {
        const char* label;
        int id;
        int y;
    } readOuts[] = {{"Track-length:", Model::kTrackLength, 10}, {"Train count:", Model::kTrainCount, 35},
                    {"Block count:", Model::kBlockCount, 60}};
    for (const auto& row : readOuts) {
        new wxStaticText(this, wxID_ANY, row.label, wxPoint(10, row.y));
        // The text is taken from the model once; no handler updates it later.
        new wxStaticText(this, row.id, toWx(model.getText(row.id)), wxPoint(110, row.y), wxSize(120, -1));
    }
    for (const auto& [id, label, y] : {std::tuple{Model::kHeightPlan, "&Height-plan", 10},
                                       std::tuple{Model::kBlockBorders, "&Block borders", 35}}) {
        auto* box = new wxCheckBox(this, id, label, wxPoint(240, y));
        box->SetValue(model.isChecked(id));
        box->Bind(wxEVT_CHECKBOX, &CStatisticsDialog::onCheck, this);
    }
    const struct {
        const char* label;
        int id;
        int x;
    } zooms[] = {{"X+", Model::kZoomInX, 240}, {"X-", Model::kZoomOutX, 290}, {"Y+", Model::kZoomInY, 340},
                 {"Y-", Model::kZoomOutY, 390}};
    for (const auto& zoom : zooms) {
        new wxButton(this, zoom.id, zoom.label, wxPoint(zoom.x, 62), wxSize(45, -1));
        // Bound on the dialog and not on the button: command events travel up to the parent, and
        // the id picks out the right one.
        Bind(wxEVT_BUTTON, &CStatisticsDialog::onZoom, this, zoom.id);
    }
    new wxButton(this, wxID_OK, "&OK", wxPoint(460, 10));
    SetMinSize(wxSize(Model::kMinWidth, Model::kMinHeight));
    // The initial rectangle only serves to create the window; the end of the constructor fits it
    // to the real client area.
    if (StatisticsGraphLayout* graph = model.getGraph()) {
        const Model::Rect rect = Model::kInitialGraphRect;
        graphWindow = new CStatWindow(this, *graph, wxRect(rect.x, rect.y, rect.width, rect.height), Model::kGraph);
    }
    sized = true;
    Bind(wxEVT_BUTTON, &CStatisticsDialog::onOk, this, wxID_OK);
    Bind(wxEVT_SIZE, &CStatisticsDialog::onSize, this);
    // Size events before the binding above did not reach onSize, so the graph is placed once by
    // hand with the same calculation. The client area is used because the dialog's size includes
    // its frame and title.
    const wxSize client = GetClientSize();
    if (graphWindow != nullptr) {
        const Model::Rect rect = Model::graphRectForClient(client.GetWidth(), client.GetHeight());
        graphWindow->SetSize(rect.x, rect.y, rect.width, rect.height);
    }
}

bool CStatisticsDialog::pressOk() {
    // The model may refuse, and the dialog then stays open: onOk does not skip the event, so the
    // default closing by wxID_OK does not take place.
    if (!model.ok()) {
        return false;
    }
    endDialogWithOk(*this);
    return true;
}

void CStatisticsDialog::onCheck(wxCommandEvent& event) {
    // The model must change first, because refreshGraph reads the scroll ranges from the layout.
    model.check(event.GetId(), event.IsChecked());
    if (graphWindow != nullptr) {
        graphWindow->refreshGraph();
    }
}

void CStatisticsDialog::onZoom(wxCommandEvent& event) {
    model.press(event.GetId());
    if (graphWindow != nullptr) {
        graphWindow->refreshGraph();
    }
}

void CStatisticsDialog::onOk(wxCommandEvent&) { pressOk(); }

void CStatisticsDialog::onSize(wxSizeEvent& event) {
    // Skipped before the early return, so that the default size handling runs in either case.
    event.Skip();
    if (!sized || graphWindow == nullptr) {
        return;
    }
    const wxSize client = GetClientSize();
    const Model::Rect rect = Model::graphRectForClient(client.GetWidth(), client.GetHeight());
    graphWindow->SetSize(rect.x, rect.y, rect.width, rect.height);
}

bool runStatisticsDialog(wxWindow* parent, StatisticsSettings& record) {
    // The graph window refers to a layout obtained from this model, so the model is declared first
    // and destroyed last.
    StatisticsDialogModel model(record);
    CStatisticsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
