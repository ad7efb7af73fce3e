#pragma once
#include "engine/util/RecordArray.h"

namespace vx3d {

// A growable array of six-float entries (24 bytes each).
using Float6Array = RecordArray<6>;

static_assert(sizeof(Float6Array::Entry) == 24);

} // namespace vx3d
