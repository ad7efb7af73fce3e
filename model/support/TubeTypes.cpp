#include "model/support/TubeTypes.h"

namespace {

struct TubeTypeInfo {
    const char* label;
    float radius;  // 0 for beams
};

constexpr TubeTypeInfo kTubeTypes[] = {
    {"Medium Tube", 0.2f},        {"Large Tube", 0.35f},       {"Thin Tube", 0.13f},
    {"L-Beam", 0.0f},             {"H-Beam", 0.0f},            {"XL-Tube", 0.48f},
    {"XXL-Tube", 0.6f},           {"Large Wooden Beam", 0.0f}, {"Flat Wooden Beam", 0.0f},
    {"Small Wooden Beam", 0.0f},
};

constexpr int32_t kTubeTypeCount = static_cast<int32_t>(sizeof(kTubeTypes) / sizeof(kTubeTypes[0]));

} // namespace

float getTubeRadius(int32_t type) { return type >= 0 && type < kTubeTypeCount ? kTubeTypes[type].radius : 0.0f; }

const char* getTubeTypeLabel(int32_t type) {
    return type >= 0 && type < kTubeTypeCount ? kTubeTypes[type].label : nullptr;
}
