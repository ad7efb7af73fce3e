/*
 * Paints the statistics graph and connects a scrollable window to its layout. The layout holds the
 * scroll positions and computes the picture; the window reports its client size and scroll actions
 * to it, then copies the resulting bar values back to the native scroll bars and repaints. The
 * layout is held by reference and must outlive the window.
 */
#include "editor/wx/dialogs/CStatWindow.h"

#include <wx/dcclient.h>
#include <wx/pen.h>

#include <vector>

#include "wxui/WxText.h"

namespace {

wxPen penFor(GraphPen pen) {
    switch (pen) {
    case GraphPen::Profile: return wxPen(wxColour(0, 50, 255), 1, wxPENSTYLE_SOLID);
    case GraphPen::BlockBorder: return wxPen(wxColour(255, 0, 255), 1, wxPENSTYLE_DOT_DASH);
    // Leaves the switch for the black pen below, which also serves a value outside the listed
    // ones.
    case GraphPen::Axis: break;
    }
    return wxPen(*wxBLACK, 1, wxPENSTYLE_SOLID);
}

// An if chain because wxWidgets event types are numbers assigned at run time and cannot be case
// labels. Both thumb events, tracking and release, reach the last line.
GraphScrollAction actionOf(const wxEventType type) {
    if (type == wxEVT_SCROLLWIN_LINEUP) {
        return GraphScrollAction::LineBack;
    }
    if (type == wxEVT_SCROLLWIN_LINEDOWN) {
        return GraphScrollAction::LineForward;
    }
    if (type == wxEVT_SCROLLWIN_PAGEUP) {
        return GraphScrollAction::PageBack;
    }
    if (type == wxEVT_SCROLLWIN_PAGEDOWN) {
        return GraphScrollAction::PageForward;
    }
    return GraphScrollAction::Thumb;
}

} // namespace

void paintStatisticsGraph(wxDC& dc, const StatisticsGraphLayout& layout) {
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    // Moves the content against the scroll position: with the horizontal bar at 120, a point at x
    // 150 is drawn at 30. Clearing comes first and the origin is reset at the end, so that the
    // caller's later drawing is not shifted.
    dc.SetDeviceOrigin(-layout.getHorizontalBar().position, -layout.getVerticalBar().position);
    const GraphPicture picture = layout.paint();
    std::vector<wxPoint> points;
    for (const GraphStroke& stroke : picture.strokes) {
        dc.SetPen(penFor(stroke.pen));
        points.clear();
        for (const GraphPoint& point : stroke.points) {
            points.emplace_back(point.x, point.y);
        }
        // A line needs two points, so shorter strokes are left out.
        if (points.size() >= 2) {
            dc.DrawLines(static_cast<int>(points.size()), points.data());
        }
    }
    dc.SetTextForeground(*wxBLACK);
    dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    for (const GraphText& text : picture.texts) {
        const wxString label = toWx(text.text);
        const wxSize extent = dc.GetTextExtent(label);
        // Only the horizontal direction is centred: a label 40 wide at x 100 starts at 80, while y
        // is its top edge.
        dc.DrawText(label, text.at.x - extent.GetWidth() / 2, text.at.y);
    }
    dc.SetDeviceOrigin(0, 0);
}

CStatWindow::CStatWindow(wxWindow* parent, StatisticsGraphLayout& layout, const wxRect& rect, int id)
    : wxWindow(parent, id, rect.GetPosition(), rect.GetSize(), wxBORDER_SUNKEN | wxHSCROLL | wxVSCROLL,
               "coasterstat"),
      layout(layout) {
    // Tells wxWidgets that the paint handler fills the whole background itself, which avoids a
    // separate erase and its flicker.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CStatWindow::onPaint, this);
    Bind(wxEVT_SIZE, &CStatWindow::onSize, this);
    for (const wxEventTypeTag<wxScrollWinEvent>& type : {wxEVT_SCROLLWIN_LINEUP, wxEVT_SCROLLWIN_LINEDOWN, wxEVT_SCROLLWIN_PAGEUP,
                             wxEVT_SCROLLWIN_PAGEDOWN, wxEVT_SCROLLWIN_THUMBTRACK, wxEVT_SCROLLWIN_THUMBRELEASE}) {
        Bind(type, &CStatWindow::onScroll, this);
    }
    const wxSize client = GetClientSize();
    // The client size must reach the layout before its bars are read for the first time.
    layout.setClientSize(client.GetWidth(), client.GetHeight());
    updateScrollBars();
}

void CStatWindow::refreshGraph() {
    updateScrollBars();
    Refresh();
}

void CStatWindow::updateScrollBars() {
    const GraphScrollBar& horizontal = layout.getHorizontalBar();
    const GraphScrollBar& vertical = layout.getVerticalBar();
    // The layout's maximum is the last position included, so the range is one more: a maximum of
    // 499 gives 500, and with a page of 100 the thumb stops at 400. A page of 0 gives the range 0,
    // which removes the bar.
    SetScrollbar(wxHORIZONTAL, horizontal.position, horizontal.page, horizontal.page > 0 ? horizontal.maximum + 1 : 0);
    SetScrollbar(wxVERTICAL, vertical.position, vertical.page, vertical.page > 0 ? vertical.maximum + 1 : 0);
}

void CStatWindow::onPaint(wxPaintEvent&) {
    wxPaintDC dc(this);
    paintStatisticsGraph(dc, layout);
}

void CStatWindow::onSize(wxSizeEvent& event) {
    const wxSize client = GetClientSize();
    layout.setClientSize(client.GetWidth(), client.GetHeight());
    refreshGraph();
    event.Skip();
}

void CStatWindow::onScroll(wxScrollWinEvent& event) {
    const GraphScrollAction action = actionOf(event.GetEventType());
    // The event's position has a meaning for thumb events only; for line and page steps the action
    // decides.
    const int moved = event.GetOrientation() == wxHORIZONTAL
                          ? layout.scrollHorizontally(action, event.GetPosition())
                          : layout.scrollVertically(action, event.GetPosition());
    // A scroll that changes nothing, for example at an end, costs no repaint.
    if (moved != 0) {
        updateScrollBars();
        Refresh();
    }
}
