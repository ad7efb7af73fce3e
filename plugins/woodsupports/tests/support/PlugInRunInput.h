#pragma once
#include <cstddef>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/woodsupports/GenerationBudget.h"
#include "plugins/woodsupports/tests/support/SyntheticTracks.h"

namespace woodsupports::testing {

// The bytes the plug-in's fuzz target reads: a header byte (its value modulo 17 the vertex
// count, bit 5 a closed circuit, bit 6 a host that claims 3 segments more than it serves), ten
// little-endian floats per vertex (position, handle 1, handle 2, roll), a segment count byte
// (modulo 17) and per segment its selected byte, its section kind byte (modulo 5) and its flag
// word. Bytes past the end read as 0.
inline constexpr size_t kMaxInputVertices = 16;

class FakeHost;

// The bytes of a track of at most 16 vertices and segments.
std::vector<uint8_t> plugInRunBytes(const SyntheticTrack& track);

// Serves the track of the bytes from the host, as a run does before its activations.
void loadPlugInRunTrack(FakeHost& host, const uint8_t* data, size_t size);

// One run of the fuzz target: the track of the bytes served by a fresh fake host, an
// activation per build style (0-4) and build mode (0-3), then each tool mode, each generation
// given the budget. Answers the first broken rule (an open session, a write outside the lists,
// a structure fault), empty when all hold.
std::string runPlugInInput(const uint8_t* data, size_t size,
                           std::chrono::milliseconds budget = woodsupports::kGenerationBudget);

} // namespace woodsupports::testing
