#pragma once
#include <wx/bitmap.h>
#include <wx/window.h>

#include <string>

// The tip of the day's picture field: a grey strip with the bulb (picture 156) on the left, a
// white field right of x = 51 with the caption in bold Times New Roman 14 pt at (58, 16), a
// grey rule at y = 46 and the tip word-wrapped below it in Arial 10 pt.
class CTipOfDayField : public wxWindow {
public:
    CTipOfDayField(wxWindow* parent, wxWindowID id, const wxSize& size);

    void setCaption(const std::string& caption);
    void setTipText(const std::string& text);
    const std::string& getCaption() const { return caption; }
    const std::string& getTipText() const { return tipText; }

private:
    void onPaint(wxPaintEvent& event);

    wxBitmap bulb;
    std::string caption = "Did you know...";
    std::string tipText;
};
