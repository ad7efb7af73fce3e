/*
 * Exercises the run-time loading of the Vorbis decoder library through a list of candidate paths.
 * The loader and its table of function pointers are state shared by the whole process, so the
 * failing tests expect an empty table and the succeeding one unloads before it ends.
 */
#include "engine/sound/VorbisLibrary.h"

#include <gtest/gtest.h>

#include "engine/platform/Log.h"

using namespace vx3d;
using namespace vx3d::sound;

namespace {

bool allBound(const VorbisFunctions& f) {
    return f.ov_open_callbacks && f.ov_clear && f.ov_pcm_total && f.ov_info && f.ov_streams && f.ov_read &&
           f.ov_pcm_seek;
}

// Not the negation of allBound: a table bound in part fails both checks, which is how a
// half-finished load or unload would show.
bool noneBound(const VorbisFunctions& f) {
    return !f.ov_open_callbacks && !f.ov_clear && !f.ov_pcm_total && !f.ov_info && !f.ov_streams && !f.ov_read &&
           !f.ov_pcm_seek;
}

} // namespace

TEST(VorbisLibrary, MissingLibraryLeavesEveryEntryPointUnbound) {
    logOpen();
    EXPECT_FALSE(loadVorbisLibraryFrom({"/nonexistent/system/vorbisfile.so"}));
    EXPECT_FALSE(isVorbisLibraryLoaded());
    EXPECT_TRUE(noneBound(getVorbisFunctions()));
    EXPECT_EQ(getCollectedLogText(), "");
    logClose();
}

TEST(VorbisLibrary, LibraryWithoutTheEntryPointsIsReleasedAgain) {
    logOpen();
    // zlib is always present (the engine links it) and exports none of the seven.
    EXPECT_FALSE(loadVorbisLibraryFrom({"libz.so.1"}));
    EXPECT_FALSE(isVorbisLibraryLoaded());
    EXPECT_TRUE(noneBound(getVorbisFunctions()));
    const std::string log = getCollectedLogText();
    // The first message proves that the library was really opened, so the failure comes from the
    // missing entry points and not from a missing file.
    EXPECT_NE(log.find("ogg-vorbis shared library loaded!"), std::string::npos) << log;
    EXPECT_EQ(log.find("ogg-vorbis support installed!"), std::string::npos) << log;
    logClose();
}

TEST(VorbisLibrary, SystemLibraryBindsAllSevenAndUnloads) {
    // The first path cannot be opened, so success also shows that the loader goes on to the next
    // candidate.
    if (!loadVorbisLibraryFrom({"/nonexistent/vorbisfile.so", "libvorbisfile.so.3"})) {
        GTEST_SKIP() << "libvorbisfile.so.3 is not installed";
    }
    EXPECT_TRUE(isVorbisLibraryLoaded());
    EXPECT_TRUE(allBound(getVorbisFunctions()));
    unloadVorbisLibrary();
    EXPECT_FALSE(isVorbisLibraryLoaded());
    EXPECT_TRUE(noneBound(getVorbisFunctions()));
}

TEST(VorbisLibrary, CandidatesAreTheProgramFolderThenTheSoname) {
    // Before start-up the program folder is unknown: nothing relative to the working directory.
    const std::vector<std::string> candidates = getVorbisLibraryCandidates();
    ASSERT_FALSE(candidates.empty());
    EXPECT_EQ(candidates.back(), "libvorbisfile.so.3");
    for (const std::string& candidate : candidates) {
        // A name without a slash is looked up on the system's library search path, while a leading
        // separator makes the path independent of the working directory.
        EXPECT_TRUE(candidate == "libvorbisfile.so.3" || candidate.front() == '\\' || candidate.front() == '/')
            << candidate;
    }
}
