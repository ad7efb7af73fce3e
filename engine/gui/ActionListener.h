#pragma once
// What controls tell their owner. Not a GUI object: controls keep plain, unowned pointers, and
// whoever adds a listener removes it (or drops the control) before the listener dies.
#include <cstdint>

namespace vx3d::gui {

class ControlView;
class Object;
class View;

class ActionListener {
public:
    virtual ~ActionListener() = default;
    // A list entry was chosen.
    virtual void listSelectionChanged(View* list, int32_t index, Object* item) {
        (void)list, (void)index, (void)item;
    }
    // A selectable table cell was chosen.
    virtual void tableRowActivated(View* table, int32_t column, int32_t row, Object* cell) {
        (void)table, (void)column, (void)row, (void)cell;
    }
    // The user changed a control's value or checked state.
    virtual void valueChanged(ControlView* control) { (void)control; }
    // A control was activated.
    virtual void actionPerformed(ControlView* control) { (void)control; }
};

}  // namespace vx3d::gui
