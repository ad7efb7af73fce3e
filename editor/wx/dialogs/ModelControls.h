#pragma once
#include <wx/panel.h>
#include <wx/window.h>

#include <functional>
#include <string>
#include <vector>

#include "editor/dialogs/PreviewImage.h"

class DialogModel;

// One control of a settings dialog: its kind (a multi-line edit takes Enter as a new line), the model's control id (also the window id), and
// the label shown beside it or on it when the model gives no text.
struct ControlEntry {
    enum Kind { kEdit, kMultiLineEdit, kCheck, kRadio, kRadioGroupStart, kButton, kLabel, kSlider, kColour, kList, kChoice, kPreview };
    Kind kind;
    int id;
    const char* label;
};

// Builds the controls of a table into a panel, one row each (a label and the control), and
// keeps them in step with a DialogModel: the user's actions go to the model, and after each
// every control shows the model's state again (text, enabled, shown, checked, position, colour,
// entries). Previews show the picture a function gives for the preview's id.
class ModelControls {
public:
    ModelControls(wxWindow* panel, DialogModel& model, const std::vector<ControlEntry>& entries);

    void refresh();
    // Gives the window of a control id the focus (a refused field).
    void focus(int id);
    // The picture a preview control shows, by its id (white without a source).
    void setPreviewSource(std::function<PreviewImage(int)> source) { previewSource = std::move(source); }

private:
    void bind(wxWindow* control, const ControlEntry& entry);

    wxWindow* panel;
    DialogModel& model;
    std::vector<ControlEntry> entries;
    std::function<PreviewImage(int)> previewSource;
    bool refreshing = false;
};
