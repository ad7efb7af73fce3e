#pragma once
#include <wx/dialog.h>

#include "editor/dialogs/StatisticsDialogModel.h"

class CStatWindow;
class wxSizeEvent;

// "Coaster Statistics": the track length, train and block counts, "&Height-plan", "&Block
// borders", the zoom buttons X+, X-, Y+, Y- and the graph window, over a StatisticsDialogModel.
// Resizable down to 570 x 440; the graph follows the size.
class CStatisticsDialog : public wxDialog {
public:
    CStatisticsDialog(wxWindow* parent, StatisticsDialogModel& model);

    CStatWindow* getGraphWindow() const { return graphWindow; }
    // What the OK button does, also for tests: true when the dialog ended with OK.
    bool pressOk();

private:
    void onCheck(wxCommandEvent& event);
    void onZoom(wxCommandEvent& event);
    void onOk(wxCommandEvent& event);
    void onSize(wxSizeEvent& event);

    StatisticsDialogModel& model;
    CStatWindow* graphWindow = nullptr;
    bool sized = false;  // set once the graph exists
};
