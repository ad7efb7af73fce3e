#include "model/section/StationSection.h"

StationSection::StationSection(TrackDocument* document) : TrackSection(document, "station") {}

int StationSection::getKind() const { return kSectionStation; }

std::unique_ptr<TrackSection> StationSection::clone() const { return std::make_unique<StationSection>(document); }

SectionColor StationSection::getEditorColor() const { return {140, 90, 0, 255}; }

bool StationSection::isBlockSection() const { return true; }
