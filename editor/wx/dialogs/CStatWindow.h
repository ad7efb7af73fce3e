#pragma once
#include <wx/window.h>

#include "editor/dialogs/StatisticsGraphLayout.h"

class wxDC;
class wxScrollWinEvent;
class wxSizeEvent;

// The height profile graph's window ("coasterstat"): paints the layout's picture on white
// under its own two scroll bars and feeds the layout its client size and the scroll actions.
class CStatWindow : public wxWindow {
public:
    CStatWindow(wxWindow* parent, StatisticsGraphLayout& layout, const wxRect& rect, int id);

    // After a zoom or an option change: new scroll ranges and a repaint.
    void refreshGraph();

private:
    void updateScrollBars();
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onScroll(wxScrollWinEvent& event);

    StatisticsGraphLayout& layout;
};

// Draws the picture with the window's pens (profile solid red 0, green 50, blue 255; block
// borders dot-dash magenta; axes and texts black, texts centred on their point), the content
// moved by the layout's scroll positions, on a white background.
void paintStatisticsGraph(wxDC& dc, const StatisticsGraphLayout& layout);
