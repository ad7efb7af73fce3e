#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "editor/dialogs/FieldExchange.h"

// What a view shows of one control, by its control id: a text (edit, label, button), enabled
// and shown, the checked state of check boxes and radio buttons, a slider's position and
// range, a colour field's colour, and the entries and selection of a list.
struct ControlState {
    std::string text;
    bool enabled = true;
    bool shown = true;
    bool checked = false;
    int position = 0;
    int minimum = 0;
    int maximum = 0;
    uint32_t colour = 0;  // bytes red, green, blue, alpha from the lowest
    std::vector<std::string> entries;
    int selection = -1;
};

// The headless half of a dialog. The model holds every control's state by id; a thin view builds
// the widgets, shows the states, forwards the user's actions (check, press, setText, setPosition,
// setColour, select) and shows the states again after each. Number edits go through the model's
// FieldExchange. OK exchanges the fields in order and writes the caller's records only when all
// pass; a refused field's message goes through the user-interface port and the dialog stays
// open with that field to focus. Only edited fields are checked: a stored value the user left
// alone is written back as it came, even outside its field's range. Cancel writes nothing.
class DialogModel {
public:
    DialogModel() = default;
    virtual ~DialogModel() = default;
    DialogModel(const DialogModel&) = delete;
    DialogModel& operator=(const DialogModel&) = delete;

    const ControlState& getControl(int id) const;
    std::string getText(int id) const;  // an edit's text, also of number fields
    bool isEnabled(int id) const;
    bool isShown(int id) const;
    bool isChecked(int id) const;
    // Every id the model knows, in ascending order.
    std::vector<int> getControlIds() const;

    // The user's actions. A radio button's check clears the others of its group.
    void setText(int id, const std::string& text);
    void check(int id, bool checked);
    void press(int id);
    void setPosition(int id, int position);
    void setColour(int id, uint32_t colour);  // a colour field keeps the low 24 bits, alpha 255
    void select(int id, int index);

    // True when every enabled field passed and the records were written; otherwise the message
    // was shown and getFocusId names the field.
    bool ok();
    int getFocusId() const { return focusId; }

protected:
    ControlState& control(int id);
    void addRadioGroup(const std::vector<int>& ids);
    // The checked button's position in its group (0 when none is).
    int getRadioChoice(int firstId) const;
    void setRadioChoice(int firstId, int choice);
    // A number edit: its control and its field, both enabled or disabled together.
    void setFieldEnabled(int id, bool enabled);
    // The value read from the edit in model units, or original when the text was not edited,
    // so OK without an edit gives back exactly what came in.
    float readFloat(int id, float original, float (*fromDisplay)(double)) const;

    // Hooks after an action, and the write-back after every field passed.
    virtual void onChecked(int id) { (void)id; }
    virtual void onPressed(int id) { (void)id; }
    virtual void onTextChanged(int id) { (void)id; }
    virtual void onPositionChanged(int id) { (void)id; }
    virtual void onSelected(int id) { (void)id; }
    virtual void onColourChanged(int id) { (void)id; }
    // Checks beyond the fields' ranges before anything is written; false with the error set.
    virtual bool validate(FieldError& error) {
        (void)error;
        return true;
    }
    virtual void store() = 0;

    FieldExchange fields;

private:
    std::map<int, ControlState> controls;
    std::vector<std::vector<int>> radioGroups;
    int focusId = 0;
};

// Display conversions for readFloat.
float speedFromDisplay(double displaySpeed);   // the current unit system
float accelerationFromDisplay(double g);        // g of 9.81665 m/s²
float plainFromDisplay(double value);
double speedToDisplay(float metresPerSecond);
