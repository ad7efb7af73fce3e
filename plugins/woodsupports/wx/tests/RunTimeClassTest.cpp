// The sheet's pages in wx's table of run-time classes when the editor loads more than one copy
// of the plug-in (a backup copy under another name in its plugins folder). wx assertions fail
// the running test (WxPlugInEnvironment).
#include <gtest/gtest.h>

#include <dlfcn.h>
#include <unistd.h>

#include <wx/object.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/tests/support/TestFolders.h"

namespace woodsupports::testing {
namespace {

constexpr const char* kPageNames[] = {"CGlobalsPropertyPage", "CSegmentSettingsDialog"};

TEST(RunTimeClasses, FurtherCopiesOfThePlugInRegisterThePagesNoMoreAndTheirNamesStillMakeThem) {
    // This test program holds the pages itself, so each copy loaded here is a further one.
    std::vector<const wxClassInfo*> before;
    for (const char* name : kPageNames) {
        before.push_back(wxClassInfo::FindClass(name));
        ASSERT_NE(before.back(), nullptr) << name;
    }
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("woodsupports-copies-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    const std::filesystem::path built = test_folders::programFolder() + "/plugins/Grainwick10.so";
    std::vector<void*> libraries;
    for (const char* copy : {"Grainwick10.so", "Grainwick10-backup.so"}) {
        const std::filesystem::path path = folder / copy;
        std::filesystem::copy_file(built, path, std::filesystem::copy_options::overwrite_existing);
        // wx keeps caches for the life of the process, so the copies stay mapped (see the
        // plug-in's shared-library test).
        void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        ASSERT_NE(library, nullptr) << dlerror();
        libraries.push_back(library);
    }
    for (size_t i = 0; i < std::size(kPageNames); ++i) {
        EXPECT_EQ(wxClassInfo::FindClass(kPageNames[i]), before[i]) << kPageNames[i];
        std::unique_ptr<wxObject> made(wxCreateDynamicObject(kPageNames[i]));
        ASSERT_NE(made, nullptr) << kPageNames[i];
        EXPECT_EQ(wxString(made->GetClassInfo()->GetClassName()), wxString(kPageNames[i]));
    }
    for (void* library : libraries) {
        dlclose(library);
    }
    std::filesystem::remove_all(folder);
}

} // namespace
} // namespace woodsupports::testing
