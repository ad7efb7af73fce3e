#pragma once
#include <cstdint>

#include "editor/commands/VXWorkaroundCommand.h"

// A support's flags bit 3: it has its own colour instead of the track's support colour.
inline constexpr int32_t kSupportIndividualColour = 0x08;

// Changes the selected supports: the kind of tubes, the rotation of tubes and footers, the
// individual colour of every selected support part, each group only when its apply flag is
// set. No step when no value changed.
class VXModifySupportsCommand : public VXWorkaroundCommand {
public:
    struct Changes {
        int32_t tubeKind = 0;        // the beam kind 0..9
        float rotation = 0.0f;       // radians
        bool individualColour = false;
        uint32_t colour = 0;         // bytes red, green, blue, alpha from the lowest
        bool applyKind = false;
        bool applyRotation = false;
        bool applyColour = false;
    };

    VXModifySupportsCommand(TrackDocument& document, std::string caption, const Changes& changes)
        : VXWorkaroundCommand(document, std::move(caption)), changes(changes) {}

protected:
    bool perform() override;

private:
    Changes changes;
};
