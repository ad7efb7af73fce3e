/*
 * Exercises three kinds of vertex array against recorded GL calls, then draws one triangle with
 * each kind in a real context. An array starts editable, with its vertices interleaved in one
 * block. Compiling regroups them into one packed run per attribute, and binding hands those runs
 * to GL as client addresses or buffer offsets. Most tests therefore fill, compile, bind and unbind
 * in that order, since the setters have no effect once an array is compiled. A RecordingBackend
 * stands in for the driver, so call order and arguments can be compared as text; clearing it
 * between steps leaves just the calls of the next step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/VX3DCompiledVertexArray.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/render/VX3DVBOARBVertexArray.h"
#include "engine/render/VX3DVertexArray.h"
#include "engine/tests/GLTestContext.h"

namespace {

using vx3d::Vector3;
namespace gl = vx3d::gl;
using Texts = std::vector<std::string>;

// Every attribute slot in use: positions, normals, byte colours, float secondary colours,
// sets 0 (two floats) and 3 (three floats).
VX3DVertexFormat fullFormat() {
    VX3DVertexFormat format;
    // The preset goes first because presets assign kinds themselves: setPositionNormal, for
    // example, puts set 0 back to 0. The kinds below then add to its result.
    format.setPositionNormalTexCoord();
    // Kind 5 is four unsigned bytes and kind 4 is four floats. For texture coordinates the kind is
    // the number of floats, so this format takes 12 + 12 + 4 + 16 + 8 + 12 = 64 bytes per vertex.
    format.colourKind = 5;
    format.secondaryColourKind = 4;
    format.texCoordKind[3] = 3;
    return format;
}

// Fills n vertices with values that differ per vertex and attribute.
void fill(VX3DVertexArray& array, int n) {
    // Sizing has to come before the loop, because the setters drop writes to an index outside the
    // buffer.
    array.resize(n, false);
    for (int i = 0; i < n; ++i) {
        const float f = static_cast<float>(i);
        array.setPosition(i, Vector3(f, f + 0.5f, -f));
        array.setNormal(i, Vector3(0.0f, 1.0f, f));
        array.setColourBytes(i, static_cast<uint8_t>(i), 2, 3, 255);
        array.setSecondaryColour(i, 0.25f, 0.5f, f, 1.0f);
        array.setTexCoord(i, 0, f * 0.5f, 1.0f, 0.0f, 1.0f);
        array.setTexCoord(i, 3, 1.0f, 2.0f, f, 1.0f);
    }
}

// Copies count times stride bytes, without the spare capacity behind them. Call it only while the
// array is editable and holds vertices: getInterleaved returns null after compile, and the copy
// would then start from a null pointer.
std::vector<uint8_t> interleavedBytes(const VX3DVertexArray& array) {
    const uint8_t* bytes = array.getInterleaved();
    return std::vector<uint8_t>(bytes, bytes + static_cast<size_t>(array.getCount()) * array.getStride());
}

// An entry is the set number plus one, so 4 selects set 3. The position in the table is the
// texture unit.
constexpr uint8_t kSetsForUnits[8] = {1, 4, 0, 0, 0, 0, 0, 0};  // unit 0 reads set 0, unit 1 set 3

TEST(VX3DVertexFormat, PresetsAndEqualityCoverTheMaskAndEveryKind) {
    VX3DVertexFormat a;
    a.setPositionColourTexCoord();
    // 37 is 1 + 4 + 32, one bit for each of the three attributes in the preset.
    EXPECT_EQ(a.mask, 37u);
    EXPECT_EQ(a.colourKind, 5);
    EXPECT_EQ(a.texCoordKind[0], 2);
    VX3DVertexFormat b = a;
    EXPECT_TRUE(a.equals(b));
    b.mask |= VX3DVertexFormat::kTexCoords0FromSecond;  // only the light-map bit differs
    EXPECT_FALSE(a.equals(b));
    b = a;
    // The mask stays the same here, so equality has to look at the kinds of all eight sets, down
    // to the last one.
    b.texCoordKind[7] = 1;
    EXPECT_FALSE(a.equals(b));
    // A preset replaces what was there instead of adding to it: b had two floats in set 0 and ends
    // up with none.
    b.setPositionNormal();
    EXPECT_EQ(b.mask, 3u);
    EXPECT_EQ(b.texCoordKind[0], 0);

    VX3DVertexArray array(fullFormat(), 0);
    EXPECT_EQ(array.getStride(), 12 + 12 + 4 + 16 + 8 + 12);
    EXPECT_EQ(array.getGLType(VX3DVertexArray::kColour), static_cast<uint32_t>(GL_UNSIGNED_BYTE));
    EXPECT_EQ(array.getGLType(VX3DVertexArray::kSecondaryColour), static_cast<uint32_t>(GL_FLOAT));
    EXPECT_EQ(array.getComponents(VX3DVertexArray::kColour), 4);
    EXPECT_EQ(array.getComponents(VX3DVertexArray::kTexCoord0 + 3), 3);
    // Set 1 is absent from the format, so it has no GL type and reports 0.
    EXPECT_EQ(array.getGLType(VX3DVertexArray::kTexCoord0 + 1), 0u);
}

TEST(VX3DVertexArray, ResizeGrowsByATwentiethAndFiftyCappedForSixteenBitIndices) {
    struct Case {
        int n;
        int capacity;
    };
    // Growth is n plus a fifth of n plus 50: 100 gives 100 + 20 + 50 = 170, and 1 gives 51 because
    // the fifth rounds down to 0. 60000 would give 72050 but is held at 65535, the largest value
    // sixteen bits can hold. 70000 is past that limit by itself, so it grows uncapped to 84050.
    const Case cases[] = {{70000, 84050}, {60000, 65535}, {100, 170}, {1, 51}};
    for (const Case& c : cases) {
        VX3DVertexArray array(fullFormat(), 0);
        array.resize(c.n, true);
        EXPECT_EQ(array.getCapacity(), c.capacity) << c.n;
        EXPECT_EQ(array.getCount(), c.n);
    }

    VX3DVertexArray array(fullFormat(), 0);
    fill(array, 10);
    const std::vector<uint8_t> before = interleavedBytes(array);
    array.resize(20, true);  // within the capacity: nothing moves
    // Still the capacity from filling 10 vertices: 10 + 2 + 50 = 62.
    EXPECT_EQ(array.getCapacity(), 62);
    array.resize(100, true);
    // Going from 62 to 170 needs a larger block, so the old vertices must have been carried over.
    // Only the first ten are compared, as the later ones were not written.
    EXPECT_EQ(std::vector<uint8_t>(array.getInterleaved(), array.getInterleaved() + before.size()), before);
    array.resize(10, true);  // shrinking to exactly n keeps the contents
    EXPECT_EQ(array.getCapacity(), 10);
    EXPECT_EQ(interleavedBytes(array), before);
    // Resizing to zero gives the block up entirely, so callers must expect a null interleaved
    // pointer from an empty array.
    array.resize(0, true);
    EXPECT_EQ(array.getCapacity(), 0);
    EXPECT_EQ(array.getInterleaved(), nullptr);
}

TEST(VX3DVertexArray, TheCentreIsTheMeanKeptAsARunningSum) {
    VX3DVertexArray array(fullFormat(), 0);
    array.resize(3, false);
    array.setPosition(0, Vector3(0, 0, 0));
    array.setPosition(1, Vector3(3, 0, 0));
    array.setPosition(2, Vector3(0, 6, 0));
    // The sum is (3, 6, 0) over three vertices, which gives (1, 2, 0).
    EXPECT_EQ(array.getCentre(), Vector3(1, 2, 0));
    array.setPosition(1, Vector3(6, 0, 0));  // out of order: the sum starts again
    // Rewriting vertex 1 must replace its old share of the sum. The sum is now (6, 6, 0), so the
    // mean is (2, 2, 0); adding the new position on top of the old one would give (3, 2, 0).
    EXPECT_EQ(array.getCentre(), Vector3(2, 2, 0));
    array.resize(1, true);  // below the summed vertices: cleared, then summed afresh
    EXPECT_EQ(array.getCentre(), Vector3(0, 0, 0));
    array.resize(2, true);
    // Vertex 0 is still the origin, so the mean of the two vertices is (2, 2, 2).
    array.setPosition(1, Vector3(4, 4, 4));
    EXPECT_EQ(array.getCentre(), Vector3(2, 2, 2));
    VX3DVertexArray empty(fullFormat(), 0);
    // With no vertices there is nothing to divide by, and the centre is the origin instead of NaN.
    EXPECT_EQ(empty.getCentre(), Vector3(0, 0, 0));
}

TEST(VX3DVertexArray, ColoursConvertBetweenFloatsAndBytesByKind) {
    VX3DVertexFormat bytes;
    bytes.setPositionColour();
    VX3DVertexArray byteArray(bytes, 0);
    byteArray.resize(2, false);
    byteArray.setColour(0, -0.5f, 0.5f, 1.5f, 1.0f);
    byteArray.setColour(1, std::numeric_limits<float>::quiet_NaN(), 0.0f, 1.0f, 0.999f);
    byteArray.compile();
    const auto* c = static_cast<const uint8_t*>(byteArray.getPacked(VX3DVertexArray::kColour));
    // Floats are clamped to 0..1, scaled by 255 and truncated: 0.5 gives 127.5 and so 127, and
    // 0.999 gives 254.7 and so 254. NaN becomes 0; it needs its own handling because converting
    // NaN to an integer is undefined in C++.
    EXPECT_EQ(std::vector<uint8_t>(c, c + 8), (std::vector<uint8_t>{0, 127, 255, 255, 0, 0, 255, 254}));

    for (uint8_t kind : {3, 4}) {
        VX3DVertexFormat floats = bytes;
        floats.colourKind = kind;
        VX3DVertexArray floatArray(floats, 0);
        floatArray.resize(1, false);
        // The opposite direction divides by 255: 51 becomes 0.2 and 102 becomes 0.4.
        floatArray.setColourBytes(0, 255, 0, 51, 102);
        floatArray.compile();
        const auto* f = static_cast<const float*>(floatArray.getPacked(VX3DVertexArray::kColour));
        EXPECT_FLOAT_EQ(f[0], 1.0f);
        EXPECT_FLOAT_EQ(f[2], 0.2f);
        // Kind 3 stores no alpha, so with a single vertex f[3] would lie past the colour data.
        if (kind == 4) {
            EXPECT_FLOAT_EQ(f[3], 0.4f);
        }
        EXPECT_EQ(floatArray.getComponents(VX3DVertexArray::kColour), kind);
    }
}

TEST(VX3DVertexArray, CompilePacksEachAttributeInOrderFromAnAlignedStartAndMakeEditableRestoresIt) {
    VX3DVertexArray array(fullFormat(), 0);
    fill(array, 5);
    const std::vector<uint8_t> before = interleavedBytes(array);
    array.compile();
    EXPECT_TRUE(array.isCompiled());
    EXPECT_EQ(array.getInterleaved(), nullptr);
    const uint8_t* start = array.getPackedStart();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(start) % 16, 0u);
    // Bytes per vertex in attribute order: position, normal, colour, secondary colour, then
    // texture sets 0 to 7. Zero marks a set the format lacks.
    const int sizes[] = {12, 12, 4, 16, 8, 0, 0, 12, 0, 0, 0, 0};
    const uint8_t* expected = start;
    for (int a = 0; a < VX3DVertexArray::kAttributeCount; ++a) {
        if (sizes[a] == 0) {
            EXPECT_EQ(array.getPacked(a), nullptr) << a;
            continue;
        }
        EXPECT_EQ(array.getPacked(a), expected) << a;
        // Each run holds all five vertices and the next one follows without a gap. Normals start
        // at byte 60, colours at 120, secondary colours at 140, set 0 at 220 and set 3 at 260, and
        // the end is at 320, which is 5 times the stride of 64.
        expected += sizes[a] * 5;
    }
    EXPECT_EQ(array.getPackedEnd(), expected);
    const auto* positions = static_cast<const float*>(array.getPacked(VX3DVertexArray::kPosition));
    // This is y of vertex 4, which fill sets to 4 + 0.5.
    EXPECT_EQ(positions[3 * 4 + 1], 4.5f);
    const auto* set3 = static_cast<const float*>(array.getPacked(VX3DVertexArray::kTexCoord0 + 3));
    // This is the third component of vertex 2, the one that fill varies per vertex.
    EXPECT_EQ(set3[3 * 2 + 2], 2.0f);

    array.makeEditable();
    EXPECT_FALSE(array.isCompiled());
    EXPECT_EQ(array.getPackedStart(), nullptr);
    EXPECT_EQ(interleavedBytes(array), before);

    alignas(16) uint8_t raw[64];
    // The start moves even when the address is already aligned, by 1 to 16 bytes. A block that
    // holds packed data therefore needs 16 bytes more than the data itself.
    EXPECT_EQ(VX3DVertexArray::alignPackedStart(raw), raw + 16);
    EXPECT_EQ(VX3DVertexArray::alignPackedStart(raw + 1), raw + 16);
    EXPECT_EQ(VX3DVertexArray::alignPackedStart(raw + 15), raw + 16);
}

TEST(VX3DVertexArray, AMeshVertexFillsEveryAttributeTheFormatHas) {
    VX3DVertexFormat format = fullFormat();
    // Set 1 gets four components although the mesh vertex supplies two, so the test can see what
    // fills the rest.
    format.texCoordKind[1] = 4;
    VX3DVertexArray array(format, 0);
    array.resize(1, false);
    VX3DMesh::Vertex vertex{};
    vertex.position = Vector3(1, 2, 3);
    vertex.normal = Vector3(0, 0, 1);
    vertex.texCoord[0] = 0.25f;
    vertex.texCoord[1] = 0.75f;
    vertex.texCoord2[0] = 0.5f;
    vertex.texCoord2[1] = 0.125f;
    vertex.colour = 0x80402010u;
    // Filled with ones beforehand, so the zeros expected below can come only from setVertex.
    array.setSecondaryColour(0, 1, 1, 1, 1);
    array.setVertex(0, vertex);
    array.compile();
    const auto floats = [&](int attribute, int n) {
        const auto* f = static_cast<const float*>(array.getPacked(attribute));
        return std::vector<float>(f, f + n);
    };
    EXPECT_EQ(floats(VX3DVertexArray::kPosition, 3), (std::vector<float>{1, 2, 3}));
    EXPECT_EQ(floats(VX3DVertexArray::kTexCoord0, 2), (std::vector<float>{0.25f, 0.75f}));
    // The second coordinate pair goes to set 1, and the missing components are filled with 0 and
    // 1. Set 3 has no source in the mesh vertex and is zeroed.
    EXPECT_EQ(floats(VX3DVertexArray::kTexCoord0 + 1, 4), (std::vector<float>{0.5f, 0.125f, 0, 1}));
    EXPECT_EQ(floats(VX3DVertexArray::kTexCoord0 + 3, 3), (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(floats(VX3DVertexArray::kSecondaryColour, 4), (std::vector<float>{0, 0, 0, 0}));
    const auto* colour = static_cast<const uint8_t*>(array.getPacked(VX3DVertexArray::kColour));
    // The packed colour is stored lowest byte first: 0x80402010 becomes 10, 20, 40, 80 in
    // hexadecimal.
    EXPECT_EQ(std::vector<uint8_t>(colour, colour + 4), (std::vector<uint8_t>{0x10, 0x20, 0x40, 0x80}));
}

TEST(VX3DVertexArray, WritesOutsideTheBufferOrAfterCompilingAreIgnored) {
    VX3DVertexArray array(fullFormat(), 0);
    fill(array, 2);
    const std::vector<uint8_t> before = interleavedBytes(array);
    // The capacity is the first index past the buffer. Together with the negative index and set 8
    // below, this probes each bound one step outside its range.
    array.setPosition(array.getCapacity(), Vector3(9, 9, 9));
    array.setColour(-1, 1, 1, 1, 1);
    array.setTexCoord(0, 8, 1, 1, 1, 1);
    EXPECT_EQ(interleavedBytes(array), before);
    array.compile();
    array.setPosition(0, Vector3(9, 9, 9));  // nothing to write into
    EXPECT_EQ(static_cast<const float*>(array.getPacked(VX3DVertexArray::kPosition))[0], 0.0f);
}

TEST(VX3DVertexArray, ThePlainKindSetsPointersForTheAttributesAndUnitsAsked) {
    VX3DVertexArray array(fullFormat(), 0);
    fill(array, 4);
    array.compile();
    gl::RecordingBackend recording;
    // Colour and normal are requested but secondary colour is not, so its pointer must stay
    // untouched although the format has the attribute. Positions need no flag.
    array.bind(VX3DVertexArray::kBindColour | VX3DVertexArray::kBindNormal, 2, kSetsForUnits, false, 0, 4);
    // Formats an attribute's packed address the way the recorder prints pointers, in hexadecimal
    // after an @ sign.
    const auto at = [&](int attribute) {
        char text[32];
        std::snprintf(text, sizeof text, "@%llx",
                      static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(array.getPacked(attribute))));
        return std::string(text);
    };
    // Units are set from the highest down, which leaves unit 0 (33984) as the active client unit
    // afterwards. The types 5126 and 5121 are GL_FLOAT and GL_UNSIGNED_BYTE.
    EXPECT_EQ(recording.texts(), (Texts{"glVertexPointer(3, 5126, 0, " + at(VX3DVertexArray::kPosition) + ")",
                                        "glColorPointer(4, 5121, 0, " + at(VX3DVertexArray::kColour) + ")",
                                        "glNormalPointer(5126, 0, " + at(VX3DVertexArray::kNormal) + ")",
                                        "glClientActiveTextureARB(33985)",
                                        "glTexCoordPointer(3, 5126, 0, " + at(VX3DVertexArray::kTexCoord0 + 3) + ")",
                                        "glClientActiveTextureARB(33984)",
                                        "glTexCoordPointer(2, 5126, 0, " + at(VX3DVertexArray::kTexCoord0) + ")"}));
    EXPECT_EQ(array.stateFlags & VX3DVertexArray::kBound, VX3DVertexArray::kBound);
    recording.clear();
    // Set by hand, so that unbind has both binding flags to clear and only kCompiled may remain.
    // The plain kind makes no GL call to unbind.
    array.stateFlags |= VX3DVertexArray::kLeftBound;
    array.unbind(VX3DVertexArray::kBindColour, 2, kSetsForUnits);
    EXPECT_TRUE(recording.calls().empty());
    EXPECT_EQ(array.stateFlags, VX3DVertexArray::kCompiled);
    EXPECT_FALSE(array.mustUnbindAfterDraw());
}

TEST(VX3DVertexArray, BindingAnArrayNeverCompiledCompilesItFirstAndSaysSo) {
    // The log has to be open before the bind, since the message is looked up in the collected
    // text.
    vx3d::logOpen();
    VX3DVertexArray array(fullFormat(), 0);
    fill(array, 3);
    gl::RecordingBackend recording;
    array.bind(0, 0, kSetsForUnits, false, 0, 3);
    EXPECT_TRUE(array.isCompiled());
    // Argument 3 of glVertexPointer is the address. It must be the packed block that bind has just
    // created.
    EXPECT_EQ(recording.calls().at(0).pointer(3), array.getPacked(VX3DVertexArray::kPosition));
    EXPECT_NE(array.getPacked(VX3DVertexArray::kPosition), nullptr);
    EXPECT_NE(vx3d::getCollectedLogText().find("vertex array bound before it was compiled"), std::string::npos);
    vx3d::logClose();
}

TEST(VX3DCompiledVertexArray, LocksUpToAThousandVerticesOrWhenForcedAndUnlocksBeforeRebinding) {
    struct Case {
        int vertexCount;
        bool force;
        bool locks;
    };
    // A count from 1 to 1000 locks by itself and a larger one needs the force flag. An unforced
    // zero count does not lock, so no empty range is handed to GL.
    const Case cases[] = {{1000, false, true}, {1001, false, false}, {1001, true, true}, {0, false, false}, {1, false, true}};
    for (const Case& c : cases) {
        VX3DCompiledVertexArray array(fullFormat(), 0);
        fill(array, 2);
        array.compile();
        gl::RecordingBackend recording;
        // Locking depends on the count passed here, not on the two vertices in the array. The
        // recorder reads no vertex data, so the mismatch does no harm.
        array.bind(0, 0, kSetsForUnits, c.force, 5, c.vertexCount);
        EXPECT_EQ(recording.count("glLockArraysEXT"), c.locks ? 1u : 0u) << c.vertexCount << " " << c.force;
        EXPECT_EQ(array.locked, c.locks);
        if (c.locks) {
            EXPECT_EQ(recording.callsNamed("glLockArraysEXT")[0].text(), "glLockArraysEXT(5, " + std::to_string(c.vertexCount) + ")");
        }
        recording.clear();
        array.bind(0, 0, kSetsForUnits, c.force, 5, c.vertexCount);  // a rebind unlocks first
        // GL allows one locked range at a time, so the old lock must end before the new pointers
        // are set. The next check confirms that the unlock is the very first call.
        EXPECT_EQ(recording.count("glUnlockArraysEXT"), c.locks ? 1u : 0u);
        EXPECT_EQ(recording.calls().empty() ? "" : recording.calls()[0].name,
                  std::string(c.locks ? "glUnlockArraysEXT" : "glVertexPointer"));
        recording.clear();
        array.unbind(0, 0, kSetsForUnits);
        EXPECT_EQ(recording.count("glUnlockArraysEXT"), c.locks ? 1u : 0u);
        EXPECT_FALSE(array.locked);
        // True for unlocked cases as well: callers have to unbind this kind after a draw whether
        // or not a lock was taken.
        EXPECT_TRUE(array.mustUnbindAfterDraw());
    }
}

TEST(VX3DVBOARBVertexArray, UsageFollowsTheCreationFlagsAndTheBlockIsUploadedOnce) {
    struct Case {
        int flags;
        GLenum usage;
    };
    // Flag 2 selects dynamic and wins over flag 4, as the value 6 shows. Flag 4 alone selects
    // static, and with neither the usage is stream.
    const Case cases[] = {{2, GL_DYNAMIC_DRAW_ARB}, {6, GL_DYNAMIC_DRAW_ARB}, {4, GL_STATIC_DRAW_ARB},
                          {0, GL_STREAM_DRAW_ARB},  {1, GL_STREAM_DRAW_ARB}};
    for (const Case& c : cases) {
        // Declared before the array and so destroyed after it, which keeps the recorder in place
        // for any GL call made while the array goes away.
        gl::RecordingBackend recording;
        VX3DVBOARBVertexArray array(fullFormat(), c.flags);
        fill(array, 3);
        const std::vector<uint8_t> interleaved = interleavedBytes(array);
        array.compile();
        // A new recorder per case numbers its buffers from 1. Stopping here on failure spares the
        // later checks, which need a real buffer.
        ASSERT_EQ(array.buffer, 1u);
        EXPECT_EQ(array.bufferSize, array.getStride() * 3);
        const std::vector<gl::RecordedCall> uploads = recording.callsNamed("glBufferDataARB");
        ASSERT_EQ(uploads.size(), 1u);
        EXPECT_EQ(uploads[0].integer(1), array.bufferSize);
        EXPECT_EQ(uploads[0].integer(3), c.usage) << c.flags;
        EXPECT_EQ(array.getPackedStart(), nullptr) << "the client copy is dropped without flag 8";
        // Leaving the buffer bound would make GL read later client array addresses as offsets into
        // it.
        EXPECT_EQ(recording.boundBuffer(GL_ARRAY_BUFFER_ARB), 0u);

        // Reading back gives the vertices again and deletes the buffer.
        array.makeEditable();
        EXPECT_EQ(recording.count("glGetBufferSubDataARB"), 1u);
        EXPECT_EQ(recording.callsNamed("glDeleteBuffersARB").at(0).text(), "glDeleteBuffersARB(1, {1})");
        EXPECT_EQ(array.buffer, 0u);
        EXPECT_FALSE(array.isCompiled());
        EXPECT_EQ(interleavedBytes(array).size(), interleaved.size());
    }
}

TEST(VX3DVBOARBVertexArray, AClientCopyStaysWithFlagEightAndUpdateSendsItAgain) {
    gl::RecordingBackend recording;
    VX3DVBOARBVertexArray array(fullFormat(), VX3DVertexArray::kKeepClientCopy | VX3DVertexArray::kStatic);
    fill(array, 3);
    array.compile();
    ASSERT_NE(array.getPackedStart(), nullptr);
    auto* positions = static_cast<float*>(array.getPacked(VX3DVertexArray::kPosition));
    // Written straight into the packed client copy, because the setters ignore a compiled array.
    // The buffer keeps the old value until update is called.
    positions[0] = 42.0f;
    recording.clear();
    array.update();
    // The existing buffer is overwritten in place and not allocated again, and the binding is
    // reset afterwards.
    EXPECT_EQ(recording.names(), (Texts{"glBindBufferARB", "glBufferSubDataARB", "glBindBufferARB"}));
    float uploaded = 0.0f;
    std::memcpy(&uploaded, recording.bufferData(array.buffer)->data(), sizeof uploaded);
    EXPECT_EQ(uploaded, 42.0f);

    // Back to editable from the client copy, without reading the buffer.
    recording.clear();
    array.makeEditable();
    EXPECT_EQ(recording.count("glGetBufferSubDataARB"), 0u);
    float first = 0.0f;
    // Position comes first in the interleaved layout, so the first float is x of vertex 0,
    // carrying the edit made while compiled.
    std::memcpy(&first, array.getInterleaved(), sizeof first);
    EXPECT_EQ(first, 42.0f);
}

TEST(VX3DVBOARBVertexArray, BindHandsOffsetsIntoTheBufferAndUnbindResetsThem) {
    gl::RecordingBackend recording;
    VX3DVBOARBVertexArray array(fullFormat(), 0);
    fill(array, 2);
    array.compile();
    recording.clear();
    array.bind(VX3DVertexArray::kBindColour | VX3DVertexArray::kBindSecondaryColour | VX3DVertexArray::kBindNormal, 1,
               kSetsForUnits, false, 0, 2);
    // Two vertices: positions 24 bytes, normals 24, colours 8, secondary colours 32.
    EXPECT_EQ(recording.texts(), (Texts{"glBindBufferARB(34962, 1)", "glVertexPointer(3, 5126, 0, @0)",
                                        "glColorPointer(4, 5121, 0, @30)", "glSecondaryColorPointerEXT(4, 5126, 0, @38)",
                                        "glNormalPointer(5126, 0, @18)", "glClientActiveTextureARB(33984)",
                                        "glTexCoordPointer(2, 5126, 0, @58)"}));
    recording.clear();
    array.unbind(VX3DVertexArray::kBindColour | VX3DVertexArray::kBindNormal, 1, kSetsForUnits);
    // Buffer 0 is bound first, so the pointers that follow are plain null addresses and no longer
    // refer to the buffer. Only attributes named in the flags are reset, which is why secondary
    // colour is missing here.
    EXPECT_EQ(recording.texts(), (Texts{"glBindBufferARB(34962, 0)", "glVertexPointer(3, 5126, 0, @0)",
                                        "glNormalPointer(5126, 0, @0)", "glColorPointer(4, 5121, 0, @0)",
                                        "glClientActiveTextureARB(33984)", "glTexCoordPointer(2, 5126, 0, @0)"}));
    EXPECT_EQ(array.stateFlags, VX3DVertexArray::kCompiled);
}

TEST(VX3DVBOARBVertexArray, WithoutABufferItDrawsFromItsClientArraysNeverFromOffsets) {
    vx3d::logOpen();
    for (bool entryMissing : {false, true}) {
        gl::RecordingBackend recording;
        if (entryMissing) {
            recording.removeEntryPoint("glGenBuffersARB");
        } else {
            // The second way to fail: the entry point exists but yields the name 0, which GL
            // reserves for no buffer.
            gl::dispatch.glGenBuffersARB = [](GLsizei count, GLuint* names) {
                for (GLsizei i = 0; i < count; ++i) {
                    names[i] = 0;
                }
            };
        }
        VX3DVBOARBVertexArray array(fullFormat(), VX3DVertexArray::kStatic);
        fill(array, 3);
        // The log grows across both rounds, so the text so far is cut off to compare only what
        // this compile adds.
        const std::string before = vx3d::getCollectedLogText();
        array.compile();
        EXPECT_EQ(vx3d::getCollectedLogText().substr(before.size()), "glGenBuffersARB failed (no error)\n");
        EXPECT_EQ(array.buffer, 0u);
        // The client copy normally goes after the upload when flag 8 is absent. Without a buffer
        // it has to stay, as it is the only place the vertices exist.
        ASSERT_NE(array.getPacked(VX3DVertexArray::kPosition), nullptr);
        recording.clear();
        array.bind(0, 0, kSetsForUnits, false, 0, 3);
        EXPECT_EQ(recording.count("glBindBufferARB"), 0u);
        // The pointer must be a real address here. An offset such as 0 with no buffer bound would
        // make GL read from address zero.
        EXPECT_EQ(recording.calls().at(0).pointer(3), array.getPacked(VX3DVertexArray::kPosition));
        array.unbind(0, 0, kSetsForUnits);
        array.makeEditable();
        EXPECT_EQ(array.getCount(), 3);
        EXPECT_EQ(static_cast<const float*>(static_cast<const void*>(array.getInterleaved()))[1], 0.5f);
    }
    vx3d::logClose();
}

// Draws into a real context. The renderer and its detected capabilities are global, so TearDown
// resets both and the next test does not inherit them.
class VertexArrayPixels : public vx3d::testing::GLContextTest {
protected:
    void TearDown() override {
        vx3d::VX3DRenderer::deinit();
        vx3d::setRendererCapabilities({});
    }
};

TEST_F(VertexArrayPixels, ATriangleFromEachKindDrawsItsColour) {
    vx3d::VX3DRenderer::init();
    // Without buffer objects the third kind would draw from its client arrays, and the test would
    // no longer cover the buffer path.
    ASSERT_TRUE(vx3d::getRendererCapabilities().hasVertexBufferObject);
    resetState();
    VX3DVertexFormat format;
    format.setPositionColour();
    std::vector<VX3DVertexArray*> arrays = {new VX3DVertexArray(format, 0), new VX3DCompiledVertexArray(format, 0),
                                            new VX3DVBOARBVertexArray(format, VX3DVertexArray::kStatic)};
    const uint8_t colours[3][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
    for (size_t k = 0; k < arrays.size(); ++k) {
        VX3DVertexArray& array = *arrays[k];
        array.resize(3, false);
        // The triangle covers the lower left half of the view, so pixel (8, 8) lies inside it and
        // a pixel near the top right corner stays at the clear colour.
        array.setPosition(0, Vector3(-1, -1, 0));
        array.setPosition(1, Vector3(1, -1, 0));
        array.setPosition(2, Vector3(-1, 1, 0));
        for (int i = 0; i < 3; ++i) {
            array.setColourBytes(i, colours[k][0], colours[k][1], colours[k][2], 255);
        }
        array.compile();
        // Clearing per kind, together with a different colour for each, keeps an earlier triangle
        // from passing for the current one.
        glClear(GL_COLOR_BUFFER_BIT);
        // bind sets pointers but does not enable client arrays, so the caller has to switch them
        // on around the draw.
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_COLOR_ARRAY);
        array.bind(VX3DVertexArray::kBindColour, 0, kSetsForUnits, false, 0, 3);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        array.unbind(VX3DVertexArray::kBindColour, 0, kSetsForUnits);
        glDisableClientState(GL_COLOR_ARRAY);
        glDisableClientState(GL_VERTEX_ARRAY);
        const vx3d::testing::Pixel pixel = readPixel(8, 8);
        EXPECT_EQ(pixel, (vx3d::testing::Pixel{colours[k][0], colours[k][1], colours[k][2], 255})) << "kind " << k;
        EXPECT_EQ(readPixel(kWidth - 4, kHeight - 4), (vx3d::testing::Pixel{0, 0, 0, 0})) << "kind " << k;
        array.release();
    }
    // GL keeps an error until it is read, so one check at the end covers all three kinds.
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
