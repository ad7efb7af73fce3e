/*
 * Gives a section the name and segment number by which messages point a designer to it.
 */
#include "model/simulation/SectionNames.h"

#include "model/section/TrackSection.h"
#include "model/track/TrackSegment.h"
#include "model/document/TrackSpline.h"

int firstSegmentOf(const TrackSpline& spline, const TrackSection& section) {
    int any = 0;
    for (int i = 0; i < spline.getSegmentCount(); ++i) {
        const TrackSegment* segment = spline.getSegment(i);
        if (segment->getSimulationSection() != &section) {
            continue;
        }
        // A segment starting exactly where the section starts wins at once. Otherwise the
        // lowest-numbered segment of the section is returned, or 0 when no segment belongs to it.
        if (segment->startDistance == section.start) {
            return i + 1;
        }
        any = any == 0 ? i + 1 : any;
    }
    return any;
}

const char* nameOf(const TrackSection& section) {
    switch (section.getKind()) {
    case kSectionStation: return "Station";
    case kSectionLift: return "Lift";
    case kSectionTransport: return "Transport";
    case kSectionBrake: return section.isBlockSection() ? "Block brake" : "Brake";
    default: return "Track";
    }
}
