/*
 * Stores a grid of retained objects in flat arrays that share one index, and shows each object's
 * text. setSize fixes the shape and must come before setCell, which measures the text and resizes
 * the view to fit. draw and cellAt both derive positions from the column widths and the font size,
 * so a change to paddings or gaps has to be made in both. Mouse moves set the selected cell, while
 * a button release looks the cell up afresh.
 */
#include "engine/gui/TableView.h"

#include <algorithm>

#include "engine/gui/DrawContext.h"
#include "engine/gui/Font.h"

namespace vx3d::gui {

namespace {
constexpr int32_t kCellPadding = 16;  // 8 pixels each side of the text
}  // namespace

TableView::TableView() = default;

TableView::~TableView() { releaseCells(); }

void TableView::releaseCells() {
    std::vector<Object*> cells;
    // The grid is emptied before the first release, so code run by an object's destructor cannot
    // reach a released cell through it.
    cells.swap(cells_);
    for (Object* cell : cells)
        if (cell) cell->release();
}

void TableView::setSize(int32_t columns, int32_t rows) {
    releaseCells();
    columns_ = std::max(columns, 0);
    rows_ = std::max(rows, 0);
    // Widened before multiplying, as the product of two int32_t counts could overflow.
    const size_t count = size_t(columns_) * size_t(rows_);
    cells_.assign(count, nullptr);
    alignments_.assign(count, 0);
    selectable_.assign(count, 0);
    widths_.assign(size_t(columns_), 0);
    selectedColumn_ = selectedRow_ = -1;
}

// The pointer comes without a reference of its own: a caller that keeps it past the next change of
// the cell must retain it.
Object* TableView::getCell(int32_t column, int32_t row) const {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return nullptr;
    return cells_[index(column, row)];
}

void TableView::setCell(int32_t column, int32_t row, Object* object, int32_t alignment, int32_t selectable) {
    // Outside the shape there is no cell: writing one would corrupt the grid's storage.
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_) return;
    const size_t i = index(column, row);
    // Retaining first matters when the same object is put back into its cell: releasing first
    // could destroy it.
    if (object) object->retain();
    if (cells_[i]) cells_[i]->release();
    cells_[i] = object;
    alignments_[i] = alignment;
    selectable_[i] = selectable != 0 ? 1 : 0;
    // Clearing a cell skips the measuring, so the column keeps its width until the next object is
    // set in it.
    if (object) {
        Font* font = getFont();
        int32_t widest = 0;
        // The whole column is measured again, which lets it shrink when its widest text is
        // replaced.
        for (int32_t r = 0; r < rows_; ++r)
            if (const Object* cell = cells_[index(column, r)])
                widest = std::max(widest, font->getTextWidth(cell->toString()));
        widths_[size_t(column)] = widest;
        // Starts with the gaps between columns: text widths 40 and 60 give 1 + 56 + 76 = 133.
        int32_t width = columns_ - 1;
        for (int32_t w : widths_) width += w + kCellPadding;
        const int32_t rowHeight = int32_t(font->getSize()) + 5;
        // Named with its class because this class's own setSize takes columns and rows. Three rows
        // at font size 12 make 3 x 17 + 2 = 53 pixels.
        View::setSize(width, rows_ * rowHeight + rows_ - 1);
    }
    invalidate();
}

bool TableView::cellAt(int32_t x, int32_t y, int32_t& column, int32_t& row) {
    const auto [width, height] = View::getSize();
    column = -1;
    int32_t start = 0;
    for (int32_t c = 0; c < columns_; ++c) {
        const int32_t w = widths_[size_t(c)];
        // The gap to the right of a column counts as part of it, and the last column reaches to
        // the view's right edge, as it does in draw.
        if (x >= start && (x <= start + w + kCellPadding || (c == columns_ - 1 && x <= width))) {
            column = c;
            break;
        }
        start += w + kCellPadding + 1;
    }
    row = -1;
    if (y >= 0 && y < height) {
        // Rows count down from the top, each with its gap: at height 53 and font size 12, y 40
        // gives 13 / 18 = row 0 and y 30 gives 23 / 18 = row 1.
        const int32_t r = (height - y) / (int32_t(getFont()->getSize()) + 6);
        // A view taller than its rows has free space at the bottom that belongs to no row.
        if (r < rows_) row = r;
    }
    return column >= 0 && row >= 0;
}

void TableView::draw(DrawContext& context) {
    const auto [width, height] = View::getSize();
    Font* font = getFont();
    const int32_t rowHeight = int32_t(font->getSize()) + 5;
    context.setFont(font);
    int32_t start = 0;
    for (int32_t c = 0; c < columns_; ++c) {
        const int32_t w = widths_[size_t(c)];
        const int32_t cellWidth = c == columns_ - 1 ? width - start : w + kCellPadding;
        // A column without any measured text gets no background.
        if (w > 0) {
            for (int32_t k = 0; k < rows_; ++k) {
                const bool selected = c == selectedColumn_ && k == selectedRow_;
                context.setColour(selected ? Colour(0, 0, 255) : Colour(0, 0, 80));
                context.fillRect(start, height - (k + 1) * rowHeight - k, cellWidth, rowHeight);
            }
        }
        start += w + kCellPadding + 1;
    }
    context.setColour(getForegroundColour());
    start = 0;
    for (int32_t c = 0; c < columns_; ++c) {
        const int32_t w = widths_[size_t(c)];
        for (int32_t k = 0; k < rows_; ++k) {
            const size_t i = index(c, k);
            if (!cells_[i]) continue;
            const int32_t alignment = alignments_[i];
            // x is the anchor for the alignment: the left edge, right edge or middle of the
            // column's widest text. It ignores the extra width of a stretched last column.
            int32_t x = start + 8;
            if (alignment == 1) x += w;
            else if (alignment == 2) x += w / 2;
            context.drawText(x, height - (k + 1) * rowHeight - k + 2, cells_[i]->toString(), alignment);
        }
        start += w + kCellPadding + 1;
    }
}

void TableView::mouseMove(int32_t x, int32_t y) {
    int32_t column = -1, row = -1;
    // Leaving the cells keeps the last highlight; only a cell that is not selectable clears it.
    if (!cellAt(x, y, column, row)) return;
    if (column == selectedColumn_ && row == selectedRow_) return;
    if (selectable_[index(column, row)]) selectedColumn_ = column, selectedRow_ = row;
    else selectedColumn_ = selectedRow_ = -1;
    invalidate();
}

void TableView::mouseButton(int32_t button, bool down, int32_t x, int32_t y) {
    if (button != 0 || down) return;
    int32_t column = -1, row = -1;
    if (!cellAt(x, y, column, row) || !selectable_[index(column, row)]) return;
    Object* cell = cells_[index(column, row)];
    if (cell) cell->retain();  // a listener may refill the table while others wait
    // A selectable cell may be empty, so listeners can be handed a null object.
    notifyListeners([&](ActionListener* l) { l->tableRowActivated(this, column, row, cell); });
    if (cell) cell->release();
}

}  // namespace vx3d::gui
