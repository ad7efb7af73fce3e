#pragma once
// A grid of text cells: columns as wide as their widest text plus 16 pixels, rows of font size
// + 5 pixels, one-pixel gaps between them, rows from the top down. The selectable cell under
// the mouse is highlighted; releasing the left button over it tells the listeners.
#include <vector>

#include "engine/gui/ControlView.h"

namespace vx3d::gui {

class TableView : public ControlView {
public:
    TableView();

    // Empties every cell for the new shape (negative counts count as 0) and clears the
    // selection; the view keeps its size. Hides View::setSize: use setBounds to size a table.
    void setSize(int32_t columns, int32_t rows);
    // Holds the object (none clears the cell); alignment 0 left, 1 right, 2 centred; any
    // non-zero selectable counts as 1. A cell outside the shape is ignored.
    void setCell(int32_t column, int32_t row, Object* object, int32_t alignment, int32_t selectable);
    Object* getCell(int32_t column, int32_t row) const;
    // The cell under a point of the view; false (with -1 for what is outside) when none.
    bool cellAt(int32_t x, int32_t y, int32_t& column, int32_t& row);
    int32_t getRowCount() const { return rows_; }
    int32_t getColumnCount() const { return columns_; }
    int32_t getSelectedColumn() const { return selectedColumn_; }
    int32_t getSelectedRow() const { return selectedRow_; }

    bool isChecked() const override { return false; }
    int32_t getId() const override { return 0; }
    double getValue() const override { return 0.0; }
    void draw(DrawContext& context) override;
    void mouseMove(int32_t x, int32_t y) override;
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y) override;

protected:
    ~TableView() override;

private:
    void releaseCells();
    size_t index(int32_t column, int32_t row) const { return size_t(column) + size_t(row) * size_t(columns_); }

    std::vector<Object*> cells_;
    std::vector<int32_t> alignments_;
    std::vector<uint8_t> selectable_;
    int32_t columns_ = 0, rows_ = 0;
    int32_t selectedColumn_ = -1, selectedRow_ = -1;
    std::vector<int32_t> widths_;
};

}  // namespace vx3d::gui
