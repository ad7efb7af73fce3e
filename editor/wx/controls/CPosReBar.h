#pragma once
#include <wx/panel.h>

#include <string>

#include "engine/math/Vector3.h"

class UnitSystem;
class wxStaticText;

// The status bar of the cursor position and the selection: four labelled texts, "Cursor:",
// the support label, "Segment:" and "Vertex:". A text is written only when it changes, so the
// bar does not flicker while the mouse moves.
class CPosReBar : public wxPanel {
public:
    // supportLabel: the localized "Support:".
    CPosReBar(wxWindow* parent, const std::string& supportLabel);

    // "x%.2f%s, y%.2f%s, z%.2f%s" in the unit system's lengths; nothing when the position is the
    // one shown.
    void showCursorPosition(const vx3d::Vector3& position, const UnitSystem& units);
    void setSupportText(const std::string& text, bool enabled);
    void setSegmentText(const std::string& text, bool enabled);
    void setVertexText(const std::string& text, bool enabled);

    wxStaticText* getCursorText() const { return cursor; }
    // How many times a text was written (the position included).
    int getWriteCount() const { return writes; }

private:
    void setText(wxStaticText* field, std::string& shown, const std::string& text, bool enabled);

    wxStaticText* cursor = nullptr;
    wxStaticText* support = nullptr;
    wxStaticText* segment = nullptr;
    wxStaticText* vertex = nullptr;
    vx3d::Vector3 shownPosition;
    bool positionShown = false;
    std::string shownSupport;
    std::string shownSegment;
    std::string shownVertex;
    int writes = 0;
};
