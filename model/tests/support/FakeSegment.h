#pragma once
#include "model/catalogue/TrackTypeSegment.h"

// A segment as a track type sees it: a chosen variant (over seat-lock bits 0x1 and 0x40 that
// the variant must leave alone), the kind of its section and that section's devices.
struct FakeSegment : TrackTypeSegment {
    FakeSegment(int variant, bool brake, bool transport, bool tyres, int sectionKind = 0)
        : flags(withTrackVariant(0x1u | 0x40u, variant)), kind(sectionKind), brake(brake), transport(transport),
          tyres(tyres) {}

    uint32_t getFlags() const override { return flags; }
    int getSectionKind() const override { return kind; }
    bool sectionHasBrakeDevice() const override { return brake; }
    bool sectionHasTransportDevice() const override { return transport; }
    bool sectionHasTyreTransport() const override { return tyres; }

    uint32_t flags;
    int kind;
    bool brake;
    bool transport;
    bool tyres;
};
