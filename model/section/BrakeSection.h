#pragma once
#include "model/section/TrackSection.h"

// Brakes (optionally with drive tyres). A block section when blockSection is set. It puts
// catwalks on both sides of its segment.
class BrakeSection : public TrackSection {
public:
    explicit BrakeSection(TrackDocument* document);

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;
    bool isBlockSection() const override;
    void applySegmentFlags(TrackSegment& segment) const override;

    bool blockSection = false;
    bool brakesHidden = false;
    bool driveHidden = false;
};
