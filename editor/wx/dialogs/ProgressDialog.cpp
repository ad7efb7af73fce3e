/*
 * Shows a progress window that plain functions drive through a pointer. openProgressDialog creates
 * it on the heap, the update and advance functions move its bar, and closeProgressDialog ends it,
 * after which the pointer must not be used. Neither the button nor the window's close box removes
 * it.
 */
#include "editor/wx/dialogs/ProgressDialog.h"

#include <wx/button.h>
#include <wx/gauge.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <algorithm>

#include "wxui/WxText.h"

namespace {

constexpr int kTextId = 1178;
constexpr int kBarId = 1177;

} // namespace

CProgressDialog::CProgressDialog(wxWindow* parent, const std::string& text, const std::string& title)
    : wxDialog(parent, wxID_ANY, toWx(title)) {
    label = new wxStaticText(this, kTextId, toWx(text), wxDefaultPosition, FromDIP(wxSize(300, -1)));
    bar = new wxGauge(this, kBarId, 100, wxDefaultPosition, FromDIP(wxSize(300, -1)));
    auto* cancel = new wxButton(this, wxID_CANCEL, "Abbrechen");
    // The button has no handler of its own: the dialog stays until its owner closes it.
    cancel->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {});
    Bind(wxEVT_CLOSE_WINDOW, [](wxCloseEvent& event) { event.Veto(); });
    auto* rows = new wxBoxSizer(wxVERTICAL);
    rows->Add(label, 0, wxEXPAND | wxALL, 8);
    rows->Add(bar, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
    rows->Add(cancel, 0, wxALIGN_RIGHT | wxALL, 8);
    SetSizerAndFit(rows);
}

CProgressDialog* openProgressDialog(wxWindow* parent, const std::string& text, const std::string& title) {
    auto* dialog = new CProgressDialog(parent, text, title);
    dialog->Show();
    // Update paints at once, so the window has its content even if the caller does not return to
    // the event loop.
    dialog->Update();
    return dialog;
}

int updateProgressDialog(CProgressDialog* dialog, int position, const std::string& text) {
    if (dialog == nullptr) {
        return 0;
    }
    dialog->getBar()->SetValue(std::clamp(position, 0, 100));
    dialog->getText()->SetLabel(toWx(text));
    dialog->Update();
    return 0;
}

void advanceProgressDialog(CProgressDialog* dialog, int step) {
    if (dialog == nullptr) {
        return;
    }
    // The sum is taken in 64 bits, so a large step cannot overflow before the clamp: 90 + 20 gives
    // 110, which becomes 100.
    const long long position = static_cast<long long>(dialog->getBar()->GetValue()) + step;
    dialog->getBar()->SetValue(static_cast<int>(std::clamp(position, 0LL, 100LL)));
    dialog->Update();
}

void closeProgressDialog(CProgressDialog* dialog) {
    if (dialog != nullptr) {
        // Destroy sends no close event, so the veto does not stop it.
        dialog->Destroy();
    }
}
