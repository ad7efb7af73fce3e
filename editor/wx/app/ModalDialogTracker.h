#pragma once
#include <wx/modalhook.h>

#include <vector>

// Knows which modal dialogs run, innermost last: every ShowModal of the program passes through
// it, the toolkit's own boxes (message, file) included. The application registers it before any
// other hook, so it is asked last and sees only the dialogs that really open.
class ModalDialogTracker : public wxModalDialogHook {
public:
    bool isAnyOpen() const { return !open.empty(); }
    // Ends the innermost dialog with Cancel, when it runs wx's own modal loop: its Cancel button
    // is pressed when it has one (the dialog's own handling runs), and a dialog still open after
    // that ends with wxID_CANCEL. A toolkit box that runs a loop of its own (a message box)
    // cannot be ended from outside and is left for its user to answer. Only the innermost:
    // ending an outer loop would end the inner one instead. True when a dialog was ended.
    bool cancelInnermost();

protected:
    int Enter(wxDialog* dialog) override;
    void Exit(wxDialog* dialog) override;

private:
    std::vector<wxDialog*> open;
};
