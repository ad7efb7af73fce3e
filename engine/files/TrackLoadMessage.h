#pragma once
#include <string>

namespace vx3d {

// The track readers explain a failure in their own terms ("Could not read from file (getInt32)",
// "Damaged file: Invalid terrain size in TERA"): right for the log, meaningless to someone who
// only wanted to open a track. These say in a user's words what is wrong with the file, in one
// wording for the simulator, the editor and the terrain editor.

// The reason in a user's words; an empty reader text means the file was not found. A value
// the reader named ("Damaged file: Invalid number (the terrain's water level)") is named to the
// user too: "the terrain's water level is not a number".
std::string describeTrackLoadFailure(const std::string& readerText);

// The file's name (never its folder) in double quotes, a colon and the reason, closed by a
// full stop: "\"ride.vxtrack\": the file ends early." Each program puts its own opening words
// before it.
std::string describeUnreadableTrack(const std::string& path, const std::string& readerText);

} // namespace vx3d
