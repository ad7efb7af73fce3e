/*
 * Drives the editor's small dialogs without a user: the tip of the day, insert element, progress
 * and file dialogs. The modal ones run inside wxTEST_DIALOG, whose ExpectDialog callback gets the
 * open dialog, works its controls and returns the button id that ends it; the checks on returned
 * values follow once the call is back. The tip dialog over its own model and the progress dialog
 * are handled directly, with no modal loop. Output variables often start at a value the call
 * should replace or keep, so that an untouched variable can be told from a written one. File tests
 * work in temporary folders.
 */
#include <gtest/gtest.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/filedlg.h>
#include <wx/gauge.h>
#include <wx/msgdlg.h>
#include <wx/slider.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "editor/wx/WxUserInterfacePort.h"
#include "editor/wx/controls/CTipOfDayField.h"
#include "editor/wx/dialogs/FileDialogText.h"
#include "editor/wx/dialogs/FileDialogs.h"
#include "editor/wx/dialogs/InsertElementDialog.h"
#include "editor/wx/dialogs/ProgressDialog.h"
#include "editor/wx/dialogs/TipOfTheDayDialog.h"
#include "editor/wx/tests/support/DialogTestHelpers.h"
#include "editor/wx/tests/support/WxTestHelpers.h"
#include "engine/core/Properties.h"
#include "engine/platform/Random.h"
#include "engine/platform/SavePath.h"
#include "engine/tests/SaveNameCases.h"
#include "engine/tests/TempFolder.h"
#include "wxui/WxText.h"

namespace {

using vx3d::system::acceptSavePath;
using vx3d::system::withDefaultExtension;

// Sends the click straight to the button's event handler. ProcessEvent runs the handlers before it
// returns, so the caller can check the model and the field on the next line without running an
// event loop.
void pressNextTip(CTipOfTheDayDialog* dialog) {
    wxCommandEvent click(wxEVT_BUTTON, dialog->getNextTip()->GetId());
    click.SetEventObject(dialog->getNextTip());
    dialog->getNextTip()->GetEventHandler()->ProcessEvent(click);
}

// With no properties set, the title and caption fall back to the English defaults, and index -1
// stands for "no tip". The press on Next must leave -1 alone: wrapping by a tip count of zero
// would be a division by zero.
TEST(TipOfTheDay, WithoutTipsTheFieldIsEmptyAndNextDoesNothing) {
    Properties texts;
    TipOfTheDayModel model(&texts, true);
    EXPECT_EQ(model.getTipIndex(), -1);
    CTipOfTheDayDialog dialog(nullptr, model);
    EXPECT_EQ(dialog.GetTitle(), "Tip of the day");
    EXPECT_EQ(dialog.getField()->getCaption(), "Did you know...");
    EXPECT_EQ(dialog.getField()->getTipText(), "");
    pressNextTip(&dialog);
    EXPECT_EQ(model.getTipIndex(), -1);
    EXPECT_EQ(dialog.getField()->getTipText(), "");
}

TEST(TipOfTheDay, TipsStartAtARandomOneAndNextWrapsAround) {
    Properties texts;
    texts.set("edit.tips.count", "3");
    texts.set("edit.tips.0", "zero");
    texts.set("edit.tips.1", "one");
    texts.set("edit.tips.didyouknow", "Wussten Sie schon...");
    texts.set("edit.tips.windowtitle", "Tipp des Tages");
    // The generator is seeded twice with the same value: the first draw works out the expected
    // index, the second seeding lets the model draw that same number again. This holds only while
    // the model's first draw after seeding is the one that picks the tip, taken modulo the count.
    vx3d::seedRandom(7);
    const int first = vx3d::randomNumber() % 3;
    vx3d::seedRandom(7);
    TipOfTheDayModel model(&texts, false);
    EXPECT_EQ(model.getTipIndex(), first);
    CTipOfTheDayDialog dialog(nullptr, model);
    EXPECT_EQ(dialog.GetTitle(), "Tipp des Tages");
    EXPECT_EQ(dialog.getField()->getCaption(), "Wussten Sie schon...");
    const char* const tips[] = {"zero", "one", ""};  // tip 2 has no text
    // Three presses over three tips visit each index once and end at the first one again. Starting
    // at 2, for example, the steps give 0, 1 and 2. The count decides the range, not the texts, so
    // index 2 is visited too and shows an empty field.
    for (int step = 1; step <= 3; ++step) {
        pressNextTip(&dialog);
        EXPECT_EQ(model.getTipIndex(), (first + step) % 3);
        EXPECT_EQ(dialog.getField()->getTipText(), tips[(first + step) % 3]);
    }
}

TEST(TipOfTheDay, OnlyCloseWritesTheStartUpFlagBack) {
    // The flag goes in by reference. OK with the box unticked turns it from true to false; the
    // second run starts from that false, ticks the box and cancels, so a flag still false proves
    // that Cancel discards the tick.
    bool showTips = true;
    bool closed = false;
    wxTEST_DIALOG(closed = showTipOfTheDayDialog(nullptr, showTips), ExpectDialog<CTipOfTheDayDialog>([](auto* d) {
                      d->getShowAtStartup()->SetValue(false);
                      return wxID_OK;
                  }));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(showTips);
    wxTEST_DIALOG(closed = showTipOfTheDayDialog(nullptr, showTips), ExpectDialog<CTipOfTheDayDialog>([](auto* d) {
                      d->getShowAtStartup()->SetValue(true);
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(closed);
    EXPECT_FALSE(showTips);
}

TEST(InsertElementDialog, TheSliderGivesTheScaleAndAlwaysOpensAtOne) {
    // One slider step is 5%, so the scale is the position divided by 20: position 5 gives 0.25 and
    // 33 gives 1.65, shown as "165%". The odd position 33 catches rounding to coarser steps.
    const struct {
        int position;
        float scale;
        const char* label;
    } cases[] = {{5, 0.25f, "25%"}, {20, 1.0f, "100%"}, {60, 3.0f, "300%"}, {33, 1.65f, "165%"}};
    for (const auto& c : cases) {
        // The scale of 2.5 would be position 50, so a dialog that took its opening position from
        // the settings would not show "100% 20". Mirror starts at 1 so that the unticked box has
        // something to change.
        InsertElementSettings settings{2.5f, 1};
        bool confirmed = false;
        std::string opened;
        wxTEST_DIALOG(confirmed = showInsertElementDialog(nullptr, settings),
                      ExpectDialog<CInsertElementDialog>([&](CInsertElementDialog* d) {
                          // Read before the slider is moved, and kept outside the callback for the
                          // check after the dialog has ended.
                          opened = d->getPercentage()->GetLabel().utf8_string() + " " +
                                   std::to_string(d->getSlider()->GetValue());
                          d->getSlider()->SetValue(c.position);
                          // Setting a slider's value from code sends no event, so the label would
                          // still read 100%. The event is sent by hand to make the dialog update
                          // it.
                          wxCommandEvent moved(wxEVT_SLIDER, d->getSlider()->GetId());
                          d->getSlider()->GetEventHandler()->ProcessEvent(moved);
                          EXPECT_EQ(d->getPercentage()->GetLabel(), c.label) << c.position;
                          d->getMirror()->SetValue(false);
                          return wxID_OK;
                      }));
        EXPECT_EQ(opened, "100% 20");
        EXPECT_TRUE(confirmed);
        EXPECT_FLOAT_EQ(settings.scale, c.scale) << c.position;
        EXPECT_EQ(settings.mirror, 0);
    }
    // Here confirmed starts as true, so the false below has to come from the call. Cancel must
    // keep the caller's 2.5 although the dialog itself opened at 100%.
    InsertElementSettings kept{2.5f, 1};
    bool confirmed = true;
    wxTEST_DIALOG(confirmed = showInsertElementDialog(nullptr, kept),
                  ExpectDialog<CInsertElementDialog>([](auto*) { return wxID_CANCEL; }));
    EXPECT_FALSE(confirmed);
    EXPECT_FLOAT_EQ(kept.scale, 2.5f);
}

// GTK puts Cancel before OK, and so does every dialog of both editors.
TEST(InsertElementDialog, CancelComesBeforeOkAsThePlatformOrdersThem) {
    InsertElementSettings settings{1.0f, 0};
    wxTEST_DIALOG(showInsertElementDialog(nullptr, settings),
                  ExpectDialog<CInsertElementDialog>([](CInsertElementDialog* d) {
                      const wxWindow* ok = d->FindWindow(wxID_OK);
                      const wxWindow* cancel = d->FindWindow(wxID_CANCEL);
                      EXPECT_TRUE(ok != nullptr && cancel != nullptr);
                      // A failed EXPECT does not leave the callback, so the pointers are tested
                      // again before they are used; an ASSERT cannot stand in a lambda that
                      // returns a value.
                      if (ok != nullptr && cancel != nullptr) {
                          EXPECT_LT(cancel->GetPosition().x, ok->GetPosition().x);
                      }
                      return wxID_CANCEL;
                  }));
}

TEST(ProgressDialog, ShowsPositionAndTextAndClosesEvenWhenNull) {
    // The second argument is the text and the third the title. The call returns with the dialog
    // already shown, so the test goes on working with it while it is open. ASSERT guards the lines
    // below, which use the pointer.
    CProgressDialog* dialog = openProgressDialog(nullptr, "Working", "Supports");
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_EQ(dialog->GetTitle(), "Supports");
    // Update sets an absolute position and a new text, while advance adds to the position and
    // leaves the text: 40 + 15 gives 55, still with "Bents".
    EXPECT_EQ(updateProgressDialog(dialog, 40, "Bents"), 0);
    advanceProgressDialog(dialog, 15);
    EXPECT_EQ(dialog->getBar()->GetValue(), 55);
    EXPECT_EQ(dialog->getText()->GetLabel(), "Bents");
    // From 55, adding INT_MAX does not fit in an int, so the limit has to be applied without
    // forming that sum as a plain int.
    advanceProgressDialog(dialog, INT_MAX);  // the bar stays inside 0..100
    EXPECT_EQ(dialog->getBar()->GetValue(), 100);
    closeProgressDialog(dialog);
    closeProgressDialog(nullptr);
    handleReadyEvents();
}

struct ChosenFile {
    const char* typed;
    bool exists;
    const char* result;
};

TEST(FileDialogs, FiltersExtensionsCancelAndTheWorkingFolder) {
    // The filter string ends in "||", which the wx wildcard must not contain; the pairs before it
    // pass through unchanged, and an empty filter stays empty.
    EXPECT_EQ(toWxWildcard("A|*.a|B|*.b||"), "A|*.a|B|*.b");
    EXPECT_EQ(toWxWildcard(""), "");
    // An extension is added only when the last path component has none. "/t/track.vx" keeps its
    // own, the dot in the folder "/t.d" does not count, and neither does the leading dot of
    // ".hidden". The extension may be given with or without its dot, and an empty one adds
    // nothing.
    const struct {
        const char* path;
        const char* extension;
        const char* result;
    } names[] = {{"/t/track", "vxtrack", "/t/track.vxtrack"}, {"/t/track.vx", "vxtrack", "/t/track.vx"},
                 {"/t.d/track", ".vxtrack", "/t.d/track.vxtrack"}, {"/t/.hidden", "vxtrack", "/t/.hidden.vxtrack"},
                 {"/t/track", "", "/t/track"}};
    for (const auto& n : names) {
        EXPECT_EQ(withDefaultExtension(n.path, n.extension), n.result) << n.path;
    }

    TempFolder folder("file_dialogs");
    std::ofstream(folder.file("old.vxtrack")) << "x";
    // Remembered so that the last check can show that neither the dialogs nor the path checks
    // moved the process to another folder.
    const std::filesystem::path workingFolder = std::filesystem::current_path();

    // Cancel: nothing chosen, the list emptied.
    std::vector<std::string> paths{"stale"};
    int count = -1;
    wxTEST_DIALOG(count = showFileOpenDialog(nullptr, "vxtrack", folder.path.string(), true, false,
                                             "A|*.a|B|*.b||", paths),
                  ExpectDialog<wxFileDialog>([](wxFileDialog* d) {
                      EXPECT_EQ(d->GetWildcard(), "A|*.a|B|*.b");
                      EXPECT_EQ(d->GetMessage(), "Open");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(count, 0);
    EXPECT_TRUE(paths.empty());

    // Save: the name field starts with the default name; Cancel writes nothing.
    std::string saved = "kept";
    bool ok = true;
    wxTEST_DIALOG(ok = showFileSaveDialog(nullptr, "vxtrack", folder.path.string(), true, "Tracks|*.vxtrack||",
                                          "newtrack", &saved),
                  ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                      EXPECT_EQ(d->GetFilename(), "newtrack");
                      EXPECT_EQ(d->GetWildcard(), "Tracks|*.vxtrack");
                      EXPECT_EQ(d->GetMessage(), "Save As") << "not the toolkit's \"Select a file\"";
                      return wxID_CANCEL;
                  }));
    EXPECT_FALSE(ok);
    EXPECT_EQ(saved, "kept");

    // The extension is added, and a name that exists only with it is asked about again.
    static std::vector<std::string> asked;
    // The list is static, so both answers reach it without a capture and can convert to plain
    // function pointers. Each records the path it was asked about before it answers.
    const auto answerNo = [](const std::string& path) {
        asked.push_back(path);
        return false;
    };
    const auto answerYes = [](const std::string& path) {
        asked.push_back(path);
        return true;
    };
    const std::string old = folder.file("old");
    std::string chosen;
    // No file "new.vxtrack" exists, so the path is accepted without a question even though the
    // answer would be No.
    EXPECT_TRUE(acceptSavePath(folder.file("new"), "vxtrack", true, answerNo, chosen));
    EXPECT_EQ(chosen, folder.file("new.vxtrack"));
    // "old" becomes "old.vxtrack", which exists, so the answer decides: No refuses the path and
    // the next call's Yes accepts it. The call after that passes false, which turns the question
    // off, and the last one already names the extension. That leaves exactly two recorded
    // questions.
    EXPECT_FALSE(acceptSavePath(old, "vxtrack", true, answerNo, chosen));
    EXPECT_TRUE(acceptSavePath(old, "vxtrack", true, answerYes, chosen));
    EXPECT_TRUE(acceptSavePath(old, "vxtrack", false, answerNo, chosen));
    EXPECT_TRUE(acceptSavePath(old + ".vxtrack", "vxtrack", true, answerNo, chosen));  // the dialog asked
    EXPECT_EQ(asked, (std::vector<std::string>{old + ".vxtrack", old + ".vxtrack"}));
    EXPECT_EQ(std::filesystem::current_path(), workingFolder);
}

// The port's one file dialog over the editor's two: a save shows the start path's name (not
// its folder), and the file chosen comes back as the one path, its extension added.
TEST(FileDialogs, ThePortsFileDialogShowsTheStartNameAndGivesTheChosenFileBack) {
    TempFolder folder("port_file_dialog");
    std::ofstream(folder.file("old.vxtrack")) << "x";
    const struct {
        FileDialogKind kind;
        const char* startPath;
        const char* shownName;
        const char* chosen;
        const char* given;
    } cases[] = {{FileDialogKind::Open, "/elsewhere/start.vxtrack", "", "old.vxtrack", "old.vxtrack"},
                 {FileDialogKind::Save, "/elsewhere/start.vxtrack", "start.vxtrack", "new", "new.vxtrack"}};
    WxUserInterfacePort port;
    for (const auto& c : cases) {
        const FileDialogRequest request{c.kind, "Tracks|*.vxtrack||", "vxtrack", folder.path.string(), true, c.startPath};
        std::vector<std::string> paths;
        bool ok = false;
        wxTEST_DIALOG(ok = port.runFileDialog(request, paths), ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                          // Has to be read before chooseFile replaces the selection. The name is
                          // empty for Open even though a start path is given.
                          EXPECT_EQ(fromWx(d->GetFilename()), c.shownName) << c.startPath;
                          chooseFile(d, folder.file(c.chosen));
                          return wxID_OK;
                      }));
        EXPECT_TRUE(ok) << c.chosen;
        EXPECT_EQ(paths, std::vector<std::string>{folder.file(c.given)}) << c.chosen;
    }
}

} // namespace

namespace {

// The names both editors are tested with, typed into the editor's save dialog: what it saves,
// and when the replace question comes (answered No in a test run, so the dialog comes again
// at the name with its extension and is cancelled).
TEST(FileDialogs, TheSharedSaveNamesThroughTheSaveDialog) {
    TempFolder folder("save_dialog_names");
    vx3d::test::makeSaveNameFolder(folder.path.string());
    for (const auto& c : vx3d::test::saveNameCases()) {
        const std::string typed = folder.file(c.typed);
        const std::string saved = folder.file(c.saved);
        std::string path = "kept";
        bool ok = !c.asked;
        // Confirms the typed name in the first dialog of both branches. Where a replace question
        // follows, a second expectation takes the dialog that comes back, as expectations are used
        // up in order.
        const auto type = [&](wxFileDialog* d) {
            chooseFile(d, typed);
            return wxID_OK;
        };
        // A test run prints the question to standard error instead of showing a box, so the output
        // is captured around the call.
        testing::internal::CaptureStderr();
        if (c.asked) {
            wxTEST_DIALOG(ok = showFileSaveDialog(nullptr, c.extension, folder.path.string(), true, "T|*.vxtrack||",
                                                  "", &path),
                          ExpectDialog<wxFileDialog>(type), ExpectDialog<wxFileDialog>([&](wxFileDialog* d) {
                              EXPECT_EQ(fromWx(d->GetDirectory()) + "/" + fromWx(d->GetFilename()), saved) << c.typed;
                              return wxID_CANCEL;
                          }));
        } else {
            wxTEST_DIALOG(ok = showFileSaveDialog(nullptr, c.extension, folder.path.string(), true, "T|*.vxtrack||",
                                                  "", &path),
                          ExpectDialog<wxFileDialog>(type));
        }
        // The toolkit may print warnings of its own beside the question.
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_EQ(ok, !c.asked) << c.typed;
        // A refused replacement followed by Cancel must leave the caller's path untouched;
        // otherwise it holds the full saved name.
        EXPECT_EQ(path, c.asked ? "kept" : saved) << c.typed;
        const std::string question = "Save As: " + vx3d::system::replaceFileQuestion(saved) + "\n";
        // When a question is due, its whole line must appear. When none is, the search is for the
        // bare title "Save As: ", so that a question about any other path would fail the case too.
        EXPECT_EQ(printed.find(c.asked ? question : "Save As: ") != std::string::npos, c.asked) << c.typed;
    }
}

} // namespace
