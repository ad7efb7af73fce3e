/*
 * Checks, without drawing, that links, sizes and dirty flags of a view tree stay consistent while
 * the tree changes, and that controls pass events to their listeners. An object starts with its
 * builder's reference and a parent adds another, so the tests release a child once it has a parent
 * and free the tree through its root. Layout is run by hand through layoutChild, and clearDirty
 * stands in for a finished draw.
 */
#include <gtest/gtest.h>

#include "engine/gui/ControlView.h"
#include "engine/gui/View.h"
#include "engine/gui/Window.h"

using namespace vx3d::gui;

namespace {
struct Recorder : ActionListener {
    int actions = 0, values = 0;
    void actionPerformed(ControlView*) override { ++actions; }
    void valueChanged(ControlView*) override { ++values; }
};
}  // namespace

TEST(GuiViewTree, AddingTwiceChangesNothingAndMovingLeavesOneReference) {
    View* a = new View;
    View* b = new View;
    View* child = new View;
    a->addChild(child);
    a->addChild(child);
    EXPECT_EQ(a->getChildCount(), 1);
    EXPECT_EQ(child->getCount(), 2);
    // Adding to a new parent takes the child out of the old one, which gives back its reference,
    // so the count stays at 2.
    b->addChild(child);
    EXPECT_EQ(a->getChildCount(), 0);
    EXPECT_TRUE(b->hasChild(child));
    EXPECT_EQ(child->getParent(), b);
    EXPECT_EQ(child->getCount(), 2);  // builder and new parent
    child->addChild(b);               // a cycle is refused
    EXPECT_EQ(child->getChildCount(), 0);
    child->release();
    a->release();
    b->release();
}

TEST(GuiViewTree, FillParentFollowsTheParentsSizeAndClientSizeIsNeverNegative) {
    View* parent = new View;
    View* filler = new View;
    View* fixed = new View;
    parent->addChild(filler);
    parent->addChild(fixed);
    filler->release();
    fixed->release();
    fixed->setBounds(5, 6, 7, 8);
    filler->setBounds(1, 1, 1, 1);
    filler->setFillParent(true);
    parent->setSize(100, 50);  // the view's own layout does not run on setSize: parent none
    parent->layoutChild(filler);
    EXPECT_EQ(filler->getBounds(), Rect(0, 0, 100, 50));

    View* root = new View;
    root->addChild(parent);
    parent->release();
    parent->setBounds(3, 3, 40, 30);
    parent->layoutChild(filler);
    EXPECT_EQ(filler->getBounds(), Rect(0, 0, 40, 30));
    EXPECT_EQ(fixed->getBounds(), Rect(5, 6, 7, 8));

    // The first and third values come off the height, the second and fourth off the width: 30 - 40
    // and 40 - 60 both fall below zero and are held at 0. The next margins leave 40 - 6 = 34 and
    // 30 - 4 = 26.
    parent->setMargins(20, 30, 20, 30);
    EXPECT_EQ(parent->getClientSize(), std::make_pair(0, 0));
    parent->setMargins(1, 2, 3, 4);
    EXPECT_EQ(parent->getClientSize(), std::make_pair(34, 26));
    root->release();
}

TEST(GuiViewTree, InvalidateMarksTheWindowOncePerDraw) {
    Window* window = new Window;
    View* root = new View;
    View* child = new View;
    root->addChild(child);
    child->release();
    window->setRootView(root);
    root->release();
    // The child was added before the root met the window, yet it finds the window through its
    // parents.
    EXPECT_EQ(child->getWindow(), window);

    window->clearDirty();
    child->invalidate();
    EXPECT_TRUE(window->isDirty());
    window->clearDirty();
    child->invalidate();  // still dirty from before: not marked again
    EXPECT_FALSE(window->isDirty());

    child->clearDirty();  // drawn
    child->setVisible(false);
    // Hiding a view has to mark the window as well, since the area it covered must be drawn again
    // without it.
    EXPECT_TRUE(window->isDirty());
    window->clearDirty();
    child->invalidate();  // hidden views are not drawn, so the flag stays
    EXPECT_TRUE(child->isDirty());
    EXPECT_FALSE(window->isDirty());
    window->release();
}

TEST(GuiControlView, DefaultsAndListeners) {
    ControlView* control = new ControlView;
    EXPECT_EQ(control->getText(), "");
    control->fireAction();  // no listeners: nothing

    // The listener is a stack object that the control cannot own, so it is declared where it
    // outlives the last event fired.
    Recorder recorder;
    control->addActionListener(&recorder);
    control->addActionListener(&recorder);
    control->addActionListener(nullptr);
    control->fireAction();
    control->fireValueChanged();
    // Adding a listener twice registers it twice and null is ignored, so one event counts two.
    // Removing it takes away one registration, and the next event brings the total to 3.
    EXPECT_EQ(recorder.actions, 2);
    EXPECT_EQ(recorder.values, 2);
    control->removeActionListener(&recorder);
    control->fireAction();
    EXPECT_EQ(recorder.actions, 3);
    control->release();
}
