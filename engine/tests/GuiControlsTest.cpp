// Geometry, state and mouse handling of the standard controls, without GL. Without a loaded
// glyph set every text is 0 wide and fonts are 12 pixels unless a test installs glyphs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/gui/Font.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/ListView.h"
#include "engine/gui/ProgressBarView.h"
#include "engine/gui/ScrollView.h"
#include "engine/gui/SliderView.h"
#include "engine/gui/TabView.h"
#include "engine/gui/TableView.h"

using namespace vx3d::gui;

namespace {

// Turns each callback into one line of text, so a test can compare what was reported, how often
// and in what order. A table cell without an object is written as "-".
struct Journal : ActionListener {
    std::vector<std::string> lines;
    void listSelectionChanged(View*, int32_t index, Object* item) override {
        lines.push_back("list " + std::to_string(index) + " " + item->toString());
    }
    void tableRowActivated(View*, int32_t column, int32_t row, Object* cell) override {
        lines.push_back("table " + std::to_string(column) + "," + std::to_string(row) + " " +
                        (cell ? cell->toString() : "-"));
    }
    void valueChanged(ControlView* control) override {
        lines.push_back("value " + std::to_string(control->getValue()));
    }
};

// Every glyph one font size wide, so a text of n characters at size s is n x s pixels.
struct SquareGlyphs {
    SquareGlyphs() {
        // The loaded set takes its own reference, so the builder's can be released at once.
        auto* glyphs = new InternalFont;
        for (int c = 32; c < 127; ++c) glyphs->glyphs[size_t(c)] = {0, 1, 0, 1, 1, 0, 0, true};
        setLoadedGlyphSet(glyphs);
        glyphs->release();
    }
    // Unloading puts text back to zero width for whatever runs next. Tests declare this before
    // their views: locals are destroyed in reverse order, so the views go while the glyphs are
    // still loaded.
    ~SquareGlyphs() {
        setLoadedGlyphSet(nullptr);
        drainAutoreleased();
    }
};

template <class T>
struct Held {  // one owner's reference, dropped at the end of the test
    T* view;
    // Takes over the reference that new gave and adds none, so the view must not be released
    // elsewhere as well.
    explicit Held(T* v) : view(v) {}
    ~Held() {
        view->release();
        drainAutoreleased();
    }
    T* operator->() const { return view; }
};

// The caller owns the returned reference and has to release it.
String* text(const char* s) { return new String(s); }

void addItem(ListView* list, const char* s) {
    String* item = text(s);
    list->addItem(item);
    // The list holds its own reference by now; keeping this one would leak the string.
    item->release();
}

}  // namespace

TEST(GuiList, EntriesRunFromTheTopInRowsOfFontSizePlusFive) {
    Held list(new ListView);
    Journal journal;
    list->addActionListener(&journal);
    for (const char* s : {"zero", "one", "two"}) addItem(list.view, s);
    EXPECT_EQ(list->getSize(), std::make_pair(0, 51));
    // The entry is (51 - y) / 17 in whole numbers: y 40 gives 11 / 17 = 0, y 34 gives 17 / 17 = 1
    // and y 10 gives 41 / 17 = 2. At y 60 the difference is -9, which C++ also divides to 0, so a
    // point above the list has to be refused separately.
    list->mouseMove(5, 40);
    EXPECT_EQ(list->getHighlighted(), 0);
    list->mouseMove(5, 35);  // entry 0 is drawn over rows 34..50; y 34 counts to entry 1
    EXPECT_EQ(list->getHighlighted(), 0);
    list->mouseMove(5, 34);
    EXPECT_EQ(list->getHighlighted(), 1);
    list->mouseMove(5, 10);
    EXPECT_EQ(list->getHighlighted(), 2);
    list->mouseMove(5, 0);    // (51 - 0) / 17 = 3: past the entries, ignored
    list->mouseMove(5, 60);   // above the list: no entry
    EXPECT_EQ(list->getHighlighted(), 2);

    // y 45 falls in entry 0. Only this press of button 0 may reach the journal.
    list->mouseButton(0, true, 5, 45);
    list->mouseButton(0, false, 5, 20);  // releases and other buttons do nothing
    list->mouseButton(1, true, 5, 20);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"list 0 zero"}));
    // A list reports its selection through the listener alone; the checked state and value shared
    // by all controls stay untouched.
    EXPECT_FALSE(list->isChecked());
    EXPECT_EQ(list->getValue(), 0.0);
}

TEST(GuiList, ClearingKeepsTheHighlightForTheNextEntryAndWidthFollowsTheWidestText) {
    SquareGlyphs glyphs;
    Held list(new ListView);
    addItem(list.view, "abc");
    addItem(list.view, "abcdef");
    addItem(list.view, "ab");
    // The widest text sets the width, 6 x 12 = 72, and the height is 3 x 17.
    EXPECT_EQ(list->getSize(), std::make_pair(72, 51));
    list->mouseMove(1, 45);
    ASSERT_EQ(list->getHighlighted(), 0);
    list->clear();
    EXPECT_EQ(list->getSize(), std::make_pair(0, 0));
    EXPECT_EQ(list->getItemCount(), 0);
    // The index 0 outlived the clearing, so the new first entry is highlighted without any mouse
    // move.
    addItem(list.view, "x");
    EXPECT_EQ(list->getHighlighted(), 0);
    EXPECT_EQ(list->getSize(), std::make_pair(12, 17));
}

TEST(GuiTable, ColumnsAreTheirWidestTextPlusSixteenAndRowsAreSeparatedByOnePixel) {
    SquareGlyphs glyphs;
    Font* small = createFont(10);  // 3 characters: 30 pixels, 5: 50
    Held table(new TableView);
    table->setFont(small);
    table->setSize(2, 3);
    // The null cell is left unset, so it adds nothing to the width of column 1.
    const char* cells[3][2] = {{"abc", "ab"}, {"a", "abcde"}, {"ab", nullptr}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            if (cells[r][c]) {
                String* s = text(cells[r][c]);
                table->setCell(c, r, s, 0, 1);
                s->release();
            }
    // The columns take 30 + 16 and 50 + 16 plus 1 between them, which is 113. A row is the font
    // size plus 5, and three rows have two separators.
    EXPECT_EQ(table->getSize(), std::make_pair(113, 3 * 15 + 2));

    // The row height follows the new font by itself, while a column keeps its measured width until
    // one of its cells is written.
    table->setFont(createFont(12));
    String* s = text("abc");
    table->setCell(0, 0, s, 0, 1);  // re-measured at 12: widths 36 and 60
    s->release();
    // Only the written column is measured again: 36 and the 50 measured before.
    EXPECT_EQ(table->getSize(), std::make_pair(36 + 16 + 50 + 16 + 1, 3 * 17 + 2));
    // Column 1 keeps the 50 pixels of the text just removed: widths are not measured afresh when a
    // cell is emptied.
    table->setCell(1, 1, nullptr, 0, 0);  // clearing keeps the size
    EXPECT_EQ(table->getSize(), std::make_pair(119, 53));
    EXPECT_EQ(table->getCell(1, 1), nullptr);

    // The builder's reference is gone already, so s is valid here only because cell (0, 0) holds
    // it. The two refused calls must not take another.
    table->setCell(2, 0, s, 0, 1);  // outside the shape: ignored
    table->setCell(0, -1, s, 0, 1);
    EXPECT_EQ(s->getCount(), 1);  // still only the first cell's reference
}

TEST(GuiTable, CellAtWalksColumnsAndRows) {
    SquareGlyphs glyphs;
    Held table(new TableView);
    table->setFont(createFont(10));
    table->setSize(2, 3);
    String* a = text("abc");
    String* b = text("abcde");
    table->setCell(0, 0, a, 0, 1);
    table->setCell(1, 0, b, 0, 1);
    // Column 0 is 30 + 16 = 46 wide, and the separator at x 46 still belongs to it, so column 1
    // starts at 47. Rows count down from the top at 15 + 1 pixels each: y 46 is in row 0, y 30 is
    // 17 below the top and so in row 1.
    table->setBounds(0, 0, 140, 47);  // wider than its columns: the last reaches the edge
    struct Case { int x, y; bool hit; int column, row; };
    const Case cases[] = {
        {0, 46, true, 0, 0},   {46, 46, true, 0, 0},   {47, 46, true, 1, 0},
        {139, 30, true, 1, 1}, {140, 30, true, 1, 1},   {141, 30, false, -1, 1}, {10, 0, true, 0, 2},
        {10, 47, false, 0, -1}, {10, -1, false, 0, -1},
    };
    for (const Case& c : cases) {
        // 7 lies outside the table, so an output that was not written would show. Both are set
        // even on a miss: beyond the right edge the row is still found, and above or below the
        // table the column is.
        int32_t column = 7, row = 7;
        EXPECT_EQ(table->cellAt(c.x, c.y, column, row), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(column, c.column) << c.x << "," << c.y;
        EXPECT_EQ(row, c.row) << c.x << "," << c.y;
    }
    a->release();
    b->release();
}

TEST(GuiTable, MovingOverANonSelectableCellClearsTheSelectionAndItsReleaseCallsNobody) {
    Held table(new TableView);
    Journal journal;
    table->addActionListener(&journal);
    table->setSize(2, 2);
    String* s = text("cell");
    // The same string fills three cells, each with its own reference, so it may be released once
    // they are set.
    table->setCell(0, 0, s, 0, 1);
    table->setCell(1, 0, s, 2, 0);
    table->setCell(0, 1, s, 1, 5);  // any non-zero counts as selectable
    s->release();
    // Without glyphs a column is just its 16 pixels of padding, so column 0 covers the start of
    // the row and x 20 falls in column 1.
    const auto [width, height] = table->getSize();
    ASSERT_EQ(width, 16 + 16 + 1);
    table->mouseMove(2, height - 3);
    EXPECT_EQ(std::make_pair(table->getSelectedColumn(), table->getSelectedRow()), std::make_pair(0, 0));
    // The cell under the mouse has the flag 0, and the earlier selection is dropped rather than
    // kept.
    table->mouseMove(20, height - 3);
    EXPECT_EQ(std::make_pair(table->getSelectedColumn(), table->getSelectedRow()), std::make_pair(-1, -1));
    table->mouseButton(0, false, 20, height - 3);
    table->mouseButton(0, true, 2, height - 3);   // presses do nothing
    table->mouseButton(1, false, 2, height - 3);
    // No move led to this place: the release finds the cell from its own position. It is the only
    // one of the four that reports anything.
    table->mouseButton(0, false, 2, 2);          // the selectable cell of row 1
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"table 0,1 cell"}));

    table->setSize(1, 1);  // a new shape drops every cell and the selection
    EXPECT_EQ(table->getCell(0, 0), nullptr);
    EXPECT_EQ(table->getColumnCount(), 1);
}

TEST(GuiScroll, BarsFollowTheContentAndAFillingContentIsWidened) {
    struct Case { int contentWidth, contentHeight; bool fill, horizontal, vertical; int width, height; };
    // A bar takes 15 pixels from the other direction, so one can force the second. With 200 x 90
    // the width needs the horizontal bar, which leaves 85 of height, less than 90, and the
    // vertical bar follows. With 200 x 80 the height still fits.
    const Case cases[] = {
        {80, 200, true, false, true, 85, 200},   // only the vertical bar; widened to its side
        {90, 200, true, true, true, 90, 200},    // 85 is below 90: both bars
        {200, 90, false, true, true, 200, 90},
        {200, 80, false, true, false, 200, 80},
        {50, 50, true, false, false, 100, 100},  // fits: fills the whole area
    };
    for (const Case& c : cases) {
        Held scroll(new ScrollView);
        scroll->setBounds(0, 0, 100, 100);
        auto* content = new View;
        content->setSize(c.contentWidth, c.contentHeight);
        content->setFillParent(c.fill);
        scroll->setContent(content);
        // The scroll view keeps the content alive from here on, so it can be read below.
        content->release();
        EXPECT_EQ(scroll->hasHorizontalBar(), c.horizontal) << c.contentWidth << "x" << c.contentHeight;
        EXPECT_EQ(scroll->hasVerticalBar(), c.vertical) << c.contentWidth << "x" << c.contentHeight;
        EXPECT_EQ(content->getSize(), std::make_pair(c.fill ? c.width : c.contentWidth, c.fill ? c.height : c.contentHeight))
            << c.contentWidth << "x" << c.contentHeight;
        // A horizontal bar takes its 15 pixels from the bottom margin and a vertical one from the
        // right.
        const Rect margins = scroll->getMargins();  // top, left, bottom, right
        EXPECT_EQ(margins, Rect(0, 0, c.horizontal ? 15 : 0, c.vertical ? 15 : 0));
    }
}

TEST(GuiScroll, ScrollingPlacesThumbsAndContentAndResetsWhenTheContentShrinks) {
    Held scroll(new ScrollView);
    scroll->setBounds(0, 0, 100, 100);
    auto* content = new View;
    // 85 is exactly what the vertical bar leaves, so there is no horizontal bar and the full
    // height of 100 stays visible.
    content->setSize(85, 400);
    scroll->setContent(content);
    content->release();
    // Scroll 0: the content's top at the view's top, the thumb at the track's top.
    EXPECT_EQ(scroll->getScrollOffset(), std::make_pair(0, 100 - 400));
    // The track is 100 less a frame pixel at each end. The thumb is 24.5 rounded up to 25 high and
    // starts at 99 - 25 = 74.
    EXPECT_EQ(scroll->getVerticalThumb(), Rect(85, 74, 13, 25));  // ceil(100 / 400 x 98) high
    scroll->mouseWheel(-120, 10, 10);  // one notch towards the user
    EXPECT_EQ(scroll->getScrollPosition(), std::make_pair(0, 120));
    EXPECT_EQ(scroll->getScrollOffset(), std::make_pair(0, 100 + 120 - 400));
    // Ten notches up would go far below 0; the position stops at the start.
    scroll->mouseWheel(120 * 10, 10, 10);
    EXPECT_EQ(scroll->getScrollPosition(), std::make_pair(0, 0));
    // The most negative int32 has no positive counterpart in that type, so the wheel step cannot
    // simply be negated in 32 bits. The position must end at 400 - 100 = 300, with the thumb on
    // the lowest pixel of the track.
    scroll->mouseWheel(std::numeric_limits<int32_t>::min(), 10, 10);
    EXPECT_EQ(scroll->getScrollPosition(), std::make_pair(0, 300));
    EXPECT_EQ(scroll->getVerticalThumb().y, 1);

    content->setSize(85, 60);  // shrinking lays the area out again
    EXPECT_FALSE(scroll->hasVerticalBar());
    EXPECT_EQ(scroll->getScrollPosition(), std::make_pair(0, 0));
    // The offset is 0 and not 100 - 60, as the shrunken content counts with the full height of the
    // area.
    EXPECT_EQ(scroll->getScrollOffset(), std::make_pair(0, 100 - 100));
}

TEST(GuiScroll, BarPressesPageAndDragMovesTheThumb) {
    Held scroll(new ScrollView);
    scroll->setBounds(0, 0, 100, 100);
    auto* content = new View;
    content->setSize(300, 400);
    scroll->setContent(content);
    content->release();
    ASSERT_TRUE(scroll->hasHorizontalBar() && scroll->hasVerticalBar());
    const auto [visibleWidth, visibleHeight] = scroll->getVisibleSize();
    EXPECT_EQ(visibleHeight, 85);
    Rect v = scroll->getVerticalThumb();
    // y grows upwards, so a smaller y is further down. A page is the visible height: 100 less the
    // 15 of the horizontal bar.
    scroll->mouseButton(0, true, 90, v.y - 5);  // below the thumb: a page down
    EXPECT_EQ(scroll->getScrollPosition().second, 85);
    // The thumb has moved with the content, so its place must be fetched again before each press
    // that aims at it.
    v = scroll->getVerticalThumb();
    scroll->mouseButton(0, true, 90, v.y + v.height + 2);  // above: a page up
    EXPECT_EQ(scroll->getScrollPosition().second, 0);
    scroll->mouseButton(1, true, 90, 20);  // other buttons: nothing
    EXPECT_EQ(scroll->getScrollPosition().second, 0);

    Rect h = scroll->getHorizontalThumb();
    scroll->mouseButton(0, true, h.x + h.width + 3, 5);  // right of the thumb
    EXPECT_EQ(scroll->getScrollPosition().first, visibleWidth);
    h = scroll->getHorizontalThumb();
    scroll->mouseButton(0, true, h.x + 2, 5);  // grab the thumb
    // The track is 85 - 2 = 83 pixels for 300 of content, so ten pixels are 36.1, cut to 36. At y
    // 40 the mouse has left the bar, and the drag goes on all the same.
    scroll->mouseMove(h.x + 2 + 10, 40);  // ten track pixels: 10 x 300 / 83 content pixels
    EXPECT_EQ(scroll->getScrollPosition().first, visibleWidth + int32_t(10 * (300.0f / 83.0f)));
    // Released far from the bar: where the button comes up does not matter, and the move after it
    // must leave the position alone.
    scroll->mouseButton(0, false, 0, 0);  // the release ends the drag
    scroll->mouseMove(h.x + 80, 40);
    EXPECT_EQ(scroll->getScrollPosition().first, visibleWidth + 36);

    v = scroll->getVerticalThumb();
    scroll->mouseButton(0, true, 90, v.y + 1);
    // The furthest position is 400 - 85 = 315. The thumb then rests at 16, above the 15 pixels of
    // the horizontal bar and one frame pixel.
    scroll->mouseMove(90, v.y + 1 - 1000);  // dragged far down: clamped to the end
    EXPECT_EQ(scroll->getScrollPosition().second, 400 - 85);
    EXPECT_EQ(scroll->getVerticalThumb().y, 16);
}

TEST(GuiScroll, ReplacingTheContentReleasesTheOldOne) {
    Held scroll(new ScrollView);
    auto* first = new View;
    auto* second = new View;
    scroll->setContent(first);
    scroll->setContent(second);
    // Only the reference from new is left, so neither the child list nor the content slot still
    // holds the old view.
    EXPECT_EQ(first->getCount(), 1);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(second->getCount(), 3);  // the builder, the child list and the content slot
    // Null empties the slot and also takes the view out of the child list.
    scroll->setContent(nullptr);
    EXPECT_EQ(second->getCount(), 1);
    EXPECT_EQ(scroll->getChildCount(), 0);
    first->release();
    second->release();
}

TEST(GuiSlider, KnobPlacementPressesAndDragging) {
    Held slider(new SliderView);
    Journal journal;
    slider->addActionListener(&journal);
    // 117 less two frame pixels and the 15 of the knob leaves 100 of travel, so the knob stands at
    // 1 + 100 x value, which is 51 for 0.5.
    slider->setBounds(0, 0, 117, 20);
    slider->setValue(0.5);
    EXPECT_EQ(slider->getKnob(), Rect(51, 1, 15, 18));
    slider->mouseButton(0, true, 10, 10);
    // The step is the float 0.1, a little more than 0.1 as a double, so the value ends just below
    // 0.4. The knob position is cut to whole pixels and becomes 1 + 39 = 40, not 41.
    EXPECT_EQ(slider->getValue(), 0.5 - double(0.1f));
    EXPECT_LT(slider->getValue(), 0.4);
    EXPECT_EQ(slider->getKnob().x, 40);
    slider->mouseButton(0, true, 100, 10);  // right of the knob
    EXPECT_NEAR(slider->getValue(), 0.5, 1e-9);
    slider->mouseButton(0, true, 100, 0);   // on the frame: nothing
    slider->setValue(0.5);                  // knob at 51, listeners not told
    // The knob is caught 4 pixels from its left edge, and the drag keeps that distance: the mouse
    // at 29 later means a knob edge of 25.
    slider->mouseButton(0, true, 55, 10);   // on the knob: dragging starts, no change
    EXPECT_EQ(journal.lines.size(), 2u);
    // Far outside the slider the drag continues, and the value stops at its ends.
    slider->mouseMove(-40, 5);
    EXPECT_EQ(slider->getValue(), 0.0);
    EXPECT_EQ(slider->getKnob().x, 1);
    slider->mouseMove(500, 5);
    EXPECT_EQ(slider->getValue(), 1.0);
    EXPECT_EQ(slider->getKnob().x, 102);
    slider->mouseMove(29, 5);  // knob x 25 of 100
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.25);
    slider->mouseButton(0, false, 29, 5);
    slider->mouseMove(90, 5);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.25);
    // Two lines from the presses beside the knob and three from the moves of the drag. Values set
    // from code and the move after the release add none.
    EXPECT_EQ(journal.lines.size(), 5u);

    for (double bad : {-3.0, 7.0, std::nan("")}) {
        slider->setValue(bad);
        // Any comparison with NaN is false, so this also fails if NaN itself were stored.
        EXPECT_TRUE(slider->getValue() >= 0.0 && slider->getValue() <= 1.0) << bad;
    }
}

TEST(GuiSlider, ANarrowSliderIsFilledByItsKnob) {
    Held slider(new SliderView);
    // 17 is the frame and the knob and nothing more, so there is no travel to divide by. A small
    // move keeps the value, and dragging beyond either side sets 0 or 1.
    slider->setBounds(0, 0, 17, 12);
    slider->setValue(0.3);
    EXPECT_EQ(slider->getKnob(), Rect(1, 1, 15, 10));
    slider->mouseButton(0, true, 5, 5);
    slider->mouseMove(6, 5);
    EXPECT_DOUBLE_EQ(slider->getValue(), 0.3);
    slider->mouseMove(-10, 5);
    EXPECT_EQ(slider->getValue(), 0.0);
    slider->mouseMove(50, 5);
    EXPECT_EQ(slider->getValue(), 1.0);
    EXPECT_EQ(slider->getKnob().x, 2);
}

TEST(GuiTabs, SelectingShowsOnePageAndOutOfRangeHidesAll) {
    Held tabs(new TabView);
    tabs->setBounds(0, 0, 200, 100);
    // The margins are top, left, bottom and right, so a page is 200 - 5 - 5 = 190 wide and 100 -
    // 10 = 90 high.
    tabs->setMargins(10, 5, 0, 5);
    tabs->setPageCount(3);
    ASSERT_EQ(tabs->getPageCount(), 3);
    // The tab view owns its pages; the test borrows the pointer and does not release it.
    View* page = tabs->getPage(1);
    EXPECT_EQ(page->getSize(), std::make_pair(190, 90));
    EXPECT_FALSE(page->isVisible());
    tabs->selectPage(1);
    EXPECT_TRUE(page->isVisible());
    // An index past the end is not ignored: it takes the selection away and hides the page that
    // was shown.
    tabs->selectPage(5);
    EXPECT_EQ(tabs->getSelectedPage(), -1);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(tabs->getPage(i)->isVisible()) << i;
    EXPECT_EQ(tabs->getPage(3), nullptr);
    EXPECT_EQ(tabs->getPage(-1), nullptr);

    tabs->selectPage(2);
    tabs->setPageCount(2);  // the selected page went: the last one is selected
    EXPECT_EQ(tabs->getSelectedPage(), 1);
    EXPECT_TRUE(tabs->getPage(1)->isVisible());
    tabs->setPageCount(0);
    EXPECT_EQ(tabs->getSelectedPage(), -1);
    EXPECT_EQ(tabs->getChildCount(), 0);
}

TEST(GuiProgressBar, ValuesAreClampedAndNaNBecomesZero) {
    Held bar(new ProgressBarView(1));
    const std::pair<double, double> cases[] = {{1.5, 1.0}, {-0.2, 0.0}, {std::nan(""), 0.0}, {0.25, 0.25}};
    for (const auto& [given, stored] : cases) {
        bar->setValue(given);
        EXPECT_EQ(bar->getValue(), stored) << given;
    }
}

TEST(GuiLabel, PlaceAtAnchorsByBothAlignments) {
    SquareGlyphs glyphs;
    Held label(new LabelView("abcde"));  // 60 x 12
    struct Case { int horizontal, vertical; Rect bounds; };
    // The point is (100, 50) and the label 60 x 12. Horizontally 0 puts the left edge there, 1 the
    // right edge (100 - 60 = 40) and 2 the centre (70). Vertically 0 puts the top there (50 - 12 =
    // 38), 1 the bottom and 2 the middle (44).
    const Case cases[] = {
        {0, 0, {100, 38, 60, 12}}, {1, 1, {40, 50, 60, 12}}, {2, 2, {70, 44, 60, 12}},
        {9, 9, {100, 50, 60, 12}},  // unknown values: left and bottom
    };
    for (const Case& c : cases) {
        label->placeAt(100, 50, c.horizontal, c.vertical);
        EXPECT_EQ(label->getBounds(), c.bounds) << c.horizontal << "," << c.vertical;
    }
    // The unknown 9s of the last case are stored as the values they fall back to.
    EXPECT_EQ(label->getHorizontalAlignment(), 0);
    EXPECT_EQ(label->getVerticalAlignment(), 1);
    // At 12 pixels the new text would need far less than 60, so the width here can only be the old
    // one.
    label->setText("a");  // a new text keeps the size
    EXPECT_EQ(label->getSize(), std::make_pair(60, 12));
}
