#pragma once
#include <string>

namespace terraformer {

struct TerraformerState;

inline constexpr const char* kSimulatorProgram = "TarvelonSimulator";

// Ride In Sim: the terrain stored in the open track and the file written; only then the
// simulator beside the program is started with {"-s", track path} as its arguments (an
// argument vector, no shell line, so nothing in the path is interpreted), without waiting.
// A simulator that cannot be started gets a message. True when it was started.
bool rideInSim(TerraformerState& state);

} // namespace terraformer
