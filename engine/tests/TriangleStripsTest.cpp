#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <random>
#include <tuple>
#include <vector>

#include "engine/render/TriangleStrips.h"

namespace {

using Triangles = std::vector<StripInputTriangle>;
using Strip = std::vector<int32_t>;

std::vector<Strip> stripsOf(const Triangles& input, std::vector<int32_t>* keys = nullptr) {
    TriangleStripList* list = buildTriangleStrips(input);
    std::vector<Strip> out;
    for (const auto& strip : list->strips) {
        out.push_back(strip->indices);
        if (keys) keys->push_back(strip->key);
    }
    freeTriangleStrips(list);
    return out;
}

TEST(TriangleStrips, SmallMeshesGiveTheExpectedStrips) {
    struct Case {
        const char* name;
        Triangles input;
        std::vector<Strip> strips;
    };
    const Case cases[] = {
        {"one triangle keeps its order", {{4, 7, 5, 0}}, {{4, 7, 5}}},
        {"a proper edge joins", {{0, 1, 2, 0}, {2, 1, 3, 0}}, {{0, 1, 2, 3}}},
        {"the second triangle may start", {{2, 1, 3, 0}, {0, 1, 2, 0}}, {{3, 2, 1, 0}}},
        {"an edge walked the same way never joins", {{0, 1, 2, 0}, {1, 2, 3, 0}}, {{0, 1, 2}, {1, 2, 3}}},
        {"a shared vertex only never joins", {{0, 1, 2, 0}, {2, 3, 4, 0}}, {{0, 1, 2}, {2, 3, 4}}},
        {"different keys never join", {{0, 1, 2, 0}, {2, 1, 3, 1}}, {{0, 1, 2}, {2, 1, 3}}},
        {"a quad row strips in one piece",
         {{0, 1, 2, 0}, {2, 1, 3, 0}, {2, 3, 4, 0}, {4, 3, 5, 0}},
         {{0, 1, 2, 3, 4, 5}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(stripsOf(c.input), c.strips);
    }
    std::vector<int32_t> keys;
    stripsOf({{0, 1, 2, 7}, {2, 1, 3, 9}}, &keys);
    EXPECT_EQ(keys, (std::vector<int32_t>{7, 9}));

    Triangles out = {{9, 9, 9, 9}};
    reorderTrianglesAlongStrips({{0, 1, 2, 0}, {2, 1, 3, 0}}, out);
    EXPECT_EQ(out, (Triangles{{0, 1, 2, 0}, {2, 1, 3, 0}}));
    reorderTrianglesAlongStrips({}, out);
    EXPECT_TRUE(out.empty());
    freeTriangleStrips(nullptr);
}

TEST(TriangleStrips, TheLongestStartWinsAndAFullStripStopsTheSearch) {
    // A fan of three around vertex 0 fits one strip: the start is rotated so that the shared
    // vertex comes third.
    EXPECT_EQ(stripsOf({{0, 1, 2, 0}, {0, 2, 3, 0}, {0, 3, 4, 0}}), (std::vector<Strip>{{1, 2, 0, 3, 4}}));
    // Four around one vertex do not: the fourth has no edge to continue across.
    EXPECT_EQ(stripsOf({{0, 1, 2, 0}, {0, 2, 3, 0}, {0, 3, 4, 0}, {0, 4, 5, 0}}),
              (std::vector<Strip>{{1, 2, 0, 3, 4}, {0, 4, 5}}));

    // A strip covering everything from the first triangle ends the pass there: the result
    // starts at triangle 0 even though the reversed start would be just as long.
    const Triangles row = {{0, 1, 2, 0}, {2, 1, 3, 0}, {2, 3, 4, 0}};
    EXPECT_EQ(stripsOf(row), (std::vector<Strip>{{0, 1, 2, 3, 4}}));
}

// Triangle j of a strip, as the strip's winding gives it.
StripInputTriangle stripTriangle(const Strip& s, size_t j, int32_t key) {
    if (j % 2 == 0) return {s[j - 2], s[j - 1], s[j], key};
    return {s[j - 1], s[j - 2], s[j], key};
}

// Rotated to begin with the smallest index: equal for the same triangle with the same winding.
std::tuple<int32_t, int32_t, int32_t, int32_t> canonical(const StripInputTriangle& t) {
    int32_t v[3] = {t.i0, t.i1, t.i2};
    const int first = static_cast<int>(std::min_element(v, v + 3) - v);
    return {v[first], v[(first + 1) % 3], v[(first + 2) % 3], t.key};
}

// A tube of `rings` x `around` quads, each split into two triangles that strip along the tube
// or round it; round the tube the chains come back to where they began.
Triangles tube(int rings, int around) {
    Triangles out;
    for (int r = 0; r < rings; ++r) {
        for (int i = 0; i < around; ++i) {
            const int32_t a = r * around + i, b = r * around + (i + 1) % around, c = a + around, d = b + around;
            out.push_back({a, b, c, 0});
            out.push_back({c, b, d, 0});
        }
    }
    return out;
}

Triangles randomMesh(std::mt19937& random) {
    // A grid of quads, each split into two consistently wound triangles; some triangles are
    // dropped, some flipped (inconsistent winding) and keys vary, so every rule gets exercised.
    const int w = 2 + static_cast<int>(random() % 6), h = 2 + static_cast<int>(random() % 6);
    const bool flipSome = random() % 2 == 0;
    const int keys = 1 + static_cast<int>(random() % 3);
    Triangles out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const int32_t a = y * (w + 1) + x, b = a + 1, c = a + w + 1, d = c + 1;
            for (StripInputTriangle t : {StripInputTriangle{a, b, c, 0}, StripInputTriangle{c, b, d, 0}}) {
                if (random() % 8 == 0) continue;
                if (flipSome && random() % 6 == 0) std::swap(t.i1, t.i2);
                t.key = static_cast<int32_t>(random() % static_cast<unsigned>(keys));
                out.push_back(t);
            }
        }
    }
    std::shuffle(out.begin(), out.end(), random);
    return out;
}

// Every strip's triangles, with their winding and key, make up the input exactly once.
void expectEveryTriangleOnce(const Triangles& input, const std::vector<Strip>& strips, const std::vector<int32_t>& keys) {
    std::multiset<std::tuple<int32_t, int32_t, int32_t, int32_t>> expected, actual;
    for (const StripInputTriangle& t : input) expected.insert(canonical(t));
    for (size_t s = 0; s < strips.size(); ++s) {
        ASSERT_GE(strips[s].size(), 3u);
        for (size_t j = 2; j < strips[s].size(); ++j) actual.insert(canonical(stripTriangle(strips[s], j, keys[s])));
    }
    ASSERT_EQ(actual, expected) << "a triangle lost, doubled, turned over or given another key";
}

TEST(TriangleStrips, RandomMeshesKeepEveryTriangleOnceWithItsWindingAndKey) {
    for (unsigned seed = 1; seed <= 300; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        const Triangles input = randomMesh(random);
        std::vector<int32_t> keys;
        const std::vector<Strip> strips = stripsOf(input, &keys);

        ASSERT_NO_FATAL_FAILURE(expectEveryTriangleOnce(input, strips, keys));

        Triangles reordered;
        reorderTrianglesAlongStrips(input, reordered);
        ASSERT_EQ(reordered.size(), input.size());
        std::multiset<std::tuple<int32_t, int32_t, int32_t, int32_t>> written;
        for (const StripInputTriangle& t : reordered) {
            EXPECT_EQ(t.key, 0);
            written.insert(canonical(t));
        }
        std::multiset<std::tuple<int32_t, int32_t, int32_t, int32_t>> withoutKeys;
        for (const StripInputTriangle& t : input) withoutKeys.insert(canonical({t.i0, t.i1, t.i2, 0}));
        EXPECT_EQ(written, withoutKeys);

        EXPECT_EQ(stripsOf(input), strips) << "the search must be deterministic";
        TriangleStripList* reference = buildTriangleStripsExhaustive(input);
        std::vector<Strip> referenceStrips;
        for (const auto& strip : reference->strips) referenceStrips.push_back(strip->indices);
        freeTriangleStrips(reference);
        EXPECT_EQ(strips, referenceStrips) << "the cached search must find the plain search's strips";
    }
}

std::vector<Strip> exhaustiveStripsOf(const Triangles& input) {
    TriangleStripList* reference = buildTriangleStripsExhaustive(input);
    std::vector<Strip> out;
    for (const auto& strip : reference->strips) out.push_back(strip->indices);
    freeTriangleStrips(reference);
    return out;
}

TEST(TriangleStrips, ATubeStripsAlongItsLengthAsThePlainSearchDoes) {
    // 16 around, 20 rings: every strip runs the tube's length, 40 triangles (the plain search's
    // figure, which the fast search must not fall below).
    const Triangles input = tube(20, 16);
    std::vector<int32_t> keys;
    const std::vector<Strip> strips = stripsOf(input, &keys);
    ASSERT_NO_FATAL_FAILURE(expectEveryTriangleOnce(input, strips, keys));
    EXPECT_EQ(strips, exhaustiveStripsOf(input));
    ASSERT_EQ(strips.size(), 16u);
    EXPECT_DOUBLE_EQ(static_cast<double>(input.size()) / static_cast<double>(strips.size()), 40.0);
}

TEST(TriangleStrips, TubesWithHolesStripAsThePlainSearchDoes) {
    // Chains that run round a tube come back to their start or to a taken triangle; odd and
    // even rings, holes, turned start vertices and shuffled input order try every way a chain
    // ends.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        std::mt19937 random(seed);
        Triangles input = tube(1 + static_cast<int>(random() % 6), 3 + static_cast<int>(random() % 7));
        Triangles kept;
        for (StripInputTriangle t : input) {
            if (random() % 9 == 0) continue;
            for (unsigned turn = random() % 3; turn > 0; --turn) t = {t.i1, t.i2, t.i0, t.key};
            kept.push_back(t);
        }
        if (seed % 2 == 0) std::shuffle(kept.begin(), kept.end(), random);
        std::vector<int32_t> keys;
        const std::vector<Strip> strips = stripsOf(kept, &keys);
        ASSERT_NO_FATAL_FAILURE(expectEveryTriangleOnce(kept, strips, keys));
        ASSERT_EQ(strips, exhaustiveStripsOf(kept));
    }
}

} // namespace
