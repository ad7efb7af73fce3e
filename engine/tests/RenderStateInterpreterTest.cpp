/*
 * Runs render state programs against a recording GL backend and compares the calls that come out.
 * A program is a list of words; applyRenderState walks it, sends what differs from the
 * process-wide state cache, and at each draw word draws the queues of the state. It returns the
 * number of indices drawn, strips counted as separate triangles. Tests usually queue a triangle,
 * apply a state, clear the recording and apply again, so that what remains shows what the cache
 * held back. The cache must agree with GL before each test, which SetUp sees to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/render/GL.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/RendererCapabilities.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"

namespace vx3d {
namespace {

using Texts = std::vector<std::string>;
namespace R = VX3DRenderer;

// Writes a call the way the recorder prints it, so the two can be compared as text: the name
// glBlendFunc with {1, 1} becomes "glBlendFunc(1, 1)".
std::string call(const char* name, std::initializer_list<long long> args) {
    std::string text = std::string(name) + "(";
    for (auto it = args.begin(); it != args.end(); ++it) {
        text += (it == args.begin() ? "" : ", ") + std::to_string(*it);
    }
    return text + ")";
}

// Program words from a list; floats go in through RenderStateDesc::addFloat.
struct Words {
    RenderStateDesc desc;
    // Returns the object itself, so words can be chained in program order.
    Words& operator<<(int32_t word) {
        desc.add(word);
        return *this;
    }
    // Appends 14 words: the material word, three colours of four floats and the shininess. The
    // second parameter is the first component of the third colour, the specular one, so changing
    // it alters that colour and nothing else.
    Words& material(float red, float shininessTimes = 1.0f, int32_t shininess = 20) {
        desc.add(RS_MATERIAL);
        const float colours[12] = {red, 0.5f, 0.25f, 1.0f, 0.1f, 0.1f, 0.1f, 1.0f, shininessTimes, 0.2f, 0.2f, 1.0f};
        desc.addFloats(colours, 12);
        desc.add(shininess);
        return *this;
    }
};

// Position-only arrays of n vertices, compiled, and states built from words; the process-wide
// cache starts each test freshly reset, with every unit and client array off in GL.
class RenderStateInterpreter : public ::testing::Test {
protected:
    void SetUp() override {
        RendererCapabilities caps;
        caps.glVersion = 15;
        caps.hasMultitexture = true;
        caps.textureUnits = 4;
        setRendererCapabilities(caps);
        // Order matters: the cache is reset first, then lighting is switched on and off so that at
        // least one call gets through whatever the cache believed. Clearing the recording last
        // keeps these calls out of the tests' counts.
        R::resetStateCache();
        R::enableLighting(1);  // lighting is cached across resets: make GL and the cache agree
        R::disableLighting(1);
        driver.clear();
    }
    // The client state reset and the cache reset come before the releases, so the cache no longer
    // holds an array when the test gives up its own reference.
    void TearDown() override {
        R::resetClientState();
        R::resetStateCache();  // lets go of the bound array
        for (VX3DRenderState* state : states) {
            state->release();
        }
        for (VX3DVertexArray* array : arrays) {
            array->release();
        }
        setRendererCapabilities({});
    }

    VX3DVertexArray* array(int n = 8) {
        VX3DVertexFormat format;
        format.setPositionNormalTexCoord();
        auto* a = new VX3DVertexArray(format, 0);
        a->resize(n, false);
        a->compile();
        arrays.push_back(a);
        return a;
    }
    // Appends the end word to the caller's list, so a list is good for one state. The state is
    // created directly and not through the shared cache, so two equal programs give two separate
    // states.
    VX3DRenderState* state(Words& words, bool transparent = false) {
        words << RS_END;
        auto* s = new VX3DRenderState(words.desc, VX3DVertexFormat{}, transparent);
        states.push_back(s);
        return s;
    }
    // One queue on a fresh array holding a triangle.
    VX3DRenderState::ArrayQueue* queueTriangle(VX3DRenderState* s) {
        static const uint16_t triangle[3] = {0, 1, 2};
        VX3DRenderState::ArrayQueue* queue = s->listFor(array());
        queue->addTriangles(triangle, 3, 0, 2);
        return queue;
    }
    // The index of the first matching call, or the number of calls when there is none. Tests
    // therefore compare with texts.size() to make sure that a call was made at all.
    size_t position(const std::string& text) const {
        const Texts texts = driver.texts();
        return static_cast<size_t>(std::find(texts.begin(), texts.end(), text) - texts.begin());
    }

    // Constructed with the fixture, so it records from SetUp on; texts() and names() list the
    // calls since the last clear.
    gl::RecordingBackend driver;
    std::vector<VX3DRenderState*> states;
    std::vector<VX3DVertexArray*> arrays;
};

// Two separate states with equal materials show that values are compared and not state pointers.
// The material counts as three glMaterialfv calls, one per colour, and one glMateriali for the
// shininess.
TEST_F(RenderStateInterpreter, TheSameMaterialIsNotSentAgainAndAChangedColourAlone) {
    Words litA, litB, changed;
    litA << RS_LIGHTING_ON << RS_NORMAL_ARRAY_ON;
    litA.material(0.8f) << RS_DRAW;
    litB << RS_LIGHTING_ON << RS_NORMAL_ARRAY_ON;
    litB.material(0.8f) << RS_DRAW;
    changed << RS_LIGHTING_ON << RS_NORMAL_ARRAY_ON;
    changed.material(0.8f, 0.9f) << RS_DRAW;  // only one specular component differs
    VX3DRenderState* a = state(litA);
    VX3DRenderState* b = state(litB);
    VX3DRenderState* c = state(changed);
    queueTriangle(a);
    queueTriangle(b);

    R::applyRenderState(a, 0);
    EXPECT_EQ(driver.count("glMaterialfv"), 3u);
    EXPECT_EQ(driver.count("glMateriali"), 1u);
    driver.clear();
    R::applyRenderState(b, 0);
    EXPECT_EQ(driver.count("glMaterialfv"), 0u) << driver.dump();
    EXPECT_EQ(driver.count("glMateriali"), 0u);
    EXPECT_EQ(driver.count("glEnable"), 0u);
    driver.clear();
    // This state has no queue, so its draw word draws nothing, yet the words before it still take
    // effect.
    R::applyRenderState(c, 0);
    const std::vector<gl::RecordedCall> sent = driver.callsNamed("glMaterialfv");
    ASSERT_EQ(sent.size(), 1u) << driver.dump();
    EXPECT_EQ(sent[0].integer(1), GL_SPECULAR);
    EXPECT_EQ(sent[0].values(2), (std::vector<double>{0.9f, 0.2f, 0.2f, 1.0f}));
    EXPECT_EQ(driver.count("glMateriali"), 0u);
    EXPECT_EQ(driver.count("glDrawElements"), 0u) << "nothing queued on the third state";

    // After a reset the cache knows nothing of the material and sends it whole.
    R::resetStateCache();
    driver.clear();
    R::applyRenderState(b, 0);
    EXPECT_EQ(driver.count("glMaterialfv"), 3u);
}

// Applying does not empty the queue, so both runs return 3 indices. What the second run sends is
// what the cache cannot hold back: the draw, and for the textured program the choice of the unit.
TEST_F(RenderStateInterpreter, AStateAppliedTwiceSendsOnlyItsDrawCallsTheSecondTime) {
    Words lit, textured;
    lit << RS_LIGHTING_ON << RS_NORMALIZE_ON << RS_SEPARATE_SPECULAR_ON << RS_NORMAL_ARRAY_ON;
    lit.material(1.0f) << RS_DRAW;
    textured << RS_LIGHTING_ON << RS_NORMAL_ARRAY_ON;
    textured.material(1.0f) << RS_FIRST_UNIT << RS_TEXCOORD_SET_1 << RS_ENV_MODULATE << RS_TEXTURE << 5 << RS_DRAW;
    struct Case {
        VX3DRenderState* state;
        Texts second;
    };
    const Case cases[] = {
        {state(lit), {"glDrawElements"}},
        // Choosing a unit is not cached.
        {state(textured), {"glActiveTextureARB", "glDrawElements"}},
    };
    for (const Case& c : cases) {
        queueTriangle(c.state);
        // Both programs share their first words, so without this reset the second case would start
        // from what the first one left in the cache.
        R::resetStateCache();
        EXPECT_EQ(R::applyRenderState(c.state, 0), 3);
        driver.clear();
        EXPECT_EQ(R::applyRenderState(c.state, 0), 3);
        EXPECT_EQ(driver.names(), c.second) << driver.dump();
    }
}

// Switching something on happens at its word, but what a program does not mention is switched off
// at its draw word. The expected order is thus colour array on, normal array off, lighting off,
// draw.
TEST_F(RenderStateInterpreter, LightingIsSwitchedOffAtTheUnlitStatesDrawNotBefore) {
    Words lit, unlit;
    lit << RS_LIGHTING_ON << RS_NORMAL_ARRAY_ON;
    lit.material(1.0f) << RS_DRAW;
    unlit << RS_COLOUR_ARRAY_ON << RS_DRAW;
    VX3DRenderState* a = state(lit);
    VX3DRenderState* b = state(unlit);
    queueTriangle(a);
    queueTriangle(b);
    R::applyRenderState(a, 0);
    EXPECT_TRUE(driver.isEnabled(GL_LIGHTING));
    driver.clear();
    R::applyRenderState(b, 0);
    const size_t colourOn = position(call("glEnableClientState", {GL_COLOR_ARRAY}));
    const size_t lightingOff = position(call("glDisable", {GL_LIGHTING}));
    const size_t normalOff = position(call("glDisableClientState", {GL_NORMAL_ARRAY}));
    const Texts texts = driver.texts();
    // A missing call would give position() the value texts.size(), so this makes sure that
    // lighting was switched off at all before the order is compared.
    ASSERT_LT(lightingOff, texts.size()) << driver.dump();
    EXPECT_LT(colourOn, normalOff);
    EXPECT_LT(normalOff, lightingOff);
    EXPECT_EQ(driver.count("glDisable"), 1u);
    EXPECT_FALSE(driver.isEnabled(GL_LIGHTING));
    EXPECT_EQ(driver.names().back(), "glDrawElements");
    EXPECT_FALSE(R::getStateCache().lightingOn);
    EXPECT_TRUE(R::getStateCache().colourArrayOn);
    EXPECT_FALSE(R::getStateCache().normalArrayOn);
}

// Each draw word draws the queues collected so far, and what is switched on between two draw words
// applies to the later pass. Two queues of 3 and 6 indices drawn twice give 18 indices in 4 calls.
TEST_F(RenderStateInterpreter, TwoDrawWordsDrawEveryQueueTwiceTheSecondPassWithoutUnits) {
    Words twoPass;
    twoPass << RS_LIGHTING_ON << RS_NORMAL_ARRAY_ON << RS_FIRST_UNIT << RS_TEXCOORD_SET_1 << RS_ENV_MODULATE
            << RS_TEXTURE << 3 << RS_DRAW << RS_BLEND << GL_ONE << GL_ONE << RS_FIRST_UNIT << RS_ENV_DECAL
            << RS_TEXTURE_SPHERE_MAP << 4 << RS_DRAW << RS_SPHERE_MAP_OFF << 0;
    VX3DRenderState* s = state(twoPass);
    VX3DRenderState::ArrayQueue* first = queueTriangle(s);
    const uint16_t twoTriangles[6] = {0, 1, 2, 2, 1, 3};
    VX3DRenderState::ArrayQueue* second = s->listFor(array());
    second->addTriangles(twoTriangles, 6, 0, 3);
    ASSERT_EQ(s->queues, second) << "newest queue first";
    ASSERT_EQ(second->next, first);

    EXPECT_EQ(R::applyRenderState(s, 0), 2 * (3 + 6));
    EXPECT_EQ(driver.count("glDrawElements"), 4u);
    // Pass one binds each array with normals and set 1 on unit 0; pass two keeps the normals
    // but has no unit, so each array is bound again without coordinates.
    EXPECT_EQ(driver.count("glVertexPointer"), 4u);
    EXPECT_EQ(driver.count("glNormalPointer"), 4u);
    EXPECT_EQ(driver.count("glTexCoordPointer"), 2u);
    const std::vector<gl::RecordedCall> draws = driver.callsNamed("glDrawElements");
    // The queue added last is at the head of the list, so its 6 indices are drawn before the 3 of
    // the first.
    EXPECT_EQ(draws[0].integer(1), 6);
    EXPECT_EQ(draws[1].integer(1), 3);
    // The second pass's draw word turns the coordinate array off before its draws.
    const Texts texts = driver.texts();
    const size_t blend = position(call("glBlendFunc", {1, 1}));
    const size_t coordinatesOff = position(call("glDisableClientState", {GL_TEXTURE_COORD_ARRAY}));
    ASSERT_LT(coordinatesOff + 1, texts.size());
    EXPECT_LT(blend, coordinatesOff);
    EXPECT_EQ(driver.names()[coordinatesOff + 1], "glVertexPointer");
    // Blending is switched on once for the second pass and off once after it; a state of the
    // opaque pass leaves no blending behind.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), call("glEnable", {GL_BLEND})), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), call("glDisable", {GL_BLEND})), 1);
    // The sphere map word comes after the last draw word, so switching its coordinate generation
    // off is the last thing the program does.
    EXPECT_EQ(texts.back(), call("glDisable", {GL_TEXTURE_GEN_T}));
    EXPECT_EQ(R::getStateCache().boundTexture[0], 4u);
    EXPECT_EQ(R::getStateCache().texEnvMode[0], GL_DECAL);
    EXPECT_EQ(R::getStateCache().boundAttributes, VX3DVertexArray::kBindNormal);
    EXPECT_EQ(R::getStateCache().boundUnitCount, 1) << "the second pass chose unit 0 again";
}

// In the transparent pass blending is already on, so the program sends the function without
// glEnable. Later states of that pass rely on the usual alpha function, so it is put back as the
// last call.
TEST_F(RenderStateInterpreter, ATransparentPassStateKeepsBlendingOnAndGetsItsFunctionBack) {
    Words words;
    words << RS_COLOUR_ARRAY_ON << RS_BLEND << GL_ONE << GL_ONE << RS_DRAW;
    VX3DRenderState* s = state(words, true);
    queueTriangle(s);
    R::applyRenderState(s, 0);
    const Texts texts = driver.texts();
    EXPECT_EQ(std::count(texts.begin(), texts.end(), call("glEnable", {GL_BLEND})), 0);
    EXPECT_EQ(texts.back(), call("glBlendFunc", {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}));
}

TEST_F(RenderStateInterpreter, TextureFramesBindTheFrameOfTheIndexClampedToTheLast) {
    Words words;
    // The word is followed by the number of frames and then by that many texture names, here 3 and
    // 11, 12, 13.
    words << RS_FIRST_UNIT << RS_TEXTURE_FRAMES << 3 << 11 << 12 << 13 << RS_DRAW;
    VX3DRenderState* s = state(words);
    struct Case {
        int32_t frame;
        uint32_t bound;
    };
    // Indices are clamped at both ends: 7 becomes 2 and binds 13, -4 becomes 0 and binds 11. The
    // reset before each case makes sure that the bind is sent even if the cache already held that
    // texture.
    for (const Case& c : {Case{7, 13}, Case{0, 11}, Case{1, 12}, Case{-4, 11}}) {
        R::resetStateCache();
        driver.clear();
        R::applyRenderState(s, c.frame);
        EXPECT_EQ(driver.callsNamed("glBindTexture").at(0).text(), call("glBindTexture", {GL_TEXTURE_2D, c.bound}))
            << c.frame;
    }
    Words none;
    // With no frames there is nothing to clamp to: no texture is bound, and the run goes on with
    // the word behind the empty list, as the colour call shows.
    none << RS_FIRST_UNIT << RS_TEXTURE_FRAMES << 0 << RS_COLOUR_WHITE;
    driver.clear();
    R::applyRenderState(state(none), 3);
    EXPECT_EQ(driver.names(), (Texts{"glActiveTextureARB", "glColor4ub"}));
}

TEST_F(RenderStateInterpreter, StripsCountThreePerTriangleAndAnEmptyQueueBindsNothing) {
    Words words;
    words << RS_DRAW;
    VX3DRenderState* s = state(words);
    VX3DRenderState::ArrayQueue* empty = s->listFor(array());
    const uint16_t strip[5] = {0, 1, 2, 3, 4};
    const uint16_t block[6] = {0, 1, 2, 2, 1, 3};
    VX3DRenderState::ArrayQueue* strips = s->listFor(array());
    strips->addStrip({5, strip});
    strips->addStrip({4, strip});
    strips->addBlock({0, block});
    strips->addBlock({6, block});
    // A strip of n indices counts as 3 * (n - 2). Five give 9 and four give 6, which with the
    // block of 6 makes 21. The block of 0 indices adds nothing and causes no call.
    EXPECT_EQ(R::applyRenderState(s, 0), 6 + 3 * 3 + 3 * 2);
    EXPECT_EQ(driver.count("glVertexPointer"), 1u) << "the empty queue is not bound";
    EXPECT_EQ(driver.names(), (Texts{"glDisableClientState", "glVertexPointer", "glDrawElements", "glDrawElements",
                                     "glDrawElements"}));
    const std::vector<gl::RecordedCall> draws = driver.callsNamed("glDrawElements");
    EXPECT_EQ(draws[0].integer(0), GL_TRIANGLES);
    EXPECT_EQ(draws[0].integer(1), 6);
    EXPECT_EQ(draws[0].integer(2), GL_UNSIGNED_SHORT);
    // The driver gets the caller's own index memory, so it has to stay valid until the state has
    // been applied. Blocks are drawn before strips.
    EXPECT_EQ(draws[0].pointer(3), block);
    EXPECT_EQ(draws[1].integer(0), GL_TRIANGLE_STRIP);
    EXPECT_EQ(draws[1].pointer(3), strip);
    EXPECT_EQ(draws[2].integer(1), 4);
    (void)empty;
}

// Four ways for a run to stop early, each returning 0 with the queued triangle undrawn: an
// immediate end, an unknown word, missing operands, and a texture word before a unit is chosen.
TEST_F(RenderStateInterpreter, AnEmptyProgramCallsNothingAndAnUnknownWordEndsTheRun) {
    Words empty;
    VX3DRenderState* s = state(empty);
    queueTriangle(s);
    EXPECT_EQ(R::applyRenderState(s, 0), 0);
    EXPECT_TRUE(driver.calls().empty()) << driver.dump();
    for (int32_t word : {46, -1, 1000}) {
        Words words;
        words << RS_COLOUR_WHITE << word << RS_DRAW;
        VX3DRenderState* stopped = state(words);
        queueTriangle(stopped);
        driver.clear();
        EXPECT_EQ(R::applyRenderState(stopped, 0), 0) << word;
        // Words before the unknown one have already been sent and are not taken back.
        EXPECT_EQ(driver.names(), Texts{"glColor4ub"}) << word;
    }
    // Operands past the end, or a texture word with no unit chosen, end it too.
    Words cut;
    // Two operands and no end word. The state is created directly below, because state() would
    // append the end word and the program would no longer stop short.
    cut.desc.program = {RS_COLOUR, 0, 0};
    Words noUnit;
    noUnit << RS_TEXTURE << 4 << RS_DRAW;
    for (Words* words : {&cut, &noUnit}) {
        auto* s2 = new VX3DRenderState(words->desc, VX3DVertexFormat{}, false);
        states.push_back(s2);
        queueTriangle(s2);
        driver.clear();
        EXPECT_EQ(R::applyRenderState(s2, 0), 0);
        EXPECT_TRUE(driver.calls().empty()) << driver.dump();
    }
}

// Separates two resets. resetClientState sends calls that bring GL and the cache to a resting
// state; resetStateCache changes the cache and does no more to GL than ask.
TEST_F(RenderStateInterpreter, ResetStateCacheOnlyDeclaresAndResetClientStateRestoresTheRest) {
    Words words;
    // Turns on everything the resting state has to undo, over two texture units, so that both
    // units are seen to be switched off.
    words << RS_LIGHTING_ON << RS_SEPARATE_SPECULAR_ON << RS_NORMALIZE_ON << RS_COLOUR_ARRAY_ON << RS_FIRST_UNIT
          << RS_TEXCOORD_SET_1 << RS_TEXTURE << 9 << RS_NEXT_UNIT << RS_TEXCOORD_SET_2 << RS_TEXTURE << 10 << RS_DRAW;
    VX3DRenderState* s = state(words);
    queueTriangle(s);
    R::applyRenderState(s, 0);
    EXPECT_NE(R::getStateCache().boundArray, nullptr);
    EXPECT_TRUE(driver.isEnabled(GL_NORMALIZE));
    driver.clear();

    R::resetClientState();
    const R::GLStateCache& cache = R::getStateCache();
    EXPECT_EQ(cache.boundArray, nullptr);
    // Normals on is part of the resting state, although the program above did not use them.
    EXPECT_TRUE(cache.normalArrayOn);
    EXPECT_FALSE(cache.colourArrayOn);
    EXPECT_FALSE(cache.normalizeOn);
    EXPECT_FALSE(cache.separateSpecularOn);
    EXPECT_EQ(cache.texCoordArrayMask, 0u);
    EXPECT_EQ(cache.enabledTarget[0], 0u);
    EXPECT_EQ(cache.enabledTarget[1], 0u);
    EXPECT_TRUE(cache.lightingOn) << "lighting is not part of the resting state";
    EXPECT_FALSE(driver.isEnabled(GL_NORMALIZE));
    EXPECT_FALSE(driver.isEnabled(GL_TEXTURE_2D));
    const Texts texts = driver.texts();
    ASSERT_GE(texts.size(), 3u);
    // The choice of unit 0 comes near the end because switching off the units moves the active
    // one; code that runs afterwards starts from unit 0.
    EXPECT_EQ(texts[texts.size() - 3], call("glClientActiveTextureARB", {GL_TEXTURE0_ARB}));
    EXPECT_EQ(texts[texts.size() - 2], call("glActiveTextureARB", {GL_TEXTURE0_ARB}));
    EXPECT_EQ(texts.back(), call("glLightModeli", {GL_LIGHT_MODEL_COLOR_CONTROL, GL_SINGLE_COLOR}));
    EXPECT_LT(position(call("glEnableClientState", {GL_NORMAL_ARRAY})), texts.size());
    EXPECT_LT(position(call("glDisableClientState", {GL_COLOR_ARRAY})), texts.size());

    // The reset queries normalisation and changes nothing.
    driver.setEnabled(GL_NORMALIZE, true);
    driver.clear();
    R::resetStateCache();
    EXPECT_EQ(driver.names(), Texts{"glIsEnabled"});
    EXPECT_TRUE(R::getStateCache().normalizeOn);
    EXPECT_FALSE(R::getStateCache().materialKnown);
}

// The state is applied first so that normals, a texture and coordinates are on. drawRenderList
// then has to switch off the arrays and the texture, while lighting is left alone.
TEST_F(RenderStateInterpreter, DrawRenderListBindsPositionsOnly) {
    Words words;
    words << RS_LIGHTING_ON << RS_NORMAL_ARRAY_ON << RS_FIRST_UNIT << RS_TEXCOORD_SET_1 << RS_TEXTURE << 2
          << RS_DRAW;
    VX3DRenderState* s = state(words);
    queueTriangle(s);
    R::applyRenderState(s, 0);
    driver.clear();
    EXPECT_EQ(R::drawRenderList(s), 3);
    // The last two calls carry pointers whose text cannot be written down beforehand, so they are
    // taken from the recording itself and checked by name below. In effect this fixes the five
    // calls before them and the total of seven.
    EXPECT_EQ(driver.texts(),
              (Texts{call("glDisableClientState", {GL_NORMAL_ARRAY}), call("glActiveTextureARB", {GL_TEXTURE0_ARB}),
                     call("glDisable", {GL_TEXTURE_2D}), call("glClientActiveTextureARB", {GL_TEXTURE0_ARB}),
                     call("glDisableClientState", {GL_TEXTURE_COORD_ARRAY}), driver.texts()[5],
                     driver.texts()[6]}));
    EXPECT_EQ(driver.names()[5], "glVertexPointer");
    EXPECT_EQ(driver.names()[6], "glDrawElements");
    EXPECT_TRUE(R::getStateCache().lightingOn);
    // Drawn again with the same positions-only binding: no rebinding.
    driver.clear();
    R::drawRenderList(s);
    EXPECT_EQ(driver.names(), Texts{"glDrawElements"});
}

// The argument is a set of bits, of which bit 0 stands for the cached GL switch. Of the four calls
// recorded here, 2 and 0 lack that bit and the second 1 finds lighting already on, so one glEnable
// remains.
TEST_F(RenderStateInterpreter, LightingSwitchesGoThroughTheCacheOnlyForBitZero) {
    R::disableLighting(1);
    driver.clear();
    R::enableLighting(2);
    R::enableLighting(1);
    R::enableLighting(1);
    R::disableLighting(0);
    EXPECT_EQ(driver.texts(), Texts{call("glEnable", {GL_LIGHTING})});
    // 3 includes bit 0, so this one goes through.
    R::disableLighting(3);
    EXPECT_FALSE(driver.isEnabled(GL_LIGHTING));

    // GL is changed without telling the cache, so the value seen after initStateCache must have
    // been read from GL. The two array flags are simply set to off.
    driver.setEnabled(GL_LIGHTING, true);
    R::initStateCache();
    EXPECT_TRUE(R::getStateCache().lightingOn);
    EXPECT_FALSE(R::getStateCache().normalArrayOn);
    EXPECT_FALSE(R::getStateCache().colourArrayOn);
}

} // namespace
} // namespace vx3d
