#pragma once
#include <wx/modalhook.h>

#include <functional>
#include <vector>

namespace wxui {

// Knows which modal dialogs run, innermost last: every ShowModal of the program passes through
// it, the toolkit's own boxes (message, file) included. The program registers it before any
// other hook, so it is asked last and sees only the dialogs that really open. While refuse
// answers true, a dialog about to open does not: its ShowModal returns the answer that changes
// nothing (neutralAnswerOf), before any loop runs.
class ModalDialogTracker : public wxModalDialogHook {
public:
    void setRefusal(std::function<bool()> refuseNow) { refuse = std::move(refuseNow); }
    bool isAnyOpen() const { return !open.empty(); }
    // Ends the innermost dialog with Cancel, when it runs wx's own modal loop: its Cancel button
    // is pressed when it has one (the dialog's own handling runs), and a dialog still open after
    // that ends with wxID_CANCEL. A message box with OK only ends as its OK does. A question
    // runs a loop of the toolkit's own and is left for its user to answer. Only the innermost:
    // ending an outer loop would end the inner one instead. True when a dialog was ended.
    bool cancelInnermost();
    // The same, but a question too ends, with the answer that changes nothing (Cancel where it
    // has Cancel, else No).
    bool endInnermost();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    bool endInnermost(bool questionsToo);

    std::vector<wxDialog*> open;
    std::function<bool()> refuse;
};

} // namespace wxui
