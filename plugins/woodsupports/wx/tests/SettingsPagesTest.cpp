// The sheet's two pages as they show the values they are given, under Xvfb.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/bookctrl.h>
#include <wx/settings.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "engine/tests/support/TestDeadline.h"
#include "plugins/woodsupports/PlugInSettings.h"
#include "plugins/woodsupports/tests/support/ScopedLocale.h"
#include "plugins/woodsupports/wx/SupportSettingsSheet.h"
#include "plugins/woodsupports/wx/tests/support/ModalAnswers.h"

namespace woodsupports::testing {
namespace {

// These are written out apart from kGlobalPage and kSegmentPage, so a change of the page order in
// the sheet makes the tests fail instead of moving along with it.
constexpr size_t kGlobal = 0;
constexpr size_t kSegment = 1;
// The segment page's boxes in the order of its values (bits 16-24).
constexpr int kSegmentBoxIds[kSegmentFlagCount] = {1018, 1009, 1010, 1012, 1013, 1014, 1015, 1016, 1017};

// utf8_str may answer a temporary buffer; the returned string copies the bytes before that buffer
// goes.
std::string utf8(const wxString& text) {
    return text.utf8_str().data();
}

// A sheet as the plug-in loads it, destroyed with the test.
struct LoadedSheet {
    explicit LoadedSheet(const SettingsSheetValues& values) : sheet(new SupportSettingsSheet(nullptr)) {
        loadSettingsSheet(*sheet, values);
    }
    // A wx top-level window is ended with Destroy, not delete: wx puts off the deletion until its
    // pending events are dealt with.
    ~LoadedSheet() { sheet->Destroy(); }
    // The page is needed beside the id, because both pages have boxes 1009, 1010 and 1012 to 1017.
    wxCheckBox& box(size_t page, int id) { return controlOn<wxCheckBox>(*sheet, page, id); }
    wxRadioButton& radio(int id) { return controlOn<wxRadioButton>(*sheet, kGlobal, id); }

    SupportSettingsSheet* sheet;
};

// In each left and right pair the two values differ, so a mix-up of the sides shows in the checks.
// The selection fields keep their defaults; a test that needs a selection sets them itself.
SettingsSheetValues recordValues() {
    SettingsSheetValues values;
    values.buildMode = kBuildPreviewFinal;
    values.buildStyle = kStyleChapel;
    values.leftHandrails = 1;
    values.rightHandrails = 0;
    values.leftCatwalks = 0;
    values.rightCatwalks = 1;
    values.leftWideSupports = 1;
    values.rightWideSupports = 0;
    values.enableSupports = 1;
    values.collisionDetection = 0;
    values.clearPreviousStructure = 1;
    return values;
}

// One row of the table below: the selection and flags put in, then the page that must be open and
// the state each box must show, in the order of kSegmentBoxIds.
struct PageCase {
    const char* name;
    bool hasSelection;
    SegmentFlagStates segment;
    size_t openPage;
    wxCheckBoxState shown[kSegmentFlagCount];
};

// Loads a fresh sheet for each case, since the boxes' styles are settled while loading, and
// compares every box of both pages with the table.
TEST(SettingsPages, ShowTheirValuesAndOpenOnThePageTheSelectionAsksFor) {
    const auto C = wxCHK_CHECKED, U = wxCHK_UNCHECKED, M = wxCHK_UNDETERMINED;
    // The flags map one to one to the states: {1, 0, 2, ...} must show as checked, unchecked,
    // undetermined and so on. The uniform row has no 2, so none of its boxes may offer the third
    // state.
    const PageCase cases[] = {
        {"no selection", false, {}, kGlobal, {U, U, U, U, U, U, U, U, U}},
        {"selection", true, {1, 0, 2, 1, 0, 2, 1, 0, 2}, kSegment, {C, U, M, C, U, M, C, U, M}},
        {"uniform selection", true, {0, 1, 1, 1, 1, 1, 1, 1, 0}, kSegment, {U, C, C, C, C, C, C, C, U}},
    };
    for (const PageCase& c : cases) {
        SettingsSheetValues values = recordValues();
        values.hasSelection = c.hasSelection;
        // The sheet takes the opening page from this field alone, not from hasSelection, so both
        // are set.
        values.openOnSegmentPage = c.hasSelection;
        values.segment = c.segment;
        LoadedSheet loaded(values);
        EXPECT_EQ(size_t(loaded.sheet->GetBookCtrl()->GetSelection()), c.openPage) << c.name;
        for (size_t i = 0; i < kSegmentFlagCount; ++i) {
            wxCheckBox& box = loaded.box(kSegment, kSegmentBoxIds[i]);
            EXPECT_TRUE(box.Is3State()) << c.name << " " << kSegmentBoxIds[i];
            EXPECT_EQ(box.Get3StateValue(), c.shown[i]) << c.name << " " << kSegmentBoxIds[i];
            EXPECT_EQ(box.IsEnabled(), c.hasSelection) << c.name << " " << kSegmentBoxIds[i];
            // Only a mixed box lets the user make it mixed again.
            EXPECT_EQ(box.Is3rdStateAllowedForUser(), c.shown[i] == M) << c.name << " " << kSegmentBoxIds[i];
        }
        // The global page shows the record whatever the selection.
        EXPECT_TRUE(loaded.radio(1003).GetValue()) << c.name;
        // Button 1003 stands for kBuildPreviewFinal and 1008 for kStyleChapel, the two choices in
        // recordValues.
        EXPECT_TRUE(loaded.radio(1008).GetValue()) << c.name;
        // The expected checks follow recordValues: 1009 and 1010 are the left and right handrails
        // (1, 0), 1012 and 1013 the catwalks (0, 1), 1014 and 1015 the wide supports (1, 0). 1011,
        // clearPreviousStructure, exists on this page only.
        const std::pair<int, bool> globalBoxes[] = {{1009, true},  {1010, false}, {1012, false}, {1013, true},
                                                    {1014, true},  {1015, false}, {1016, true},  {1017, false},
                                                    {1011, true}};
        for (const auto& [id, checked] : globalBoxes) {
            EXPECT_FALSE(loaded.box(kGlobal, id).Is3State()) << c.name << " " << id;
            EXPECT_EQ(loaded.box(kGlobal, id).GetValue(), checked) << c.name << " " << id;
        }
    }
}

// Changes some controls directly and leaves the others, then reads into a fresh
// SettingsSheetValues, so each value found there must have come from the controls.
TEST(SettingsPages, ReadBackWhatTheControlsShow) {
    SettingsSheetValues values = recordValues();
    values.hasSelection = true;
    values.segment = {1, 0, 2, 1, 0, 2, 1, 0, 2};
    LoadedSheet loaded(values);
    loaded.radio(1004).SetValue(true);
    loaded.radio(1005).SetValue(true);
    loaded.box(kGlobal, 1010).SetValue(true);
    loaded.box(kGlobal, 1011).SetValue(false);
    // 1018 is value 0 and 1010 is value 2, so the flags {1, 0, 2, 1, ...} become {0, 0, 1, 1,
    // ...}; the mixed flags at 5 and 8 must come back as 2.
    loaded.box(kSegment, 1018).Set3StateValue(wxCHK_UNCHECKED);
    loaded.box(kSegment, 1010).Set3StateValue(wxCHK_CHECKED);
    SettingsSheetValues read;
    readSettingsSheet(*loaded.sheet, read);
    EXPECT_EQ(read.buildMode, kBuildGenerateFinal);
    EXPECT_EQ(read.buildStyle, kStyleSimple);
    EXPECT_EQ(read.rightHandrails, 1);
    EXPECT_EQ(read.clearPreviousStructure, 0);
    // These two were not touched after loading and must still match recordValues.
    EXPECT_EQ(read.leftHandrails, 1);
    EXPECT_EQ(read.collisionDetection, 0);
    EXPECT_EQ(read.segment, (SegmentFlagStates{0, 0, 1, 1, 0, 2, 1, 0, 2}));
}

TEST(SettingsPages, TheSheetIsCaptionedWithThePlugInWithOkAndCancelOnlyAndControlsAtTheirDialogUnits) {
    // The locale has to be in place before the sheet is made, because the labels are set while the
    // sheet is built and loaded.
    const ScopedLocale locale("en_US.UTF-8");
    LoadedSheet loaded(recordValues());
    SupportSettingsSheet& sheet = *loaded.sheet;
    EXPECT_EQ(utf8(sheet.GetTitle()), "Grain Wick v.1.0.3");
    ASSERT_EQ(sheet.GetBookCtrl()->GetPageCount(), 2u);
    EXPECT_EQ(utf8(sheet.GetBookCtrl()->GetPageText(0)), "Global");
    EXPECT_EQ(utf8(sheet.GetBookCtrl()->GetPageText(1)), "Segment");
    EXPECT_NE(sheet.FindWindow(wxID_OK), nullptr);
    EXPECT_NE(sheet.FindWindow(wxID_CANCEL), nullptr);
    EXPECT_EQ(sheet.FindWindow(wxID_APPLY), nullptr);

    // Positions are in dialog units from the page's corner. Grid boxes add their row offset to the
    // page's labels row: 1013 has offset 26, which gives 29 + 26 = 55 on the segment page and 105
    // + 26 = 131 on the global one. Their text is empty, as separate labels name them.
    const struct {
        size_t page;
        int id;
        int x, y;
        const char* text;
    } placed[] = {
        {kGlobal, 1001, 15, 18, "Disabled"},     {kGlobal, 1003, 15, 44, "Preview (Final quality)"},
        {kGlobal, 1011, 27, 71, "Clear Previous Structure"},
        {kGlobal, 1007, 133, 45, "Cathedral - Stair Step Structure"},
        {kGlobal, 1013, 155, 131, ""},           {kGlobal, 1015, 155, 144, ""},
        {kGlobal, 1017, 12, 175, "Collision Detection (Only Effects \"Final\" Build Modes)"},
        {kSegment, 1018, 12, 17, "Individual Settings"},
        {kSegment, 1013, 155, 55, ""},           {kSegment, 1014, 84, 67, ""},
        {kSegment, 1016, 12, 84, "Enable Supports"},
    };
    for (const auto& p : placed) {
        wxWindow* page = sheet.GetBookCtrl()->GetPage(p.page);
        wxWindow* control = page->FindWindow(p.id);
        ASSERT_NE(control, nullptr) << p.id;
        // FindWindow also searches deeper levels, so the parent is checked on its own; the
        // position below is relative to that parent and means nothing under another one.
        EXPECT_EQ(control->GetParent(), page) << p.id;
        EXPECT_EQ(control->GetPosition(), page->ConvertDialogToPixels(wxPoint(p.x, p.y))) << p.id;
        EXPECT_EQ(utf8(control->GetLabel()), p.text) << p.id;
    }
    // The pages are made in the system's GUI font, which the dialog units are measured in.
    EXPECT_EQ(sheet.GetBookCtrl()->GetPage(0)->GetFont(), wxSystemSettings::GetFont(wxSYS_DEFAULT_GUI_FONT));
    // Each page asks for 260 by 217 dialog units, and the sheet is laid out around them.
    for (size_t page = 0; page < 2; ++page) {
        wxWindow* panel = sheet.GetBookCtrl()->GetPage(page);
        EXPECT_EQ(panel->GetMinSize(), panel->ConvertDialogToPixels(wxSize(260, 217))) << page;
    }
    // Both pages were just found to have the same minimum in units, so the first page's size
    // stands for both.
    const wxSize wanted = sheet.GetBookCtrl()->GetPage(0)->GetMinSize();
    EXPECT_GE(sheet.GetClientSize().x, wanted.x);
    EXPECT_GE(sheet.GetClientSize().y, wanted.y);
}

// Checks texts from both pages, a button and the caption, which stays the same in German. The
// expected texts spell umlauts as UTF-8 bytes; a hex escape swallows every hex digit after it, so
// a text with a letter from a to f right behind one would need its literal split.
TEST(SettingsPages, GermanTextsUnderAGermanLocale) {
    const ScopedLocale locale("de_DE.UTF-8");
    SettingsSheetValues values = recordValues();
    values.hasSelection = true;
    LoadedSheet loaded(values);
    EXPECT_EQ(utf8(loaded.radio(1002).GetLabel()), "Vorschau (einfache Qualit\xC3\xA4t)");
    EXPECT_EQ(utf8(loaded.box(kGlobal, 1011).GetLabel()), "L\xC3\xB6sche vorherige St\xC3\xBCtzen");
    // Both pages spell it in full.
    EXPECT_EQ(utf8(loaded.box(kGlobal, 1016).GetLabel()), "St\xC3\xBCtzen aktiviert");
    EXPECT_EQ(utf8(loaded.box(kSegment, 1016).GetLabel()), "St\xC3\xBCtzen aktiviert");
    EXPECT_EQ(utf8(loaded.box(kSegment, 1017).GetLabel()), "Kollisionserkennung (nur im \"Generiere\" Modus)");
    EXPECT_EQ(utf8(loaded.sheet->FindWindow(wxID_CANCEL)->GetLabel()), "Abbrechen");
    EXPECT_EQ(utf8(loaded.sheet->GetTitle()), "Grain Wick v.1.0.3");
}

TEST(SettingsPages, BothPagesAreMadeByTheirClassNames) {
    for (const char* name : {"CGlobalsPropertyPage", "CSegmentSettingsDialog"}) {
        // The page is only constructed, never given a window, so a plain delete through unique_ptr
        // is enough. Its class name comes from the GetClassInfo override; without that it would be
        // the name of the base class.
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(name));
        ASSERT_NE(made, nullptr) << name;
        EXPECT_EQ(wxString(made->GetClassInfo()->GetClassName()), wxString(name));
    }
}

// Lets wx handle what is pending for a while.
void pump(std::chrono::milliseconds duration) {
    const auto end = std::chrono::steady_clock::now() + duration;
    // The body runs at least once, so even a duration of zero handles what is pending. The short
    // sleep keeps the loop from taking a whole processor.
    do {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    } while (std::chrono::steady_clock::now() < end);
}

// Pumps until done answers true or the time is up. A window's map on a loaded display takes
// seconds; a click that has not arrived in a short while is tried again.
bool pumpUntil(const std::function<bool()>& done, std::chrono::seconds limit) {
    test_deadline::WaitDeadline deadline("the sheet's pumpUntil");
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is asked before the clock: one that is already true succeeds even with no time
    // left, and the effect of the last pump still counts.
    while (!done()) {
        deadline.stillWaiting();
        if (std::chrono::steady_clock::now() >= end) {
            return false;
        }
        pump(std::chrono::milliseconds(10));
    }
    return true;
}

// Clicks real boxes through synthetic mouse input, because setting a state in code would not go
// through the limits wx puts on the user. The flags make 1018 set, 1009 clear and 1010 mixed, one
// box of each kind.
TEST(SettingsPages, OnlyAMixedBoxReachesTheThirdStateByClicks) {
    SettingsSheetValues values = recordValues();
    values.hasSelection = true;
    // The boxes must be on the open page: on a hidden one they would never count as shown on
    // screen, and clicks could not reach them.
    values.openOnSegmentPage = true;
    values.segment = {1, 0, 2, 1, 1, 1, 1, 1, 1};
    LoadedSheet loaded(values);
    // Show, unlike ShowModal, returns at once, so the test itself keeps the events going through
    // pump.
    loaded.sheet->Show();
    wxCheckBox& uniformSet = loaded.box(kSegment, 1018);
    wxCheckBox& uniformClear = loaded.box(kSegment, 1009);
    wxCheckBox& mixed = loaded.box(kSegment, 1010);
    ASSERT_TRUE(pumpUntil([&] { return mixed.IsShownOnScreen(); }, std::chrono::seconds(90)));
    pump(std::chrono::milliseconds(100));

    wxUIActionSimulator user;
    const auto click = [&](wxCheckBox& box) {
        // Any move away from this state counts as a click taken; which state the box reached is
        // left to the caller to check.
        const wxCheckBoxState before = box.Get3StateValue();
        const wxRect rect = box.GetScreenRect();
        // A loaded display can drop a synthetic click, and the window of a test running beside
        // this one on the same display can lie over the sheet and take it: raise the sheet and
        // try again a few times. Should a click arrive late after all, the box moves two steps
        // and the state checks fail; they never pass wrongly.
        for (int attempt = 0; attempt < 5; ++attempt) {
            loaded.sheet->Raise();
            pump(std::chrono::milliseconds(20));
            // The indicator sits at the box's left end.
            user.MouseMove(rect.GetLeft() + rect.GetHeight() / 2, rect.GetTop() + rect.GetHeight() / 2);
            pump(std::chrono::milliseconds(20));
            user.MouseClick();
            // The wait ends as soon as the state changes. A box that never answers costs five
            // tries of five seconds, about 25 seconds, before click answers false.
            if (pumpUntil([&] { return box.Get3StateValue() != before; }, std::chrono::seconds(5))) {
                return true;
            }
        }
        return false;
    };
    for (wxCheckBox* box : {&uniformSet, &uniformClear}) {
        // Three clicks would take a box through a full cycle of three states, so a box that
        // allowed the third one would show it here.
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(click(*box)) << box->GetId() << " did not take click " << i;
            EXPECT_NE(box->Get3StateValue(), wxCHK_UNDETERMINED) << box->GetId() << " click " << i;
        }
    }
    // The box starts undetermined, so the first click clears it, the second sets it and the third
    // brings it back to undetermined.
    const wxCheckBoxState expected[] = {wxCHK_UNCHECKED, wxCHK_CHECKED, wxCHK_UNDETERMINED};
    for (const wxCheckBoxState state : expected) {
        ASSERT_TRUE(click(mixed)) << "the mixed box did not take a click";
        EXPECT_EQ(mixed.Get3StateValue(), state);
    }
    loaded.sheet->Hide();
}

} // namespace
} // namespace woodsupports::testing
