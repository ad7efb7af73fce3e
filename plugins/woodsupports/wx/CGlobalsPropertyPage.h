#pragma once
#include <wx/checkbox.h>
#include <wx/panel.h>
#include <wx/radiobut.h>

#include <array>
#include <cstdint>

namespace woodsupports {

// The sheet's "Global" page: the build mode, the build style and the global defaults of the
// segment flags. Its members are exchanged with the controls by TransferDataToWindow and
// TransferDataFromWindow; check values are 0 or 1, the radio indices 0-3 (-1: none).
class CGlobalsPropertyPage : public wxPanel {
public:
    CGlobalsPropertyPage() = default;
    bool Create(wxWindow* parent);

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

    int32_t leftCatwalks = 0;
    int32_t rightCatwalks = 0;
    int32_t enableSupports = 0;
    int32_t leftHandrails = 0;
    int32_t rightHandrails = 0;
    int32_t leftWideSupports = 0;
    int32_t rightWideSupports = 0;
    int32_t buildMode = -1;
    int32_t buildStyle = -1;
    int32_t collisionDetection = 0;
    int32_t clearPreviousStructure = 0;

private:
    // Each check value with its box's id.
    std::array<std::pair<int32_t*, int>, 9> checkValues();

    std::array<wxRadioButton*, 4> buildModeButtons{};
    std::array<wxRadioButton*, 4> buildStyleButtons{};


public:
    // wx creates the page by its class name; the name is registered once per process however
    // many copies of the plug-in are loaded (RunTimeClass).
    wxClassInfo* GetClassInfo() const override;
};

} // namespace woodsupports
