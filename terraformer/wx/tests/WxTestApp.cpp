#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/init.h>

// The wx tests' own application, started once for the whole program (under Xvfb in CI) and
// cleaned up after the last test.
namespace {

class TerraformerTestApp : public wxApp {
public:
    bool OnInit() override { return true; }
};

class WxEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        wxApp::SetInstance(new TerraformerTestApp());
        static char name[] = "terraformer_wx_tests";
        static char* argv[] = {name, nullptr};
        int argc = 1;
        ASSERT_TRUE(wxEntryStart(argc, argv)) << "no display for the toolkit";
        ASSERT_TRUE(wxTheApp->CallOnInit());
    }
    void TearDown() override {
        wxTheApp->OnExit();
        wxEntryCleanup();
    }
};

[[maybe_unused]] ::testing::Environment* const environment = ::testing::AddGlobalTestEnvironment(new WxEnvironment);

} // namespace
