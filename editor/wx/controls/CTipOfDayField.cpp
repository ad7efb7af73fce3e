/*
 * Draws the tip panel entirely by hand from three pieces of state: the caption, the tip text and
 * the bulb picture. The setters store a text and ask for a repaint; onPaint then lays everything
 * out anew from the current client size, with wrapLines breaking the tip into lines.
 */
#include "editor/wx/controls/CTipOfDayField.h"

#include <wx/dcbuffer.h>

#include <vector>

#include "wxui/WxText.h"
#include "editor/wx/resources/EditorPictures.h"

namespace {

// Splits text into lines that fit width, breaking at blanks (a word longer than a line stands
// alone) and at line feeds.
std::vector<wxString> wrapLines(wxDC& dc, const wxString& text, int width) {
    std::vector<wxString> lines;
    wxString line;
    wxString word;
    const auto flushWord = [&] {
        // An empty word is ignored, so a run of blanks acts as one and the carriage return of a CR
        // LF pair adds nothing.
        if (word.empty()) {
            return;
        }
        const wxString candidate = line.empty() ? word : line + " " + word;
        // The first word of a line is taken without measuring, so an overlong word does not leave
        // an empty line before it.
        if (!line.empty() && dc.GetTextExtent(candidate).GetWidth() > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = candidate;
        }
        word.clear();
    };
    for (const wxUniChar c : text) {
        if (c == '\n') {
            flushWord();
            // Pushed even when empty, which keeps blank lines: "a bb", two line feeds and "c" give
            // "a bb", an empty line and "c".
            lines.push_back(line);
            line.clear();
        } else if (c == ' ' || c == '\r' || c == '\t') {
            flushWord();
        } else {
            word += c;
        }
    }
    // The text need not end in a line feed, so the last word and line are still pending here.
    flushWord();
    if (!line.empty()) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

CTipOfDayField::CTipOfDayField(wxWindow* parent, wxWindowID id, const wxSize& size)
    : wxWindow(parent, id, wxDefaultPosition, size, wxBORDER_SUNKEN), bulb(makeEditorPicture(156)) {
    // Needed for wxAutoBufferedPaintDC; the two rectangles in onPaint cover the background
    // instead.
    SetBackgroundStyle(wxBG_STYLE_PAINT);
    Bind(wxEVT_PAINT, &CTipOfDayField::onPaint, this);
}

void CTipOfDayField::setCaption(const std::string& text) {
    caption = text;
    Refresh();
}

void CTipOfDayField::setTipText(const std::string& text) {
    tipText = text;
    Refresh();
}

void CTipOfDayField::onPaint(wxPaintEvent&) {
    wxAutoBufferedPaintDC dc(this);
    const wxSize size = GetClientSize();
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(*wxWHITE_BRUSH);
    dc.DrawRectangle(51, 0, size.GetWidth() - 51, size.GetHeight());
    dc.SetBrush(wxBrush(wxColour(127, 127, 127)));
    dc.DrawRectangle(0, 0, 51, size.GetHeight());
    dc.SetPen(wxPen(wxColour(127, 127, 127), 1));
    dc.DrawLine(50, 46, size.GetWidth(), 46);

    dc.SetTextForeground(*wxBLACK);
    dc.SetFont(wxFontInfo(14).FaceName("Times New Roman").Bold());
    dc.DrawText(toWx(caption), 58, 16);

    // Must be selected before the text is wrapped and the line height read, as both are measured
    // with the DC's current font.
    dc.SetFont(wxFontInfo(10).FaceName("Arial"));
    // Leaves five pixels free at the right and bottom: a client area of 300 x 200 gives a box of
    // 240 x 140.
    const wxRect box(55, 55, size.GetWidth() - 60, size.GetHeight() - 60);
    int y = box.GetTop();
    const int lineHeight = dc.GetCharHeight();
    for (const wxString& line : wrapLines(dc, toWx(tipText), box.GetWidth())) {
        if (y + lineHeight > box.GetBottom() + 1) {
            break;
        }
        dc.DrawText(line, box.GetLeft(), y);
        y += lineHeight;
    }
    if (bulb.IsOk()) {
        dc.DrawBitmap(bulb, 8, 7);
    }
}
