/*
 * Writes the chosen groups of values into the selected support parts and counts the fields that
 * really change; that count decides whether there is a step. Tubes can take all three groups,
 * footers rotation and colour, rail connectors and catwalks colour only. Writes go through
 * setIfDifferent, which keeps the count right.
 */
#include "editor/commands/VXModifySupportsCommand.h"

#include "model/document/TrackDocument.h"
#include "model/support/FundamentSCon.h"
#include "model/support/RailSCon.h"
#include "model/support/SCatwalk.h"
#include "model/support/STube.h"
#include "model/track/TrackSegment.h"

namespace {

// Each cast keeps the lowest 8 bits of the shifted word: 0x80FF4020 gives red 0x20, green 0x40,
// blue 0xFF and alpha 0x80.
vx3d::ColorRGBA8 toColour(uint32_t word) {
    return {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
            static_cast<uint8_t>(word >> 24)};
}

// Compares colours channel by channel. For two colours the compiler prefers this plain function to
// the template below.
bool same(const vx3d::ColorRGBA8& a, const vx3d::ColorRGBA8& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}
// The comparison is exact, for floats too, so a rotation that differs only in its last bit counts
// as a change.
template <typename T>
bool same(const T& a, const T& b) {
    return a == b;
}

// Counts fields, not parts: one tube with a new kind and a new rotation adds 2.
template <typename T>
void setIfDifferent(T& field, const T& value, int& changed) {
    if (!same(field, value)) {
        field = value;
        ++changed;
    }
}

} // namespace

bool VXModifySupportsCommand::perform() {
    int changed = 0;
    const vx3d::ColorRGBA8 colour = toColour(changes.colour);
    auto applyColour = [&](Support& support) {
        // Touches only the one bit and keeps the others: flags 0x05 become 0x0D with an individual
        // colour, and 0x0D goes back to 0x05 without.
        const int32_t flags = changes.individualColour ? support.flags | kSupportIndividualColour
                                                       : support.flags & ~kSupportIndividualColour;
        setIfDifferent(support.flags, flags, changed);
        // The colour is stored even when the individual flag is being cleared, so a different
        // colour alone is enough to make a step.
        setIfDifferent(support.colour, colour, changed);
    };
    for (int i = 0; i < document.supports().getTubeCount(); ++i) {
        STube& tube = *document.supports().getTube(i);
        if (!tube.selected) {
            continue;
        }
        if (changes.applyKind) {
            setIfDifferent(tube.type, changes.tubeKind, changed);
        }
        if (changes.applyRotation) {
            setIfDifferent(tube.value, changes.rotation, changed);  // a beam's roll about its axis
        }
        if (changes.applyColour) {
            applyColour(tube);
        }
    }
    // A change of kind concerns tubes only, so the footers are not walked for it.
    if (changes.applyRotation || changes.applyColour) {
        for (int i = 0; i < document.supports().getFundamentCount(); ++i) {
            FundamentSCon& footer = *document.supports().getFundament(i);
            if (!footer.selected) {
                continue;
            }
            if (changes.applyRotation) {
                setIfDifferent(footer.node.yaw, changes.rotation, changed);
            }
            if (changes.applyColour) {
                applyColour(footer);
            }
        }
    }
    if (changes.applyColour) {
        // Rail connectors are reached through their segments, unlike the other parts, which the
        // document's supports list.
        for (int s = 0; s < document.spline().getSegmentCount(); ++s) {
            TrackSegment& segment = *document.spline().getSegment(s);
            for (int c = 0; c < segment.getRailConnectorCount(); ++c) {
                RailSCon& connector = *segment.getRailConnector(c);
                if (connector.selected) {
                    applyColour(connector);
                }
            }
        }
        for (int i = 0; i < document.supports().getCatwalkCount(); ++i) {
            SCatwalk& catwalk = *document.supports().getCatwalk(i);
            if (catwalk.selected) {
                applyColour(catwalk);
            }
        }
    }
    // Applying values the parts already have ends here, before updateAll.
    if (changed == 0) {
        return false;
    }
    updateAll();
    return true;
}
