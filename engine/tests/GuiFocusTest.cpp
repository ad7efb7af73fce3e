/*
 * Checks that a window's focus, its default focus and the next and previous links between views
 * stay consistent as views are focused, linked and removed. The fixture builds a fresh tree for
 * each test, and reference counts show who still holds a view. Removal has to clear pointers in
 * both directions, or a view could be left pointing at one that is gone.
 */
#include <gtest/gtest.h>

#include "engine/gui/View.h"
#include "engine/gui/Window.h"

using namespace vx3d::gui;

namespace {
struct Focusable : View {
    bool isFocusable() const override { return true; }
};

// root -> panel -> {a, b}; root -> c
struct GuiFocus : ::testing::Test {
    Window* window = new Window;
    View* root = new View;
    View* panel = new View;
    View* a = new Focusable;
    View* b = new Focusable;
    View* c = new Focusable;

    void SetUp() override {
        for (View* v : {a, b}) panel->addChild(v);
        root->addChild(panel);
        root->addChild(c);
        window->setRootView(root);
        // The tree and the window hold their own references, so dropping the builder's leaves them
        // as owners, and TearDown need not release these views.
        for (View* v : {root, panel, a, b}) v->release();
    }
    // c keeps the builder's reference.
    void TearDown() override {
        window->release();
        c->release();
    }
};
}  // namespace

TEST_F(GuiFocus, SetFocusAcceptsOnlyViewsInsideTheRoot) {
    View* stranger = new Focusable;
    window->setFocus(stranger);
    EXPECT_EQ(window->getFocus(), nullptr);
    window->setFocus(root);  // the root itself is not inside
    EXPECT_EQ(window->getFocus(), nullptr);
    EXPECT_TRUE(a->requestFocus());
    EXPECT_TRUE(a->hasFocus());
    EXPECT_EQ(a->getCount(), 2);  // panel and window
    EXPECT_FALSE(stranger->requestFocus());  // no window
    EXPECT_FALSE(panel->requestFocus());     // not focusable
    stranger->release();
}

TEST_F(GuiFocus, RemovingASubtreeClearsEveryFocusIntoIt) {
    a->setNextFocus(c);
    c->setNextFocus(a);
    c->setPreviousFocus(b);
    b->setNextFocus(c);
    a->requestFocus();
    window->setDefaultFocus(b);
    // Keeps panel, and through it a and b, alive after root lets go. Once the window drops the
    // focus, the count of a falls from 2 to 1.
    panel->retain();
    root->removeChild(panel);
    EXPECT_EQ(window->getFocus(), nullptr);
    EXPECT_EQ(window->getDefaultFocus(), nullptr);
    EXPECT_EQ(c->getNextFocus(), nullptr);
    EXPECT_EQ(c->getPreviousFocus(), nullptr);
    EXPECT_EQ(a->getNextFocus(), nullptr);  // links out of the removed subtree go too
    EXPECT_EQ(a->getWindow(), nullptr);
    EXPECT_EQ(a->getCount(), 1);
    panel->release();
}

TEST_F(GuiFocus, RemovingAGrandchildThroughAnAncestorClearsOnlyTheFocus) {
    a->requestFocus();
    root->removeChild(a);  // not a direct child: only the focus clearing happens
    EXPECT_EQ(window->getFocus(), nullptr);
    EXPECT_TRUE(panel->hasChild(a));
    c->requestFocus();
    // Panel holds the last reference to a here, so this call destroys it and a must not be used
    // afterwards.
    panel->removeChild(a);  // focus elsewhere stays
    EXPECT_TRUE(c->hasFocus());
}

TEST_F(GuiFocus, FocusLinksNeedTheSameWindow) {
    View* stranger = new Focusable;
    // A view without a window cannot be linked, so no next focus is set.
    a->setNextFocus(stranger);
    EXPECT_EQ(a->getNextFocus(), nullptr);
    a->setNextFocus(b);
    a->setPreviousFocus(c);
    EXPECT_EQ(a->getNextFocus(), b);
    // Clears the link that leads to b and leaves the one to c in place.
    root->unlinkFocus(b);
    EXPECT_EQ(a->getNextFocus(), nullptr);
    EXPECT_EQ(a->getPreviousFocus(), c);
    stranger->release();
}
