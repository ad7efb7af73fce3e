#pragma once
#include <memory>

class BrakeDevice;
class CoasterStyle;
class TrackDocument;
class TrackSimulation;

// What the working sections ask of the style for their devices.
namespace section_devices {

// The brakes the style's track type makes; normal brakes without a style.
std::unique_ptr<BrakeDevice> makeBrakes(const CoasterStyle* style);
std::unique_ptr<BrakeDevice> makeBrakes(const TrackDocument* document);
// The style's track type drives its trains without tyre sounds.
bool hasSilentTransport(const TrackSimulation* simulation);
bool hasLiftMotorSound(const TrackSimulation* simulation);
bool isInverted(const TrackSimulation* simulation);
// Field 8 (stop zone) and 9 (pre-brake zone) of the style's car geometry.
void zoneFractions(const TrackSimulation* simulation, float& stopZone, float& preBrakeZone);
// A distance corrected once by the track length on a closed circuit.
float wrapOnce(const TrackSimulation* simulation, float distance);
// Whether `distance` lies within the `length` metres of track from `from` (a circuit wraps).
bool isWithin(const TrackSimulation& simulation, float distance, float from, float length);
// How far distance d lies past point `from` along the track: on a circuit the short way round,
// so a point up to half the circuit behind is negative.
float distancePast(const TrackSimulation& simulation, float d, float from);
// How far `to` lies ahead of `from` along the track: on a circuit the way round in the
// direction of travel, from 0 up to its length.
float distanceAhead(const TrackSimulation& simulation, float from, float to);
// The length of the step the simulation last took, or the usual one before the first step.
float stepLength(const TrackSimulation& simulation);

} // namespace section_devices
