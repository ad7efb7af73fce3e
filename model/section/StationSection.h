#pragma once
#include "model/section/TrackSection.h"

// Where trains load and are dispatched. A block section. Its parameters, devices and
// dispatch logic are added by the station's own work; this class gives its identity.
class StationSection : public TrackSection {
public:
    explicit StationSection(TrackDocument* document);

    int getKind() const override;
    std::unique_ptr<TrackSection> clone() const override;
    SectionColor getEditorColor() const override;
    bool isBlockSection() const override;
};
