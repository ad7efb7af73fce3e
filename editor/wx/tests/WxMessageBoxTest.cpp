/*
 * Checks how the editor's message box translates between the port's codes and wx, and how it
 * behaves in a headless run. ExpectMessage takes the place of the user: it copies what the dialog
 * would show into a SeenMessage and gives back a chosen button. The last test sends the engine's
 * own boxes through the same path, which changes the process-wide handler and environment and
 * therefore puts both back.
 */
#include <gtest/gtest.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>

#include <cstdlib>
#include <string>

#include "editor/ui/UserInterfacePort.h"
#include "editor/wx/dialogs/WxMessageBox.h"
#include "engine/platform/MessageBox.h"

namespace {

using Port = UserInterfacePort;

// Answers the box with a button and remembers what the box showed.
struct SeenMessage {
    long style = 0;
    std::string text;
    std::string title;
};

// OnInvoked runs in place of the modal loop, and its return value becomes the dialog's result. The
// method is const, so what it sees goes out through a reference; the SeenMessage must outlive the
// expectation.
class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    ExpectMessage(int answer, SeenMessage& seen) : answer_(answer), seen_(seen) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override {
        seen_.style = dialog->GetMessageDialogStyle();
        seen_.text = dialog->GetMessage().utf8_string();
        seen_.title = dialog->GetTitle().utf8_string();
        return answer_;
    }

private:
    int answer_;
    SeenMessage& seen_;
};

// The answer is a wx button id and the result a port code, so each row checks the translation in
// both directions: type and icon into wx styles, the button back into a port result.
struct MessageCase {
    int type;
    int icon;
    int answer;        // the button wx reports
    long buttons;      // the buttons the box must offer
    long iconStyle;
    int result;        // what the port answers
};

TEST(WxMessageBox, ButtonsIconsAndResultsFollowThePortsCodes) {
    const MessageCase cases[] = {
        {Port::kMessageOk, Port::kIconError, wxID_OK, wxOK, wxICON_ERROR, Port::kResultOk},
        {Port::kMessageOk, Port::kIconNone, wxID_OK, wxOK, wxICON_NONE, Port::kResultOk},
        {Port::kMessageYesNo, Port::kIconQuestion, wxID_YES, wxYES_NO, wxICON_QUESTION, Port::kResultYes},
        {Port::kMessageYesNo, Port::kIconWarning, wxID_NO, wxYES_NO, wxICON_WARNING, Port::kResultNo},
        {Port::kMessageYesNoCancel, Port::kIconInformation, wxID_CANCEL, wxYES_NO | wxCANCEL, wxICON_INFORMATION,
         Port::kResultCancel},
        {Port::kMessageYesNoCancel, Port::kIconWarning, wxID_YES, wxYES_NO | wxCANCEL, wxICON_WARNING,
         Port::kResultYes},
    };
    for (const MessageCase& c : cases) {
        SeenMessage seen;
        int result = -1;
        // Calls runWxMessageDialog directly, because showWxMessageBox answers a headless run
        // without opening a dialog.
        wxTEST_DIALOG(result = runWxMessageDialog("Ä text", "A title", c.type, c.icon), ExpectMessage(c.answer, seen));
        EXPECT_EQ(result, c.result) << "type " << c.type << " icon " << c.icon;
        // The mask drops unrelated style bits but keeps all the button bits, so a surplus Cancel
        // on a Yes/No box fails as well as a lacking one.
        EXPECT_EQ(seen.style & (wxOK | wxYES_NO | wxCANCEL), c.buttons) << "type " << c.type;
        EXPECT_EQ(seen.style & wxICON_MASK, c.iconStyle) << "icon " << c.icon;
        EXPECT_EQ(seen.text, "Ä text");
        EXPECT_EQ(seen.title, "A title");
    }
}

TEST(WxMessageBox, AHeadlessRunPrintsTheBoxAndAnswersTheChoiceThatChangesNothing) {
    // Stops the test here if the variable is unset, since the calls below would then open real
    // boxes with no expectation to answer them.
    ASSERT_TRUE(vx3d::system::isHeadlessRun()) << "the tests run with TARVELON_TEST set";
    const struct {
        int type;
        int result;
    } cases[] = {{Port::kMessageOk, Port::kResultOk},
                 {Port::kMessageYesNo, Port::kResultNo},
                 {Port::kMessageYesNoCancel, Port::kResultCancel}};
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        const int result = showWxMessageBox("Save changes?", "Editor", c.type, Port::kIconQuestion);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Editor: Save changes?\n");
        EXPECT_EQ(result, c.result) << "type " << c.type;
    }
}

TEST(WxMessageBox, TheEnginesBoxesGoThroughTheEditorsBox) {
    // Has to come before the engine's call, which reaches the editor's box only through this
    // handler. The engine fills in its format first, so "Missing %s" with "data" arrives as
    // "Missing data".
    installEngineMessageBoxSeam();
    testing::internal::CaptureStderr();
    vx3d::system::showMessageBox(vx3d::system::kMessageBoxError, "Error", "Missing %s", "data");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Error: Missing data\n");

    // Shown for real, the engine's error box is the editor's error box with OK.
    unsetenv("TARVELON_TEST");
    SeenMessage seen;
    wxTEST_DIALOG(vx3d::system::showMessageBox(vx3d::system::kMessageBoxError, "Error", "Missing %s", "data"),
                  ExpectMessage(wxID_OK, seen));
    // Restored before the checks, so that the tests that run later in this process are headless
    // again whatever the checks find.
    setenv("TARVELON_TEST", "1", 1);
    EXPECT_EQ(seen.style & wxICON_MASK, wxICON_ERROR);
    EXPECT_EQ(seen.style & (wxOK | wxYES_NO | wxCANCEL), wxOK);
    EXPECT_EQ(seen.text, "Missing data");
    // The handler belongs to the whole process; clearing it keeps the editor's box out of later
    // tests.
    vx3d::system::setMessageBoxHandler(nullptr);
}

} // namespace
