#pragma once
#include <wx/app.h>
#include <wx/event.h>
#include <wx/filedlg.h>
#include <wx/testing.h>
#include <wx/utils.h>
#include <wx/textctrl.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <utility>

#include "editor/wx/tests/support/WxTestHelpers.h"

// The edit with the id inside window, or null.
inline wxTextCtrl* editOf(wxWindow* window, int id) { return wxDynamicCast(window->FindWindow(id), wxTextCtrl); }

// What a click on a button, box, radio button or list entry sends: the event goes to the
// control itself, where the views listen; value is the event's int (checked, or the entry).
inline void click(wxWindow* control, wxEventType type, int value = 1) {
    wxCommandEvent event(type, control->GetId());
    event.SetEventObject(control);
    event.SetInt(value);
    control->GetEventHandler()->ProcessEvent(event);
}

// Answers a modal dialog under wxTEST_DIALOG after letting the test act on it.
template <class Dialog>
class ExpectDialog : public wxExpectModalBase<Dialog, ExpectDialog<Dialog>> {
public:
    explicit ExpectDialog(std::function<int(Dialog*)> answer) : answer(std::move(answer)) {}

protected:
    int OnInvoked(Dialog* dialog) const override { return answer(dialog); }

private:
    std::function<int(Dialog*)> answer;
};

// Chooses a file in an open or save dialog as the user would: the chooser takes it in once
// its folder has been read, which needs the event loop.
inline void chooseFile(wxFileDialog* dialog, const std::string& path) {
    dialog->SetPath(path);
    for (int wait = 0; wait < 300 && dialog->GetPath() != path; ++wait) {
        handleReadyEvents();
        wxMilliSleep(10);
    }
}
