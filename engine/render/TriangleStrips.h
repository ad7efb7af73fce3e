#pragma once
#include <cstdint>
#include <memory>
#include <vector>

// Stripifier for indexed triangle lists. Triangles join a strip only across an edge both
// traverse in opposite directions and only with the same group key, so every strip keeps the
// input's winding. The search is exhaustive and deterministic: the same input always gives the
// same strips.

// Vertex indices in the caller's winding and a group key (callers usually pass 0).
struct StripInputTriangle {
    int32_t i0 = 0;
    int32_t i1 = 0;
    int32_t i2 = 0;
    int32_t key = 0;
    bool operator==(const StripInputTriangle&) const = default;
};

// n indices stand for n - 2 triangles: (s[j-2], s[j-1], s[j]) for even j, (s[j-1], s[j-2], s[j])
// for odd j.
struct TriangleStrip {
    int32_t key = 0;
    std::vector<int32_t> indices;
};

struct TriangleStripList {
    std::vector<std::unique_ptr<TriangleStrip>> strips;  // in the order they were found
};

// A new list (the caller's until freeTriangleStrips) holding every input triangle exactly once.
TriangleStripList* buildTriangleStrips(const std::vector<StripInputTriangle>& triangles);
// The same strips by the plain search that retries every start in every pass (quadratic or
// worse); kept as the reference the faster search is tested against.
TriangleStripList* buildTriangleStripsExhaustive(const std::vector<StripInputTriangle>& triangles);
// Frees the list and its strips; null is ignored.
void freeTriangleStrips(TriangleStripList* list);
// out becomes the input's triangles, same winding, key 0, in strip order so that consecutive
// triangles share vertices.
void reorderTrianglesAlongStrips(const std::vector<StripInputTriangle>& triangles,
                                 std::vector<StripInputTriangle>& out);
