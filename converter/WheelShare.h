#pragma once

namespace rct2vx {

// A brake, drive or launch acts on the wheels that stand on its own segment. A train's wheels
// are spread evenly along it, so the share on a segment [0, length] (metres) is the part of the
// train [middle - train / 2, middle + train / 2] that lies on it, over the train's length.
double wheelShareOn(double length, double middle, double train);

// The integral (metres) of that share while the train's middle runs from `from` to `to`: a
// device of acceleration a changes the squared speed by 2 a times it. A midpoint sum of `steps`
// steps: the share is piecewise linear in the middle's place, so the sum is close.
double wheelShareIntegral(double length, double from, double to, double train, int steps);

// The length (metres) counted for a train of the design's cars: 2.1 m a car, 1 to 32 cars (the
// car counts the simulator builds).
double designTrainLength(int carsPerTrain);

} // namespace rct2vx
