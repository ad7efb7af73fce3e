#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "model/file/ChunkLayouts.h"

#include "terraformer/track/TrackImage.h"

namespace terraformer {

enum class TrackParseResult { Ok, NotATrackFile, Damaged };

// Reads a whole track file held in memory into out (replaced only on Ok). The first tag must
// be VXIM. The walk follows the chunk tree by the size words: each known chunk's own data is
// read by its layout, its children walked within its bytes; an unknown chunk is passed over
// by its size. Every direct child of VXIM but TERA is kept as its bytes. Damaged: a size,
// count or length beyond its parent's bytes, a layout that does not fit its chunk, nesting
// deeper than any track file has, more segments than vertices, or a refused value (see the
// chunk readers and readTerrainRecord). With spans given, it gets where the own data of each
// chunk the walk read lay in the file, in walking order (a check that the model agrees). With
// reason given, a refusal says why in the words of the track model's reader for the same fault
// ("Could not read from file", "Damaged file: Invalid terrain size in TERA"). With notANumber
// given, a file damaged by a terrain value that is not finite names it there (see
// readTerrainRecord).
TrackParseResult parseTrackFile(const uint8_t* data, size_t size, TrackImage& out,
                                std::vector<trackchunks::OwnDataSpan>* spans = nullptr, std::string* reason = nullptr,
                                std::string* notANumber = nullptr);

// Replaces image with the file's contents and samples its segments. On failure a message box
// (titled "Error!") says "Could not open file!", "File is not a Tarvelon Track file!" or
// damagedFileMessage("track", ...) and, on a line of its own, the file's name and the reason in
// the words every program uses (vx3d::describeUnreadableTrack); the answer is false and image
// is as it was.
bool readTrackFile(TrackImage& image, const std::string& path);

// The line for the kind of failure, then the file's name and the reason in the words every
// program uses (vx3d::describeUnreadableTrack).
std::string unreadableTrackText(const std::string& headline, const std::string& path, const std::string& refusal);
// The reader text for a track file that could not be opened: none when it is not there.
std::string openRefusal(const std::string& path);

// "The <kind> file is damaged!", or, when a value in it is not a number, "The <kind> file is
// damaged: <value> is not a number!" in the words the simulator uses for such a value.
std::string damagedFileMessage(const char* kind, const std::string& notANumber);

} // namespace terraformer
