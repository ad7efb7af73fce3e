/*
 * Builds a row of label and text pairs and keeps the texts up to date with few writes. The
 * constructor makes the fields through addBand; afterwards showCursorPosition and setText compare
 * the new value with a remembered copy and touch the control when it differs. Text that changes by
 * another way than these methods would leave the remembered copies out of step.
 */
#include "editor/wx/controls/CPosReBar.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cstdio>

#include "editor/base/UnitSystem.h"
#include "wxui/WxText.h"

namespace {

// All four value texts share this id, so they are told apart by pointer and not by id.
constexpr int kBandTextId = 421;

wxStaticText* addBand(wxWindow* bar, wxSizer* row, const std::string& label, const char* text, int width) {
    row->Add(new wxStaticText(bar, wxID_ANY, toWx(label)), 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 6);
    // The field keeps its given width when its text changes, so the bands beside it do not move;
    // text that is too long ends in an ellipsis.
    auto* field = new wxStaticText(bar, kBandTextId, text, wxDefaultPosition, wxSize(width, 20),
                                   wxST_NO_AUTORESIZE | wxST_ELLIPSIZE_END);
    row->Add(field, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 4);
    return field;
}

} // namespace

CPosReBar::CPosReBar(wxWindow* parent, const std::string& supportLabel) : wxPanel(parent, wxID_ANY) {
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    cursor = addBand(this, row, "Cursor:", "x0.0m, y0.0m, z0.0m", 190);
    support = addBand(this, row, supportLabel, "", 195);
    segment = addBand(this, row, "Segment:", "", 170);
    vertex = addBand(this, row, "Vertex:", "", 100);
    SetSizerAndFit(row);
}

void CPosReBar::showCursorPosition(const vx3d::Vector3& position, const UnitSystem& units) {
    // positionShown lets the first position through even if it equals the initial shownPosition.
    // The comparison uses the exact coordinates, not the rounded text, so a tiny move is written
    // although the two decimals may read the same.
    if (positionShown && position.x == shownPosition.x && position.y == shownPosition.y &&
        position.z == shownPosition.z) {
        return;
    }
    char text[128];
    const char* unit = units.getLengthUnitName();
    std::snprintf(text, sizeof text, "x%.2f%s, y%.2f%s, z%.2f%s", units.toDisplayLength(position.x), unit,
                  units.toDisplayLength(position.y), unit, units.toDisplayLength(position.z), unit);
    cursor->SetLabel(text);
    shownPosition = position;
    positionShown = true;
    ++writes;
}

void CPosReBar::setText(wxStaticText* field, std::string& shown, const std::string& text, bool enabled) {
    // The remembered texts start empty like the fields, so a first empty text causes no write and
    // does not count.
    if (text != shown) {
        field->SetLabel(toWx(text));
        shown = text;
        ++writes;
    }
    // Set at every call, since the enabled state can change while the text stays the same.
    field->Enable(enabled);
}

void CPosReBar::setSupportText(const std::string& text, bool enabled) { setText(support, shownSupport, text, enabled); }

void CPosReBar::setSegmentText(const std::string& text, bool enabled) { setText(segment, shownSegment, text, enabled); }

void CPosReBar::setVertexText(const std::string& text, bool enabled) { setText(vertex, shownVertex, text, enabled); }
