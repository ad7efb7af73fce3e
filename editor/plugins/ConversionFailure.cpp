#include "editor/plugins/ConversionFailure.h"

#include <cctype>

namespace {

struct CodeRange {
    int32_t first;  // the range's highest code
    int32_t last;   // its lowest
    const char* reason;
    const char* hint = nullptr;  // a sentence after the reason, or none
};

// Pieces that do not fit together are what a design of a later game, saved under this
// game's ending, looks like to the converter.
constexpr const char* kOtherGameHint = "It may be a design of another game.";

// Every result code of the converter: -1 to -5 reading the file, -10 to -15 checking the
// pieces, -20 and -21 the ride, -30 the extent, -40 to -60 memory (-47 is never given).
const CodeRange kReasons[] = {
    {0, 0, "the converter gave no reason"},
    {-1, -1, "the file could not be opened"},
    {-2, -2, "the file is empty"},
    {-3, -3, "the file is too big to be a track design"},
    {-4, -4, "the file is damaged (its checksum does not match)"},
    {-5, -5, "the design unpacks to more than a track design holds"},
    {-10, -10, "the design has no track pieces"},
    {-11, -11, "a track piece is of a kind the converter does not know", kOtherGameHint},
    {-12, -12, "two track pieces do not meet at the same slope", kOtherGameHint},
    {-13, -13, "two track pieces do not meet at the same banking", kOtherGameHint},
    {-14, -14, "a track piece turns to a heading that is not a multiple of 45 degrees"},
    {-15, -15, "an upside-down track piece is of a kind that cannot be turned over"},
    {-20, -20, "its ride type cannot be converted into a coaster"},
    {-21, -21, "its operating mode cannot be converted (only the modes of a circuit or a shuttle can)"},
    {-30, -30, "the converted track would reach beyond the space a track may take"},
    {-40, -46, "there was not enough memory to convert it"},
    {-48, -60, "there was not enough memory to convert it"},
};

// The piece position of a converter text "at RCT track segment 12, ...", empty without one.
std::string piecePosition(const std::string& converterText) {
    const std::string marker = "at RCT track segment ";
    const size_t at = converterText.find(marker);
    if (at == std::string::npos) {
        return {};
    }
    size_t end = at + marker.size();
    while (end < converterText.size() && std::isdigit(static_cast<unsigned char>(converterText[end])) != 0) {
        ++end;
    }
    return converterText.substr(at + marker.size(), end - at - marker.size());
}

} // namespace

std::string describeConversionFailure(int32_t code, const std::string& converterText) {
    for (const CodeRange& range : kReasons) {
        if (code <= range.first && code >= range.last) {
            std::string reason = range.reason;
            const std::string position = piecePosition(converterText);
            if (!position.empty()) {
                reason += " (at piece " + position + ")";
            }
            reason += ".";
            if (range.hint != nullptr) {
                reason += std::string(" ") + range.hint;
            }
            return reason;
        }
    }
    return "the converter failed with the unknown result " + std::to_string(code) + ".";
}
