/*
 * Builds the two-page sheet and copies settings between a SettingsSheetValues and the pages.
 * loadSettingsSheet fills the pages' members and pushes them into the controls; readSettingsSheet
 * goes the other way, from controls to members to values. Loading has to come first: until then
 * the segment page has no boxes, and reading it would only return its untouched members.
 */
#include "plugins/woodsupports/wx/SupportSettingsSheet.h"

#include <wx/bookctrl.h>
#include <wx/button.h>

#include "plugins/woodsupports/PlugInSettings.h"
#include "plugins/woodsupports/PlugInTexts.h"
#include "plugins/woodsupports/wx/DialogLayout.h"

namespace woodsupports {

SupportSettingsSheet::SupportSettingsSheet(wxWindow* parent) {
    const PlugInTexts& texts = plugInTexts();
    Create(parent, wxID_ANY, fromUtf8(kPlugInName));
    CreateButtons(wxOK | wxCANCEL);
    FindWindow(wxID_OK)->SetLabel(fromUtf8(texts.okButton));
    FindWindow(wxID_CANCEL)->SetLabel(fromUtf8(texts.cancelButton));
    globals = new CGlobalsPropertyPage;
    globals->Create(GetBookCtrl());
    // The order of the two AddPage calls must match kGlobalPage and kSegmentPage, which
    // loadSettingsSheet uses as page indices.
    GetBookCtrl()->AddPage(globals, fromUtf8(texts.globalTab));
    segment = new CSegmentSettingsDialog;
    segment->Create(GetBookCtrl());
    GetBookCtrl()->AddPage(segment, fromUtf8(texts.segmentTab));
    // The segment page has no boxes yet, so the room for them comes from the minimum size that
    // preparePage gave it.
    LayoutDialog();
}

void loadSettingsSheet(SupportSettingsSheet& sheet, const SettingsSheetValues& values) {
    CGlobalsPropertyPage& globals = sheet.globalPage();
    globals.buildMode = values.buildMode;
    globals.buildStyle = values.buildStyle;
    globals.leftHandrails = values.leftHandrails;
    globals.rightHandrails = values.rightHandrails;
    globals.leftCatwalks = values.leftCatwalks;
    globals.rightCatwalks = values.rightCatwalks;
    globals.leftWideSupports = values.leftWideSupports;
    globals.rightWideSupports = values.rightWideSupports;
    globals.enableSupports = values.enableSupports;
    globals.collisionDetection = values.collisionDetection;
    globals.clearPreviousStructure = values.clearPreviousStructure;
    globals.TransferDataToWindow();

    CSegmentSettingsDialog& segment = sheet.segmentPage();
    segment.hasSelection = values.hasSelection;
    // Both members are set before createCheckBoxes, which reads them for each box's style. Without
    // a selection all nine flags show as clear, whatever values.segment holds.
    segment.values = values.hasSelection ? values.segment : SegmentFlagStates{};
    segment.createCheckBoxes();
    // ChangeSelection switches the page without sending the page-change events that SetSelection
    // would.
    sheet.GetBookCtrl()->ChangeSelection(values.openOnSegmentPage ? kSegmentPage : kGlobalPage);
}

void readSettingsSheet(SupportSettingsSheet& sheet, SettingsSheetValues& values) {
    CGlobalsPropertyPage& globals = sheet.globalPage();
    globals.TransferDataFromWindow();
    values.buildMode = globals.buildMode;
    values.buildStyle = globals.buildStyle;
    values.leftHandrails = globals.leftHandrails;
    values.rightHandrails = globals.rightHandrails;
    values.leftCatwalks = globals.leftCatwalks;
    values.rightCatwalks = globals.rightCatwalks;
    values.leftWideSupports = globals.leftWideSupports;
    values.rightWideSupports = globals.rightWideSupports;
    values.enableSupports = globals.enableSupports;
    values.collisionDetection = globals.collisionDetection;
    values.clearPreviousStructure = globals.clearPreviousStructure;

    CSegmentSettingsDialog& segment = sheet.segmentPage();
    segment.TransferDataFromWindow();
    values.segment = segment.values;
}

} // namespace woodsupports
