#pragma once
#include "model/section/TrackSection.h"

// A chain or tyre lift. A block section; consecutive lift segments share one section in the
// simulation. It puts catwalks on both sides of its segments.
class LiftSection : public TrackSection {
public:
    explicit LiftSection(TrackDocument* document);

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;
    bool isBlockSection() const override;
    void applySegmentFlags(TrackSegment& segment) const override;
    // A lift of a circuit, not of a shuttle track.
    bool isCircuitLift() const override;
};
