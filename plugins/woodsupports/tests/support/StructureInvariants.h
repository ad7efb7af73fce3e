#pragma once
#include <string>

#include "plugins/woodsupports/Vector3.h"
#include "plugins/woodsupports/tests/support/FakeHost.h"

namespace woodsupports::testing {

// The rules every delivered structure keeps: each link end names an existing node (kind 1) or
// point (kind 2), each plank corner an existing point; every node and point is used; footings
// have y 0; tube types are 7, 8 or 9 and tags 0-7; with finite set, every float is finite.
// Answers the first broken rule, empty when all hold.
std::string structureFault(const FakeHost& host, bool finite = true);

// Where a delivered link end lies: a footing (kind 1) or a point (kind 2).
Vector3 linkEndPosition(const FakeHost& host, int32_t kind, int32_t index);

} // namespace woodsupports::testing
