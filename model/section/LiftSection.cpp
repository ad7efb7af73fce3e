#include "model/section/LiftSection.h"

#include "model/document/TrackDocument.h"
#include "model/track/TrackSegment.h"

LiftSection::LiftSection(TrackDocument* document) : TrackSection(document, "lift") {}

int LiftSection::getKind() const { return kSectionLift; }

std::unique_ptr<TrackSection> LiftSection::clone() const { return std::make_unique<LiftSection>(document); }

SectionColor LiftSection::getEditorColor() const { return {0, 255, 0, 255}; }

bool LiftSection::isBlockSection() const { return true; }

void LiftSection::applySegmentFlags(TrackSegment& segment) const {
    segment.flags |= kSegmentLeftCatwalk | kSegmentRightCatwalk;
}

bool LiftSection::isCircuitLift() const { return document == nullptr || document->shuttleMode == 0; }
