/*
 * Shows the preferences as a sheet of three tabbed pages, each with its own page model, and lets
 * the sheet model decide whether a page may be left or the sheet closed. Tab clicks go through
 * turnTo and the OK button through pressOk; both ask the model first and put the focus on the
 * refused field when it says no. The page number is shared by the book, the pages vector and the
 * model, so all three must keep the same order.
 */
#include "editor/wx/dialogs/CPreferencesDialog.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>

#include "wxui/WxText.h"
#include "editor/wx/dialogs/ModelDialog.h"
#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using S = ControlEntry;
using Common = PreferencesCommonPage;
using Grid = PreferencesGridPage;
using Snap = PreferencesSnapPage;

const std::vector<ControlEntry> kCommonPage = {
    {S::kEdit, Common::kInside3DSize, "Inside 3D size:"},
    {S::kLabel, 0, "% of window size"},
    {S::kLabel, 0, "Units"},
    {S::kRadioGroupStart, Common::kMetric, "&Metric"},
    {S::kRadio, Common::kImperial, "&Imperial"},
    {S::kCheck, Common::kEnableUndo, "Enable &Undo"},
    {S::kLabel, 0, "3DS Import"},
    {S::kCheck, Common::kAutoScale, "Auto &Scale"},
    {S::kCheck, Common::kAutoCenter, "Auto &Center"},
};

const std::vector<ControlEntry> kGridPage = {
    {S::kEdit, Grid::kHorizontalSpacing, "Grid-H Spacing"}, {S::kLabel, Grid::kHorizontalUnit, ""},
    {S::kEdit, Grid::kVerticalSpacing, "Grid-V Spacing"},   {S::kLabel, Grid::kVerticalUnit, ""},
    {S::kCheck, Grid::kApplyToAll, "Apply to all views"},
};

const std::vector<ControlEntry> kSnapPage = {
    {S::kEdit, Snap::kPickingArea, "Picking Area:"},
    {S::kEdit, Snap::kMoveSnap, "Move-Snap:"},
    {S::kLabel, Snap::kMoveSnapUnit, ""},
    {S::kCheck, Snap::kApplyToAll, "Apply to all views"},
};

} // namespace

CPreferencesDialog::CPreferencesDialog(wxWindow* parent, PreferencesSheetModel& model) : model(model) {
    Create(parent, wxID_ANY, toWx(PreferencesSheetModel::getTitle()));
    CreateButtons(wxOK | wxCANCEL);
    // The position in this table is the page number: "Grid" is second, so it is built over
    // model.getPage(1) and stored as pages[1].
    const std::pair<const char*, const std::vector<ControlEntry>*> pageTables[] = {
        {"Common", &kCommonPage}, {"Grid", &kGridPage}, {"Snap", &kSnapPage}};
    int page = 0;
    for (const auto& [title, table] : pageTables) {
        auto* panel = new wxPanel(GetBookCtrl());
        pages.push_back(std::make_unique<ModelControls>(panel, model.getPage(page), *table));
        GetBookCtrl()->AddPage(panel, title, page == model.getActivePage());
        ++page;
    }
    LayoutDialog();
    // Bound after the pages are added, so that filling the book does not run turnTo.
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGING, [this](wxBookCtrlEvent& event) {
        // While turning is set, the change comes from turnTo itself and passes without asking the
        // model again.
        if (!turning && !turnTo(event.GetSelection())) {
            event.Veto();
        }
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressOk(); }, wxID_OK);
}

bool CPreferencesDialog::turnTo(int page) {
    // Read before selectPage, which may change the active page, since a refusal must focus a field
    // on the page being left.
    const int from = model.getActivePage();
    if (!model.selectPage(page)) {
        pages[static_cast<size_t>(from)]->focus(model.getPage(from).getFocusId());
        return false;
    }
    pages[static_cast<size_t>(page)]->refresh();
    // A direct call of turnTo has not moved the book yet, so it is moved here.
    if (GetBookCtrl()->GetSelection() != page) {
        turning = true;
        GetBookCtrl()->ChangeSelection(static_cast<size_t>(page));
        turning = false;
    }
    return true;
}

bool CPreferencesDialog::pressOk() {
    const int active = model.getActivePage();
    if (!model.ok()) {
        pages[static_cast<size_t>(active)]->focus(model.getPage(active).getFocusId());
        return false;
    }
    // The button handler does not skip its event, so this is the point where an accepted OK closes
    // the sheet; a refused one leaves it open.
    endDialogWithOk(*this);
    return true;
}

bool runPreferencesDialog(wxWindow* parent, PreferencesSettings& record) {
    PreferencesSheetModel model(record);
    CPreferencesDialog dialog(parent, model);
    if (dialog.ShowModal() == wxID_OK) {
        return true;
    }
    // Reached for every result other than OK, so that the model learns of the cancellation before
    // it is destroyed.
    model.cancel();
    return false;
}
