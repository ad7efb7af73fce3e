#pragma once
#include <wx/frame.h>
#include <wx/glcanvas.h>
#include <wx/timer.h>

#include <functional>

class wxToolBar;

namespace terraformer {

class TerraformerCanvas;

// The main window: "Tarvelon Terraformer" with an 800 x 600 client area centred on the screen
// (wider when the tool bar's buttons need it),
// the menu bar, the tool bar, the status bar (track, frame rate, mode; their right edges at
// width - 260, width - 130 and width) and the GL canvas between the bars. Its commands go to
// the shell; the camera's 1 ms timer ticks here.
class TerraformerFrame : public wxFrame {
public:
    TerraformerFrame();

    // The canvas with the visual (TerraformerCanvas::requestedVisual); false when the display
    // offers none.
    bool createCanvas(const wxGLAttributes& visual);
    TerraformerCanvas* canvas() const { return glCanvas; }
    wxToolBar* toolBar() const { return tools; }
    wxTimer& cameraTimer() { return timer; }
    // What a close that may be refused asks (true: close); the shell's question about unsaved
    // terrain (requestCloseTerraformer) when none is set. A close that cannot be refused asks
    // nothing. Either way the recent-file list is written.
    void setCloseGuard(std::function<bool()> guard) { closeGuard = std::move(guard); }

private:
    void onCommand(wxCommandEvent& event);
    void onTimer(wxTimerEvent& event);
    void onClose(wxCloseEvent& event);

    TerraformerCanvas* glCanvas = nullptr;
    wxToolBar* tools = nullptr;
    wxTimer timer;
    std::function<bool()> closeGuard;
};

} // namespace terraformer
