#include "engine/files/TrackLoadMessage.h"

#include <string_view>

#include "engine/platform/PathHelpers.h"

namespace vx3d {

namespace {

struct Explanation {
    const char* readerWords;  // a part of the reader's text
    const char* userWords;
};

// The first row whose words the reader's text holds explains it; specific rows come before
// the general ones.
const Explanation kExplanations[] = {
    {"Could not read from file", "the file ends early"},
    {"Unknown file format", "it is not a track file"},
    {"Wrong file version", "it was saved in a file version this program does not know"},
    {"chunk order", "its parts are in the wrong order"},
    {"Invalid terrain size", "the terrain's size is out of range"},
    {"Invalid cell size", "the terrain's cell size is out of range"},
    {"TERA", "the terrain is damaged"},
    {"Invalid number", "a position or size in it is not a number"},
    {"BEZR", "the track's vertices are damaged"},
    {"SEGM", "the track's segments are damaged"},
    {"RASC", "the track's rail supports are damaged"},
    {"More than one TRCK", "it holds more than one track"},
    {"Damaged file", "the file is damaged"},
    {"Could not open file", "the file could not be opened"},
};

// A reader that knows which value is not a number names it in brackets behind these words
// ("Damaged file: Invalid number (the terrain's water level)").
constexpr std::string_view kNamedNotANumber = "Invalid number (";

} // namespace

std::string describeTrackLoadFailure(const std::string& readerText) {
    if (readerText.empty()) {
        return "the file was not found";
    }
    if (const size_t named = readerText.find(kNamedNotANumber); named != std::string::npos) {
        const size_t begin = named + kNamedNotANumber.size();
        if (readerText.ends_with(')') && readerText.size() > begin + 1) {
            return readerText.substr(begin, readerText.size() - 1 - begin) + " is not a number";
        }
    }
    for (const Explanation& row : kExplanations) {
        if (readerText.find(row.readerWords) != std::string::npos) {
            return row.userWords;
        }
    }
    // The system's own words (a folder given for a file, a permission) are the user's too.
    return "the file could not be read (" + readerText + ")";
}

std::string describeUnreadableTrack(const std::string& path, const std::string& readerText) {
    std::string name;
    system::getFileNamePart(path, name);
    return "\"" + name + "\": " + describeTrackLoadFailure(readerText) + ".";
}

} // namespace vx3d
