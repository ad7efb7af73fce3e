#pragma once
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <map>
#include <vector>

#include "engine/import/IndexHashSet.h"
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

// A hash of 32-bit words whose low bits depend on every input bit (the tables mask them).
inline size_t mixHash(std::initializer_list<uint32_t> words) {
    uint64_t h = 0x9E3779B97F4A7C15ull;
    for (uint32_t w : words) {
        h = (h ^ w) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<size_t>(h ^ (h >> 33));
}

// Exact equality and a matching hash for the tables whose order is exact: -0 and +0 are one
// value, as they are under Vector3Less and TexCoordLess, so both hash as +0.
inline uint32_t floatBits(float f) {
    const float canonical = f + 0.0f;  // -0 becomes +0
    uint32_t bits;
    std::memcpy(&bits, &canonical, sizeof bits);
    return bits;
}

struct Vector3Hash {
    size_t operator()(const Vector3& v) const { return mixHash({floatBits(v.x), floatBits(v.y), floatBits(v.z)}); }
};
struct Vector3Equal {
    bool operator()(const Vector3& a, const Vector3& b) const { return a.x == b.x && a.y == b.y && a.z == b.z; }
};
struct TexCoordHash {
    size_t operator()(const TexCoord& t) const { return mixHash({floatBits(t.u), floatBits(t.v)}); }
};
struct TexCoordEqual {
    bool operator()(const TexCoord& a, const TexCoord& b) const { return a.u == b.u && a.v == b.v; }
};

// Distinct values in the order they were first seen, with an index lookup through Index (a map
// from value to int32 index).
template <typename T, typename Index>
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
    Index index;
};

// The same for values that only ever meet by exact equality, hashed.
template <typename T, typename Hash, typename Equal>
class ExactValueTable {
public:
    int32_t findOrAppend(const T& value) {
        const size_t hash = Hash{}(value);
        const int32_t found = index.find(hash, [&](int32_t i) { return Equal{}(values[i], value); });
        if (found >= 0) return found;
        const int32_t added = static_cast<int32_t>(values.size());
        values.push_back(value);
        index.insert(hash, added);
        return added;
    }
    const std::vector<T>& getValues() const { return values; }

private:
    std::vector<T> values;
    IndexHashSet index;
};

// Positions and texture coordinates match exactly (equal under Vector3Less and TexCoordLess);
// normals within NormalLess's tolerance, which only an ordered map can honour.
using PositionTable = ExactValueTable<Vector3, Vector3Hash, Vector3Equal>;
using NormalTable = ValueTable<Vector3, std::map<Vector3, int32_t, NormalLess>>;
using TexCoordTable = ExactValueTable<TexCoord, TexCoordHash, TexCoordEqual>;

// Indices of a vertex's position, normal, texture coordinate and second texture coordinate;
// ordered lexicographically.
struct VertexKey {
    int32_t position = 0, normal = 0, texCoord = 0, texCoord2 = 0;
    auto operator<=>(const VertexKey&) const = default;
};

// Vertex key to the index of the vertex it made; the first index given for a key stays. Keys
// only ever meet by equality, so they are hashed (large meshes insert one key per corner).
class VertexIndexMap {
public:
    bool find(const VertexKey& key, int32_t& indexOut) const {
        const int32_t entry = index.find(hashKey(key), [&](int32_t i) { return keys[i] == key; });
        if (entry < 0) return false;
        indexOut = vertexIndices[entry];
        return true;
    }
    void insert(const VertexKey& key, int32_t vertexIndex) {
        const size_t hash = hashKey(key);
        if (index.find(hash, [&](int32_t i) { return keys[i] == key; }) >= 0) return;
        index.insert(hash, static_cast<int32_t>(keys.size()));
        keys.push_back(key);
        vertexIndices.push_back(vertexIndex);
    }
    void reserve(size_t entries) {
        index.reserve(entries);
        keys.reserve(entries);
        vertexIndices.reserve(entries);
    }

private:
    static size_t hashKey(const VertexKey& k) {
        return mixHash({static_cast<uint32_t>(k.position), static_cast<uint32_t>(k.normal),
                        static_cast<uint32_t>(k.texCoord), static_cast<uint32_t>(k.texCoord2)});
    }

    std::vector<VertexKey> keys;
    std::vector<int32_t> vertexIndices;
    IndexHashSet index;
};

} // namespace vx3d
