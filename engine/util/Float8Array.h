#pragma once
#include "engine/util/RecordArray.h"

namespace vx3d {

// A growable array of eight-float entries (32 bytes each).
using Float8Array = RecordArray<8>;

static_assert(sizeof(Float8Array::Entry) == 32);

} // namespace vx3d
