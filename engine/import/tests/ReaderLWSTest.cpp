/*
 * Reads LWS scene files from text put together in memory and checks the lights, cameras, objects,
 * parent links and envelopes that result. The text is the header plus pieces from small helpers,
 * and readLWSText returns null for a refused file, with a reason when one is asked for, or a
 * scene. Parent codes refer to items by their order in the text, so moving a piece changes what
 * the codes mean. Other tests call the number parsers and the envelope evaluation directly, put a
 * limit on processor time, and pass truncated scenes on to the scene builder.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/files/MemoryFile.h"
#include "engine/import/ReaderLWS.h"
#include "engine/import/SceneBuilderLWS.h"
#include "engine/scene/VX3DScene.h"
#include "engine/import/tests/FixturesLWS.h"
#include "engine/util/HierarchyDepth.h"
#include "engine/tests/ProcessorTime.h"

namespace vx3d {
namespace {

using namespace testlws;

// The parsers skip leading text to the first number and leave pos just behind what they used. The
// end positions are checked as well, since a caller reads several numbers from one line by passing
// the same pos on.
TEST(ReaderLWS, NumberParsers) {
    // An exponent counts after a decimal point, so "1e5" gives 1 and stops at the "e". The sign
    // inside "1.0e-0-1" does not end the number: all eight characters are used and the exponent is
    // -1.
    const struct {
        const char* text;
        double value;
        size_t end;
    } floats[] = {{"1.5e-003", 0.0015, 8}, {"1e5", 1.0, 1},     {"-0.25", -0.25, 5}, {"x +2.5 y", 2.5, 6},
                  {".5", 0.5, 2},          {"2.0E+2", 200.0, 6}, {"1.0e-0-1", 0.1, 8}, {"", 0.0, 0}};
    for (const auto& c : floats) {
        size_t pos = 0;
        EXPECT_NEAR(parseLWSFloat(c.text, pos), c.value, 1e-12) << c.text;
        EXPECT_EQ(pos, c.end) << c.text;
    }
    size_t pos = 0;
    EXPECT_EQ(parseLWSInt("Layer -12 x", pos), -12);
    EXPECT_EQ(pos, 9u);
    pos = 0;
    // A value too large for an int stops at the highest int instead of wrapping round.
    EXPECT_EQ(parseLWSInt("99999999999", pos), 2147483647);
    pos = 0;
    EXPECT_EQ(parseLWSHex8("10000001", pos), 0x10000001u);
    pos = 0;
    // The code must be eight characters long, but a character that is no hex digit adds no digit.
    // Dropping the "g" leaves seven digits, giving 0x0200000F. Seven characters, as in the case
    // below, give 0.
    EXPECT_EQ(parseLWSHex8("2g00000F", pos), 0x200000Fu);
    pos = 0;
    EXPECT_EQ(parseLWSHex8("1000000", pos), 0u);
}

TEST(ReaderLWS, HeaderItemsAndLights) {
    EXPECT_EQ(readLWS(nullptr), nullptr);
    EXPECT_EQ(readLWSText("LWSC\n4\n", "a.lws"), nullptr);
    EXPECT_EQ(readLWSText("LWO2\n3\n", "a.lws"), nullptr);
    // An item line must match as a whole, so the trailing space makes the first light unknown and
    // its name goes nowhere. A carriage return before the line feed is accepted, as the second
    // light shows.
    auto scene = readLWSText(kHeader + "AmbientColor 0.5 0.25 1\nAmbientIntensity 0.5\n" +
                                 "AddLight \nLightName ignored\n"
                                 "AddLight\r\nLightName Spot\nLightType 2\nLightConeAngle 30\nLightEdgeAngle 5\n"
                                 "LightColor 1 0.5 0\nLightRange 12.5\n"
                                 "AddCamera 30000000\nCameraName Cam\n" +
                                 motion("CameraMotion", {{0, {{4.0, 0.0}}}}) + "LoadObjectLayer 1\n",
                             "a.lws");
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->name, "a.lws");
    EXPECT_EQ(scene->ambientColour[1], 0.25f);
    EXPECT_EQ(scene->ambientIntensity, 0.5f);
    ASSERT_EQ(scene->lights.size(), 1u);  // "AddLight " is not the whole line
    const Light_LWS3& light = *scene->lights[0];
    EXPECT_EQ(light.getName(), "Spot");
    EXPECT_EQ(light.lightType, 2);
    EXPECT_EQ(light.coneAngle, 30.0f);
    EXPECT_EQ(light.edgeAngle, 5.0f);
    EXPECT_EQ(light.colour[1], 0.5f);
    EXPECT_EQ(light.range, 12.5f);
    ASSERT_EQ(scene->cameras.size(), 1u);
    EXPECT_EQ(scene->cameras[0]->getName(), "Cam");
    ASSERT_EQ(scene->cameras[0]->envelopes.size(), 9u);
    EXPECT_EQ(scene->cameras[0]->envelopes[0]->keys[0].value, 4.0);
    EXPECT_TRUE(scene->objects.empty());  // a layer line without a file name
    // Through a file as the loader hands it over.
    auto file = createMemoryFile();
    file->openWrite();
    file->write(kHeader.data(), 1, kHeader.size());
    file->close();
    EXPECT_NE(readLWS(file.get()), nullptr);
}

// The first digit of a parent code is the kind, 1 for objects and 2 for lights, and the other
// seven are the item's number in hex. Null objects take a number although they are not in
// scene->objects, so number and vector index drift apart.
TEST(ReaderLWS, ParentItemsCountNullObjects) {
    // The item numbers are a 0, Null 1, b 2, c 3, d 4, e 5, f 6 and g 7. Object e names a light
    // that stands after it in the text, so links have to be resolved once all items are read.
    auto scene = readLWSText(kHeader + object("a.lwo") + "AddNullObject Null\n" + object("b.lwo") +
                                 object("c.lwo", 1, {}, "ParentItem 10000002\n") +
                                 object("d.lwo", 1, {}, "ParentItem 10000001\n") +
                                 object("e.lwo", 1, {}, "ParentItem 20000000\n") +
                                 object("f.lwo", 1, {}, "ParentItem 10000006\n") +
                                 object("g.lwo", 1, {}, "ParentItem 1000000\n") + "AddLight\n",
                             "p.lws");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->objects.size(), 7u);
    EXPECT_EQ(scene->objects[2]->parent, scene->objects[1].get());  // item 2 is b, after the null
    EXPECT_EQ(scene->objects[3]->parent, nullptr);                  // item 1 is the null object
    EXPECT_EQ(scene->objects[4]->parent, scene->lights[0].get());
    EXPECT_EQ(scene->objects[5]->parent, nullptr);  // itself
    EXPECT_EQ(scene->objects[6]->parent, nullptr);  // too short a code
    EXPECT_EQ(scene->objects[5]->getFileName(), "f.lwo");
}

TEST(ReaderLWS, EnvelopesAreBoundedAndFinite) {
    // A key count beyond the file reads what is there.
    auto scene = readLWSText(kHeader + "LoadObjectLayer 1 a.lwo\nObjectMotion\nNumChannels 1\nChannel 0\n"
                                       "{ Envelope\n  1000000000\n  Key 1 0 0 0 0 0 0 0 0\n",
                             "e.lws");
    ASSERT_NE(scene, nullptr);
    // The stated count is a billion but one Key line exists. keyCount must be the number really
    // read, because evaluation relies on it.
    ASSERT_EQ(scene->objects[0]->envelopes.size(), 1u);
    EXPECT_EQ(scene->objects[0]->envelopes[0]->keyCount, 1);
    const std::string huge = "1." + std::string(3, '0') + "e99999";
    EXPECT_EQ(readLWSText(kHeader + object("a.lwo", 1, {}) + "ObjectMotion\nNumChannels 1\nChannel 0\n{ Envelope\n  1\n"
                                                           "  Key " + huge + " 0 0 0 0 0 0 0 0\n  B\n}\n",
                          "e.lws"),
              nullptr);
    // Evaluation is linear between keys and constant outside them.
    ChannelEnvelope_LWS3 envelope(0);
    EXPECT_EQ(envelope.evaluate(1.0), 0.0);
    envelope.setKeyCount(2);
    // A key is its value and then its time. At time 1.25 the result is 2 + 2 * 0.25 = 2.5. The
    // keys are in rising order of time, so evaluateSorted has to agree with evaluate.
    envelope.keys[0] = {2.0, 1.0};
    envelope.keys[1] = {4.0, 2.0};
    for (double t : {0.0, 1.0, 1.25, 2.0, 3.0}) {
        const double expected = t <= 1.0 ? 2.0 : (t >= 2.0 ? 4.0 : 2.0 + 2.0 * (t - 1.0));
        EXPECT_DOUBLE_EQ(envelope.evaluate(t), expected) << t;
        EXPECT_DOUBLE_EQ(envelope.evaluateSorted(t), expected) << t;
    }
}

// Each case puts an overflowing number in a different field, and all must give the same reason. An
// exponent of 99999 is beyond a double and becomes infinity.
TEST(ReaderLWS, NonFiniteNumbersAnywhereRefuseTheFile) {
    const std::string inf = "1.0e99999";
    const std::string light = "AddLight\nLightName L\n";
    const struct {
        const char* name;
        std::string lines;
    } cases[] = {
        {"pivot", object("a.lwo", 1, {}, "PivotPosition 1 " + inf + " 3\n")},
        {"ambient colour", "AmbientColor 0.5 " + inf + " 1\n"},
        {"ambient intensity", "AmbientIntensity -" + inf + "\n"},
        {"light colour", light + "LightColor 1 1 " + inf + "\n"},
        {"light intensity", light + "LightIntensity " + inf + "\n"},
        {"light range", light + "LightRange " + inf + "\n"},
        {"cone angle", light + "LightConeAngle " + inf + "\n"},
        {"edge angle", light + "LightEdgeAngle " + inf + "\n"},
        {"0 times infinity", light + "LightRange 0.0e99999\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string reason;
        EXPECT_EQ(readLWSText(kHeader + c.lines, "n.lws", &reason), nullptr);
        EXPECT_EQ(reason, "it holds a number that is not finite");
        std::string fine = c.lines;
        // Only the exponent changes, to e1, so the accepted text proves that the number alone
        // caused the refusal.
        fine.replace(fine.find("e99999"), 6, "e1");
        EXPECT_NE(readLWSText(kHeader + fine, "n.lws"), nullptr);
    }
}

// Objects each parented to the one before it.
std::string objectChain(int length) {
    std::string text = kHeader;
    for (int i = 0; i < length; ++i) {
        char parent[32];
        // The code is 1 followed by the previous index as seven hex digits, so object 17 names
        // 10000010. For the first object the buffer is filled but not used, as it has no parent.
        std::snprintf(parent, sizeof parent, "ParentItem 1%07X\n", i - 1);
        text += "LoadObjectLayer 1 o.lwo\n" + std::string(i > 0 ? parent : "") + "\n";
    }
    return text;
}

TEST(ReaderLWS, ParentChainsDeeperThanTheLimitAreRefusedQuickly) {
    // Depth counts the objects in the chain. One of exactly kMaxHierarchyDepth loads, with its
    // last object parented to the one before it, and one more object is refused.
    auto limit = readLWSText(objectChain(kMaxHierarchyDepth), "c.lws");
    ASSERT_NE(limit, nullptr);
    EXPECT_EQ(limit->objects.back()->parent, limit->objects[kMaxHierarchyDepth - 2].get());
    std::string reason;
    EXPECT_EQ(readLWSText(objectChain(kMaxHierarchyDepth + 1), "c.lws", &reason), nullptr);
    EXPECT_EQ(reason, "its parent chains run too deep");

    // Walking up from each of 65,000 objects separately would take about two billion steps. The
    // time limit holds the depth check to work that grows in line with the number of objects.
    const std::string hostile = objectChain(65000);
    const std::clock_t start = std::clock();  // processor time: a busy machine does not count
    EXPECT_EQ(readLWSText(hostile, "c.lws"), nullptr);
    EXPECT_LT(test_timing::processorSecondsSince(start), test_timing::kLinearBudgetSeconds);

    // A loop of two is no depth: it loads, and the builder leaves the closing link out.
    auto loop = readLWSText(kHeader + object("a.lwo", 1, {}, "ParentItem 10000001\n") +
                                object("b.lwo", 1, {}, "ParentItem 10000000\n"),
                            "l.lws");
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(loop->objects[0]->parent, loop->objects[1].get());
}

// Cuts the text at every length, so it ends inside names, numbers and envelopes. Both null and a
// scene are acceptable; what counts is that reading, building and releasing get through each one.
TEST(ReaderLWS, TruncationSweep) {
    const std::string whole = kHeader + object("a.lwo", 1, {{0, {{1.0, 0.0}, {2.0, 1.0}}}}, "PivotPosition 1 2 3\n") +
                              "AddLight\nLightType 1\n" + motion("LightMotion", {}) + "ParentItem 10000000\n";
    // The uncut text has to load first, or the sweep could pass with every piece simply refused.
    ASSERT_NE(readLWSText(whole, "t.lws"), nullptr);
    for (size_t n = 0; n < whole.size(); ++n) {
        auto scene = readLWSText(whole.substr(0, n), "t.lws");
        if (scene) buildSceneFromLWS(*scene, "", 1.0f)->release();
    }
}

} // namespace
} // namespace vx3d
