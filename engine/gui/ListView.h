#pragma once
// A column of text entries, top to bottom, one row (font size + 5 pixels) each; the entry
// under the mouse is highlighted and a left press on an entry tells the listeners. The view
// sizes itself to its widest text and its entry count.
#include <vector>

#include "engine/gui/ControlView.h"

namespace vx3d::gui {

class ListView : public ControlView {
public:
    ListView();

    // Takes a reference; none is ignored.
    void addItem(Object* item);
    // Drops every entry; the highlighted index stays (drawing ignores it beyond the entries).
    void clear();
    int32_t getItemCount() const { return int32_t(items_.size()); }
    Object* getItem(int32_t index) const;
    int32_t getHighlighted() const { return highlighted_; }
    int32_t getRowHeight();

    bool isChecked() const override { return false; }
    int32_t getId() const override { return 0; }
    double getValue() const override { return 0.0; }
    void draw(DrawContext& context) override;
    void mouseMove(int32_t x, int32_t y) override;
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y) override;

protected:
    ~ListView() override;

private:
    int32_t entryAt(int32_t y);

    std::vector<Object*> items_;
    int32_t highlighted_ = -1;
    int32_t widest_ = 0;
};

}  // namespace vx3d::gui
