#pragma once
#include <cstdint>

// Station dimensions of a style, filled by CoasterStyle::getCarGeometry. The caller makes the
// record with these defaults and the style overwrites only the fields it names. Fields 1-7
// hold the double conversions of single-precision constants (1.7 is 1.7000000476837158);
// the two zone fractions are exact doubles. Heights are metres relative to the rail.
struct CarGeometry {
    double troughWidth = static_cast<double>(1.7f);        // bed between the two platforms
    double leftPlatformExtra = static_cast<double>(0.3f);  // -x side: floor 3 + this beyond the trough
    double rightPlatformExtra = static_cast<double>(0.3f); // +x side
    double troughShift = 0.0;                              // the trough's middle lies at x = -this
    double platformHeight = static_cast<double>(0.45f);    // negative for hanging trains
    double troughFloorHeight = static_cast<double>(-0.6f);
    double roofHeight = static_cast<double>(2.8f);         // the station's top lies 3 above it
    double stopZoneStart = 0.48;   // fraction of the station section where a train stops
    double preBrakeZoneEnd = 0.333; // fraction of the station section where pre-braking ends
    int32_t reserved = 0;           // written as 0 by every style
};

// Fields 1, 5, 6 and 7 from single-precision constants and field 10 = 0: what a style's
// getCarGeometry writes.
inline void setStationGeometry(CarGeometry& geometry, float troughWidth, float platformHeight, float troughFloorHeight,
                               float roofHeight) {
    geometry.troughWidth = static_cast<double>(troughWidth);
    geometry.platformHeight = static_cast<double>(platformHeight);
    geometry.troughFloorHeight = static_cast<double>(troughFloorHeight);
    geometry.roofHeight = static_cast<double>(roofHeight);
    geometry.reserved = 0;
}
