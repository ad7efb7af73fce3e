// Starts wx once for the test program, as the editor's application would be running around
// the plug-in; a wx assertion fails the running test instead of opening a box.
#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/log.h>

namespace {

class HostApplication : public wxApp {
public:
    bool OnInit() override { return true; }
};

void failOnWxAssertion(const wxString& file, int line, const wxString& function, const wxString& condition,
                       const wxString& message) {
    ADD_FAILURE_AT(file.utf8_str().data(), line) << "wx assertion \"" << condition.utf8_str().data() << "\" in "
                                                 << function.utf8_str().data() << ": " << message.utf8_str().data();
}

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        static char name[] = "woodsupports_wx_tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        wxApp::SetInstance(new HostApplication);
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "wx did not start: is there a display?";
        started = true;
        wxSetAssertHandler(&failOnWxAssertion);
        delete wxLog::SetActiveTarget(new wxLogStderr);
    }
    void TearDown() override {
        if (started) {
            wxEntryCleanup();
        }
    }

private:
    bool started = false;
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace
