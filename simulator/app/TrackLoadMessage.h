#pragma once
#include <string>

// The track reader explains a failure in its own terms ("Could not read from file (getInt32)",
// "Damaged file: Invalid terrain size in TERA"): right for the log, meaningless to someone who
// only wanted to ride. This says in a user's words what is wrong with the file; an empty reason
// means the file was not found.
std::string describeTrackLoadFailure(const std::string& readerText);
