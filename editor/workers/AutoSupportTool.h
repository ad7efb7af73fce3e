#pragma once

// True while the scene has a current auto-support plug-in, whose tool a dialog's button runs.
bool hasAutoSupportTool();
// Runs the current auto-support plug-in's tool (activation mode 4) directly, as a dialog's
// "Auto-Supports..." button does; nothing without a scene or a current plug-in.
void runAutoSupportTool();
