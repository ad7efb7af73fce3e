#pragma once
#include <cstdint>

// What the insert element dialog hands back: the scale (0.25 to 3.0) and the mirror flag.
struct InsertElementSettings {
    float scale = 1.0f;
    uint8_t mirror = 0;
};
