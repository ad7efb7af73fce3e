#pragma once
#include <memory>

#include "model/catalogue/CoasterStyle.h"

inline constexpr unsigned kDefaultStyleId = 0;  // "Classic Steel Looping", every new track's style

// A fresh style of the id. An id without a style (or one the running program's catalogue
// lacks, see CatalogueProgram) gives style 0 when fallbackToDefault is set, else null.
std::unique_ptr<CoasterStyle> createCoasterStyle(unsigned styleId, bool fallbackToDefault);
