/*
 * Shows nine segment flags as check boxes and reads them back. Create makes only the group frame
 * and the grid's labels; the boxes come later from createCheckBoxes, once hasSelection and values
 * are filled in, because those two decide how each box is made. checkBoxes and values share one
 * index, which segmentBox and segmentBoxText turn into an id, a place and a text. Until the boxes
 * exist, both transfers skip the null entries and still answer true.
 */
#include "plugins/woodsupports/wx/CSegmentSettingsDialog.h"

#include <wx/statbox.h>

#include "plugins/woodsupports/PlugInTexts.h"
#include "plugins/woodsupports/wx/DialogLayout.h"
#include "plugins/woodsupports/wx/RunTimeClass.h"

namespace woodsupports {
namespace {

constexpr int kLabelsRow = 29;

struct SegmentBox {
    int id;
    DialogRect rect;
};

// In the order of the values (bits 16-24), which is also the order the user tabs through.
SegmentBox segmentBox(size_t value) {
    switch (value) {
    case 0:
        return {1018, {12, 17, 73, 10}};
    case 7:
        return {1016, {12, 84, 68, 10}};
    case 8:
        return {1017, {12, 99, 182, 10}};
    default: {
        // Bits 17-22 in the grid's order: handrails, catwalks, wide supports, left before right.
        const FlagGridBox& box = kFlagGridBoxes[value - 1];
        // Value 4 takes entry 3, {1013, 155, 26}, and lands at (155, 29 + 26) = (155, 55). No size
        // is given, so placeControl uses the best size.
        return {box.id, {box.x, kLabelsRow + box.rowOffset}};
    }
    }
}

const char* segmentBoxText(size_t value, const PlugInTexts& texts) {
    switch (value) {
    case 0:
        return texts.individualSettings;
    case 7:
        return texts.enableSupports;
    case 8:
        return texts.segmentCollisionDetection;
    default:
        // The grid's boxes carry no text; the labels from addFlagGridLabels name their rows and
        // columns.
        return "";
    }
}

wxCheckBoxState boxState(int32_t value) {
    switch (value) {
    case kFlagSet:
        return wxCHK_CHECKED;
    case kFlagMixed:
        return wxCHK_UNDETERMINED;
    default:
        return wxCHK_UNCHECKED;
    }
}

int32_t stateValue(wxCheckBoxState state) {
    switch (state) {
    case wxCHK_CHECKED:
        return kFlagSet;
    case wxCHK_UNDETERMINED:
        return kFlagMixed;
    default:
        return kFlagClear;
    }
}

} // namespace

const RunTimeClass kPageClass(wxT("CSegmentSettingsDialog"), wxCLASSINFO(wxPanel), int(sizeof(CSegmentSettingsDialog)),
                              &makeByName<CSegmentSettingsDialog>);

wxClassInfo* CSegmentSettingsDialog::GetClassInfo() const {
    return kPageClass.info();
}

bool CSegmentSettingsDialog::Create(wxWindow* parent) {
    if (!wxPanel::Create(parent, wxID_ANY)) {
        return false;
    }
    // This comes before any control is made, since placeControl converts dialog units with the
    // page's font.
    preparePage(this);
    const PlugInTexts& texts = plugInTexts();
    auto* group = new wxStaticBox(this, wxID_ANY, fromUtf8(texts.localFlagsGroup));
    placeControl(this, group, {7, 5, 245, 109});
    addFlagGridLabels(this, kLabelsRow, texts);
    return true;
}

void CSegmentSettingsDialog::createCheckBoxes() {
    const PlugInTexts& texts = plugInTexts();
    for (size_t i = 0; i < checkBoxes.size(); ++i) {
        if (checkBoxes[i] != nullptr) {
            // On a repeated call the old box goes first, so that the page never holds two boxes
            // with one id.
            checkBoxes[i]->Destroy();
        }
        const SegmentBox box = segmentBox(i);
        long style = wxCHK_3STATE;
        // The value must be final by now: a box made while its flag was 0 would still deny the
        // user the third state if the value became 2 later.
        if (hasSelection && values[i] == kFlagMixed) {
            style |= wxCHK_ALLOW_3RD_STATE_FOR_USER;
        }
        checkBoxes[i] = new wxCheckBox(this, box.id, fromUtf8(segmentBoxText(i, texts)), wxDefaultPosition,
                                       wxDefaultSize, style);
        placeControl(this, checkBoxes[i], box.rect);
        // The values of a page without a selection are never written anywhere.
        checkBoxes[i]->Enable(hasSelection);
    }
    TransferDataToWindow();
}

bool CSegmentSettingsDialog::TransferDataToWindow() {
    for (size_t i = 0; i < checkBoxes.size(); ++i) {
        if (checkBoxes[i] != nullptr) {
            checkBoxes[i]->Set3StateValue(boxState(values[i]));
        }
    }
    return true;
}

bool CSegmentSettingsDialog::TransferDataFromWindow() {
    for (size_t i = 0; i < checkBoxes.size(); ++i) {
        if (checkBoxes[i] != nullptr) {
            values[i] = stateValue(checkBoxes[i]->Get3StateValue());
        }
    }
    return true;
}

} // namespace woodsupports
