/*
 * Checks the editor's small wx controls inside a real shown frame: number edits, a colour field, a
 * position bar and the splash window. Each test creates its own frame, drives the controls through
 * typed text, direct calls or key events, and compares the text, colours and counters they report.
 * Some tests change state that outlives them, namely the numeric locale, the program's user
 * interface port and the splash switch, and put it back before they end.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/stattext.h>

#include <clocale>
#include <string>
#include <vector>

#include "editor/base/EditorContext.h"
#include "editor/base/UnitSystem.h"
#include "editor/ui/UserInterfacePort.h"
#include "editor/wx/controls/CColorField.h"
#include "editor/wx/controls/CPosReBar.h"
#include "editor/wx/controls/CSplashWnd.h"
#include "editor/wx/controls/NumberEdits.h"
#include "editor/wx/tests/support/WxTestHelpers.h"

namespace {

// A shown frame for the controls of one test, destroyed with them.
struct TestFrame {
    TestFrame() : frame(new wxFrame(nullptr, wxID_ANY, "controls")) { frame->Show(); }
    ~TestFrame() {
        // Destroying a top-level window is deferred in wx, so events are pumped afterwards to let
        // the frame and its child controls really go before the next test.
        frame->Destroy();
        pumpEvents(std::chrono::milliseconds(10));
    }
    wxFrame* frame;
};

TEST(NumberEdits, EachEditKeepsOnlyTheCharactersOfItsNumbers) {
    TestFrame window;
    const struct {
        const char* typed;
        const char* intText;
        const char* floatText;
    } cases[] = {{"1.5", "15", "1.5"}, {"-3e2x", "-32", "-32"}, {"+4,25", "+425", "+4,25"}, {"a b", "", ""}};
    // "-3e2x" shows the filter at work: the sign and digits stay while "e" and "x" are dropped, so
    // even the float edit ends with "-32" and takes no exponent.
    for (const auto& c : cases) {
        auto* whole = new CIntEdit(window.frame, wxID_ANY);
        auto* decimal = new CFloatEdit(window.frame, wxID_ANY);
        typeInto(*whole, c.typed);
        typeInto(*decimal, c.typed);
        EXPECT_EQ(whole->GetValue(), c.intText) << c.typed;
        EXPECT_EQ(decimal->GetValue(), c.floatText) << c.typed;
    }
}

TEST(NumberEdits, FloatFieldsKeepThePointUnderAGermanLocale) {
    TestFrame window;
    auto* field = new CFloatEdit(window.frame, wxID_ANY);
    // Copied into a string because a later setlocale call may overwrite the buffer it returned.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    // A null result leaves the locale as it was; the checks below still run, and the test then
    // reports itself skipped.
    const bool german = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
    formatFloatField(field, 1.5f);
    EXPECT_EQ(field->GetValue(), "1.50");
    field->ChangeValue("  2.25 m");
    EXPECT_FLOAT_EQ(parseFloatField(field), 2.25f);
    field->ChangeValue("+0.5");
    EXPECT_FLOAT_EQ(parseFloatField(field), 0.5f);
    field->ChangeValue("none");
    EXPECT_FLOAT_EQ(parseFloatField(field), 0.0f);
    // Restored before the skip, which returns from the test at once; the locale belongs to the
    // whole process.
    std::setlocale(LC_NUMERIC, before.c_str());
    if (!german) {
        GTEST_SKIP() << "no German locale installed; formatted under " << before;
    }
}

// A colour chooser that answers from a script and remembers what it was shown.
class ScriptedColourChooser : public UserInterfacePort {
public:
    bool runColourDialog(uint32_t& colour) override {
        // Recorded before the answer is decided, so cancelled runs count too.
        shown.push_back(colour);
        if (!confirm) {
            return false;
        }
        colour = answer;
        return true;
    }
    uint32_t answer = 0;
    bool confirm = true;
    std::vector<uint32_t> shown;
};

TEST(ColorField, OnlyAConfirmedNewColourIsStoredAndAnnounced) {
    TestFrame window;
    auto* field = new CColorField(window.frame, 77);
    std::vector<int> announced;
    window.frame->Bind(EVT_COLOR_FIELD_CHANGED, [&](wxCommandEvent& event) { announced.push_back(event.GetId()); });
    uint32_t colour = 0x80123456;  // alpha 0x80 is not kept
    field->exchange(true, colour);
    EXPECT_EQ(field->getRGB(), 0x123456u);

    ScriptedColourChooser chooser;
    programContext().setUserInterfacePort(&chooser);
    // Differs from the field's 0x123456 by alpha alone, so confirming it counts as no change.
    chooser.answer = 0xFF123456;
    EXPECT_FALSE(field->chooseColour());
    EXPECT_TRUE(announced.empty()) << "the same colour confirmed";
    chooser.answer = 0xFF030201;
    chooser.confirm = false;
    EXPECT_FALSE(field->chooseColour());
    EXPECT_TRUE(announced.empty()) << "cancelled";
    EXPECT_EQ(field->getRGB(), 0x123456u);

    chooser.confirm = true;
    EXPECT_TRUE(field->chooseColour());
    // The chooser is a local object, so the program must drop its pointer before the test returns.
    programContext().setUserInterfacePort(nullptr);
    EXPECT_EQ(announced, std::vector<int>{77});
    // Three runs open with the same colour because neither the unchanged nor the cancelled one
    // altered the field; alpha is filled in as 0xFF.
    EXPECT_EQ(chooser.shown, (std::vector<uint32_t>{0xFF123456, 0xFF123456, 0xFF123456}));
    field->exchange(false, colour);
    EXPECT_EQ(colour, 0xFF030201u);
    uint8_t rgba[4];
    field->getColour(rgba);
    // Red is the lowest byte: 0xFF030201 gives 1 first and the alpha 255 last.
    EXPECT_EQ(rgba[0], 1);
    EXPECT_EQ(rgba[3], 255);
}

TEST(PosReBar, ARepeatedPositionOrTextIsWrittenOnce) {
    TestFrame window;
    auto* bar = new CPosReBar(window.frame, "Support:");
    EXPECT_EQ(bar->getCursorText()->GetLabel(), "x0.0m, y0.0m, z0.0m");
    MetricUnitSystem metres;
    bar->showCursorPosition(vx3d::Vector3(1.0f, 2.5f, -3.0f), metres);
    bar->showCursorPosition(vx3d::Vector3(1.0f, 2.5f, -3.0f), metres);
    EXPECT_EQ(bar->getWriteCount(), 1);
    EXPECT_EQ(bar->getCursorText()->GetLabel(), "x1.00m, y2.50m, z-3.00m");
    bar->setSegmentText("Segment 3", true);
    bar->setSegmentText("Segment 3", false);
    // One position write plus one text write; the differing flag alone does not cause a third.
    EXPECT_EQ(bar->getWriteCount(), 2);
}

TEST(Splash, AKeyClosesItAndGoesNoFurtherASecondShowDoesNothingAndTwoSecondsCloseIt) {
    TestFrame window;
    showSplash(window.frame);
    CSplashWnd* first = CSplashWnd::current();
    ASSERT_NE(first, nullptr);
    showSplash(window.frame);
    EXPECT_EQ(CSplashWnd::current(), first);

    // A key release is neither consumed nor closes the splash, so the press below still finds it
    // open.
    wxKeyEvent motionless(wxEVT_KEY_UP);
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(motionless));
    wxKeyEvent press(wxEVT_KEY_DOWN);
    EXPECT_TRUE(CSplashWnd::PreTranslateAppMessage(press));
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    EXPECT_FALSE(CSplashWnd::PreTranslateAppMessage(press)) << "without a splash every press goes on";

    enableSplash(false);
    showSplash(window.frame);
    EXPECT_EQ(CSplashWnd::current(), nullptr);
    // The switch stays off until set again, so it is turned back on for the timed part.
    enableSplash(true);
    showSplash(window.frame);
    ASSERT_NE(CSplashWnd::current(), nullptr);
    // Four seconds leaves a slow machine twice the splash's own two.
    EXPECT_TRUE(pumpUntil([] { return CSplashWnd::current() == nullptr; }, std::chrono::seconds(4)));
}

} // namespace
