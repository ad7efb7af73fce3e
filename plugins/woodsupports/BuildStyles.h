#pragma once

namespace woodsupports {

// The bent generators of the four build styles; each runs after the walkways.
void generateSimple();
void generateSteeple();
void generateCathedral();
void generateChapel();

} // namespace woodsupports
