#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/math/Vector3.h"

namespace vx3d {

// Exact lexicographic order of positions: only identical positions share an entry.
struct Vector3Less {
    bool operator()(const Vector3& a, const Vector3& b) const {
        if (a.x != b.x) return a.x < b.x;
        if (a.y != b.y) return a.y < b.y;
        return a.z < b.z;
    }
};

// Normals closer than 1e-6 on every axis compare equal, so faces meeting at a vertex from
// slightly different float sums still share one normal.
struct NormalLess {
    static constexpr float kEpsilon = 1e-6f;
    bool operator()(const Vector3& a, const Vector3& b) const {
        if (a.x < b.x - kEpsilon) return true;
        if (a.x > b.x + kEpsilon) return false;
        if (a.y < b.y - kEpsilon) return true;
        if (a.y > b.y + kEpsilon) return false;
        return a.z < b.z - kEpsilon;
    }
};

struct TexCoord {
    float u = 0, v = 0;
};

struct TexCoordLess {
    bool operator()(const TexCoord& a, const TexCoord& b) const {
        if (a.u != b.u) return a.u < b.u;
        return a.v < b.v;
    }
};

// Distinct values in the order they were first seen, with an index lookup.
template <typename T, typename Less>
class ValueTable {
public:
    // The index of an equal value already present, else of the value appended now.
    int32_t findOrAppend(const T& value) {
        auto [it, added] = index.emplace(value, static_cast<int32_t>(values.size()));
        if (added) values.push_back(value);
        return it->second;
    }
    const std::vector<T>& getValues() const { return values; }

private:
    std::vector<T> values;
    std::map<T, int32_t, Less> index;
};

using PositionTable = ValueTable<Vector3, Vector3Less>;
using NormalTable = ValueTable<Vector3, NormalLess>;
using TexCoordTable = ValueTable<TexCoord, TexCoordLess>;

// Indices of a vertex's position, normal, texture coordinate and second texture coordinate;
// ordered lexicographically.
struct VertexKey {
    int32_t position = 0, normal = 0, texCoord = 0, texCoord2 = 0;
    auto operator<=>(const VertexKey&) const = default;
};

// Vertex key to the index of the vertex it made; the first index given for a key stays.
class VertexIndexMap {
public:
    bool find(const VertexKey& key, int32_t& indexOut) const {
        auto it = map.find(key);
        if (it == map.end()) return false;
        indexOut = it->second;
        return true;
    }
    void insert(const VertexKey& key, int32_t vertexIndex) { map.emplace(key, vertexIndex); }

private:
    std::map<VertexKey, int32_t> map;
};

} // namespace vx3d
