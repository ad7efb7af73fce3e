/*
 * Pins down the wording a user sees when a track cannot be loaded. describeTrackLoadFailure turns
 * the file reader's text into a phrase, and describeUnreadableTrack puts the quoted file name in
 * front of it and a full stop behind. The comparisons are exact, so a changed phrase must be
 * changed here too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/files/TrackLoadMessage.h"

namespace {

using vx3d::describeTrackLoadFailure;

struct MessageCase {
    const char* readerText;
    const char* userWords;
};

// The place in parentheses is dropped for a failed read but becomes the subject for an invalid
// number; empty parentheses fall back to the general phrase. A text without a phrase of its own,
// such as "Is a directory", is quoted to the user.
TEST(TrackLoadMessage, TheReadersTextsBecomeWordsAUserUnderstands) {
    // Some rows guard against matching too loosely: the chunk order text also contains SEGM, and
    // the RASC text speaks of a segment count, yet neither may be reported as damaged segments.
    const MessageCase cases[] = {
        {"", "the file was not found"},
        {"Could not read from file (getInt32)", "the file ends early"},
        {"Could not read from file (getChar8)", "the file ends early"},
        {"Could not read from file (V1FileChunk::skipRead)", "the file ends early"},
        {"Unknown file format", "it is not a track file"},
        {"Wrong file version", "it was saved in a file version this program does not know"},
        {"Damaged file: Invalid terrain size in TERA", "the terrain's size is out of range"},
        {"Damaged file: Invalid cell size in TERA", "the terrain's cell size is out of range"},
        {"Damaged file: Invalid height in TERA", "the terrain is damaged"},
        {"Damaged file: Invalid number", "a position or size in it is not a number"},
        {"Damaged file: Invalid number (the terrain's water level)", "the terrain's water level is not a number"},
        {"Damaged file: Invalid number (the terrain height at column 2, row 7)",
         "the terrain height at column 2, row 7 is not a number"},
        {"Damaged file: Invalid number ()", "a position or size in it is not a number"},
        {"Damaged file: Invalid vertex count in BEZR", "the track's vertices are damaged"},
        {"Damaged file: Invalid vertex list in BEZR", "the track's vertices are damaged"},
        {"Damaged file: Invalid segment count in SEGM", "the track's segments are damaged"},
        {"Damaged file: Invalid block length in SEGM", "the track's segments are damaged"},
        {"Damaged file: Invalid chunk order, SUPP before SEGM", "its parts are in the wrong order"},
        {"Invalid Segment count in RASC", "the track's rail supports are damaged"},
        {"Damaged file: More than one TRCK", "it holds more than one track"},
        {"Damaged file: Invalid string length", "the file is damaged"},
        {"Damaged file: Invalid chunk size", "the file is damaged"},
        {"Is a directory", "the file could not be read (Is a directory)"},
        {"Could not open file to read", "the file could not be opened"},
    };
    for (const MessageCase& c : cases) {
        EXPECT_EQ(describeTrackLoadFailure(c.readerText), c.userWords) << c.readerText;
    }
}

TEST(TrackLoadMessage, TheFileIsNamedWithoutItsFolder) {
    // Both slash and backslash end a folder on every platform, and spaces in the file name are
    // kept.
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/me/tracks/ride.vxtrack", "\"ride.vxtrack\": the file ends early."},
        {"tracks\\Tarvelon Demo.vxtrack", "\"Tarvelon Demo.vxtrack\": the file ends early."},
        {"ride.vxtrack", "\"ride.vxtrack\": the file ends early."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(vx3d::describeUnreadableTrack(c.path, "Could not read from file (getInt32)"), c.shown) << c.path;
    }
}

} // namespace
