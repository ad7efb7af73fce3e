#pragma once
#include <string>
#include <vector>

namespace terraformer {

class TerraformerFrame;

// Brings the terrain editor up on the running wx application: the port, the main window with
// its bars, the GL canvas and its context, the shell's start-up, the window shown, then
// arguments[1] (when given, exactly as given) opened as a track. A start-up failure shows
// "Could Not Create Window!", "Could Not Create OpenGL Window Class!" or "Could Not Create
// OpenGL Render Context Handle!", leaves no window and answers false.
bool startTerraformer(const std::vector<std::string>& arguments);

// The running program's main window; null before the start and after it closed.
TerraformerFrame* terraformerFrame();

// The program: the toolkit started over the command line, startTerraformer, the event loop
// until the main window closed; its exit code, 0 when the start failed.
int terraformerMain(int argc, char** argv);

} // namespace terraformer
