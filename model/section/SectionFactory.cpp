/*
 * Turns a section kind into a new object of the matching class, passing the document pointer on to
 * its constructor. The caller owns the result through the base type, and each call builds a fresh
 * section.
 */
#include "model/section/SectionFactory.h"

#include "model/section/BrakeSection.h"
#include "model/section/LiftSection.h"
#include "model/section/StationSection.h"
#include "model/section/TransportSection.h"

std::unique_ptr<TrackSection> createSection(int kind, TrackDocument* document) {
    switch (kind) {
    case kSectionStation:
        return std::make_unique<StationSection>(document);
    case kSectionLift:
        return std::make_unique<LiftSection>(document);
    case kSectionTransport:
        return std::make_unique<TransportSection>(document);
    case kSectionBrake:
        return std::make_unique<BrakeSection>(document);
    default:
        return std::make_unique<TrackSection>(document);
    }
}
