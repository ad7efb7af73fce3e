#pragma once
#include <cstdint>

#include "plugins/woodsupports/SegmentFlags.h"

namespace woodsupports {

// What the settings sheet shows and edits. The global page's check values are 0 or 1 and
// its radio indices 0-3; the segment page's values are three-state (FlagState).
struct SettingsSheetValues {
    int32_t buildMode = -1;
    int32_t buildStyle = -1;
    int32_t leftHandrails = 0;
    int32_t rightHandrails = 0;
    int32_t leftCatwalks = 0;
    int32_t rightCatwalks = 0;
    int32_t leftWideSupports = 0;
    int32_t rightWideSupports = 0;
    int32_t enableSupports = 0;
    int32_t collisionDetection = 0;
    int32_t clearPreviousStructure = 0;

    bool hasSelection = false;       // a segment is selected: the segment page applies
    SegmentFlagStates segment{};
    bool openOnSegmentPage = false;
};

// A message where no window can show it: one line on stderr.
void printMessage(const char* text);

inline constexpr int kSheetCancel = 0;
inline constexpr int kSheetOK = 1;

// The one seam to the plug-in's windows: the modal settings sheet (caption kPlugInName, no
// Apply button, global page first), the wait cursor and the plug-in's own message box.
class PlugInUserInterface {
public:
    virtual ~PlugInUserInterface() = default;
    // Runs the sheet on the values and answers kSheetOK or kSheetCancel; only OK writes back.
    virtual int runSettingsSheet(SettingsSheetValues& values) = 0;
    virtual void setWaitCursor(bool waiting) = 0;
    // A notice in the user's language (UTF-8), captioned with the plug-in's name.
    virtual void showMessage(const char* text) = 0;
    // A line for whoever reads the program's output (English): what a generation left out.
    virtual void logLine(const char* text) { printMessage(text); }
};

PlugInUserInterface& userInterface();
// Replaces the seam (tests); null restores the built-in one.
void setUserInterface(PlugInUserInterface* replacement);
// The seam the library is built with: the wx sheet in plugins/Grainwick10.so, a headless one
// (every sheet cancelled, messages on stderr) in the core library the tests link.
PlugInUserInterface& builtInUserInterface();

} // namespace woodsupports
