#pragma once
#include "model/section/TrackSection.h"

// Drive tyres that move trains at a set speed. Not a block section.
class TransportSection : public TrackSection {
public:
    explicit TransportSection(TrackDocument* document);

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;

    bool driveHidden = false;
};
