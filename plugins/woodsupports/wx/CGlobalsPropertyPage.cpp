/*
 * Builds the property page for the global support settings and moves their values between its
 * members and its controls. Create makes the controls, after which TransferDataToWindow shows the
 * members and TransferDataFromWindow reads the controls back. Check boxes are found again by their
 * ids through one table that both directions share, while the two radio groups are reached through
 * stored button pointers whose array index is the setting's value.
 */
#include "plugins/woodsupports/wx/CGlobalsPropertyPage.h"

#include <wx/statbox.h>

#include "plugins/woodsupports/PlugInTexts.h"
#include "plugins/woodsupports/wx/DialogLayout.h"
#include "plugins/woodsupports/wx/RunTimeClass.h"

namespace woodsupports {
namespace {

// Button i of a group gets the first id plus i, so modes take 1001 to 1004 and styles 1005 to
// 1008. A fifth button in either group would run into an id already in use.
constexpr int kFirstBuildMode = 1001;
constexpr int kFirstBuildStyle = 1005;
constexpr int kClearPreviousStructure = 1011;
constexpr int kEnableSupports = 1016;
constexpr int kCollisionDetection = 1017;

constexpr DialogRect kBuildModeRects[] = {{15, 18, 43, 10}, {15, 31, 90, 10}, {15, 44, 84, 10}, {15, 57, 62, 10}};
constexpr DialogRect kBuildStyleRects[] = {
    {133, 19, 101, 10}, {133, 32, 117, 10}, {133, 45, 113, 10}, {133, 58, 93, 10}};

// The page is the parent and deletes its controls with itself, so nothing here frees them.
wxCheckBox* addCheckBox(wxWindow* page, int id, const char* text, const DialogRect& rect) {
    auto* box = new wxCheckBox(page, id, fromUtf8(text));
    placeControl(page, box, rect);
    return box;
}

void addGroupBox(wxWindow* page, const char* text, const DialogRect& rect) {
    auto* box = new wxStaticBox(page, wxID_ANY, fromUtf8(text));
    placeControl(page, box, rect);
}

// Index of the checked button, -1 when none is.
int32_t checkedIndex(const std::array<wxRadioButton*, 4>& buttons) {
    for (size_t i = 0; i < buttons.size(); ++i) {
        if (buttons[i]->GetValue()) {
            return int32_t(i);
        }
    }
    return -1;
}

// An index outside 0 to 3 leaves the buttons as they are.
void checkIndex(const std::array<wxRadioButton*, 4>& buttons, int32_t index) {
    if (index >= 0 && index < int32_t(buttons.size())) {
        buttons[size_t(index)]->SetValue(true);
    }
}

} // namespace

const RunTimeClass kPageClass(wxT("CGlobalsPropertyPage"), wxCLASSINFO(wxPanel), int(sizeof(CGlobalsPropertyPage)),
                              &makeByName<CGlobalsPropertyPage>);

// Lets wx run-time type queries on a page answer with this class's own entry instead of the one
// inherited from wxPanel.
wxClassInfo* CGlobalsPropertyPage::GetClassInfo() const {
    return kPageClass.info();
}

bool CGlobalsPropertyPage::Create(wxWindow* parent) {
    if (!wxPanel::Create(parent, wxID_ANY)) {
        return false;
    }
    preparePage(this);
    const PlugInTexts& texts = plugInTexts();
    addGroupBox(this, texts.buildModeGroup, {8, 6, 113, 82});
    for (size_t i = 0; i < buildModeButtons.size(); ++i) {
        // The group style on the first button starts a new radio group. Without it on the first
        // style button, choosing a style would clear the chosen mode.
        buildModeButtons[i] = new wxRadioButton(this, kFirstBuildMode + int(i), fromUtf8(texts.buildModes[i]),
                                                wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        placeControl(this, buildModeButtons[i], kBuildModeRects[i]);
    }
    addCheckBox(this, kClearPreviousStructure, texts.clearPreviousStructure, {27, 71, 90, 10});
    addGroupBox(this, texts.buildStyleGroup, {126, 6, 126, 82});
    for (size_t i = 0; i < buildStyleButtons.size(); ++i) {
        buildStyleButtons[i] = new wxRadioButton(this, kFirstBuildStyle + int(i), fromUtf8(texts.buildStyles[i]),
                                                 wxDefaultPosition, wxDefaultSize, i == 0 ? wxRB_GROUP : 0);
        placeControl(this, buildStyleButtons[i], kBuildStyleRects[i]);
    }
    addGroupBox(this, texts.globalFlagsGroup, {7, 93, 245, 97});
    constexpr int labelsRow = 105;
    addFlagGridLabels(this, labelsRow, texts);
    for (const FlagGridBox& box : kFlagGridBoxes) {
        addCheckBox(this, box.id, "", {box.x, labelsRow + box.rowOffset});
    }
    addCheckBox(this, kEnableSupports, texts.enableSupports, {12, 160, 68, 10});
    addCheckBox(this, kCollisionDetection, texts.globalCollisionDetection, {12, 175, 182, 10});
    return true;
}

// Pairs each setting with the id of its check box. The pointers lead into this page, so writing
// through them changes its members. An id listed here needs a box made in Create, since both
// transfers use the result of FindWindow without a null test; the ids written as numbers have to
// occur in kFlagGridBoxes.
std::array<std::pair<int32_t*, int>, 9> CGlobalsPropertyPage::checkValues() {
    return {{{&leftCatwalks, 1012},
             {&rightCatwalks, 1013},
             {&enableSupports, kEnableSupports},
             {&leftHandrails, 1009},
             {&rightHandrails, 1010},
             {&leftWideSupports, 1014},
             {&rightWideSupports, 1015},
             {&collisionDetection, kCollisionDetection},
             {&clearPreviousStructure, kClearPreviousStructure}}};
}

bool CGlobalsPropertyPage::TransferDataToWindow() {
    for (const auto& [value, id] : checkValues()) {
        static_cast<wxCheckBox*>(FindWindow(id))->SetValue(*value != 0);
    }
    checkIndex(buildModeButtons, buildMode);
    checkIndex(buildStyleButtons, buildStyle);
    return true;
}

// Check box settings come back as exactly 0 or 1, whatever nonzero value they held before. Mode
// and style become -1 when no button of their group is checked.
bool CGlobalsPropertyPage::TransferDataFromWindow() {
    for (const auto& [value, id] : checkValues()) {
        *value = static_cast<wxCheckBox*>(FindWindow(id))->GetValue() ? 1 : 0;
    }
    buildMode = checkedIndex(buildModeButtons);
    buildStyle = checkedIndex(buildStyleButtons);
    return true;
}

} // namespace woodsupports
