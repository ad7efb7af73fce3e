/*
 * Checks the three lock-key fields of the status bar from two sides. The first test hands chosen
 * key states straight to the function that writes the texts, in English and German. The second
 * switches real locks on the X display and lets the refresh read them. Both read the result back
 * through one helper frame, which joins the fields into a single string.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/statusbr.h>
#include <wx/utils.h>

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <string>

#include "wxui/WxText.h"
#include "editor/wx/controls/LockKeyFields.h"
#include "editor/wx/tests/support/WxTestHelpers.h"

namespace {

using vx3d::system::LockKeyState;

// A frame with the main frame's four status fields.
struct StatusFrame {
    StatusFrame() : frame(new wxFrame(nullptr, wxID_ANY, "status")) {
        bar = frame->CreateStatusBar(4);
        frame->Show();
    }
    ~StatusFrame() {
        frame->Destroy();
        pumpEvents(std::chrono::milliseconds(10));
    }
    // Leaves out field 0, the message field, and puts brackets round the others so that an empty
    // one still shows its place: Num Lock alone gives "[][NUM][]".
    std::string fields() const {
        std::string shown;
        for (int field = 1; field < 4; ++field) {
            shown += "[" + fromWx(bar->GetStatusText(field)) + "]";
        }
        return shown;
    }
    wxFrame* frame;
    wxStatusBar* bar;
};

TEST(LockKeyFields, EachLockKeyThatIsOnHasItsTextInItsOwnField) {
    StatusFrame window;
    window.bar->SetStatusText("Ready", 0);
    const struct {
        LockKeyState keys;
        bool german;
        const char* fields;
    } cases[] = {
        {{false, false, false}, false, "[][][]"},    {{true, false, false}, false, "[CAP][][]"},
        {{false, true, false}, false, "[][NUM][]"},  {{false, false, true}, false, "[][][SCRL]"},
        {{true, true, true}, false, "[CAP][NUM][SCRL]"}, {{true, true, true}, true, "[UF][NUM][RF]"},
        {{false, true, false}, true, "[][NUM][]"},   {{false, false, false}, true, "[][][]"},
    };
    // The cases share one bar, so a text left over from the case before is caught too: "[CAP]"
    // from the second case must be gone in the third.
    for (const auto& c : cases) {
        showLockKeys(*window.bar, c.keys, c.german);
        EXPECT_EQ(window.fields(), c.fields) << c.keys.capsLock << c.keys.numLock << c.keys.scrollLock << c.german;
        EXPECT_EQ(window.bar->GetStatusText(0), "Ready") << "the message field is not touched";
    }
}

// Num Lock and Scroll Lock are switched on the test display and back (Caps Lock would change
// what other tests on the same display type).
TEST(LockKeyFields, TheFieldsFollowTheDisplaysLockKeys) {
    StatusFrame window;
    auto* display = static_cast<Display*>(wxGetDisplay());
    ASSERT_NE(display, nullptr);
    const unsigned numLockMask = XkbKeysymToModifiers(display, XK_Num_Lock);
    ASSERT_NE(numLockMask, 0u) << "the display's keyboard map has no Num Lock modifier";
    const Atom scrollLock = XInternAtom(display, "Scroll Lock", False);
    // The mask holds just the Num Lock bits, so other modifiers keep their state. Scroll Lock is
    // switched through its named indicator. XSync waits until the server has handled both
    // requests.
    const auto setLocks = [&](bool num, bool scroll) {
        XkbLockModifiers(display, XkbUseCoreKbd, numLockMask, num ? numLockMask : 0);
        XkbSetNamedIndicator(display, scrollLock, True, scroll ? True : False, False, nullptr);
        XSync(display, False);
    };
    const LockKeyState before = vx3d::system::readLockKeys(display);

    setLocks(true, true);
    const LockKeyState on = vx3d::system::readLockKeys(display);
    refreshLockKeyFields(*window.bar, false);
    const std::string shown = window.fields();
    setLocks(false, false);
    const LockKeyState off = vx3d::system::readLockKeys(display);
    refreshLockKeyFields(*window.bar, false);
    const std::string cleared = window.fields();
    // The display is put back before the checks, which work on copies taken earlier.
    setLocks(before.numLock, before.scrollLock);

    EXPECT_TRUE(on.numLock);
    EXPECT_TRUE(on.scrollLock);
    // Cuts off the Caps Lock field, which this test does not control: "[CAP][NUM][SCRL]" and
    // "[][NUM][SCRL]" both leave "[NUM][SCRL]".
    EXPECT_EQ(shown.substr(shown.find(']') + 1), "[NUM][SCRL]");

    EXPECT_FALSE(off.numLock);
    EXPECT_FALSE(off.scrollLock);
    EXPECT_EQ(cleared.substr(cleared.find(']') + 1), "[][]");
    EXPECT_EQ(vx3d::system::readLockKeys(nullptr), LockKeyState{}) << "no display";
}

} // namespace
