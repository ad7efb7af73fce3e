// The menu's label, check box and button on their own, without GL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/Window.h"
#include "simulator/app/MenuGuiButtonView.h"
#include "simulator/app/MenuGuiCheckBoxView.h"
#include "simulator/app/MenuGuiLabelView.h"
#include "simulator/tests/support/MenuFixture.h"

using vx3d::gui::Colour;

namespace {

// Turns each notification into one line of text, so a test can check the number, order and content
// of the calls with a single comparison.
struct Journal : vx3d::gui::ActionListener {
    std::vector<std::string> lines;
    void valueChanged(vx3d::gui::ControlView* control) override {
        lines.push_back("value " + std::to_string(control->isChecked()));
    }
    void actionPerformed(vx3d::gui::ControlView* control) override {
        // The cast is unchecked, so a journal may only hear actions from a MenuGuiButtonView. On
        // the check box it relies on valueChanged being the call that arrives.
        lines.push_back("action " + static_cast<MenuGuiButtonView*>(control)->getCaption());
    }
};

class MenuWidgets : public ::testing::Test {
protected:
    void SetUp() override { menu_test::installSquareGlyphs(); }
    // The window goes first, while the glyph set its views were measured with is still installed.
    // The pool is drained last, so nothing autoreleased here carries over into the next test.
    void TearDown() override {
        window->release();
        vx3d::gui::setLoadedGlyphSet(nullptr);
        vx3d::gui::drainAutoreleased();
    }
    template <class T>
    T* add(T* view) {
        window->getRootView()->addChild(view);
        // Gives up the reference from new and leaves the root view holding the child. The returned
        // pointer is borrowed and good until the window is released in TearDown.
        view->release();
        return view;
    }
    // Built by a member initialiser, so the window exists before SetUp installs the glyphs; views
    // are added only afterwards.
    vx3d::gui::Window* window = [] {
        auto* w = new vx3d::gui::Window(0);
        w->setBounds(0, 0, 640, 480);
        return w;
    }();
};

} // namespace

TEST_F(MenuWidgets, LabelsSizeToTheirTextAndKeepTheirAnchorWhenItChanges) {
    // Every glyph is one size wide: "abcdef" at 10 pixels is 60 wide.
    auto* centred = add(new MenuGuiLabelView("abcdef", 300, 200, 10, true));
    // A new label is one pixel wider than its text: 6 * 10 + 1 = 61. Integer division makes half
    // of that 30, so the left edge is 270, and the top is 200 - 10 / 2 = 195.
    EXPECT_EQ(centred->getBounds(), vx3d::gui::Rect(300 - 61 / 2, 195, 61, 10));
    centred->setText("ab");
    const vx3d::gui::Rect b = centred->getBounds();
    // setText leaves out the extra pixel, so two glyphs give exactly 20.
    EXPECT_EQ(b.width, 20);
    EXPECT_EQ(b.height, 10);
    // Halving an odd width rounds, so the centre may shift by up to a pixel between the 61 and the
    // 20 wide label.
    EXPECT_NEAR(b.x + b.width / 2.0, 300, 1.0) << "the centre stays";

    auto* left = add(new MenuGuiLabelView("abcdef", 40, 50, 10, false));
    EXPECT_EQ(left->getBounds(), vx3d::gui::Rect(40, 50, 61, 10));
    left->setText("a");
    // Without centring the anchor is the corner at 40, 50, so only the width changes.
    EXPECT_EQ(left->getBounds(), vx3d::gui::Rect(40, 50, 10, 10));
    EXPECT_FALSE(left->isFocusable());
    EXPECT_EQ(left->getForegroundColour(), Colour(153, 153, 153, 255));
}

TEST_F(MenuWidgets, LongNamesAndBytesTheFontLacksKeepTheirWidthAsQuestionMarks) {
    // 0x81 has no glyph: it is drawn and measured as '?'.
    auto* label = add(new MenuGuiLabelView(std::string("a\x81") + std::string(200, 'x'), 0, 0, 10, false));
    // One 'a', one replaced byte and 200 'x' make 202 glyphs of 10 pixels, plus the extra pixel:
    // 2021.
    EXPECT_EQ(label->getBounds().width, 202 * 10 + 1);
    EXPECT_EQ(label->getText().size(), 202u) << "the text itself is kept";
}

TEST_F(MenuWidgets, TheCheckBoxTogglesOnlyInsideItsSquareWithAnyButton) {
    auto* box = add(new MenuGuiCheckBoxView("invert", 14));
    box->setBounds(10, 10, 200, 20);
    // The square is in the box's own coordinates, so it starts at 0, 0 although the bounds start
    // at 10, 10. Its side is the height of the bounds, 20.
    EXPECT_EQ(box->getBox(), vx3d::gui::Rect(0, 0, 20, 20));
    Journal journal;
    box->addActionListener(&journal);
    // The steps run in order on one box, so each expected state builds on the one before. The
    // points are local to the box, since they go straight to its mouseButton.
    const struct {
        int button;
        bool down;
        int x, y;
        bool checked;
    } steps[] = {
        {0, true, 10, 10, true},   // inside, left
        {0, false, 10, 10, true},  // releases do nothing
        {1, true, 5, 5, false},    // inside, right
        {0, true, 40, 10, false},  // the caption
        {0, true, 0, 10, false},   // on the frame: not strictly inside
        {0, true, 20, 10, false},
        {2, true, 19, 19, true},   // middle
    };
    for (const auto& s : steps) {
        box->mouseButton(s.button, s.down, s.x, s.y);
        EXPECT_EQ(box->isChecked(), s.checked) << s.button << " at " << s.x << "," << s.y;
    }
    // Three of the seven steps toggle. The listener is called after the change, so each line shows
    // the new state.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"value 1", "value 0", "value 1"}));
    // The journal dies with this scope but the box lives until TearDown, so it has to be taken off
    // first.
    box->removeActionListener(&journal);
}

TEST_F(MenuWidgets, ButtonsFocusUnderTheMouseMoveItWithArrowsAndFireOnEnterOrALeftPress) {
    auto* first = add(new MenuGuiButtonView("first", 320, 300, 20, true));
    auto* second = add(new MenuGuiButtonView("second", 320, 250, 20, true));
    auto* third = add(new MenuGuiButtonView("third", 100, 200, 20, false));
    // Five letters of 20 pixels make 100, here without an extra pixel; the centred button starts
    // at 320 - 50 = 270.
    EXPECT_EQ(first->getBounds(), vx3d::gui::Rect(320 - 50, 290, 100, 20));
    EXPECT_EQ(third->getBounds(), vx3d::gui::Rect(100, 200, 100, 20));
    // Called once all three buttons are in the window; the arrow keys below then step through them
    // in the order they were added.
    window->assignTabOrder();
    Journal journal;
    for (MenuGuiButtonView* b : {first, second, third}) {
        b->addActionListener(&journal);
    }

    window->keyEvent(2, true);
    EXPECT_TRUE(journal.lines.empty()) << "Enter without a focused button does nothing";

    window->mouseMove(320, 300);
    EXPECT_TRUE(first->hasFocus());
    EXPECT_EQ(first->getCaptionColour(), MenuGuiButtonView::kFocusedColour);
    EXPECT_EQ(second->getCaptionColour(), MenuGuiButtonView::kEnabledColour);
    window->mouseMove(600, 10);
    EXPECT_TRUE(first->hasFocus()) << "the focus stays on the last button touched";

    window->keyEvent(132, true);  // down
    EXPECT_TRUE(second->hasFocus());
    window->keyEvent(132, true);
    EXPECT_TRUE(third->hasFocus());
    window->keyEvent(131, true);  // up
    EXPECT_TRUE(second->hasFocus());
    window->keyEvent(2, false);
    EXPECT_TRUE(journal.lines.empty()) << "releases do nothing";
    window->keyEvent(2, true);
    // The point lies inside the third button, which spans 100 to 200 by 200 to 220. The press
    // fires that button although the focus was on the second.
    window->mouseButton(0, true, 130, 210);  // third, left
    window->mouseButton(0, false, 130, 210);
    window->mouseButton(1, true, 130, 210);  // right: nothing
    window->mouseButton(1, false, 130, 210);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"action second", "action third"}));
    EXPECT_FALSE(second->keyEvent('x', true)) << "other keys are left to the window";

    for (MenuGuiButtonView* b : {first, second, third}) {
        b->removeActionListener(&journal);
    }
}

TEST_F(MenuWidgets, ADisabledButtonIsDarkRedAndDoesNotFire) {
    auto* button = add(new MenuGuiButtonView("ride", 320, 300, 20, true));
    Journal journal;
    button->addActionListener(&journal);
    button->setEnabled(false);
    button->requestFocus();
    EXPECT_EQ(button->getCaptionColour(), MenuGuiButtonView::kDisabledColour);
    button->mouseButton(0, true, 5, 5);
    // A disabled button still reports Enter as handled, so true here does not mean that it fired.
    EXPECT_TRUE(button->keyEvent(2, true));
    EXPECT_TRUE(journal.lines.empty());
    button->setEnabled(true);
    button->keyEvent(2, true);
    EXPECT_EQ(journal.lines.size(), 1u);
    button->removeActionListener(&journal);
}

TEST_F(MenuWidgets, ACentredCaptionChangeKeepsTheButtonsCentre) {
    auto* button = add(new MenuGuiButtonView("ride", 320, 300, 20, true));
    EXPECT_EQ(button->getBounds(), vx3d::gui::Rect(280, 290, 80, 20));
    button->setCaption("ride Tarvelon Demo");
    // The caption has 18 characters, 360 pixels wide, so the left edge moves to 320 - 180 = 140.
    EXPECT_EQ(button->getBounds(), vx3d::gui::Rect(140, 290, 360, 20));
    EXPECT_EQ(button->getText(), "") << "the control's text property is not the caption";
}
