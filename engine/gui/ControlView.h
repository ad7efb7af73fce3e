#pragma once
// What interactive controls share: a font (made on first use), a value, an id, a text, checked
// and enabled flags, and the listeners they notify.
#include <string>
#include <vector>

#include "engine/gui/ActionListener.h"
#include "engine/gui/View.h"

namespace vx3d::gui {

class Font;

class ControlView : public View {
public:
    ControlView();

    virtual bool isChecked() const { return checked_; }
    virtual int32_t getId() const { return id_; }
    virtual double getValue() const { return value_; }
    virtual std::string getText() const { return text_; }
    virtual void setText(const std::string& text) { text_ = text; }
    virtual void setChecked(bool checked) { checked_ = checked; }
    virtual void setId(int32_t id) { id_ = id; }
    virtual void setValue(double value) { value_ = value; }

    void setFont(Font* font);
    // The control's font (size 12 over the loaded glyph set when none was set), with a
    // reference in the pending-release pool.
    Font* getFont();
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }

    void addActionListener(ActionListener* listener);
    void removeActionListener(ActionListener* listener);
    void fireAction();
    void fireValueChanged();

protected:
    ~ControlView() override;

    // Calls tell(listener) on a copy of the list: a listener may remove itself while told.
    template <class Tell>
    void notifyListeners(Tell tell) {
        const std::vector<ActionListener*> listeners = listeners_;
        for (ActionListener* listener : listeners) tell(listener);
    }

private:
    Font* font_ = nullptr;
    double value_ = 0.0;
    int32_t id_ = 0;
    std::string text_;
    bool checked_ = false;
    bool enabled_ = true;
    std::vector<ActionListener*> listeners_;
};

}  // namespace vx3d::gui
