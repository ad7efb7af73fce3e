#include "plugins/woodsupports/BuildStyles.h"

namespace woodsupports {

// No bents are built yet: every style leaves the output lists as the walkways left them.
void generateSimple() {}
void generateSteeple() {}
void generateCathedral() {}
void generateChapel() {}

} // namespace woodsupports
