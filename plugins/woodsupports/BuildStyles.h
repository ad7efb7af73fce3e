#pragma once

namespace woodsupports {

// The bent generators of the four build styles.
void generateSimple();
void generateSteeple();
void generateCathedral();
void generateChapel();

} // namespace woodsupports
