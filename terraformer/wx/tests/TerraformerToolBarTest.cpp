#include <gtest/gtest.h>

#include <dlfcn.h>

#include <wx/toolbar.h>

#include "editor/wx/tests/support/WxTestHelpers.h"
#include "terraformer/wx/TerraformerFrame.h"
#include "terraformer/wx/tests/support/TerraformerSession.h"

namespace terraformer {
namespace {

// wx gives no rectangle of a tool under GTK, so the test asks the GTK tool bar itself, through
// the functions of the toolkit the process has loaded already (no GTK headers are installed).
struct GtkRectangle {
    int x, y, width, height;
};

struct GtkToolBarQuery {
    int (*itemCount)(void* toolbar) = nullptr;
    void* (*item)(void* toolbar, int index) = nullptr;
    void (*allocation)(void* widget, GtkRectangle* rectangle) = nullptr;
    int (*childVisible)(void* widget) = nullptr;

    GtkToolBarQuery() {
        load(itemCount, "gtk_toolbar_get_n_items");
        load(item, "gtk_toolbar_get_nth_item");
        load(allocation, "gtk_widget_get_allocation");
        load(childVisible, "gtk_widget_get_child_visible");
    }
    bool loaded() const { return itemCount && item && allocation && childVisible; }

    template <typename Function>
    static void load(Function& function, const char* name) {
        function = reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
    }
};

// At the size the program opens with, no tool-bar button waits behind the overflow arrow:
// every one is shown, and its rectangle lies inside the bar's.
TEST(TerraformerToolBar, EveryButtonLiesInsideTheBarAtTheDefaultSize) {
    TerraformerSession session("toolbar");
    ASSERT_TRUE(session.start());
    TerraformerFrame& frame = session.frame();
    ASSERT_TRUE(pumpUntil([&frame] { return frame.IsShownOnScreen(); }));
    pumpEvents(std::chrono::milliseconds(200));
    EXPECT_GE(frame.GetClientSize().GetWidth(), 800);

    const GtkToolBarQuery gtk;
    ASSERT_TRUE(gtk.loaded());
    wxToolBar* bar = frame.toolBar();
    void* toolbar = bar->GTKGetToolbar();
    GtkRectangle barRectangle{};
    gtk.allocation(toolbar, &barRectangle);
    const int items = gtk.itemCount(toolbar);
    ASSERT_EQ(items, static_cast<int>(bar->GetToolsCount()));
    int buttons = 0;
    for (int i = 0; i < items; ++i) {
        void* item = gtk.item(toolbar, i);
        if (bar->GetToolByPos(i)->IsSeparator()) {
            continue;
        }
        ++buttons;
        GtkRectangle rectangle{};
        gtk.allocation(item, &rectangle);
        SCOPED_TRACE("button " + std::to_string(buttons) + " at x " + std::to_string(rectangle.x) + ", width " +
                     std::to_string(rectangle.width) + "; the bar at x " + std::to_string(barRectangle.x) +
                     ", width " + std::to_string(barRectangle.width));
        EXPECT_TRUE(gtk.childVisible(item));
        EXPECT_GT(rectangle.width, 0);
        EXPECT_GE(rectangle.x, barRectangle.x);
        EXPECT_LE(rectangle.x + rectangle.width, barRectangle.x + barRectangle.width);
        EXPECT_GE(rectangle.y, barRectangle.y);
        EXPECT_LE(rectangle.y + rectangle.height, barRectangle.y + barRectangle.height);
    }
    EXPECT_EQ(buttons, 20);
    session.exit();
}

} // namespace
} // namespace terraformer
