#pragma once

namespace woodsupports {

struct SupportBuild;

// The bent generators of the four build styles; each runs after the walkways, with the
// build the active one while it runs.
void generateSimple(SupportBuild& build);
void generateSteeple(SupportBuild& build);
void generateCathedral(SupportBuild& build);
void generateChapel(SupportBuild& build);

} // namespace woodsupports
