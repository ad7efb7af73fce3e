#include <gtest/gtest.h>

#include <wx/toplevel.h>

#include "editor/wx/tests/support/WxTestHelpers.h"
#include "terraformer/wx/tests/support/TerraformerSession.h"

namespace terraformer {
namespace {

// What the toolkit may fail to make while the program starts: the main window, the canvas
// (asked for real, with a visual no display offers) and the context.
struct StartFailureCase {
    const char* name;
    void (*refuse)(TerraformerStart& start);
    const char* message;
    MessageIcon icon;
};

const StartFailureCase kStartFailures[] = {
    {"no main window",
     [](TerraformerStart& start) { start.makeMainWindow = [] { return static_cast<TerraformerFrame*>(nullptr); }; },
     "Could Not Create Window!", MessageIcon::Warning},
    {"no visual for the canvas",
     [](TerraformerStart& start) {
         static wxGLAttributes visual;
         visual.Reset();
         visual.PlatformDefaults().RGBA().DoubleBuffer().Depth(24).AuxBuffers(64).EndList();
         start.visual = &visual;
     },
     "Could Not Create OpenGL Window Class!", MessageIcon::Error},
    {"no context",
     [](TerraformerStart& start) {
         start.makeContext = [](wxGLCanvas&) { return static_cast<wxGLContext*>(nullptr); };
     },
     "Could Not Create OpenGL Render Context Handle!", MessageIcon::Error},
};

// Each failure shows its message titled "Error", leaves no window behind and answers false, so
// the program ends with 0; nothing of the start stays installed.
TEST(TerraformerStart, EachStartFailureShowsItsMessageAndLeavesNoWindow) {
    TerraformerSession session("start");
    for (const StartFailureCase& c : kStartFailures) {
        SCOPED_TRACE(c.name);
        session.port().messageBoxes.clear();
        TerraformerStart start;
        c.refuse(start);
        EXPECT_FALSE(session.start({}, start));
        ASSERT_EQ(session.port().messageBoxes.size(), 1u);
        EXPECT_EQ(session.port().messageBoxes[0].title, "Error");
        EXPECT_EQ(session.port().messageBoxes[0].text, c.message);
        EXPECT_EQ(session.port().messageBoxes[0].icon, c.icon);
        EXPECT_EQ(terraformerFrame(), nullptr);
        EXPECT_NE(&terraformerPort(), &session.port());
        EXPECT_TRUE(pumpUntil([] { return wxTopLevelWindows.IsEmpty(); })) << "a window stayed";
    }
}

} // namespace
} // namespace terraformer
