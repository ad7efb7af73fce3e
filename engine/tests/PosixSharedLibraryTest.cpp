/*
 * Loads a real shared library from the test program's folder, looks up a function in it and calls
 * it, then checks that unusable files are turned down quietly. The library object must stay alive
 * while the function pointer is in use, because the pointer leads into the library's code.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/platform/Log.h"
#include "engine/platform/SharedLibrary.h"
#include "engine/tests/support/TestFolders.h"

using namespace vx3d::system;

namespace {

TEST(PosixSharedLibrary, LoadsALibraryAndFindsItsSymbol) {
    EXPECT_STREQ(getSharedLibraryExtension(), ".so");
    std::unique_ptr<SharedLibrary> library(loadSharedLibrary(test_folders::testProgramFolder() + "/engine_test_library.so"));
    ASSERT_NE(library, nullptr);
    using AnswerFunction = int (*)();
    auto answer = reinterpret_cast<AnswerFunction>(library->getSymbol("tarvelonTestLibraryAnswer"));
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    EXPECT_EQ(library->getSymbol("noSuchSymbol"), nullptr);
}

TEST(PosixSharedLibrary, AMissingOrDamagedLibraryGivesNullAndLogsNothing) {
    TempFolder folder("sharedlib");
    writeTestFile(folder.path / "system/vorbisfile.so", "not a library");
    // The log is opened before the loads and read before it is closed, so a message written by a
    // failed load would show up in the collected text.
    vx3d::logOpen();
    for (const std::string& name : {folder.file("system/missing.so"), folder.file("system/vorbisfile.so"), std::string()}) {
        EXPECT_EQ(loadSharedLibrary(name), nullptr) << name;
    }
    EXPECT_EQ(vx3d::getCollectedLogText(), "");
    vx3d::logClose();
}

} // namespace
