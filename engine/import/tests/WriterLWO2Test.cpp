/*
 * Checks the LWO2 writer by sending models through it and back through the reader. One builder
 * makes a model that mixes cases the format stores differently, and each test starts from a fresh
 * one. The round trip compares both models part by part and then their written bytes, the refusal
 * test damages one thing at a time and expects no bytes, and the truncation test feeds the reader
 * every shorter prefix. Pointers differ between two models, so the comparison first pairs up the
 * lists of both and then checks that a pointer in one leads to the partner in the other.
 */
#include <gtest/gtest.h>

#include "engine/import/WriterLWO2.h"
#include "engine/import/tests/FixturesLWO2.h"

namespace vx3d {
namespace {

using namespace testlwo2;

// Fills every field that expectBlocksEqual compares except uvMapName, which the caller sets where
// it wants one. The three components of centre, and those of size, all differ, so swapped axes
// show up as a mismatch.
std::unique_ptr<IMAPSurfaceBlock_LWO2> makeBlock(const std::string& ordinal, int32_t image) {
    auto b = std::make_unique<IMAPSurfaceBlock_LWO2>();
    b->ordinal = ordinal;
    b->imageIndex = image;
    b->projection = kProjectionCylindrical;
    b->axis = 1;
    b->centre = Vector3(1, -2, 3);
    b->size = Vector3(0.5f, 4, 8);
    b->wrapWidth = 3;
    b->wrapHeight = 0.25f;
    b->opacity = 0.75f;
    b->opacityType = 3;
    b->enabled = false;
    return b;
}

// A model with every kind of part the reader keeps, including four-byte indices.
std::unique_ptr<Model_LWO2> makeRichModel() {
    auto m = std::make_unique<Model_LWO2>();
    Surface_LWO2* wood = m->getSurface("wood", true);
    wood->source = "base";
    wood->colour[0] = 0.5f;
    wood->colour[2] = 0.125f;
    wood->smoothingAngle = 1.2f;
    wood->diffuse = 0.8f;
    wood->specular = 0.3f;
    wood->glossiness = 0.2f;
    wood->transparency = 0.1f;
    wood->reflection = 0.4f;
    wood->bump = 2.5f;
    // LWO2 stores an index below 0xFF00 in two bytes and a larger one in four, so 0x12345 takes
    // the long form.
    wood->reflectionImage = 0x12345;
    wood->reflectionOptions = 2;
    wood->doubleSided = true;
    wood->colourBlocks.push_back(makeBlock("\x80", 1));
    wood->colourBlocks.push_back(makeBlock("a", -1));
    wood->bumpBlocks.push_back(makeBlock("odd", 2));
    static_cast<IMAPSurfaceBlock_LWO2&>(*wood->bumpBlocks[0]).uvMapName = "bumpy";
    m->getSurface("", true);  // an unnamed surface
    m->getSurface("unused", true)->smoothingAngle = 0.0f;
    m->clips.push_back(std::make_unique<StilClip_LWO2>(1, "images\\wood.tga"));
    m->clips.push_back(std::make_unique<StilClip_LWO2>(2, "C:bump.png"));

    Layer_LWO2* base = m->getLayer(0);
    base->name = "base";
    PointList_LWO2* points = base->addPointList();
    // 0xFF05 points make 0xFF04 the last valid index, just inside the four-byte range. Where i % 3
    // is 0, z becomes -0.0, which equals 0.0 as a float but has a different bit pattern.
    for (int i = 0; i < 0xFF05; ++i) points->points.emplace_back(float(i), float(i % 7), -float(i % 3));
    PolygonList_LWO2* faces = base->addPolygonList(points);
    // 0xFF04 sits at position 4, so the polygons with 2, 3 and 4 corners hold only short indices,
    // while those with 5 or more mix both sizes in one record.
    const int32_t corners[20] = {0, 1, 2, 3, 0xFF04, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    for (int count : {3, 4, 2, 5, 16, 17, 20, 0}) faces->polygons.push_back(makePolyLWO2(corners, count));
    faces->polygons[0]->surface = wood;
    faces->polygons[2]->surface = m->surfaces[1].get();
    VertexMap_LWO2* uv = m->addVertexMap(points, "uv");
    // values is indexed by point, so it must already reach 0xFF04 when addVertexMap returns. The
    // points left alone here stay unset, and the comparison checks that they come back that way.
    uv->values[3] = {0.25f, 0.5f, true};
    uv->values[0xFF04] = {1, -1, true};
    m->addVertexMap(points, "empty");
    PolygonVertexMap_LWO2* corner = m->addPolygonVertexMap(faces, "uv");
    corner->entries.push_back({1, 0xFF04, 0.5f, 0.5f});
    // 0x123456 is beyond both the eight polygons and the 65285 points, yet the round trip expects
    // the entry back unchanged.
    corner->entries.push_back({0x123456, 2, 1, 2});
    base->addPolygonList(points);  // empty

    // Layer 1 is not requested, so the numbering has a gap that has to survive the round trip.
    Layer_LWO2* second = m->getLayer(2);
    second->name = "second";
    second->pivot = Vector3(1, 2, 3);
    PointList_LWO2* a = second->addPointList();
    a->points = {Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)};
    PointList_LWO2* b = second->addPointList();
    b->points = {Vector3(5, 0, 0), Vector3(6, 0, 0), Vector3(5, 1, 0), Vector3(6, 1, 0)};
    // Two point lists in one layer show whether each polygon list finds its own points again. The
    // corner counts fit them: 3 corners use indices 0 to 2 of a, 4 corners use 0 to 3 of b.
    PolygonList_LWO2* onA = second->addPolygonList(a);
    onA->polygons.push_back(makePolyLWO2(corners, 3));
    PolygonList_LWO2* onB = second->addPolygonList(b);
    onB->polygons.push_back(makePolyLWO2(corners, 4));
    onB->polygons[0]->surface = wood;
    return m;
}

// A failed ASSERT leaves only this function, so the calling test goes on. The size check has to be
// fatal because the loop indexes y by the size of x. A block of another class makes the reference
// cast throw std::bad_cast.
void expectBlocksEqual(const std::vector<std::unique_ptr<SurfaceBlock_LWO2>>& x,
                       const std::vector<std::unique_ptr<SurfaceBlock_LWO2>>& y) {
    ASSERT_EQ(x.size(), y.size());
    for (size_t i = 0; i < x.size(); ++i) {
        auto& a = dynamic_cast<const IMAPSurfaceBlock_LWO2&>(*x[i]);
        auto& b = dynamic_cast<const IMAPSurfaceBlock_LWO2&>(*y[i]);
        EXPECT_EQ(a.ordinal, b.ordinal);
        EXPECT_EQ(a.opacity, b.opacity);
        EXPECT_EQ(a.opacityType, b.opacityType);
        EXPECT_EQ(a.enabled, b.enabled);
        EXPECT_EQ(a.imageIndex, b.imageIndex);
        EXPECT_EQ(a.projection, b.projection);
        EXPECT_EQ(a.uvMapName, b.uvMapName);
        EXPECT_EQ(a.centre, b.centre);
        EXPECT_EQ(a.size, b.size);
        EXPECT_EQ(a.wrapWidth, b.wrapWidth);
        EXPECT_EQ(a.wrapHeight, b.wrapHeight);
        EXPECT_EQ(a.axis, b.axis);
    }
}

// Equal parts, and every pointer between parts points at the same place in both.
void expectModelsEqual(const Model_LWO2& x, const Model_LWO2& y) {
    // Turns a surface pointer into its position, which can be compared across models. Null and a
    // pointer the model does not own both give -1.
    auto surfaceIndex = [](const Model_LWO2& m, const Surface_LWO2* s) {
        for (size_t i = 0; i < m.surfaces.size(); ++i)
            if (m.surfaces[i].get() == s) return int(i);
        return -1;
    };
    ASSERT_EQ(x.surfaces.size(), y.surfaces.size());
    for (size_t i = 0; i < x.surfaces.size(); ++i) {
        const Surface_LWO2& a = *x.surfaces[i];
        const Surface_LWO2& b = *y.surfaces[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.source, b.source);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(a.colour[k], b.colour[k]);
        EXPECT_EQ(a.smoothingAngle, b.smoothingAngle);
        EXPECT_EQ(a.diffuse, b.diffuse);
        EXPECT_EQ(a.specular, b.specular);
        EXPECT_EQ(a.glossiness, b.glossiness);
        EXPECT_EQ(a.transparency, b.transparency);
        EXPECT_EQ(a.reflection, b.reflection);
        EXPECT_EQ(a.bump, b.bump);
        EXPECT_EQ(a.reflectionImage, b.reflectionImage);
        EXPECT_EQ(a.reflectionOptions, b.reflectionOptions);
        EXPECT_EQ(a.doubleSided, b.doubleSided);
        expectBlocksEqual(a.colourBlocks, b.colourBlocks);
        expectBlocksEqual(a.bumpBlocks, b.bumpBlocks);
    }
    ASSERT_EQ(x.clips.size(), y.clips.size());
    for (size_t i = 0; i < x.clips.size(); ++i) {
        EXPECT_EQ(x.clips[i]->index, y.clips[i]->index);
        EXPECT_EQ(dynamic_cast<StilClip_LWO2&>(*x.clips[i]).fileName,
                  dynamic_cast<StilClip_LWO2&>(*y.clips[i]).fileName);
    }
    EXPECT_EQ(x.layerCount, y.layerCount);
    ASSERT_EQ(x.layers.size(), y.layers.size());
    // Holds point lists and polygon lists alike, hence the untyped pointers. sameList depends on
    // it, so the layer loop has to fill it before any pointer is checked.
    std::vector<std::pair<const void*, const void*>> lists;  // x's list, y's list
    for (size_t l = 0; l < x.layers.size(); ++l) {
        // A layer must be present in both models or absent in both; only then may the absent ones
        // be skipped.
        ASSERT_EQ(!x.layers[l], !y.layers[l]) << l;
        if (!x.layers[l]) continue;
        const Layer_LWO2& a = *x.layers[l];
        const Layer_LWO2& b = *y.layers[l];
        EXPECT_EQ(a.number, b.number);
        EXPECT_EQ(a.name, b.name);
        EXPECT_EQ(a.pivot, b.pivot);
        ASSERT_EQ(a.pointLists.size(), b.pointLists.size());
        for (size_t i = 0; i < a.pointLists.size(); ++i) {
            EXPECT_EQ(a.pointLists[i]->points, b.pointLists[i]->points);
            lists.emplace_back(a.pointLists[i].get(), b.pointLists[i].get());
        }
        ASSERT_EQ(a.polygonLists.size(), b.polygonLists.size());
        for (size_t i = 0; i < a.polygonLists.size(); ++i) {
            const PolygonList_LWO2& p = *a.polygonLists[i];
            const PolygonList_LWO2& q = *b.polygonLists[i];
            lists.emplace_back(&p, &q);
            ASSERT_EQ(p.polygons.size(), q.polygons.size());
            for (size_t k = 0; k < p.polygons.size(); ++k) {
                ASSERT_EQ(p.polygons[k]->getVertexCount(), q.polygons[k]->getVertexCount());
                // The same corners held by a different concrete class still count as a difference.
                EXPECT_EQ(typeid(*p.polygons[k]), typeid(*q.polygons[k]));
                for (int c = 0; c < p.polygons[k]->getVertexCount(); ++c)
                    EXPECT_EQ(p.polygons[k]->getVertexIndex(c), q.polygons[k]->getVertexIndex(c));
                EXPECT_EQ(surfaceIndex(x, p.polygons[k]->surface), surfaceIndex(y, q.polygons[k]->surface));
            }
        }
    }
    // Looks up a among the lists of x and asks whether its partner is b. A pointer that is not in
    // the table, null included, gives false.
    auto sameList = [&](const void* a, const void* b) {
        for (auto [p, q] : lists)
            if (p == a) return q == b;
        return false;
    };
    for (const auto& layer : x.layers) {
        if (!layer) {
            continue;
        }
        // Indexing y by layer->number relies on a layer's number being its slot in layers. The
        // sizes were asserted equal above, so index i is valid in both.
        for (size_t i = 0; i < layer->polygonLists.size(); ++i) {
            EXPECT_TRUE(sameList(layer->polygonLists[i]->pointList,
                                 y.layers[layer->number]->polygonLists[i]->pointList));
        }
    }
    ASSERT_EQ(x.vertexMaps.size(), y.vertexMaps.size());
    for (size_t i = 0; i < x.vertexMaps.size(); ++i) {
        const VertexMap_LWO2& a = *x.vertexMaps[i];
        const VertexMap_LWO2& b = *y.vertexMaps[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_TRUE(sameList(a.pointList, b.pointList));
        ASSERT_EQ(a.values.size(), b.values.size());
        // u and v are compared for unset values as well, so those must also match.
        for (size_t k = 0; k < a.values.size(); ++k) {
            EXPECT_EQ(a.values[k].set, b.values[k].set);
            EXPECT_EQ(a.values[k].u, b.values[k].u);
            EXPECT_EQ(a.values[k].v, b.values[k].v);
        }
    }
    ASSERT_EQ(x.polygonVertexMaps.size(), y.polygonVertexMaps.size());
    for (size_t i = 0; i < x.polygonVertexMaps.size(); ++i) {
        const PolygonVertexMap_LWO2& a = *x.polygonVertexMaps[i];
        const PolygonVertexMap_LWO2& b = *y.polygonVertexMaps[i];
        EXPECT_EQ(a.name, b.name);
        EXPECT_TRUE(sameList(a.polygonList, b.polygonList));
        ASSERT_EQ(a.entries.size(), b.entries.size());
        for (size_t k = 0; k < a.entries.size(); ++k) {
            EXPECT_EQ(a.entries[k].polygonIndex, b.entries[k].polygonIndex);
            EXPECT_EQ(a.entries[k].pointIndex, b.entries[k].pointIndex);
            EXPECT_EQ(a.entries[k].u, b.entries[k].u);
            EXPECT_EQ(a.entries[k].v, b.entries[k].v);
        }
    }
}

TEST(WriterLWO2, ReadingWhatWasWrittenGivesTheModelAndTheSameBytes) {
    auto model = makeRichModel();
    auto file = createMemoryFile();
    ASSERT_TRUE(writeLWO2(*model, *file));
    auto back = readLWO2(file.get());
    ASSERT_NE(back, nullptr);
    expectModelsEqual(*model, *back);
    // Writing the model that was read must reproduce the bytes, which also catches differences the
    // field comparison does not look at.
    EXPECT_EQ(writeLWO2Bytes(*back), writeLWO2Bytes(*model));
}

TEST(WriterLWO2, RefusesWhatTheReaderCouldNotGiveBack) {
    // Each entry breaks one rule: polygons using another layer's points, a surface the model does
    // not own, a corner past the end of its list, a negative image index, an index above the 24
    // bits of the four-byte form (0xFFFFFF), an opacity type and a name too long for 16-bit
    // fields, and a vertex map without points.
    const std::function<void(Model_LWO2&)> breakers[] = {
        [](Model_LWO2& m) { m.layers[2]->polygonLists[0]->pointList = m.layers[0]->pointLists[0].get(); },
        [](Model_LWO2& m) {
            // Static, because the model still points at it when the writer runs after the lambda
            // has returned.
            static Surface_LWO2 stranger("stranger");
            m.layers[0]->polygonLists[0]->polygons[1]->surface = &stranger;
        },
        [](Model_LWO2& m) {
            const int32_t corners[3] = {0, 1, 3};  // the list holds three points
            m.layers[2]->polygonLists[0]->polygons.push_back(makePolyLWO2(corners, 3));
        },
        [](Model_LWO2& m) { m.surfaces[0]->reflectionImage = -2; },
        [](Model_LWO2& m) { m.polygonVertexMaps[0]->entries[0].pointIndex = 0x1000000; },
        [](Model_LWO2& m) { m.surfaces[0]->colourBlocks[0]->opacityType = 0x10000; },
        [](Model_LWO2& m) {
            static_cast<IMAPSurfaceBlock_LWO2&>(*m.surfaces[0]->colourBlocks[0]).uvMapName.assign(70000, 'x');
        },
        [](Model_LWO2& m) { m.addVertexMap(nullptr, "nowhere"); },
    };
    int n = 0;
    for (const auto& breakIt : breakers) {
        // A new model for every entry keeps one breakage from hiding the next; n in the message
        // tells which entry failed.
        auto model = makeRichModel();
        breakIt(*model);
        EXPECT_TRUE(writeLWO2Bytes(*model).empty()) << n;
        ++n;
    }
}

// Every prefix of a file with every chunk kind, with the form length fixed to match, reads
// without fault (the sanitizers watch); without the fix the header refuses it.
TEST(WriterLWO2, TruncatedFilesReadSafely) {
    auto model = makeRichModel();
    // Five points remain, so everything tied to them shrinks too: both vertex maps get five
    // values, and only the polygons with 3 and 4 corners stay, whose highest index is 3.
    model->layers[0]->pointLists[0]->points.resize(0xFF05 - 0xFF00);  // keep the sweep short
    model->vertexMaps[0]->values.resize(5);
    model->vertexMaps[1]->values.resize(5);
    model->layers[0]->polygonLists[0]->polygons.resize(2);
    const std::vector<uint8_t> bytes = writeLWO2Bytes(*model);
    // An empty result would let the loop below pass without testing anything.
    ASSERT_GT(bytes.size(), 500u);
    for (size_t n = 0; n < bytes.size(); ++n) {
        std::vector<uint8_t> prefix(bytes.begin(), bytes.begin() + static_cast<long>(n));
        // Here the form length still describes the whole file, so the reader must refuse the
        // prefix.
        EXPECT_EQ(readBytes(prefix), nullptr) << n;
        // The header takes 12 bytes: the FORM tag, a four-byte length and the type. Shorter
        // prefixes have no complete header to patch.
        if (n < 12) continue;
        // The form length leaves out the tag and itself, 8 bytes, and is stored high byte first.
        // For n = 300 it is 292, written as 00 00 01 24.
        uint32_t length = static_cast<uint32_t>(n - 8);
        for (int i = 0; i < 4; ++i) prefix[4 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
        EXPECT_NE(readBytes(prefix), nullptr) << n;
    }
}

} // namespace
} // namespace vx3d
