#include "model/section/BrakeSection.h"

#include "model/track/TrackSegment.h"

BrakeSection::BrakeSection(TrackDocument* document) : TrackSection(document, "brake") {}

int BrakeSection::getKind() const { return kSectionBrake; }

std::unique_ptr<TrackSection> BrakeSection::clone() const {
    auto copy = std::make_unique<BrakeSection>(document);
    copy->blockSection = blockSection;
    copy->brakesHidden = brakesHidden;
    copy->driveHidden = driveHidden;
    return copy;
}

SectionColor BrakeSection::getEditorColor() const { return {255, 0, 255, 255}; }

bool BrakeSection::isBlockSection() const { return blockSection; }

void BrakeSection::applySegmentFlags(TrackSegment& segment) const {
    segment.flags |= kSegmentLeftCatwalk | kSegmentRightCatwalk;
}
