#pragma once
#include <string>
#include <vector>

#include "editor/base/EditorProgram.h"

// The editor's own start-up and shut-down, around the window layer's application object.

// What the command line asks for: flags begin with "-" ("/" begins a path here); the first
// other argument after the program name is the file to open.
struct EditorCommandLine {
    bool forceSoftwareRendering = false;  // "-forcesw", exactly
    bool helpRequested = false;           // "-h" or "--help": print the options and end
    std::string fileName;
};
EditorCommandLine parseEditorCommandLine(const std::vector<std::string>& arguments);
// The options, one per line, as "--help" prints them.
std::string editorUsageText();

// Starts the engine, the global services, the scene, the command state table and the
// language; sets the folders, the log file and reads the settings. False when the program must
// end (the engine did not start, or the screen has 8 or fewer bits per pixel: then after an
// error box). arguments[0] is the program.
bool InitApplication(const std::vector<std::string>& arguments);
// Writes the settings back and takes everything down in reverse. Returns true.
bool ExitApplication();
void OnPreExitApplication();

// How start-up starts the engine; tests install their own (null restores the default, which
// is VX3DEngine::init for the running program). Returns the one it replaces.
using EngineStarter = bool (*)(int argc, char** argv);
EngineStarter setEngineStarter(EngineStarter starter);
