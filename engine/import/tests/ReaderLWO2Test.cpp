/*
 * Builds small LWO2 files in memory, reads them back and checks the resulting model. A test hands
 * makeFile a lambda that writes chunks, makeFile returns the file's bytes, and readBytes gives
 * either null for a refused file or a model whose lists are then inspected. The order of the
 * writer calls is part of each test, because the reader keeps a current layer, point list, polygon
 * list and tag list, and a chunk acts on whatever is current when it arrives. Damage is made
 * either by writing wrong lengths by hand or by changing bytes of a finished file.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/import/tests/FixturesLWO2.h"

namespace vx3d {
namespace {

using namespace testlwo2;

// Refusal shows as a null result, while a file with a good header and no chunks is accepted. Each
// damaged variant starts from a copy of the accepted bytes, so one changed byte alone decides the
// outcome.
TEST(ReaderLWO2, HeaderCheck) {
    EXPECT_EQ(readLWO2(nullptr), nullptr);
    EXPECT_EQ(readBytes({}), nullptr);
    auto empty = makeFile({});
    auto model = readBytes(empty);
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->layers.size(), 1u);  // layer 0 is always made
    EXPECT_EQ(model->layerCount, 1);

    // The length field counts the bytes after the first eight, the form id and the length itself.
    // One extra byte at the end therefore breaks the match even though the content before it is
    // untouched.
    auto trailing = empty;
    trailing.push_back(0);  // form length is now the file size less 9
    EXPECT_EQ(readBytes(trailing), nullptr);
    auto wrongForm = empty;
    wrongForm[0] = 'X';
    EXPECT_EQ(readBytes(wrongForm), nullptr);
    auto wrongType = empty;
    // The header is a four-byte id, a four-byte length and a four-byte type, so index 11 is the
    // last character of the type, just as index 0 above is the first character of the id.
    wrongType[11] = '3';  // LWO3
    EXPECT_EQ(readBytes(wrongType), nullptr);
}

TEST(ReaderLWO2, LayersCollectTheListsThatFollowThem) {
    // Without LAYR everything lands in layer 0.
    auto plain = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addPointRow(w, 3);
        addFaces(w, {{0, 1, 2}});
    }));
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->layers[0]->pointLists.size(), 1u);
    ASSERT_EQ(plain->layers[0]->polygonLists.size(), 1u);
    // A polygon list points at the point list it indexes without owning it; the layer owns both.
    // The link is made when the polygons are read, to the point list current at that moment.
    EXPECT_EQ(plain->layers[0]->polygonLists[0]->pointList, plain->layers[0]->pointLists[0].get());

    // A first LAYR of number 1 leaves layer 0 empty; a second LAYR 1 merges into it with its
    // name and pivot; LAYR 3 leaves a gap at 2.
    auto layered = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addLayer(w, 1, "first", Vector3(1, 2, 3));
        addPointRow(w, 3);
        addFaces(w, {{0, 1, 2}});
        addLayer(w, 3, "three");
        addLayer(w, 1, "again", Vector3(4, 5, 6));
        // A LAYR clears the current point list even when it returns to an existing layer. These
        // corners would fit the three points read earlier for layer 1, yet the chunk adds no
        // polygon list, which is why only two are counted below.
        addFaces(w, {{0, 1, 2}});  // no point list since the LAYR: skipped
        addPointRow(w, 4);
        addFaces(w, {{0, 1, 2, 3}});
    }));
    ASSERT_NE(layered, nullptr);
    // The vector is indexed by layer number, so the highest number, 3, gives four slots. Slot 2
    // holds null and is left out of layerCount, which counts layers 0, 1 and 3.
    ASSERT_EQ(layered->layers.size(), 4u);
    EXPECT_EQ(layered->layerCount, 3);
    EXPECT_TRUE(layered->layers[0]->pointLists.empty());
    EXPECT_EQ(layered->layers[2], nullptr);
    // layerAt gives null both for a gap inside the vector and for a number far past its end, so
    // callers need no range check of their own.
    EXPECT_EQ(layered->layerAt(2), nullptr);
    EXPECT_EQ(layered->layerAt(70000), nullptr);
    const Layer_LWO2& one = *layered->layers[1];
    EXPECT_EQ(one.number, 1);
    EXPECT_EQ(one.name, "again");
    EXPECT_EQ(one.pivot, Vector3(4, 5, 6));
    // Merging adds to the layer's lists instead of replacing them: the three-point list stays at
    // index 0 and the four-point list follows. The second polygon list must link to the second of
    // these.
    ASSERT_EQ(one.pointLists.size(), 2u);
    ASSERT_EQ(one.polygonLists.size(), 2u);
    EXPECT_EQ(one.polygonLists[1]->pointList, one.pointLists[1].get());
    EXPECT_EQ(one.polygonLists[1]->polygons[0]->getVertexCount(), 4);
    EXPECT_EQ(layered->layers[3]->name, "three");
}

// Each case writes one polygon and checks which class holds it: three corners, four corners, any
// other count up to 16, and 17 or more. The cases at 16 and 17 fix the border between the last
// two.
TEST(ReaderLWO2, PolygonClassFollowsTheCornerCount) {
    struct Case {
        uint16_t word;
        int corners;
        const char* kind;
    };
    // The low ten bits of the word are the corner count and the high six are flags, which must not
    // reach the count. So 0x8003 means 3 corners, and 0xFC11 leaves 0x11, which is 17.
    const Case cases[] = {{0x8003, 3, "tri"}, {4, 4, "quad"},  {2, 2, "any16"}, {0, 0, "any16"},
                          {5, 5, "any16"},    {16, 16, "any16"}, {17, 17, "any"}, {0xFC11, 17, "any"}};
    for (const Case& c : cases) {
        auto model = readBytes(makeFile([&](ChunkWriterLWO2& w) {
            // Twenty points cover the largest index written here, 16 in the 17-corner cases. With
            // fewer points the polygon would be dropped and the size check below would fail.
            addPointRow(w, 20);
            w.begin(kPolygons);
            w.u4(kFace);
            w.u2(c.word);
            // Indices are written in falling order, so for three corners the file holds 2, 1, 0. A
            // reader that sorted them or returned the corner number itself would be caught by the
            // loop below.
            for (int i = 0; i < c.corners; ++i) w.vx(static_cast<uint32_t>(c.corners - 1 - i));
            w.end();
        }));
        ASSERT_NE(model, nullptr) << c.word;
        auto& polygons = model->layers[0]->polygonLists[0]->polygons;
        ASSERT_EQ(polygons.size(), 1u) << c.word;
        const Poly_LWO2* p = polygons[0].get();
        EXPECT_EQ(p->getVertexCount(), c.corners) << c.word;
        for (int i = 0; i < c.corners; ++i) EXPECT_EQ(p->getVertexIndex(i), c.corners - 1 - i);
        // The first cast that succeeds names the class. The closing "?" matches no expected kind,
        // so an unexpected class fails the comparison with a readable message.
        std::string kind = dynamic_cast<const TriPoly_LWO2*>(p)      ? "tri"
                           : dynamic_cast<const QuadPoly_LWO2*>(p)   ? "quad"
                           : dynamic_cast<const AnyPoly16_LWO2*>(p) ? "any16"
                           : dynamic_cast<const AnyPoly_LWO2*>(p)   ? "any"
                                                                     : "?";
        EXPECT_EQ(kind, c.kind) << c.word;
        EXPECT_EQ(p->surface, nullptr);
    }
}

// An index whose first byte is 0xFF takes four bytes, the other three being the value; otherwise
// it takes two. Two bytes can thus hold values up to 0xFEFF, and anything from 0xFF00 on needs the
// long form.
TEST(ReaderLWO2, IndicesTakeTwoOrFourBytes) {
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addPointRow(w, 3);
        addFaces(w, {{0, 1, 2}});
        w.begin(kPolygonVertexMap);
        w.u4(kUV);
        w.u2(2);
        w.s0("uv");
        // FF 01 23 45 is one long index and FE FF one short index, the largest possible.
        // Misjudging either width would shift the two floats after it, so the checks of u and v
        // also guard the widths.
        w.bytes({0xFF, 0x01, 0x23, 0x45, 0xFE, 0xFF});  // point 0x12345 of polygon 0xFEFF
        w.f4(0.25f);
        w.f4(0.5f);
        w.end();
    }));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->polygonVertexMaps.size(), 1u);
    const auto& map = *model->polygonVertexMaps[0];
    EXPECT_EQ(map.name, "uv");
    EXPECT_EQ(map.polygonList, model->layers[0]->polygonLists[0].get());
    ASSERT_EQ(map.entries.size(), 1u);
    EXPECT_EQ(map.entries[0].pointIndex, 0x12345);
    EXPECT_EQ(map.entries[0].polygonIndex, 0xFEFF);  // stored though no such polygon exists
    EXPECT_EQ(map.entries[0].u, 0.25f);
    EXPECT_EQ(map.entries[0].v, 0.5f);
}

// A POLS chunk of a kind other than faces keeps no polygons but still makes a list, and that list
// becomes the current one. Without it, later tags and maps would attach to the preceding face list
// and mark the wrong polygons.
TEST(ReaderLWO2, OtherPolygonKindsLeaveAnEmptyListThatLaterChunksUse) {
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addPointRow(w, 3);
        addFaces(w, {{0, 1, 2}});
        w.begin(kPolygons);
        w.u4(id4("PTCH"));
        w.u2(3);
        w.u2(0);
        w.u2(1);
        w.u2(2);
        w.end();
        addTags(w, {"a"});
        addSurfaceTags(w, {{0, 0}});  // polygon 0 of the empty list: nothing to tag
        w.begin(kPolygonVertexMap);
        w.u4(kUV);
        w.u2(2);
        w.s0("uv");
        w.end();
    }));
    ASSERT_NE(model, nullptr);
    auto& lists = model->layers[0]->polygonLists;
    ASSERT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[1]->polygons.empty());
    // Polygon 0 of the first list stays untagged, which shows that the tag was looked up in the
    // newer, empty list and did not fall back to the older one.
    EXPECT_EQ(lists[0]->polygons[0]->surface, nullptr);
    ASSERT_EQ(model->surfaces.size(), 1u);  // the tag still made its surface
    ASSERT_EQ(model->polygonVertexMaps.size(), 1u);
    EXPECT_EQ(model->polygonVertexMaps[0]->polygonList, lists[1].get());
}

// A surface tag pairs a polygon number with an index into the tag list read last. The surface is
// made by name when first needed, and the polygon then points at it.
TEST(ReaderLWO2, SurfaceTagsFollowTheCurrentTagList) {
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addTags(w, {"stone", "wood"});
        addPointRow(w, 3);
        addFaces(w, {{0, 1, 2}, {0, 1, 2}, {0, 1, 2}, {0, 1, 2}});
        // The pair {0, 1} makes "wood" for polygon 0. The pair {1, 7} makes nothing, as there is
        // no tag 7. The pair {9, 0} still makes "stone", although there is no polygon 9 to receive
        // it.
        addSurfaceTags(w, {{0, 1}, {1, 7}, {9, 0}});  // tag 7 and polygon 9 are ignored
        addTags(w, {"glass"});
        // Index 0 now means "glass", since the second TAGS chunk took the place of the first.
        // Polygon 0 was linked earlier and keeps "wood".
        addSurfaceTags(w, {{2, 0}});
    }));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->surfaces.size(), 3u);  // in order of first naming
    EXPECT_EQ(model->surfaces[0]->name, "wood");
    EXPECT_EQ(model->surfaces[1]->name, "stone");
    EXPECT_EQ(model->surfaces[2]->name, "glass");
    EXPECT_EQ(model->surfaces[0]->smoothingAngle, -1.0f);  // start values
    EXPECT_EQ(model->surfaces[0]->glossiness, 0.4f);
    auto& polygons = model->layers[0]->polygonLists[0]->polygons;
    EXPECT_EQ(polygons[0]->surface, model->surfaces[0].get());
    EXPECT_EQ(polygons[1]->surface, nullptr);
    EXPECT_EQ(polygons[2]->surface, model->surfaces[2].get());
    EXPECT_EQ(polygons[3]->surface, nullptr);
    EXPECT_EQ(model->getSurface("Stone", false), nullptr);  // names are case-sensitive
}

// A SURF may name a source surface whose values it takes over before its own sub-chunks are read.
// The source must already exist at that point, so the order of the addSurface calls below matters.
TEST(ReaderLWO2, SurfaceValuesAndTheSourceRules) {
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addTags(w, {"tagged"});
        addPointRow(w, 3);
        addFaces(w, {{0, 1, 2}});
        addSurfaceTags(w, {{0, 0}});
        addSurface(w, "base", "", [](ChunkWriterLWO2& s) {
            s.beginSub(kColour);
            s.vec12(Vector3(0.1f, 0.2f, 0.3f));
            // The index is not stored, but it shows that the colour sub-chunk may end in either
            // index width: the next sub-chunk must be found from the declared length.
            s.vx(0x12345);  // a four-byte envelope index
            s.end();
            addLevel(s, kDiffuse, 0.7f);
            addLevel(s, kSpecular, 0.5f);
            addLevel(s, kGlossiness, 0.6f);
            addLevel(s, kTransparency, 0.25f);
            addLevel(s, kReflection, 0.5f);
            addLevel(s, kBump, 2.0f);
            s.beginSub(kSmoothingAngle);
            s.f4(1.5f);
            s.end();
            addWord(s, kSidedness, 3);
            addWord(s, kReflectionOptions, 2);
            s.beginSub(kReflectionImage);
            s.vx(7);
            s.end();
            s.beginSub(id4("LUMI"));  // unknown: skipped by its length
            s.f4(9.0f);
            s.vx(0);
            s.end();
        });
        addSurface(w, "copy", "base", [](ChunkWriterLWO2& s) { addLevel(s, kDiffuse, 0.9f); });
        // A surface naming itself as source ends up with the start values, as does "early", whose
        // source comes after it. "fromTag" has a source that exists, but that one was made by a
        // tag and holds start values itself.
        addSurface(w, "self", "self");
        addSurface(w, "early", "later");  // its source does not exist yet
        addSurface(w, "later", "");
        addSurface(w, "fromTag", "tagged");
        // Sidedness 1 and 2 each mean a single side; of the values tried here, 3 alone sets
        // doubleSided.
        addSurface(w, "one", "", [](ChunkWriterLWO2& s) { addWord(s, kSidedness, 1); });
        addSurface(w, "two", "", [](ChunkWriterLWO2& s) { addWord(s, kSidedness, 2); });
    }));
    ASSERT_NE(model, nullptr);
    const Surface_LWO2* base = model->getSurface("base", false);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->colour[0], 0.1f);
    EXPECT_EQ(base->colour[2], 0.3f);
    EXPECT_EQ(base->diffuse, 0.7f);
    EXPECT_EQ(base->specular, 0.5f);
    EXPECT_EQ(base->glossiness, 0.6f);
    EXPECT_EQ(base->transparency, 0.25f);
    EXPECT_EQ(base->reflection, 0.5f);
    EXPECT_EQ(base->bump, 2.0f);
    EXPECT_EQ(base->smoothingAngle, 1.5f);
    EXPECT_TRUE(base->doubleSided);
    EXPECT_EQ(base->reflectionOptions, 2);
    EXPECT_EQ(base->reflectionImage, 7);

    // Base values come first and the surface's own sub-chunks write over them, so diffuse ends at
    // 0.9 while specular stays at the 0.5 taken from "base".
    const Surface_LWO2* copy = model->getSurface("copy", false);
    EXPECT_EQ(copy->source, "base");
    EXPECT_EQ(copy->colour[1], 0.2f);
    EXPECT_EQ(copy->smoothingAngle, 1.5f);
    EXPECT_TRUE(copy->doubleSided);
    EXPECT_EQ(copy->diffuse, 0.9f);  // its own value wins
    EXPECT_EQ(copy->specular, 0.5f);
    EXPECT_EQ(copy->glossiness, 0.6f);
    EXPECT_EQ(copy->transparency, 0.25f);
    EXPECT_EQ(copy->reflection, 0.0f);  // not copied: reflection, bump, image, options
    // Base has a bump of 2.0, so 1.0 here is the start value and proves that the copy left this
    // field alone.
    EXPECT_EQ(copy->bump, 1.0f);
    EXPECT_EQ(copy->reflectionImage, 0);
    EXPECT_EQ(copy->reflectionOptions, 0);

    for (const char* name : {"self", "early", "fromTag"}) {
        const Surface_LWO2* s = model->getSurface(name, false);
        ASSERT_NE(s, nullptr) << name;
        EXPECT_EQ(s->smoothingAngle, -1.0f) << name;
        EXPECT_EQ(s->glossiness, 0.4f) << name;
        EXPECT_EQ(s->colour[0], 0.0f) << name;
    }
    EXPECT_FALSE(model->getSurface("one", false)->doubleSided);
    EXPECT_FALSE(model->getSurface("two", false)->doubleSided);
    EXPECT_EQ(model->surfaces[0]->name, "tagged");  // made by the tag before any SURF
}

// An image-map block: header and body sub-chunks, a texture mapping, and an unknown sub-chunk.
void addImageBlock(ChunkWriterLWO2& s, uint32_t type, uint32_t channel, const std::string& ordinal) {
    // The begin and end calls must nest like brackets, because each end closes the sub-chunk
    // opened last. The block holds the header, whose sub-chunk id is also the block type, then the
    // texture mapping, then the loose sub-chunks.
    s.beginSub(kBlock);
    s.beginSub(type);
    // The ordinal comes before any sub-chunk of the header, so it has to be written directly after
    // the header is opened.
    s.s0(ordinal);
    s.beginSub(kChannel);
    s.u4(channel);
    s.end();
    addWord(s, kEnable, 0);
    s.beginSub(kOpacity);
    s.u2(2);
    s.f4(0.5f);
    s.vx(0);
    s.end();
    // 0x0101 is 257, far from the 2 written later, so the axis check tells clearly which of the
    // two values was kept.
    addWord(s, kAxis, 0x0101);
    s.end();
    s.beginSub(kTextureMapping);
    s.beginSub(kCentre);
    s.vec12(Vector3(1, 2, 3));
    s.vx(0);
    s.end();
    // This sub-chunk sits between centre and size and must be stepped over by its length. If its
    // nines were taken for either vector, or its length misjudged, the checks of centre and size
    // would fail.
    s.beginSub(id4("ROTA"));
    s.vec12(Vector3(9, 9, 9));
    s.vx(0);
    s.end();
    s.beginSub(kSize);
    s.vec12(Vector3(4, 5, 6));
    s.vx(0);
    s.end();
    s.end();
    addWord(s, kProjection, 5);
    addWord(s, kAxis, 2);  // a later AXIS replaces the header's
    s.beginSub(kImage);
    s.vx(3);
    s.end();
    addLevel(s, kWrapWidth, 2.0f);
    addLevel(s, kWrapHeight, 3.0f);
    s.beginSub(kVertexMap);
    s.s0("texture uv");
    s.end();
    s.beginSub(id4("XXXX"));
    // Three bytes is an odd length. IFF files follow an odd body with a pad byte that the length
    // does not count, which a reader has to step over to stay in line.
    s.bytes({1, 2, 3});
    s.end();
    s.end();
}

TEST(ReaderLWO2, TextureBlocksKeepImageMapsOfColourAndBump) {
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addSurface(w, "s", "", [](ChunkWriterLWO2& s) {
            // The four blocks differ in type, channel and ordinal. The first goes to colourBlocks
            // and the last to bumpBlocks; the two between are read through but dropped.
            addImageBlock(s, kImageMap, kColour, "\x80");
            addImageBlock(s, kImageMap, kDiffuse, "a");  // other channels keep nothing
            addImageBlock(s, id4("PROC"), kColour, "b");  // other block types keep nothing
            addImageBlock(s, kImageMap, kBump, "c");
            s.beginSub(kSmoothingAngle);  // read at the blocks' declared ends
            s.f4(0.75f);
            s.end();
        });
    }));
    ASSERT_NE(model, nullptr);
    const Surface_LWO2& s = *model->surfaces[0];
    EXPECT_EQ(s.smoothingAngle, 0.75f);
    ASSERT_EQ(s.colourBlocks.size(), 1u);
    ASSERT_EQ(s.bumpBlocks.size(), 1u);
    // The list holds blocks through a base type, so the cast both proves the class and gives
    // access to the image-map fields.
    auto* block = dynamic_cast<IMAPSurfaceBlock_LWO2*>(s.colourBlocks[0].get());
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->getType(), 1);
    EXPECT_EQ(block->ordinal, "\x80");
    EXPECT_FALSE(block->enabled);
    EXPECT_EQ(block->opacityType, 2);
    EXPECT_EQ(block->opacity, 0.5f);
    EXPECT_EQ(block->axis, 2);
    EXPECT_EQ(block->projection, 5);
    EXPECT_EQ(block->imageIndex, 3);
    EXPECT_EQ(block->centre, Vector3(1, 2, 3));
    EXPECT_EQ(block->size, Vector3(4, 5, 6));
    EXPECT_EQ(block->wrapWidth, 2.0f);
    EXPECT_EQ(block->wrapHeight, 3.0f);
    EXPECT_EQ(block->getUVMapName(), "texture uv");
    // Ordinals compare as unsigned bytes: 0x80 sorts after 'c'.
    EXPECT_TRUE(s.bumpBlocks[0]->ordinalLess(*block));
    // As unsigned bytes 0x80 is 128 and 'c' is 99. Where char is signed, 0x80 would be -128 and
    // this answer would turn round. Checking both directions shows that the order is strict.
    EXPECT_FALSE(block->ordinalLess(*s.bumpBlocks[0]));
}

TEST(ReaderLWO2, ClipsAndVertexMaps) {
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addClip(w, 5, "images\\wood.tga");
        w.begin(kClip);  // a sequence: kept as nothing
        w.u4(6);
        w.beginSub(id4("ISEQ"));
        w.bytes({0, 0});
        w.end();
        w.end();
        addPointRow(w, 3);
        // Each entry is a point index followed by as many floats as the dimension says. Point 2
        // gets 2.0 and 2.5, so a value tells which point and which component it came from.
        auto vmap = [&](uint32_t type, uint16_t dimension, const char* name) {
            w.begin(kVertexMap);
            w.u4(type);
            w.u2(dimension);
            w.s0(name);
            // The index past the list sits in the middle on purpose. Its floats must still be read
            // over, or the entry for point 0 after it would be taken from the wrong place.
            for (uint32_t point : {2u, 9u, 0u}) {
                w.vx(point);
                for (uint16_t d = 0; d < dimension; ++d) w.f4(static_cast<float>(point) + 0.5f * d);
            }
            w.end();
        };
        vmap(kUV, 2, "uv");
        vmap(id4("WGHT"), 1, "weight");
        vmap(kUV, 3, "uvw");
        vmap(kUV, 2, "uv");  // a second map of that name is a second map
    }));
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->clips.size(), 1u);
    EXPECT_EQ(model->findClip(5), model->clips[0].get());
    EXPECT_EQ(model->findClip(6), nullptr);
    auto* still = dynamic_cast<StilClip_LWO2*>(model->clips[0].get());
    ASSERT_NE(still, nullptr);
    EXPECT_EQ(still->getFileName(), "images\\wood.tga");

    // Four maps were written and two kept: a UV map counts when its dimension is 2, so the weight
    // map and the three-value UV map leave nothing behind.
    ASSERT_EQ(model->vertexMaps.size(), 2u);
    const PointList_LWO2* points = model->layers[0]->pointLists[0].get();
    // The lookup needs the name and the point list together. Two maps fit here, and the one read
    // first is returned.
    EXPECT_EQ(model->findVertexMap("uv", points), model->vertexMaps[0].get());
    EXPECT_EQ(model->findVertexMap("uvw", points), nullptr);
    const auto& values = model->vertexMaps[0]->values;
    // The values are sized to the point list, not to the entries in the file, and are indexed by
    // point number. The set flag tells a point that was given a value from one that was not.
    ASSERT_EQ(values.size(), 3u);
    EXPECT_TRUE(values[0].set);
    EXPECT_FALSE(values[1].set);  // point 9 is past the list: skipped
    EXPECT_TRUE(values[2].set);
    EXPECT_EQ(values[2].u, 2.0f);
    EXPECT_EQ(values[2].v, 2.5f);
}

// Dropping a polygon shifts those after it, so numbers from the file no longer match positions in
// the list. The reader has to translate them for tags and for polygon vertex maps alike.
TEST(ReaderLWO2, PolygonsWithCornersPastTheirPointsAreDroppedAndTagsFollowTheKeptOnes) {
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addTags(w, {"a", "b"});
        addPointRow(w, 3);
        // With three points the valid indices are 0 to 2, so the second face, naming 3, is
        // dropped. File polygon 0 stays 0, and file polygon 2 becomes 1.
        addFaces(w, {{0, 1, 2}, {0, 1, 3}, {2, 1, 0}});
        // The tag for file polygon 1 has no polygon to go to. It must not slide on to the polygon
        // now at position 1, which is to get "b".
        addSurfaceTags(w, {{0, 0}, {1, 0}, {2, 1}});
        w.begin(kPolygonVertexMap);
        w.u4(kUV);
        w.u2(2);
        w.s0("uv");
        for (uint32_t polygon : {1u, 2u, 5u}) {
            w.vx(0);
            w.vx(polygon);
            w.f4(0);
            w.f4(0);
        }
        w.end();
    }));
    ASSERT_NE(model, nullptr);
    auto& polygons = model->layers[0]->polygonLists[0]->polygons;
    ASSERT_EQ(polygons.size(), 2u);
    // The kept second polygon starts with corner 2. The dropped one started with 0, so this tells
    // them apart.
    EXPECT_EQ(polygons[1]->getVertexIndex(0), 2);
    EXPECT_EQ(polygons[0]->surface->name, "a");
    EXPECT_EQ(polygons[1]->surface->name, "b");
    const auto& entries = model->polygonVertexMaps[0]->entries;
    ASSERT_EQ(entries.size(), 2u);  // the dropped polygon's entry went with it
    EXPECT_EQ(entries[0].polygonIndex, 1);  // file polygon 2 is kept polygon 1
    EXPECT_EQ(entries[1].polygonIndex, 5);  // past the list: as stored
}

// A surface with an image-map block whose texture mapping holds one vector sub-chunk.
void addTextureMapping(ChunkWriterLWO2& w, uint32_t id, const Vector3& v) {
    // The vector fills its sub-chunk exactly, with no envelope index after it. The header names no
    // channel, so the block is read in full and then joins no list.
    addSurface(w, "s", "", [&](ChunkWriterLWO2& s) {
        s.beginSub(kBlock);
        s.beginSub(kImageMap);
        s.s0("");
        s.end();
        s.beginSub(kTextureMapping);
        s.beginSub(id);
        s.vec12(v);
        s.end();
        s.end();
        s.end();
    });
}

// A single NaN or infinity makes the whole file unreadable, wherever it stands. The texture
// mapping cases are refused even though their block would not have been kept.
TEST(ReaderLWO2, NonFiniteNumbersRefuseTheFile) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // The lambdas have different types, so std::function gives them a common one for the array.
    // They refer to nan and inf by reference and must run while this test is active.
    const std::function<void(ChunkWriterLWO2&)> cases[] = {
        [&](ChunkWriterLWO2& w) { addPoints(w, {Vector3(0, nan, 0)}); },
        [&](ChunkWriterLWO2& w) { addLayer(w, 0, "", Vector3(inf, 0, 0)); },
        [&](ChunkWriterLWO2& w) { addTextureMapping(w, kCentre, Vector3(0, 0, -inf)); },
        [&](ChunkWriterLWO2& w) { addTextureMapping(w, kSize, Vector3(nan, 1, 1)); },
    };
    int n = 0;
    for (const auto& chunks : cases) EXPECT_EQ(readBytes(makeFile(chunks)), nullptr) << n++;
    // The same chunks with ordinary numbers load, which shows that the refusals above came from
    // the values and not from the shape of the block.
    auto finite = readBytes(makeFile([](ChunkWriterLWO2& w) { addTextureMapping(w, kSize, Vector3(1, 2, 3)); }));
    ASSERT_NE(finite, nullptr);
    EXPECT_TRUE(finite->surfaces[0]->colourBlocks.empty());  // no channel: kept nowhere
}

TEST(ReaderLWO2, DamagedLengthsEndTheEnclosingLoop) {
    // A chunk whose length runs past the form ends the chunk loop; what came before stays.
    auto bytes = makeFile([](ChunkWriterLWO2& w) {
        addPointRow(w, 3);
        w.begin(kTags);
        w.s0("a");
        w.end();
    });
    // The body is two bytes, so the four length bytes end three bytes before the end of the file.
    // Setting the second of them to 0x40 turns a length of 2 into 0x400002. The form length is
    // untouched, so the header check still passes.
    bytes[bytes.size() - 5] = 0x40;  // the TAGS length's low bytes become large
    auto model = readBytes(bytes);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->layers[0]->pointLists[0]->points.size(), 3u);

    // A sub-chunk past its surface ends the surface's loop; a field that does not fit its
    // sub-chunk is not taken; a polygon cut off by its chunk's end is not kept.
    auto damaged = readBytes(makeFile([](ChunkWriterLWO2& w) {
        addSurface(w, "s", "", [](ChunkWriterLWO2& s) {
            s.beginSub(kDiffuse);  // two bytes: too short for its float
            s.u2(0x3F80);
            s.end();
            addLevel(s, kSpecular, 0.5f);
            // The id and length are written by hand, because beginSub and end would fill in the
            // true length. Diffuse before it was short but honestly measured, so reading went on
            // to specular; this length cannot be followed, so glossiness keeps its start value.
            s.u4(kGlossiness);
            s.u2(200);  // past the SURF's end
            s.f4(0.9f);
        });
        addPointRow(w, 3);
        w.begin(kPolygons);
        w.u4(kFace);
        w.u2(3);
        w.u2(0);
        w.u2(1);
        w.u2(2);
        // The second polygon announces three corners but the chunk ends after one. The first
        // polygon was complete and stays.
        w.u2(3);
        w.u2(0);
        w.end();
    }));
    ASSERT_NE(damaged, nullptr);
    const Surface_LWO2& s = *damaged->surfaces[0];
    EXPECT_EQ(s.diffuse, 1.0f);
    EXPECT_EQ(s.specular, 0.5f);
    EXPECT_EQ(s.glossiness, 0.4f);
    EXPECT_EQ(damaged->layers[0]->polygonLists[0]->polygons.size(), 1u);
}

TEST(ReaderLWO2, VertexMapsCannotOutgrowTheFile) {
    // Each tiny VMAP would size itself to a large point list.
    auto model = readBytes(makeFile([](ChunkWriterLWO2& w) {
        // The 200 maps take 16 bytes each, 3200 in all, yet at 2000 values apiece they would ask
        // for 400,000 values. The reader refuses the whole file instead of keeping some of the
        // maps.
        addPointRow(w, 2000);
        for (int i = 0; i < 200; ++i) {
            w.begin(kVertexMap);
            w.u4(kUV);
            w.u2(2);
            w.s0("m");
            w.end();
        }
    }));
    EXPECT_EQ(model, nullptr);
}

} // namespace
} // namespace vx3d
