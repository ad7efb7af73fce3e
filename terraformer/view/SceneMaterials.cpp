#include "terraformer/view/TerraView.h"

namespace terraformer {

namespace {

struct MaterialRow {
    float red, green, blue, alpha, ambientFactor;
};

// Index: 0 pick terrain and boundary, 1 terrain, 2 water, 3-6 markers (none, primary, area,
// ring), 7-11 preview rails and 12-16 preview ties by section kind, 17 the track's ground line.
constexpr MaterialRow kSceneMaterials[] = {
    {1, 1, 1, 1, 0.2f},        {1, 1, 1, 1, 0.2f},        {1, 1, 1, 0.7f, 0.2f},     {0, 0, 1, 1, 0.6f},
    {1, 0, 0, 1, 0.6f},        {1, 1, 0, 1, 0.6f},        {0, 1, 0, 1, 0.6f},        {0, 0.5f, 1, 1, 0.2f},
    {1, 0.5f, 0, 1, 0.2f},     {0, 1, 0, 1, 0.2f},        {1, 1, 0, 1, 0.2f},        {1, 0, 0, 1, 0.2f},
    {0, 0.25f, 0.5f, 1, 0.2f}, {0.5f, 0.25f, 0, 1, 0.2f}, {0, 0.5f, 0, 1, 0.2f},     {0.5f, 0.5f, 0, 1, 0.2f},
    {0.5f, 0, 0, 1, 0.2f},     {0, 0, 0, 1, 0},
};

} // namespace

void createSceneMaterials(TerraView& view) {
    clearMaterials(view);
    for (const MaterialRow& row : kSceneMaterials) {
        makeMaterial(view, row.red, row.green, row.blue, row.alpha, row.ambientFactor, 0.0f, 0);
    }
    applyMaterial(view, 0);
}

} // namespace terraformer
