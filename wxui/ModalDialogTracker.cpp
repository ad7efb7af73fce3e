/*
 * Keeps the running modal dialogs as a stack and ends the top one on request. Enter pushes a
 * dialog unless opening is refused, and Exit takes it off again. Both public ways to end a dialog
 * share one private overload, and they differ only for a dialog that is not IsModal.
 */
#include "wxui/ModalDialogTracker.h"

#include <wx/button.h>
#include <wx/dialog.h>

#include <algorithm>

#include "wxui/WxMessageDialog.h"

namespace wxui {

bool ModalDialogTracker::cancelInnermost() { return endInnermost(false); }

bool ModalDialogTracker::endInnermost() { return endInnermost(true); }

bool ModalDialogTracker::endInnermost(bool questionsToo) {
    if (open.empty()) {
        return false;
    }
    wxDialog* innermost = open.back();
    if (!innermost->IsModal()) {
        return questionsToo ? endShownMessageBox(*innermost) : answerShownInformationBox(*innermost);
    }
    auto* cancel = dynamic_cast<wxButton*>(innermost->FindWindow(wxID_CANCEL));
    if (cancel != nullptr && cancel->IsEnabled()) {
        wxCommandEvent click(wxEVT_BUTTON, wxID_CANCEL);
        click.SetEventObject(cancel);
        cancel->GetEventHandler()->ProcessEvent(click);
    }
    // Closing the window would press the OK button of a dialog without Cancel.
    if (innermost->IsModal()) {
        innermost->EndModal(wxID_CANCEL);
    }
    return true;
}

int ModalDialogTracker::Enter(wxDialog* dialog) {
    if (refuse && refuse()) {
        return neutralAnswerOf(*dialog);
    }
    open.push_back(dialog);
    return wxID_NONE;
}

void ModalDialogTracker::Exit(wxDialog* dialog) {
    // Searches from the innermost end. A reverse iterator's base() lies one element further on, so
    // std::next comes first: with A, B open and B found, it yields B rather than the end.
    const auto found = std::find(open.rbegin(), open.rend(), dialog);
    if (found != open.rend()) {
        open.erase(std::next(found).base());
    }
}

} // namespace wxui
