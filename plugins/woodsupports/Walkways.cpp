#include "plugins/woodsupports/Walkways.h"

namespace woodsupports {

void buildWalkways() {
    // Handrails, catwalks and caps are not built yet: the structure is the bents' alone.
}

} // namespace woodsupports
