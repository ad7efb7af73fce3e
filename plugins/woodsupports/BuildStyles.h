#pragma once

namespace woodsupports {

struct SupportBuild;

// The bent generators of the four build styles; each runs on the build after the walkways.
void generateSimple(SupportBuild& build);
void generateSteeple(SupportBuild& build);
void generateCathedral(SupportBuild& build);
void generateChapel(SupportBuild& build);

} // namespace woodsupports
