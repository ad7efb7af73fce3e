// Input routing of windows and the GUI manager, without GL.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/gui/GuiManager.h"
#include "engine/gui/SliderView.h"
#include "engine/gui/View.h"
#include "engine/gui/Window.h"

using namespace vx3d::gui;

namespace {

// Writes every event it gets into a shared journal as "name:event x,y".
struct Probe : View {
    // Points to the fixture's journal, so a probe must not get events after the fixture is gone;
    // TearDown releases the windows while the journal still exists.
    std::vector<std::string>* journal;
    std::string name;
    bool focusable = false;
    bool handlesTab = false;
    Probe(std::vector<std::string>* j, std::string n) : journal(j), name(std::move(n)) {}
    bool isFocusable() const override { return focusable; }
    void mouseButton(int32_t button, bool down, int32_t x, int32_t y) override {
        journal->push_back(name + (down ? ":down" : ":up") + std::to_string(button) + " " +
                           std::to_string(x) + "," + std::to_string(y));
    }
    void mouseMove(int32_t x, int32_t y) override {
        journal->push_back(name + ":move " + std::to_string(x) + "," + std::to_string(y));
    }
    void mouseWheel(int32_t delta, int32_t x, int32_t y) override {
        journal->push_back(name + ":wheel" + std::to_string(delta) + " " + std::to_string(x) + "," +
                           std::to_string(y));
    }
    bool keyEvent(int32_t key, bool down) override {
        journal->push_back(name + ":key" + std::to_string(key) + (down ? "d" : "u"));
        // True tells the window that the key was used up, which keeps Tab from moving the focus.
        // The key is written to the journal in both cases.
        return handlesTab && key == Window::kKeyTab;
    }
};

// The parent holds the only reference on return, so the pointer is good until the view leaves its
// parent or the parent dies.
Probe* addProbe(View* parent, std::vector<std::string>& journal, const char* name, Rect bounds) {
    auto* probe = new Probe(&journal, name);
    parent->addChild(probe);
    probe->setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
    probe->release();
    return probe;
}

// Every test starts and ends with an empty window list.
struct GuiRouting : ::testing::Test {
    std::vector<std::string> journal;
    // Keeps the builder's references, so a test can still examine a window that the manager has
    // closed.
    std::vector<Window*> made;

    Window* makeWindow(Rect bounds) {
        auto* window = new Window(0);
        window->setBounds(bounds.x, bounds.y, bounds.width, bounds.height);
        made.push_back(window);
        return window;
    }
    // The window list belongs to the manager and not to the fixture, so it is emptied first;
    // otherwise open windows would reach the next test. Then the builder's references go, and the
    // drain frees what getters left pooled.
    void TearDown() override {
        while (getWindowCount() > 0) closeWindow(getWindow(0));
        for (Window* w : made) w->release();
        drainAutoreleased();
    }
};

}  // namespace

TEST_F(GuiRouting, HitTestFindsTheDeepestViewHonouringMarginsScrollAndHiddenViews) {
    Window* window = makeWindow({100, 50, 200, 100});
    View* root = window->getRootView();
    Probe* panel = addProbe(root, journal, "panel", {10, 10, 100, 80});
    Probe* inner = addProbe(panel, journal, "inner", {0, 0, 20, 20});
    Probe* top = addProbe(root, journal, "top", {50, 10, 30, 30});  // over the panel, added later
    panel->setMargins(5, 5, 5, 5);
    // The offset moves the inner view 10 to the right. The point 125, 65 is 25, 15 in the window,
    // 15, 5 in the panel and so 5, 5 in the inner view.
    panel->setScrollOffset(10, 0);
    // The hit test still finds a hidden view, unlike drawing, which skips it.
    inner->setVisible(false);

    struct Case { int x, y; View* view; int vx, vy; };
    // Screen points first, then the view expected and the point in that view's own coordinates.
    // For example 160, 70 less the window's 100, 50 is 60, 20, and less the top view's 50, 10 it
    // is 10, 10.
    const Case cases[] = {
        {100, 50, root, 0, 0},
        {160, 70, top, 10, 10},      // the later sibling wins
        {125, 65, inner, 5, 5},      // hidden, shifted by the panel's scroll offset
        {112, 62, panel, 2, 2},      // on the panel's margin: never its children
        {300, 100, nullptr, 0, 0},   // the window's right edge lies outside the root view
        {150, 150, nullptr, 0, 0},   // and its top edge
        {99, 60, nullptr, 0, 0},
    };
    for (const Case& c : cases) {
        int32_t vx = -1, vy = -1;
        View* hit = window->viewAt(c.x, c.y, vx, vy);
        EXPECT_EQ(hit, c.view) << c.x << "," << c.y;
        // The coordinates are compared only when a view was hit; for a miss just the null result
        // counts.
        if (c.view) {
            EXPECT_EQ(std::make_pair(vx, vy), std::make_pair(c.vx, c.vy)) << c.x << "," << c.y;
        }
    }
}

TEST_F(GuiRouting, APressOnASliderKnobReleasedOverAnotherWindowEndsInTheSlider) {
    Window* below = makeWindow({0, 0, 200, 100});
    Window* above = makeWindow({300, 0, 100, 100});
    auto* slider = new SliderView;
    below->getRootView()->addChild(slider);
    slider->setBounds(10, 10, 117, 20);
    slider->release();
    slider->setValue(0.5);
    Probe* other = addProbe(above->getRootView(), journal, "other", {0, 0, 100, 100});
    openWindow(below);
    openWindow(above);

    // The knob's position is relative to the slider, so the slider's own x of 10 is added to get
    // window coordinates.
    const Rect knob = slider->getKnob();
    ASSERT_EQ(knob.x, 51);
    mouseButton(0, true, 10 + knob.x + 5, 15);
    EXPECT_EQ(below->getCapturedControl(), slider);
    mouseMove(10 + knob.x + 5 + 30, 15);  // drag inside the pressing window
    // The press was 5 pixels into the knob and that distance is kept while dragging. The knob goes
    // from 51 to 81, which on this width reads as 0.81.
    EXPECT_NEAR(slider->getValue(), 0.81, 1e-9);
    mouseButton(0, false, 350, 50);       // released over the other window
    // The release went to the slider although the mouse was over the other window, and that
    // window's view saw nothing of it.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(below->getCapturedControl(), nullptr);
    EXPECT_EQ(slider->getCount(), 1);     // the capture's reference went back
    // With the capture gone, the same point now reaches the other window: 350 less its x of 300
    // gives 50.
    mouseButton(0, true, 350, 50);
    EXPECT_EQ(journal, (std::vector<std::string>{"other:down0 50,50"}));
    (void)other;
}

TEST_F(GuiRouting, TheCaptureLastsUntilBothButtonsAreUp) {
    Window* window = makeWindow({0, 0, 100, 100});
    Probe* a = addProbe(window->getRootView(), journal, "a", {0, 0, 50, 100});
    addProbe(window->getRootView(), journal, "b", {50, 0, 50, 100});
    openWindow(window);

    mouseButton(0, true, 10, 10);
    mouseButton(1, true, 60, 10);   // the right press goes to the captured view too
    // The left button is up but the right one is still down, so the capture stays with the first
    // view.
    mouseButton(0, false, 70, 10);
    EXPECT_EQ(window->getCapturedControl(), a);
    mouseMove(80, 20);              // moves go to the captured view only
    mouseButton(1, false, 80, 20);
    EXPECT_EQ(window->getCapturedControl(), nullptr);
    // The same point as before the last release, now handled by the ordinary hit test: it falls in
    // the second view, at 80 - 50 = 30.
    mouseMove(80, 20);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down0 10,10", "a:down1 60,10", "a:up0 70,10",
                                                 "a:move 80,20", "a:up1 80,20", "b:move 30,20"}));
}

TEST_F(GuiRouting, OnlyTheLeftAndRightButtonsReachViews) {
    Window* window = makeWindow({0, 0, 100, 100});
    addProbe(window->getRootView(), journal, "a", {0, 0, 100, 100});
    openWindow(window);
    // Buttons 0 and 1 are left and right. Other numbers, negative ones included, are dropped
    // before they reach a view or start a capture.
    for (int button : {2, 3, -1, 7}) {
        mouseButton(button, true, 10, 10);
        mouseButton(button, false, 10, 10);
    }
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(window->getCapturedControl(), nullptr);
}

TEST_F(GuiRouting, WindowEdgesSelectTheWindowButNoViewInIt) {
    Window* under = makeWindow({0, 0, 300, 300});
    Window* window = makeWindow({100, 100, 100, 50});
    addProbe(under->getRootView(), journal, "under", {0, 0, 300, 300});
    addProbe(window->getRootView(), journal, "view", {0, 0, 100, 50});
    openWindow(under);
    openWindow(window);
    // The window spans 100 to 200 with both ends counted, while its root view stops at 199. The
    // point selects the window, finds no view, and is not passed on to the window below, although
    // that one covers it too.
    mouseMove(200, 120);  // right edge: the window takes it, no view gets it
    mouseMove(150, 150);  // top edge
    mouseMove(100, 100);  // bottom-left corner: inside
    mouseMove(201, 120);  // beyond: the window below
    EXPECT_EQ(journal, (std::vector<std::string>{"view:move 0,0", "under:move 201,120"}));
}

TEST_F(GuiRouting, MovesOutsideAPressedWindowGoElsewhereAndWheelIgnoresCapture) {
    Window* left = makeWindow({0, 0, 100, 100});
    Window* right = makeWindow({200, 0, 100, 100});
    addProbe(left->getRootView(), journal, "l", {0, 0, 100, 100});
    addProbe(right->getRootView(), journal, "r", {0, 0, 100, 100});
    openWindow(left);
    openWindow(right);
    mouseButton(0, true, 10, 10);
    // A capture holds moves only while the mouse is over the pressing window, so this one goes to
    // the right window at 250 - 200 = 50. Button releases differ: they go to the pressing window
    // wherever the mouse is.
    mouseMove(250, 10);
    // The wheel goes to the view under the mouse, which here happens to be in the pressing window.
    mouseWheel(-120, 20, 30);
    EXPECT_EQ(journal, (std::vector<std::string>{"l:down0 10,10", "r:move 50,10", "l:wheel-120 20,30"}));
}

TEST_F(GuiRouting, KeysGoOnlyToTheTopmostActiveWindow) {
    Window* first = makeWindow({0, 0, 100, 100});
    Window* second = makeWindow({0, 0, 100, 100});
    Probe* a = addProbe(first->getRootView(), journal, "a", {0, 0, 10, 10});
    Probe* b = addProbe(second->getRootView(), journal, "b", {0, 0, 10, 10});
    a->focusable = b->focusable = true;
    // Focus is kept per window, so both requests stand, and they may be made before the windows
    // are open.
    a->requestFocus();
    b->requestFocus();
    openWindow(first);
    openWindow(second);
    // Opening a window makes it the active one, so the window opened last gets this key.
    keyEvent(65, true);
    // The other window stays above this one in the list, but keys now go to the one activated
    // here.
    activateWindow(first);
    EXPECT_FALSE(second->isActive());
    keyEvent(66, true);
    openWindow(second);  // already open: keeps its place, becomes the active one
    EXPECT_EQ(getWindow(1), second);
    keyEvent(67, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"b:key65d", "a:key66d", "b:key67u"}));
}

TEST_F(GuiRouting, TabMovesAlongTheRingShiftTabBackAndAViewHandlingTabKeepsTheFocus) {
    Window* window = makeWindow({0, 0, 100, 100});
    View* root = window->getRootView();
    Probe* a = addProbe(root, journal, "a", {0, 0, 10, 10});
    Probe* b = addProbe(root, journal, "b", {0, 0, 10, 10});
    Probe* c = addProbe(root, journal, "c", {0, 0, 10, 10});
    for (Probe* p : {a, b, c}) p->focusable = true;
    // Links the three views as a, b, c and back to a. Without the links Tab would have nowhere to
    // go.
    window->assignTabOrder();
    window->setDefaultFocus(b);
    openWindow(window);

    keyEvent(Window::kKeyTab, true);  // no focus yet: the default focus
    EXPECT_TRUE(b->hasFocus());
    // Letting Tab go moves nothing; the focus goes on to c at the next press.
    keyEvent(Window::kKeyTab, false);
    keyEvent(Window::kKeyTab, true);
    EXPECT_TRUE(c->hasFocus());
    keyEvent(Window::kKeyTab, true);
    EXPECT_TRUE(a->hasFocus());
    // Shift is remembered from its own key events, so Tab goes backwards until Shift is let go.
    // From a, that wraps round to c.
    keyEvent(Window::kKeyShift, true);
    keyEvent(Window::kKeyTab, true);
    EXPECT_TRUE(c->hasFocus());
    keyEvent(Window::kKeyShift, false);
    keyEvent(Window::kKeyTab, true);
    EXPECT_TRUE(a->hasFocus());

    a->handlesTab = true;
    keyEvent(Window::kKeyTab, true);
    EXPECT_TRUE(a->hasFocus());

    keyEvent(Window::kKeyShift, true);
    // Keys go to the active window only, so the release of Shift would not arrive here. If the
    // flag stayed set, the next Tab would go backwards.
    activateWindow(nullptr);  // becoming inactive forgets the held Shift
    EXPECT_FALSE(window->isShiftHeld());
}

TEST_F(GuiRouting, AssignTabOrderBuildsARingInTreeOrder) {
    Window* window = makeWindow({0, 0, 100, 100});
    View* root = window->getRootView();
    Probe* panel = addProbe(root, journal, "panel", {0, 0, 50, 50});
    Probe* a = addProbe(panel, journal, "a", {0, 0, 10, 10});
    Probe* b = addProbe(panel, journal, "b", {0, 0, 10, 10});
    Probe* c = addProbe(root, journal, "c", {0, 0, 10, 10});
    panel->setNextFocus(c);  // stale links on views that are not focusable go
    c->setPreviousFocus(a);

    window->assignTabOrder();
    // A view that cannot take the focus must lose its old links, or Tab could follow them to a
    // view outside the ring.
    EXPECT_EQ(panel->getNextFocus(), nullptr);
    for (Probe* p : {a, b, c}) EXPECT_EQ(p->getNextFocus(), nullptr) << p->name;

    b->focusable = true;
    window->assignTabOrder();
    // A ring of one view points to itself both ways, so Tab leaves the focus where it is.
    EXPECT_EQ(b->getNextFocus(), b);
    EXPECT_EQ(b->getPreviousFocus(), b);

    for (Probe* p : {panel, a, c}) p->focusable = true;
    window->assignTabOrder();
    // A parent comes before its children, and they come before its next sibling.
    const std::vector<Probe*> ring = {panel, a, b, c};
    for (size_t i = 0; i < ring.size(); ++i) {
        EXPECT_EQ(ring[i]->getNextFocus(), ring[(i + 1) % 4]) << ring[i]->name;
        // Adding 3 modulo 4 is one step back without a negative index: for the first view it gives
        // 3, the last one.
        EXPECT_EQ(ring[i]->getPreviousFocus(), ring[(i + 3) % 4]) << ring[i]->name;
    }
    EXPECT_EQ(root->getNextFocus(), nullptr);
}

TEST_F(GuiRouting, ClosingKeepsOthersActiveAsksForARedrawAndFreesCaptureSlots) {
    Window* a = makeWindow({0, 0, 100, 100});
    Window* b = makeWindow({0, 0, 100, 100});
    addProbe(a->getRootView(), journal, "a", {0, 0, 100, 100});
    openWindow(a);
    openWindow(b);
    // One reference is the fixture's and one is the open list's. Closing gives back the second, as
    // the count of 1 for b shows below.
    EXPECT_EQ(a->getCount(), 2);
    EXPECT_TRUE(a->isOpen());
    activateWindow(a);
    // The press goes to the window on top, not to the active one. That window has no probe, so the
    // journal stays empty.
    mouseButton(0, true, 5, 5);  // b is on top
    closeWindow(b);
    EXPECT_FALSE(b->isOpen());
    EXPECT_TRUE(a->isActive());
    EXPECT_EQ(getWindowCount(), 1);
    EXPECT_EQ(b->getCount(), 1);
    // Cleared so that the request below can only come from the closing, which leaves an area to be
    // drawn again.
    a->clearDirty();
    EXPECT_TRUE(needsRedraw());
    render(0, 0, 0);  // without init nothing is drawn, but the request is answered
    EXPECT_FALSE(needsRedraw());
    mouseButton(0, false, 5, 5);  // slot cleared: the topmost window under the point
    // The pressed window is gone, so the release falls to the window below. That one saw no press
    // and has no captured view, so its probe hears nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{}));
    a->invalidate();
    EXPECT_TRUE(needsRedraw());
}

TEST_F(GuiRouting, AWindowClosedByItsOwnHandlerSurvivesTheCall) {
    // Closes its window from inside the window's own event call, the moment at which the last
    // reference to it can disappear.
    struct Closer : View {
        void mouseButton(int32_t, bool down, int32_t, int32_t) override {
            if (down) closeWindow(getWindow());
        }
    };
    // Made without makeWindow, because the reference kept by the fixture would hold the window
    // alive and the test would prove nothing.
    auto* window = new Window;
    window->setBounds(0, 0, 50, 50);
    auto* closer = new Closer;
    window->getRootView()->addChild(closer);
    closer->setBounds(0, 0, 50, 50);
    closer->release();
    openWindow(window);
    window->release();  // the list holds the only reference now
    // The close drops the list's reference while the window is still handling the press, so the
    // window has to be held until the call returns.
    mouseButton(0, true, 5, 5);
    EXPECT_EQ(getWindowCount(), 0);
    // The window that took the press no longer exists, so the release must not be sent to it.
    mouseButton(0, false, 5, 5);
}

TEST_F(GuiRouting, AWindowClosedDuringAPressForgetsItsCapture) {
    Window* window = makeWindow({0, 0, 100, 100});
    Probe* a = addProbe(window->getRootView(), journal, "a", {0, 0, 50, 100});
    addProbe(window->getRootView(), journal, "b", {50, 0, 50, 100});
    openWindow(window);
    mouseButton(0, true, 10, 10);
    closeWindow(window);
    EXPECT_EQ(window->getCapturedControl(), nullptr);
    // Closing gave back the capture's reference as well, which leaves the parent's.
    EXPECT_EQ(a->getCount(), 1);
    mouseButton(0, false, 10, 10);  // no window there now
    openWindow(window);
    mouseButton(0, true, 60, 10);   // goes to the view under the mouse, not to the old capture
    // With the old capture still in place the second press would read a:down0 60,10. Instead it
    // reaches the second view, at 60 - 50 = 10.
    EXPECT_EQ(journal, (std::vector<std::string>{"a:down0 10,10", "b:down0 10,10"}));
}
