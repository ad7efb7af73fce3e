#pragma once
#include <memory>

#include "model/section/TrackSection.h"

// A new section of the kind (SectionKind) for the document; any other value gives plain track.
std::unique_ptr<TrackSection> createSection(int kind, TrackDocument* document);
