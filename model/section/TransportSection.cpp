#include "model/section/TransportSection.h"

TransportSection::TransportSection(TrackDocument* document) : TrackSection(document, "transport") {}

int TransportSection::getKind() const { return kSectionTransport; }

std::unique_ptr<TrackSection> TransportSection::clone() const {
    auto copy = std::make_unique<TransportSection>(document);
    copy->driveHidden = driveHidden;
    return copy;
}

SectionColor TransportSection::getEditorColor() const { return {255, 255, 0, 255}; }
