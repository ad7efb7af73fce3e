/*
 * Stores a LightWave object as polygons, layers, surfaces and texture maps, and finds them again
 * by number, name or list. Parts are held through unique_ptr, so the plain pointers handed out
 * stay valid while the vectors grow. Points must be in their list before a vertex map is added for
 * it, because the map takes its size from the list at that moment.
 */
#include "engine/import/ModelLWO2.h"

#include <algorithm>
#include <cstring>

namespace vx3d {

TriPoly_LWO2::TriPoly_LWO2(const int32_t* corners) {
    std::copy(corners, corners + 3, indices);
}

QuadPoly_LWO2::QuadPoly_LWO2(const int32_t* corners) {
    std::copy(corners, corners + 4, indices);
}

// The parameter hides the member, so the copy uses this->count, the clamped value: 20 would store
// 16 corners, and a negative count none.
AnyPoly16_LWO2::AnyPoly16_LWO2(const int32_t* corners, int32_t count) : count(std::clamp(count, 0, 16)) {
    std::copy(corners, corners + this->count, indices);
}

AnyPoly_LWO2::AnyPoly_LWO2(const int32_t* corners, int32_t count) : count(count) {
    if (count <= 0) return;
    indices = std::make_unique<int32_t[]>(static_cast<size_t>(count));
    std::copy(corners, corners + count, indices.get());
}

// 3 and 4 are tested before the 16 limit, which would otherwise take them too. A count of 2 ends
// in AnyPoly16_LWO2, 17 in AnyPoly_LWO2.
std::unique_ptr<Poly_LWO2> makePolyLWO2(const int32_t* corners, int32_t count) {
    if (count == 3) return std::make_unique<TriPoly_LWO2>(corners);
    if (count == 4) return std::make_unique<QuadPoly_LWO2>(corners);
    if (count <= 16) return std::make_unique<AnyPoly16_LWO2>(corners, count);
    return std::make_unique<AnyPoly_LWO2>(corners, count);
}

bool SurfaceBlock_LWO2::ordinalLess(const SurfaceBlock_LWO2& other) const {
    // std::string compares through char_traits<char>, which orders as unsigned char.
    return ordinal < other.ordinal;
}

PointList_LWO2* Layer_LWO2::addPointList() {
    pointLists.push_back(std::make_unique<PointList_LWO2>());
    return pointLists.back().get();
}

PolygonList_LWO2* Layer_LWO2::addPolygonList(PointList_LWO2* pointList) {
    polygonLists.push_back(std::make_unique<PolygonList_LWO2>());
    polygonLists.back()->pointList = pointList;
    return polygonLists.back().get();
}

Layer_LWO2* Model_LWO2::getLayer(uint32_t number) {
    // 65537 becomes 1. On an empty model, number 3 grows layers to four entries, three of them
    // null, while layerCount rises only to 1.
    number &= 0xFFFF;
    if (layers.size() <= number) layers.resize(number + 1);
    if (!layers[number]) {
        layers[number] = std::make_unique<Layer_LWO2>();
        layers[number]->number = static_cast<uint16_t>(number);
        ++layerCount;
    }
    return layers[number].get();
}

Layer_LWO2* Model_LWO2::layerAt(uint32_t number) const {
    number &= 0xFFFF;
    // Null covers both a number past the end and a gap.
    return number < layers.size() ? layers[number].get() : nullptr;
}

Surface_LWO2* Model_LWO2::getSurface(const std::string& name, bool create) {
    auto it = surfaceByName.find(name);
    if (it != surfaceByName.end()) return it->second;
    if (!create) return nullptr;
    surfaces.push_back(std::make_unique<Surface_LWO2>(name));
    surfaceByName.emplace(name, surfaces.back().get());
    return surfaces.back().get();
}

// The first clip wins when several share an index.
Clip_LWO2* Model_LWO2::findClip(int32_t index) const {
    for (const auto& clip : clips)
        if (clip->index == index) return clip.get();
    return nullptr;
}

VertexMap_LWO2* Model_LWO2::findVertexMap(const std::string& name, const PointList_LWO2* pointList) const {
    for (const auto& map : vertexMaps)
        if (map->pointList == pointList && map->name == name) return map.get();
    return nullptr;
}

PolygonVertexMap_LWO2* Model_LWO2::findPolygonVertexMap(const std::string& name,
                                                        const PolygonList_LWO2* polygonList) const {
    for (const auto& map : polygonVertexMaps)
        if (map->polygonList == polygonList && map->name == name) return map.get();
    return nullptr;
}

VertexMap_LWO2* Model_LWO2::addVertexMap(PointList_LWO2* pointList, const std::string& name) {
    auto map = std::make_unique<VertexMap_LWO2>();
    map->name = name;
    map->pointList = pointList;
    // Points added to the list later get no slot here; a null list leaves the values empty.
    if (pointList) map->values.resize(pointList->points.size());
    vertexMaps.push_back(std::move(map));
    return vertexMaps.back().get();
}

// Entries start empty, as each one names its own polygon and point.
PolygonVertexMap_LWO2* Model_LWO2::addPolygonVertexMap(PolygonList_LWO2* polygonList,
                                                       const std::string& name) {
    auto map = std::make_unique<PolygonVertexMap_LWO2>();
    map->name = name;
    map->polygonList = polygonList;
    polygonVertexMaps.push_back(std::move(map));
    return polygonVertexMaps.back().get();
}

} // namespace vx3d
