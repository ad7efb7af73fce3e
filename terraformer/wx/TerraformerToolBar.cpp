/*
 * Fills the tool bar from the kToolButtons table and one image strip. The strip is loaded and
 * measured before the first tool is added, so a failure leaves the bar without tools. The tools
 * use the same shifted ids as the menu items, so a click arrives at the frame's command handler
 * like a menu choice, and the port can reach both by one id.
 */
#include "terraformer/wx/TerraformerToolBar.h"

#include <wx/image.h>
#include <wx/log.h>
#include <wx/toolbar.h>

#include "terraformer/shell/CommandIds.h"
#include "terraformer/ui/TerraformerPort.h"
#include "terraformer/wx/TerraformerMenu.h"

namespace terraformer {

namespace {

void addButton(wxToolBar* bar, const wxImage& strip, const ToolButton& button) {
    // A separator has no image to cut, and its command is not read.
    if (button.image < 0) {
        bar->AddSeparator();
        return;
    }
    // Image 5 covers the columns 80 to 95. The cut keeps the strip's mask colour, and it must lie
    // inside the strip, which the size check in addTerraformerTools ensures.
    const wxImage image = strip.GetSubImage(wxRect(button.image * kToolImageSide, 0, kToolImageSide, kToolImageSide));
    // Only a check tool can be toggled by the port's setCommandChecked; the marker size buttons
    // are normal ones, so their state shows in the menu alone.
    const wxItemKind kind = button.command == kCmdAutoSmooth ? wxITEM_CHECK : wxITEM_NORMAL;
    bar->AddTool(itemIdOf(button.command), wxString(), wxBitmap(image), wxString::FromUTF8(toolTipOf(button.command)), kind);
}

} // namespace

const char* toolTipOf(int commandId) {
    switch (commandId) {
    case kCmdAutoSmooth: return "Toggle: Auto-Smooth";
    case kCmdMarkerSize1: return "Marker Area: Size 1";
    case kCmdMarkerSize1 + 1: return "Marker Area: Size 2";
    case kCmdMarkerSize1 + 2: return "Marker Area: Size 3";
    case kCmdMarkerSize1 + 3: return "Marker Area: Size 4";
    case kCmdMarkerSize1 + 4: return "Marker Area: Size 5";
    case kCmdSmoothArea: return "Smooth Area";
    case kCmdMakeWaterway: return "Make Waterway";
    case kCmdOpenTrack: return "Open Track File...";
    case kCmdFlattenArea: return "Flatten Area";
    case kCmdMakeWalkway: return "Make Walkway";
    case kCmdErodeArea: return "Erode Area";
    case kCmdApplyFilter: return "Apply Filter...";
    case kCmdSaveTrack: return "Save Track File";
    case kCmdConvertPrimaryMarkers: return "Convert Primary Markers";
    case kCmdNew: return "New Terrain";
    case kCmdUndo: return "Undo";
    case kCmdMarkArea: return "Mark Area";
    case kCmdClearAllMarkers: return "Clear All Markers";
    case kCmdRideInSim: return "Ride Track in Simulator...";
    default: return "";
    }
}

bool addTerraformerTools(wxToolBar* bar, const std::string& bitmapPath) {
    wxImage strip;
    {
        wxLogNull quiet;  // a missing file is reported below, in the program's words
        strip.LoadFile(wxString::FromUTF8(bitmapPath), wxBITMAP_TYPE_BMP);
    }
    // Twenty images of 16 pixels need a strip at least 320 wide and 16 high; a larger one passes
    // and the rest is unused. IsOk comes first because an image that failed to load has no size to
    // ask for.
    if (!strip.IsOk() || strip.GetWidth() < kToolImageCount * kToolImageSide || strip.GetHeight() < kToolImageSide) {
        terraformerPort().showMessageBox("Can't Add Bitmap to Image List!", "Error!", MessageButtons::Ok,
                                         MessageIcon::Error);
        return false;
    }
    // Set before the cutting, so that every button's image inherits it.
    strip.SetMaskColour(255, 0, 255);
    bar->SetToolBitmapSize(wxSize(kToolImageSide, kToolImageSide));
    for (const ToolButton& button : kToolButtons) {
        addButton(bar, strip, button);
    }
    // Must follow the last added tool: it lays out the bar with the tools it has by then.
    bar->Realize();
    return true;
}

} // namespace terraformer
