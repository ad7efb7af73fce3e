// Loads the built plugins/Grainwick10.so as the editor does, by path, binding the three
// entry points by their plain names.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "engine/tests/support/TestFolders.h"
#include "plugins/VXPlugInInterface.h"
#include "engine/tests/DynamicExports.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"

namespace woodsupports::testing {
namespace {

TEST(SharedLibrary, ExportsTheThreeEntryPointsAndNothingOfItsInsides) {
    // The library links wx, which keeps caches for the life of the process: unloading it would
    // make them look leaked, so it stays mapped after dlclose.
    void* library = dlopen((test_folders::programFolder() + "/plugins/Grainwick10.so").c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
    ASSERT_NE(library, nullptr) << dlerror();
    const auto init = reinterpret_cast<VXPlugInInitFunction>(dlsym(library, "VXPlugInInit"));
    const auto activate = reinterpret_cast<VXPlugInActivateFunction>(dlsym(library, "VXPlugInActivate"));
    const auto deinit = reinterpret_cast<VXPlugInDeinitFunction>(dlsym(library, "VXPlugInDeinit"));
    ASSERT_TRUE(init && activate && deinit);
    EXPECT_EQ(dynamicExports(test_folders::programFolder() + "/plugins/Grainwick10.so"),
              (std::vector<std::string>{"VXPlugInActivate", "VXPlugInDeinit", "VXPlugInInit"}));

    FakeHost host;
    straight(10.0f, 10.0f).loadInto(host);
    PlugInInfo info{};
    info.interfaceVersion = 1;
    ASSERT_EQ(init(host.handle(), &FakeHost::query, &info), 1);
    EXPECT_EQ(info.capabilities, 16u);
    EXPECT_STREQ(info.name, "Grain Wick v.1.0.3");
    host.calls.clear();
    host.endSessionResult = 42;
    EXPECT_EQ(activate(3, 0), 42);
    EXPECT_EQ(host.callNames(),
              (std::vector<std::string>{"hostBeginSession", "hostAcquireTrack", "hostEndSession"}));

    // This process runs no wx application: the tool's sheet answers Cancel, so nothing is
    // written or generated, however the plug-in is asked.
    host.segments.at(0).selected = 1;
    for (const int32_t mode : {4, 5}) {
        host.calls.clear();
        EXPECT_EQ(activate(mode, 0), 42) << mode;
        EXPECT_TRUE(host.callsNamed("hostSetSegment").empty()) << mode;
        EXPECT_TRUE(host.callsNamed("hostResizeAutoSupportData").empty()) << mode;
        EXPECT_EQ(host.callNames().back(), "hostEndSession") << mode;
    }
    deinit();
    dlclose(library);
}

} // namespace
} // namespace woodsupports::testing
