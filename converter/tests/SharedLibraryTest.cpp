// Loads the built RCT2VX.so as the editor does: by path, binding the six functions by their
// plain names.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <string>
#include <vector>

#include "converter/RCT2VX.h"
#include "engine/tests/DynamicExports.h"
#include "converter/tests/ConversionRun.h"
#include "converter/tests/DesignEncoder.h"
#include "engine/tests/support/TestFolders.h"

namespace rct2vx {
namespace {

// Opens the library anew for each test and closes it afterwards. Function pointers obtained from
// bind are valid only while the handle is open, so they must not outlive the test.
class SharedLibrary : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the library's undefined functions at once, so an unresolved one fails
        // here and not in the middle of a conversion. RTLD_LOCAL keeps its names out of the lookup
        // for libraries loaded later.
        handle = dlopen((test_folders::programFolder() + "/RCT2VX.so").c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and then there is nothing to
        // close.
        if (handle) {
            dlclose(handle);
        }
    }
    // dlsym gives null for a name that is not exported, so callers assert the pointers before use.
    // The cast checks nothing: F has to match the real signature.
    template <class F>
    F bind(const char* name) {
        return reinterpret_cast<F>(dlsym(handle, name));
    }
    void* handle = nullptr;
};

TEST_F(SharedLibrary, ExportsTheSixFunctionsUnderPlainNamesAndNothingOfItsInsides) {
    // The whole export list, read from the file: a leaked internal name shows here too.
    EXPECT_EQ(dynamicExports(test_folders::programFolder() + "/RCT2VX.so"),
              (std::vector<std::string>{"convertRCT2VX", "getErrorText", "getInfoText", "getVXTrack", "getVersion",
                                        "initialize"}));
    const auto version = bind<RCT2VXGetVersionFunction>("getVersion");
    const auto info = bind<RCT2VXGetInfoTextFunction>("getInfoText");
    ASSERT_TRUE(version && info);
    EXPECT_EQ(version(), 0x01020000);
    EXPECT_STREQ(info(), "RCT2VX DLL version 1.2.0.0");
}

TEST_F(SharedLibrary, ConvertsADesignThroughTheBoundFunctions) {
    const auto convert = bind<RCT2VXConvertFunction>("convertRCT2VX");
    const auto track = bind<RCT2VXGetTrackFunction>("getVXTrack");
    const auto errors = bind<RCT2VXGetErrorTextFunction>("getErrorText");
    const auto reset = bind<RCT2VXInitializeFunction>("initialize");
    ASSERT_TRUE(convert && track && errors && reset);

    testing::TempFolder folder;
    const std::string path = folder.write("rect.td4", testing::encodeDesign(testing::closedRectangle()));
    // A positive result is the size of the track in bytes. The caller provides a buffer of that
    // size, and the second call fills it.
    const int32_t size = convert(path.c_str());
    ASSERT_GT(size, 0) << errors();
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    EXPECT_EQ(track(bytes.data()), size);
    // The expected bytes come from a conversion of the same design under the same path, run
    // through the test helper.
    EXPECT_EQ(bytes, testing::runConversion(testing::closedRectangle(), path).track);
    EXPECT_STREQ(errors(), "");
    reset();
    // After a reset there is no track left to hand out, so the size is 0.
    EXPECT_EQ(track(bytes.data()), 0);

    EXPECT_EQ(convert((path + ".missing").c_str()), -1);
    EXPECT_EQ(std::string(errors()), "unable to open file " + path + ".missing for reading\n");
    reset();
}

} // namespace
} // namespace rct2vx
