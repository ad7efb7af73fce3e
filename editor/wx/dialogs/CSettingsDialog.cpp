/*
 * Shows the coaster settings as a sheet of three tabbed pages that all work on one sheet model.
 * Opening a page tells the model first and then refreshes all pages, because a change made on one
 * may show on another. OK is left to the model through endWithOk, with a callback that focuses the
 * field it names. The run function supplies the model and the texture chooser, and both must be in
 * place before the dialog is used.
 */
#include "editor/wx/dialogs/CSettingsDialog.h"

#include <wx/bookctrl.h>
#include <wx/panel.h>
#include <wx/sizer.h>

#include "wxui/WxText.h"
#include "model/catalogue/CoasterStyle.h"
#include "editor/wx/dialogs/ModelDialog.h"
#include "editor/wx/dialogs/SettingsDialogs.h"

namespace {

using M = CoasterSettingsSheetModel;
using S = ControlEntry;

const std::vector<ControlEntry> kTypePage = {
    {S::kPictureList, M::kStyleList, "Coaster Style:"},
    {S::kLabel, M::kStyleName, ""},
    {S::kLabel, M::kStyleComment, ""},
    {S::kRadioGroupStart, M::kContinuous, "Continuous"},
    {S::kRadio, M::kShuttle, "Shuttle"},
    {S::kCheck, M::kImprovedFriction, "Improved Friction (requires Tarvelon 1.6)"},
};

// A fourth value, as in the first two entries, is the id of the spin control that goes with the
// edit. Labels with the id 0 are fixed hints.
const std::vector<ControlEntry> kTrainsPage = {
    {S::kEdit, M::kTrainCount, "Num. of Trains:", M::kTrainCountSpin},
    {S::kEdit, M::kCarsPerTrain, "Cars per Train:", M::kCarsPerTrainSpin},
    {S::kChoice, M::kTrainList, "Train:"},
    {S::kEdit, M::kCarTextures, "Texture:"},
    {S::kButton, M::kBrowse, "&Browse"},
    {S::kLabel, 0, "Hint: Some styles require multiple cartextures separated with ';'"},
    {S::kLabel, 0, "E.g.: 'cartexture_01.png ; cartexture_02.png'"},
    {S::kCheck, M::kIndividualCarColor, "Individual Car Color"},
    {S::kColour, M::kCarColor, ""},
};

// The ids are plain numbers running without a gap from 1039 for the main track to 1047 for the
// tunnel.
const std::vector<ControlEntry> kColorsPage = {
    {S::kColour, 1039, "Main Track Color:"}, {S::kColour, 1040, "Rail Color:"},
    {S::kColour, 1041, "Tie Color:"},        {S::kColour, 1042, "Support Color:"},
    {S::kColour, 1043, "Car Color:"},        {S::kColour, 1044, "Seat Color:"},
    {S::kColour, 1045, "Gear Color:"},       {S::kColour, 1046, "Restraint Color:"},
    {S::kColour, 1047, "Tunnel Color:"},
};

} // namespace

CSettingsDialog::CSettingsDialog(wxWindow* parent, CoasterSettingsSheetModel& model) : model(model) {
    Create(parent, wxID_ANY, toWx(CoasterSettingsSheetModel::getTitle()));
    CreateButtons(wxOK | wxCANCEL);
    const std::pair<const char*, const std::vector<ControlEntry>*> pageEntries[] = {
        {"Coaster Type", &kTypePage}, {"Trains", &kTrainsPage}, {"Colors", &kColorsPage}};
    // The pages' first showing fills the model's controls before the widgets read them.
    model.showPage(M::kTypePage);
    for (const auto& [title, entries] : pageEntries) {
        auto* panel = new wxPanel(GetBookCtrl());
        pages.push_back(std::make_unique<ModelControls>(panel, model, *entries));
        // Set before the refresh below, so that a picture asked for during it already has a
        // source.
        pages.back()->setPictureSource([&model](int, int index) {
            const CoasterSettings& record = model.getWorkingRecord();
            // A negative index turns into a huge unsigned number: -1 becomes the largest size_t,
            // fails the range check and gives no style, just as an index past the end does.
            const size_t at = static_cast<size_t>(index);
            const CoasterStyle* style = at < record.styles.size() ? record.styles[at] : nullptr;
            // An unreadable picture shows white, and the style can still be chosen.
            return loadStylePreview(style != nullptr ? style->getPreviewImage() : "");
        });
        pages.back()->refresh();
        GetBookCtrl()->AddPage(panel, title);
    }
    LayoutDialog();
    // This event comes after the page has turned, so unlike a page-changing event it cannot be
    // refused. It is bound after the pages are added, which is why the constructor shows the first
    // page itself.
    GetBookCtrl()->Bind(wxEVT_BOOKCTRL_PAGE_CHANGED, [this](wxBookCtrlEvent& event) {
        openPage(event.GetSelection());
        event.Skip();
    });
    Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { pressOk(); }, wxID_OK);
}

void CSettingsDialog::openPage(int page) {
    model.showPage(page);
    // Equal after a tab click, different when code calls openPage. ChangeSelection sends no page
    // event, so this does not lead back into openPage.
    if (GetBookCtrl()->GetSelection() != page) {
        GetBookCtrl()->ChangeSelection(static_cast<size_t>(page));
    }
    refreshAll();
}

void CSettingsDialog::refreshAll() {
    for (const auto& page : pages) {
        page->refresh();
    }
}

bool CSettingsDialog::pressOk() {
    return endWithOk(*this, model, [this](int id) {
        // The id alone does not tell which page holds the field, so it is offered to each page in
        // turn.
        for (const auto& page : pages) {
            page->focus(id);
        }
    });
}

bool runCoasterSettingsDialog(wxWindow* parent, CoasterSettings& settings,
                              const std::function<bool(std::string&)>& chooseTrainTextures) {
    CoasterSettingsSheetModel model(settings);
    // Handed over before the dialog exists, so the model has its chooser from the first click on.
    model.chooseTrainTextures = chooseTrainTextures;
    CSettingsDialog dialog(parent, model);
    return dialog.ShowModal() == wxID_OK;
}
