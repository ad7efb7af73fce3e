/*
 * Carries a segment's colours and flag word between the model, the commands' stored values and the
 * dialog record. A segment is read into SegmentValues or a dialog record; after the dialog, the
 * merge turns the record back into SegmentValues, which writeTo puts into a segment.
 */
#include "editor/commands/SegmentSettingsValues.h"

#include "model/catalogue/CoasterStyle.h"
#include "model/catalogue/TrackType.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "model/track/TrackSegment.h"

namespace {

std::string translatedOrEmpty(const char* key) {
    if (key == nullptr || *key == '\0') {
        return {};
    }
    // The fallback matters because a std::string must not be built from a null pointer.
    const char* text = getLocalizedText(key);
    return text != nullptr ? text : "";
}

} // namespace

SegmentValues SegmentValues::readFrom(const TrackSegment& segment) {
    // The braces fill the fields by declaration order, so reordering the struct's three colours
    // would swap them here without a compile error.
    return {segment.mainRailColor, segment.runningRailColor, segment.crossTieColor, segment.flags};
}

void SegmentValues::writeTo(TrackSegment& segment) const {
    segment.mainRailColor = mainRailColor;
    segment.runningRailColor = runningRailColor;
    segment.crossTieColor = crossTieColor;
    segment.flags = flags;
}

TrackSegmentSettings makeTrackSegmentSettings(const TrackDocument& document, const TrackSegment& segment) {
    TrackSegmentSettings settings;
    // The casts keep the bit pattern: a colour of -1 becomes 0xFFFFFFFF here and -1 again in the
    // merge.
    settings.mainTrackColor = static_cast<uint32_t>(segment.mainRailColor);
    settings.railColor = static_cast<uint32_t>(segment.runningRailColor);
    settings.tieColor = static_cast<uint32_t>(segment.crossTieColor);
    settings.flags = static_cast<uint32_t>(segment.flags);
    // Without a style the names and texts keep the record's defaults; a style without a track type
    // still supplies its lock texts.
    if (const CoasterStyle* style = document.getStyle()) {
        if (const TrackType* type = style->getTrackType()) {
            for (int i = 0; i < 4; ++i) {
                const char* name = type->getVariantName(i);
                settings.variantNames[static_cast<size_t>(i)] = name != nullptr ? name : "";
            }
        }
        settings.lockText = translatedOrEmpty(style->getLockText());
        settings.unlockText = translatedOrEmpty(style->getUnlockText());
    }
    return settings;
}

SegmentValues mergeTrackSegmentSettings(const SegmentValues& current, const TrackSegmentSettings& settings) {
    SegmentValues merged;
    merged.mainRailColor = static_cast<int32_t>(settings.mainTrackColor);
    merged.runningRailColor = static_cast<int32_t>(settings.railColor);
    merged.crossTieColor = static_cast<int32_t>(settings.tieColor);
    const uint32_t dialogBits = segment_flag_bits::kDialogBits;
    // With dialog bits 0-7, a current word of 0x1203 and a record word of 0xF5 give 0x12F5: the
    // high bits stay, the low byte is replaced.
    merged.flags = static_cast<int32_t>((static_cast<uint32_t>(current.flags) & ~dialogBits) |
                                        (settings.flags & dialogBits));
    return merged;
}
