/*
 * Shows a tip with a button for the next one and hands the start-up choice back to the caller.
 * showTipOfTheDayDialog makes the model, runs the dialog on it modally and reads the check box
 * only after an OK result. The dialog keeps a reference to the model, and onNextTip moves the
 * model first and then copies its text into the field.
 */
#include "editor/wx/dialogs/TipOfTheDayDialog.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>
#include <wx/weakref.h>

#include "wxui/WxText.h"
#include "editor/wx/controls/CTipOfDayField.h"
#include "model/services/GlobalServices.h"

namespace {

constexpr int kNextTipId = 1110;
constexpr int kShowTipsId = 1111;
constexpr int kTipFieldId = 1113;

} // namespace

CTipOfTheDayDialog::CTipOfTheDayDialog(wxWindow* parent, TipOfTheDayModel& model)
    : wxDialog(parent, wxID_ANY, toWx(model.getWindowTitle())), model(model) {
    field = new CTipOfDayField(this, kTipFieldId, FromDIP(wxSize(380, 190)));
    field->setCaption(model.getCaption());
    field->setTipText(model.getTipText());
    showAtStartup = new wxCheckBox(this, kShowTipsId, "&Show tips at startup");
    showAtStartup->SetValue(model.showAtStartup);
    nextTip = new wxButton(this, kNextTipId, "&Next tip");
    auto* close = new wxButton(this, wxID_OK, "&Close");
    close->SetDefault();

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(showAtStartup, 1, wxALIGN_CENTER_VERTICAL);
    buttons->Add(nextTip, 0, wxLEFT, 8);
    buttons->Add(close, 0, wxLEFT, 8);
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(field, 1, wxEXPAND | wxALL, 8);
    rows->Add(buttons, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
    SetSizerAndFit(rows);
    // Centring needs the final size, so it follows the fit.
    CentreOnParent();
    nextTip->Bind(wxEVT_BUTTON, &CTipOfTheDayDialog::onNextTip, this);
}

void CTipOfTheDayDialog::onNextTip(wxCommandEvent&) {
    const int before = model.getTipIndex();
    model.nextTip();
    // With no tips, or just one, the index stays the same and the field is left alone.
    if (model.getTipIndex() != before) {
        field->setTipText(model.getTipText());
        field->Update();
    }
}

bool showTipOfTheDayDialog(wxWindow* parent, bool& showAtStartup) {
    TipOfTheDayModel model(getGlobalProperties(), showAtStartup);
    // On the heap: its parent deletes the windows it still has when it goes, so a dialog on the
    // stack would be freed twice if the parent went first.
    wxWeakRef<CTipOfTheDayDialog> dialog(new CTipOfTheDayDialog(parent, model));
    const bool closed = dialog->ShowModal() == wxID_OK;
    // The weak reference is null if the dialog was deleted while ShowModal ran; nothing may be
    // read from it then.
    if (!dialog) {
        return false;
    }
    if (closed) {
        showAtStartup = dialog->getShowAtStartup()->GetValue();
    }
    dialog->Destroy();
    return closed;
}
