#pragma once
#include <wx/checkbox.h>
#include <wx/panel.h>

#include <array>
#include <cstdint>

#include "plugins/woodsupports/SegmentFlags.h"

namespace woodsupports {

// The sheet's "Segment" page: the nine flags of the segments selected in the editor, each
// three-state (0 clear in all, 1 set in all, 2 mixed). A box's style cannot change once it is
// made, so the boxes are made by createCheckBoxes once the values and the selection are known.
class CSegmentSettingsDialog : public wxPanel {
public:
    CSegmentSettingsDialog() = default;
    bool Create(wxWindow* parent);

    // Makes the nine boxes with the values shown: all three-state, the user's own third state
    // only on a mixed box (which then cycles set, undetermined, clear); without a selection
    // every box is disabled.
    void createCheckBoxes();
    // The box of a value (kIndividualSettingsBit order); null before createCheckBoxes.
    wxCheckBox* checkBox(size_t value) const { return checkBoxes[value]; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    bool hasSelection = false;
    // individualSettings, leftHandrails, rightHandrails, leftCatwalks, rightCatwalks,
    // leftWideSupports, rightWideSupports, enableSupports, collisionDetection.
    SegmentFlagStates values{};

private:
    std::array<wxCheckBox*, kSegmentFlagCount> checkBoxes{};


public:
    // wx creates the page by its class name; the name is registered once per process however
    // many copies of the plug-in are loaded (RunTimeClass).
    wxClassInfo* GetClassInfo() const override;
};

} // namespace woodsupports
