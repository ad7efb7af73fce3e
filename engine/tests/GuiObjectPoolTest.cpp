/*
 * Checks how long GUI objects live when a deferred-release pool shares their ownership. A getter
 * such as getChild or getFont adds a reference that the pool gives back at the next
 * drainAutoreleased, so a count read before the drain includes it. The tests compare counts before
 * and after a drain, watch destructors through a static counter, and end with a separate check of
 * colour packing.
 */
#include <gtest/gtest.h>

#include "engine/gui/ControlView.h"
#include "engine/gui/Font.h"
#include "engine/gui/Object.h"

using namespace vx3d::gui;

namespace {
struct CountedView : View {
    static inline int alive = 0;
    CountedView() { ++alive; }
    ~CountedView() override { --alive; }
};
}  // namespace

TEST(GuiObjectPool, HandedOutChildLivesUntilTheDrainAndDiesThereUnlessRetained) {
    View* parent = new View;
    View* kept = new CountedView;
    View* dropped = new CountedView;
    parent->addChild(kept);
    parent->addChild(dropped);
    // Each child now has one reference left, its parent's.
    kept->release();
    dropped->release();

    View* a = parent->getChild(0);
    View* b = parent->getChild(1);
    EXPECT_EQ(parent->getChild(2), nullptr);
    EXPECT_EQ(parent->getChild(-1), nullptr);
    a->retain();
    EXPECT_EQ(a->getCount(), 3);  // parent, pool, caller
    parent->removeChild(b);
    EXPECT_EQ(CountedView::alive, 2);  // b still pooled
    EXPECT_EQ(b->getCount(), 1);
    drainAutoreleased();
    // The drain took the last reference to b; a survives through its parent and the retain above.
    EXPECT_EQ(CountedView::alive, 1);
    EXPECT_EQ(a->getCount(), 2);
    parent->release();
    EXPECT_EQ(a->getCount(), 1);
    EXPECT_EQ(a->getParent(), nullptr);
    a->release();
    EXPECT_EQ(CountedView::alive, 0);
    EXPECT_EQ(pendingReleaseCount(), 0u);
}

TEST(GuiObjectPool, ControlFontIsMadeOnceAndPooledFontsDieAtTheDrain) {
    InternalFont* glyphs = new InternalFont;
    setLoadedGlyphSet(glyphs);
    // From here the manager's slot alone keeps the glyph set alive.
    glyphs->release();
    ControlView* control = new ControlView;
    Font* font = control->getFont();
    EXPECT_EQ(font->getSize(), 12u);
    EXPECT_EQ(font->getGlyphSet(), glyphs);
    EXPECT_EQ(control->getFont(), font);  // made once
    EXPECT_EQ(font->getCount(), 4);       // creation pool, control, two hand-outs
    drainAutoreleased();
    EXPECT_EQ(font->getCount(), 1);

    Font* temporary = createFont(20);
    EXPECT_EQ(temporary->getCount(), 1);
    EXPECT_EQ(glyphs->getCount(), 3);  // manager slot and two fonts
    drainAutoreleased();
    EXPECT_EQ(glyphs->getCount(), 2);
    control->release();
    // The control's font died with it and gave back its share of the glyph set, so the slot's
    // reference is left.
    EXPECT_EQ(glyphs->getCount(), 1);
    setLoadedGlyphSet(nullptr);
}

TEST(GuiObjectPool, ReleasesAddedDuringADrainWaitForTheNext) {
    struct Chained : Object {
        Object* next;
        explicit Chained(Object* n) : next(n) {}
        ~Chained() override { autorelease(next); }
    };
    // Its single reference passes to the pool in the destructor of Chained, while the first drain
    // is running. That drain leaves it pending, and the second one frees it.
    Object* last = new String("tail");
    EXPECT_EQ(last->toString(), "tail");
    autorelease(new Chained(last));
    drainAutoreleased();
    EXPECT_EQ(pendingReleaseCount(), 1u);
    drainAutoreleased();
    EXPECT_EQ(pendingReleaseCount(), 0u);
}

TEST(GuiColour, SetArgbAndConstants) {
    Colour c;
    c.setARGB(0x80112233u);
    EXPECT_EQ(c, (Colour{0x11, 0x22, 0x33, 0x80}));
    EXPECT_EQ(Colour::grey, (Colour{190, 190, 190, 255}));
    EXPECT_EQ(Colour(1, 2, 3).a, 255);
}
