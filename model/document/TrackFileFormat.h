#pragma once
#include <string>

namespace vx3d {
class File;
}
class TrackDocument;

// The chunk readers and writers of the track file, installed by the track-file module. The
// document calls them from load, saveTrack and saveToFile; without them those report that the
// track file format is not available. Both return 0 on success, else a negative code with an
// error text.
struct TrackFileFormat {
    // Reads the chunk tree into a cleared document whose updates are held back.
    int (*readTrack)(TrackDocument& document, vx3d::File& file, std::string& errorText) = nullptr;
    // Writes the document; the file is open for writing.
    int (*writeTrack)(const TrackDocument& document, vx3d::File& file, std::string& errorText) = nullptr;
};

inline constexpr int kTrackFileFormatMissing = -100;

// The installed format; empty until the track-file module installs itself.
TrackFileFormat& trackFileFormat();
