// Starts wx (and GTK under it) once for the test program, on the display Xvfb gives CI. A wx
// assertion fails the running test instead of opening a box nobody can close, and wx's log
// goes to stderr for the same reason.
#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

#include "editor/wx/tests/support/WxTestApp.h"

namespace {

void failOnWxAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                       const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "wx assertion \"" << condition.utf8_str().data() << "\" in " << function.utf8_str().data() << ": "
        << message.utf8_str().data();
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static char programName[] = "editor_wx_tests";
        static char* arguments[] = {programName, nullptr};
        static int argumentCount = 1;
        wxSetAssertHandler(&failOnWxAssertion);
        wxApp::SetInstance(createTestApp());
        ASSERT_TRUE(wxEntryStart(argumentCount, arguments)) << "wx did not start: is there a display?";
        started_ = true;
        wxSetAssertHandler(&failOnWxAssertion);  // wx installs its own default while starting
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }

    void TearDown() override {
        if (started_) {
            wxEntryCleanup();
        }
    }

private:
    bool started_ = false;
};

const ::testing::Environment* const wxEnvironment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace
