#pragma once
#include <functional>
#include <string>
#include <vector>

#include <wx/glcanvas.h>

namespace terraformer {

class TerraformerFrame;
class WxTerraformerPort;

// How the terrain editor is brought up. The program leaves all but the arguments as they are;
// tests put a port of their own in (one that records its message boxes), a visual no display
// offers, or a window or context maker that fails, to see each start-up failure.
struct TerraformerStart {
    std::vector<std::string> arguments;
    WxTerraformerPort* port = nullptr;                      // the program's own when null
    std::function<TerraformerFrame*()> makeMainWindow;       // new TerraformerFrame when empty
    const wxGLAttributes* visual = nullptr;                  // TerraformerCanvas::requestedVisual()
    std::function<wxGLContext*(wxGLCanvas&)> makeContext;  // the toolkit's default context when empty
};

// Brings the terrain editor up on the running wx application: the port, the main window with
// its bars, the GL canvas and its context, the shell's start-up, the window shown, then
// arguments[1] (when given, exactly as given) opened as a track. A start-up failure shows
// "Could Not Create Window!", "Could Not Create OpenGL Window Class!" or "Could Not Create
// OpenGL Render Context Handle!", leaves no window and answers false.
bool startTerraformer(const TerraformerStart& start);
inline bool startTerraformer(const std::vector<std::string>& arguments) {
    TerraformerStart start;
    start.arguments = arguments;
    return startTerraformer(start);
}

// The running program's main window; null before the start and after it closed.
TerraformerFrame* terraformerFrame();

// From the start until the main window has gone, TERM, INT and HUP close the program as its
// close box does (wxui::ProgramTermination has the rule): with the question about unsaved
// terrain while the window shows, once the start is done. A timer looks for them five times a
// second; this looks now (tests deliver a signal at an exact point with it).
void lookForTerminationSignal();

// The program: the toolkit started over the command line, startTerraformer, the event loop
// until the main window closed; its exit code, 0 when the start failed.
int terraformerMain(int argc, char** argv);

} // namespace terraformer
