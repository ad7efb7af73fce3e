#pragma once
#include <array>
#include <string>

#include "terraformer/shell/CommandIds.h"

class wxToolBar;

namespace terraformer {

// One tool bar entry: the image of "data/terraformer/toolbar.bmp" (16 x 16 each, left to
// right) and its command; image -1 is a separator.
struct ToolButton {
    int image;
    int command;
};
inline constexpr int kToolImageCount = 20;
inline constexpr int kToolImageSide = 16;

inline constexpr std::array<ToolButton, 25> kToolButtons{{
    {0, kCmdNew}, {1, kCmdOpenTrack}, {2, kCmdSaveTrack}, {-1, 0},
    {3, kCmdUndo}, {-1, 0},
    {5, kCmdAutoSmooth}, {6, kCmdMarkerSize1}, {7, kCmdMarkerSize1 + 1}, {8, kCmdMarkerSize1 + 2},
    {9, kCmdMarkerSize1 + 3}, {10, kCmdMarkerSize1 + 4}, {-1, 0},
    {11, kCmdSmoothArea}, {12, kCmdErodeArea}, {13, kCmdFlattenArea}, {4, kCmdMarkArea}, {-1, 0},
    {14, kCmdMakeWalkway}, {15, kCmdMakeWaterway}, {16, kCmdApplyFilter}, {17, kCmdConvertPrimaryMarkers},
    {18, kCmdClearAllMarkers}, {-1, 0},
    {19, kCmdRideInSim},
}};

// The tip of a tool bar command; empty for a command without one.
const char* toolTipOf(int commandId);

// Adds the buttons with their images (magenta shows what lies behind) and tips; Auto Smooth is
// a check button. When the bitmap cannot be read or is too small for the 20 images:
// "Can't Add Bitmap to Image List!" titled "Error!" and no buttons. True when added.
bool addTerraformerTools(wxToolBar* bar, const std::string& bitmapPath);

} // namespace terraformer
