#pragma once
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/dialogs/PreviewImage.h"

class DialogModel;
class wxRadioButton;
struct ControlState;

// One control of a settings dialog: its kind (a multi-line edit takes Enter as a new line; a
// picture list shows one picture per entry of the model's list), the model's control id (also
// the window id), the label shown beside it or on it when the model gives no text, and for an
// edit the id of the spin button beside it (0: none) and the characters it takes when typed.
//
// Two kinds only arrange the others: kColumn starts a new column to the right, kGroup a titled
// box below in the current column (its label is the title). An entry placed kBesidePrevious
// shares the row of the entry before it (a unit, "Browse" and "Clear", a row of presets).
struct ControlEntry {
    enum Kind {
        kEdit, kMultiLineEdit, kCheck, kRadio, kRadioGroupStart, kButton, kLabel, kSlider, kColour, kList, kChoice,
        kPreview, kPictureList, kColumn, kGroup,
    };
    enum Characters { kAnyCharacters, kWholeNumber, kDecimalNumber };  // CIntEdit, CFloatEdit
    enum Placement { kOwnRow, kBesidePrevious };
    Kind kind;
    int id;
    const char* label;
    int spin = 0;
    Characters characters = kAnyCharacters;
    Placement placement = kOwnRow;

    // The entry on the row of the one before it.
    static ControlEntry beside(ControlEntry entry) {
        entry.placement = kBesidePrevious;
        return entry;
    }
};

// Builds the controls of a table into a panel, one row each (a label and the control), and
// keeps them in step with a DialogModel: the user's actions go to the model, and after each
// every control shows the model's state again (text, enabled, shown, checked, position, colour,
// entries). Previews show the picture a function gives for the preview's id. A spin button
// writes its position into its edit as typed text and follows the number in the edit.
class ModelControls {
public:
    ModelControls(wxWindow* panel, DialogModel& model, const std::vector<ControlEntry>& entries);

    void refresh();
    // Called at the end of every refresh, once each control shows the model's state (a dialog
    // that sizes a field to the text it shows).
    void setRefreshed(std::function<void()> action) { refreshed = std::move(action); }
    // Gives the window of a control id the focus (a refused field).
    void focus(int id);
    // The picture a preview control shows, by its id (white without a source).
    void setPreviewSource(std::function<PreviewImage(int)> source) { previewSource = std::move(source); }
    // The picture of a picture list's entry, by the list's id and the entry's index (white
    // without a source); the lists take their pictures again at the next refresh.
    void setPictureSource(std::function<PreviewImage(int, int)> source) {
        pictureSource = std::move(source);
        picturesTaken = false;
    }

private:
    void bind(wxWindow* control, const ControlEntry& entry);
    wxSizer* addSpin(wxWindow* edit, const ControlEntry& entry);
    void refreshSpin(const ControlEntry& entry);
    void refreshPictureList(wxWindow* control, const ControlEntry& entry, const ControlState& state);

    // A radio group's hidden button, on while the model checks none of its members.
    struct RadioGroup {
        wxRadioButton* none;
        std::vector<int> members;
    };

    wxWindow* panel;
    DialogModel& model;
    std::vector<RadioGroup> radioGroups;
    std::vector<ControlEntry> entries;
    std::function<PreviewImage(int)> previewSource;
    std::function<PreviewImage(int, int)> pictureSource;
    std::function<void()> refreshed;
    bool picturesTaken = false;  // from the current source
    bool refreshing = false;
};
