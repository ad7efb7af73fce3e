#pragma once
#include <cstdint>
#include <string>

// What a failed design conversion means to the user. The converter answers a negative result
// code and an error text written for its developer (the design's full path, "VXchunkBEZR");
// the editor shows the reason in a user's words instead and keeps the converter's text for
// the log.

// The reason for a result code of the converter, below 1, closed by a full stop: "the design
// has no track pieces." For a piece the converter names by its position ("at RCT track segment
// 12, ..."), the position follows as "(at piece 12)"; pieces that do not fit together add a
// sentence that the design may be of another game. A code the converter does not give answers
// a reason with the number.
std::string describeConversionFailure(int32_t code, const std::string& converterText);
