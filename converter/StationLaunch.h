#pragma once

namespace rct2vx {

// The launch of a powered-launch station.
//
// The station's drive brings arriving trains in at its own, slow speed, so that its brakes stop
// them at the platform, and the launch sends them off: it pushes every wheel still in the
// station until the train has left. Launching like a drive of 1.8 g towards 2.25 times the
// design's launch speed, as the design's numbers say, the launch is 1.8 g, or weaker where 1.8 g
// would send a train standing at the start of the stop zone out faster than that speed; never
// slower than the drive. A train of another length, or one standing farther on, leaves somewhat
// slower or faster.
//
// stationLength and trainLength in metres, launchSpeed (2.25 times the design's) and
// driveSpeed in m/s; answers the launch acceleration in m/s^2.
double stationLaunchAcceleration(double stationLength, double trainLength, double launchSpeed, double driveSpeed);

// The fastest a launch of this acceleration (m/s^2) can send a train out of a station of this
// length (metres), in m/s: however long the train and wherever it stands, the wheels on the
// station add up to one station's length of push.
double fastestLaunch(double stationLength, double acceleration);

} // namespace rct2vx
