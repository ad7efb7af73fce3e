/*
 * Runs render state programs, flat lists of instruction words with inline operands, and draws the
 * vertex array queues of a render state. One shared GLStateCache records what GL was last told,
 * and the caching helpers send a call when the wanted value differs from it, so GL and the record
 * have to change together. applyRenderState steps through a program in a ProgramRun, whose draw
 * first switches off what the run did not ask for and then hands the filled queues to drawQueue.
 * resetStateCache rewrites the record without changing GL state, whereas resetClientState changes
 * GL along with the record.
 */
#include "engine/render/GLStateCache.h"

#include <algorithm>
#include <cstring>

#include "engine/core/CountedReference.h"
#include "engine/render/GL.h"
#include "engine/render/RenderStateProgram.h"
#include "engine/render/VX3DRenderState.h"
#include "engine/render/VX3DVertexArray.h"

namespace vx3d::VX3DRenderer {
namespace {

constexpr int kUnits = GLStateCache::kUnits;

GLStateCache& cache() {
    static GLStateCache state;
    return state;
}

// The flag is updated together with the GL call, so a repeated request costs nothing. It has to
// match GL beforehand: were it true while GL had the capability off, a request for on would send
// nothing.
void setCapability(bool& cached, GLenum capability, bool on) {
    if (cached != on) {
        on ? glEnable(capability) : glDisable(capability);
        cached = on;
    }
}

void setClientArray(bool& cached, GLenum array, bool on) {
    if (cached != on) {
        on ? glEnableClientState(array) : glDisableClientState(array);
        cached = on;
    }
}

// Colour control is a light model value rather than a capability, hence its own call. Separate
// adds the specular part after texturing, single before it.
void setSeparateSpecular(GLStateCache& c, bool on) {
    if (c.separateSpecularOn != on) {
        glLightModeli(GL_LIGHT_MODEL_COLOR_CONTROL, on ? GL_SEPARATE_SPECULAR_COLOR : GL_SINGLE_COLOR);
        c.separateSpecularOn = on;
    }
}

// What a vertex array is bound with: VX3DVertexArray::kBind* bits, the number of texture
// units and the 1-based coordinate set each unit reads.
struct BindArguments {
    int32_t attributes = 0;
    int32_t unitCount = 0;
    uint8_t texCoordSets[kUnits] = {};
};

// Drops the record without calling unbind on the array: gives up the counted reference and zeroes
// the bind arguments.
void forgetBoundArray(GLStateCache& c) {
    releaseReference(c.boundArray);
    c.boundAttributes = 0;
    c.boundUnitCount = 0;
    std::memset(c.boundTexCoordSets, 0, sizeof c.boundTexCoordSets);
}

// The array is unbound with the arguments it was bound with, which the record keeps for this. That
// has to come before forgetBoundArray, which gives up the reference and zeroes them.
void unbindBoundArray(GLStateCache& c) {
    if (c.boundArray != nullptr) {
        c.boundArray->unbind(c.boundAttributes, c.boundUnitCount, c.boundTexCoordSets);
    }
    forgetBoundArray(c);
}

// Coordinate sets matter just for the units in use: with unitCount 2, entries 0 and 1 are compared
// and the rest ignored. The clamp keeps the comparison inside the kUnits entries.
bool isBoundWith(const GLStateCache& c, const VX3DVertexArray* array, const BindArguments& args) {
    return c.boundArray == array && c.boundAttributes == args.attributes && c.boundUnitCount == args.unitCount &&
           std::equal(args.texCoordSets, args.texCoordSets + std::clamp(args.unitCount, 0, kUnits),
                      c.boundTexCoordSets);
}

// Binds the queue's array unless it is bound with these arguments already, then draws the
// copied triangles, the blocks and the strips. Returns the indices drawn.
int32_t drawQueue(GLStateCache& c, VX3DRenderState::ArrayQueue& queue, const BindArguments& args) {
    VX3DVertexArray* array = queue.vertexArray;
    if (array == nullptr || queue.isEmpty()) {
        return 0;
    }
    if (!isBoundWith(c, array, args)) {
        // The same array with other arguments also comes here, so the old binding is undone with
        // its own arguments before the new one is made and recorded.
        unbindBoundArray(c);
        array->bind(args.attributes, args.unitCount, args.texCoordSets, false, 0, array->getCount());
        assignReference(c.boundArray, array);
        c.boundAttributes = args.attributes;
        c.boundUnitCount = args.unitCount;
        std::memcpy(c.boundTexCoordSets, args.texCoordSets, sizeof c.boundTexCoordSets);
    }
    int32_t drawn = 0;
    if (!queue.getIndices().empty()) {
        const auto count = static_cast<GLsizei>(queue.getIndices().size());
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_SHORT, queue.getIndices().data());
        drawn += count;
    }
    for (const VX3DRenderState::IndexRun& block : queue.getBlocks()) {
        if (block.count > 0) {
            glDrawElements(GL_TRIANGLES, block.count, GL_UNSIGNED_SHORT, block.indices);
            drawn += block.count;
        }
    }
    for (const VX3DRenderState::IndexRun& strip : queue.getStrips()) {
        if (strip.count > 0) {
            glDrawElements(GL_TRIANGLE_STRIP, strip.count, GL_UNSIGNED_SHORT, strip.indices);
            // A strip of n indices makes n - 2 triangles and is counted as if drawn as a list: 5
            // indices give 3 triangles and add 9, while fewer than 3 add 0.
            drawn += 3 * std::max(strip.count - 2, 0);
        }
    }
    if (!array->mayStayBound()) {
        unbindBoundArray(c);
    }
    return drawn;
}

// Switches every unit's texture target and coordinate array off, from unit 7 down.
void disableAllUnits(GLStateCache& c) {
    // Targets belong to the active unit and coordinate arrays to the client active unit, two
    // separate selectors, so each is set before its own call. Both stay on the last unit touched,
    // and a caller that goes on to use a unit has to select it.
    for (int unit = kUnits - 1; unit >= 0; --unit) {
        if (c.enabledTarget[unit] != 0) {
            glActiveTextureARB(GL_TEXTURE0_ARB + unit);
            glDisable(c.enabledTarget[unit]);
            c.enabledTarget[unit] = 0;
        }
        if ((c.texCoordArrayMask & (1u << unit)) != 0) {
            glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
            glDisableClientState(GL_TEXTURE_COORD_ARRAY);
        }
    }
    c.texCoordArrayMask = 0;
}

// Sends the parts that differ from the record, for front faces. While materialKnown is false the
// cached values mean nothing, so the three colours and the shininess all go out.
void sendMaterial(GLStateCache& c, const float* diffuse, const float* ambient, const float* specular,
                  int32_t shininess) {
    struct Colour {
        GLenum name;
        const float* wanted;
        float* cached;
    };
    const Colour colours[3] = {
        {GL_DIFFUSE, diffuse, c.diffuse}, {GL_AMBIENT, ambient, c.ambient}, {GL_SPECULAR, specular, c.specular}};
    for (const Colour& colour : colours) {
        if (!c.materialKnown || !std::equal(colour.wanted, colour.wanted + 4, colour.cached)) {
            glMaterialfv(GL_FRONT, colour.name, colour.wanted);
            std::copy(colour.wanted, colour.wanted + 4, colour.cached);
        }
    }
    if (!c.materialKnown || c.shininess != shininess) {
        glMateriali(GL_FRONT, GL_SHININESS, shininess);
        c.shininess = shininess;
    }
    c.materialKnown = true;
}

// One run of a program: what it asked for so far, which its RS_DRAW compares with the cache.
class ProgramRun {
public:
    // A negative frame index becomes 0 here; textureFrames caps the upper end against the length
    // of its list.
    ProgramRun(GLStateCache& cache, VX3DRenderState& state, int32_t frameIndex)
        : c(cache), state(state), program(state.desc.program), frameIndex(std::max(frameIndex, 0)) {}

    // step does all the work, so the loop body is empty. A run that ends early still returns the
    // indices it drew before.
    int32_t run() {
        while (step()) {
        }
        return drawn;
    }

private:
    // The word at position i, or RS_END past the end.
    int32_t word(size_t i) const { return i < program.size() ? program[i] : RS_END; }
    // The instruction word was read inside the program and pc stands just after it, so pc is at
    // most the size and the unsigned subtraction cannot wrap.
    bool hasOperands(size_t n) const { return program.size() - pc >= n; }
    float operandFloat(size_t i) const { return renderStateFloat(program[pc + i]); }
    // unit is -1 until a program chooses one and again after each draw, so this check comes before
    // the per-unit arrays are indexed.
    bool hasUnit() const { return unit >= 0 && unit < kUnits; }

    // Executes one instruction; false ends the run (RS_END, a word outside the set, missing
    // operands, or a per-unit instruction with no unit chosen).
    bool step() {
        const int32_t op = word(pc++);
        switch (op) {
        case RS_LIGHTING_ON:
        case RS_LIGHTING_OFF:
            // The switch takes effect at once, and the wish is kept as well, since draw turns
            // lighting off for a run that has not asked for it.
            wantLighting = op == RS_LIGHTING_ON;
            setCapability(c.lightingOn, GL_LIGHTING, wantLighting);
            return true;
        case RS_SEPARATE_SPECULAR_ON:
        case RS_SEPARATE_SPECULAR_OFF:
            wantSeparateSpecular = op == RS_SEPARATE_SPECULAR_ON;
            setSeparateSpecular(c, wantSeparateSpecular);
            return true;
        case RS_SHADE_FLAT: glShadeModel(GL_FLAT); return true;
        case RS_SHADE_SMOOTH: glShadeModel(GL_SMOOTH); return true;
        case RS_NORMALIZE_ON:
        case RS_NORMALIZE_OFF:
            wantNormalize = op == RS_NORMALIZE_ON;
            setCapability(c.normalizeOn, GL_NORMALIZE, wantNormalize);
            return true;
        case RS_ALPHA_TEST_ON:
            glEnable(GL_ALPHA_TEST);
            // Fragments with alpha above 0.5 pass; exactly 0.5 is discarded.
            glAlphaFunc(GL_GREATER, 0.5f);
            return true;
        case RS_ALPHA_TEST_OFF: glDisable(GL_ALPHA_TEST); return true;
        case RS_MATERIAL: return material();
        case RS_COLOUR_WHITE: glColor4ub(255, 255, 255, 255); return true;
        case RS_COLOUR: {
            if (!hasOperands(4)) {
                return false;
            }
            const float colour[4] = {operandFloat(0), operandFloat(1), operandFloat(2), operandFloat(3)};
            pc += 4;
            glColor4fv(colour);
            return true;
        }
        case RS_VERTEX_PROGRAM: return bindProgram(GL_VERTEX_PROGRAM_ARB, vertexProgramBound);
        case RS_VERTEX_PROGRAM_OFF: return unbindProgram(GL_VERTEX_PROGRAM_ARB, vertexProgramBound);
        case RS_FRAGMENT_PROGRAM: return bindProgram(GL_FRAGMENT_PROGRAM_ARB, fragmentProgramBound);
        case RS_FRAGMENT_PROGRAM_OFF: return unbindProgram(GL_FRAGMENT_PROGRAM_ARB, fragmentProgramBound);
        case RS_FIRST_UNIT:
            unit = 0;
            glActiveTextureARB(GL_TEXTURE0_ARB);
            return true;
        case RS_NEXT_UNIT:
            // From -1 this moves to unit 0, as RS_FIRST_UNIT does. A step past the last unit ends
            // the run.
            if (unit + 1 >= kUnits) {
                return false;
            }
            ++unit;
            glActiveTextureARB(GL_TEXTURE0_ARB + unit);
            return true;
        case RS_ENV_MODULATE: return setEnvironment(GL_MODULATE);
        case RS_ENV_DECAL: return setEnvironment(GL_DECAL);
        case RS_ENV_REPLACE: return setEnvironment(GL_REPLACE);
        case RS_ENV_ADD: return setEnvironment(GL_ADD);
        case RS_ENV_DOT3_EXT: return setDot3(GL_DOT3_RGB_EXT);
        case RS_ENV_DOT3_ARB: return setDot3(GL_DOT3_RGB_ARB);
        case RS_TEXTURE:
            if (!hasUnit() || !hasOperands(1)) {
                return false;
            }
            bindTexture(static_cast<GLuint>(program[pc++]));
            return true;
        case RS_TEXTURE_SPHERE_MAP:
            if (!hasUnit() || !hasOperands(1)) {
                return false;
            }
            bindTexture(static_cast<GLuint>(program[pc++]));
            // Coordinate generation is set on the active unit without a record, and draw leaves it
            // on; RS_SPHERE_MAP_OFF is the instruction that ends it.
            glTexGeni(GL_S, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            glTexGeni(GL_T, GL_TEXTURE_GEN_MODE, GL_SPHERE_MAP);
            glEnable(GL_TEXTURE_GEN_S);
            glEnable(GL_TEXTURE_GEN_T);
            return true;
        case RS_TEXTURE_FRAMES: return textureFrames();
        case RS_NORMAL_ARRAY_ON:
        case RS_NORMAL_ARRAY_OFF:
            // Two things change: GL's own array switch and the attribute bit that draw later
            // passes to the vertex array's bind.
            setClientArray(c.normalArrayOn, GL_NORMAL_ARRAY, op == RS_NORMAL_ARRAY_ON);
            setAttribute(VX3DVertexArray::kBindNormal, op == RS_NORMAL_ARRAY_ON);
            return true;
        case RS_COLOUR_ARRAY_ON:
        case RS_COLOUR_ARRAY_OFF:
            setClientArray(c.colourArrayOn, GL_COLOR_ARRAY, op == RS_COLOUR_ARRAY_ON);
            setAttribute(VX3DVertexArray::kBindColour, op == RS_COLOUR_ARRAY_ON);
            return true;
        case RS_SECONDARY_COLOUR_ARRAY_ON:
            // Sent on each request, with no cached flag. draw does not touch this switch, so it
            // stays on until the matching off instruction.
            glEnableClientState(GL_SECONDARY_COLOR_ARRAY_EXT);
            setAttribute(VX3DVertexArray::kBindSecondaryColour, true);
            return true;
        case RS_SECONDARY_COLOUR_ARRAY_OFF:
            glDisableClientState(GL_SECONDARY_COLOR_ARRAY_EXT);
            setAttribute(VX3DVertexArray::kBindSecondaryColour, false);
            return true;
        case RS_BLEND:
            if (!hasOperands(2)) {
                return false;
            }
            // In a transparent pass the blend switch is left alone and just the factors change;
            // draw then puts back the usual alpha factors. In other passes draw switches blending
            // off again.
            if (!state.transparentPass) {
                glEnable(GL_BLEND);
            }
            glBlendFunc(static_cast<GLenum>(program[pc]), static_cast<GLenum>(program[pc + 1]));
            pc += 2;
            blendRan = true;
            return true;
        case RS_DRAW: draw(); return true;
        case RS_SPHERE_MAP_OFF:
            if (!hasOperands(1)) {
                return false;
            }
            // The unit is an operand, so this works after a draw, when no unit is chosen. It moves
            // GL's active unit but not this run's unit, so RS_FIRST_UNIT or RS_NEXT_UNIT has to
            // come before further per-unit instructions.
            glActiveTextureARB(GL_TEXTURE0_ARB + static_cast<GLenum>(program[pc++]));
            glDisable(GL_TEXTURE_GEN_S);
            glDisable(GL_TEXTURE_GEN_T);
            return true;
        default:
            if (op >= RS_TEXCOORD_SET_1 && op <= RS_TEXCOORD_SET_8) {
                // The eight words are consecutive, so RS_TEXCOORD_SET_1 gives set 1 and
                // RS_TEXCOORD_SET_8 gives set 8.
                return useTexCoordSet(op - RS_TEXCOORD_SET_1 + 1);
            }
            return false;  // RS_END and every word outside the set
        }
    }

    // Takes 13 words: diffuse, ambient and specular with four floats each, then the shininess as a
    // plain integer.
    bool material() {
        if (!hasOperands(13)) {
            return false;
        }
        float colours[12];
        for (int i = 0; i < 12; ++i) {
            colours[i] = operandFloat(static_cast<size_t>(i));
        }
        const int32_t shininess = program[pc + 12];
        pc += 13;
        sendMaterial(c, colours, colours + 4, colours + 8, shininess);
        return true;
    }

    bool bindProgram(GLenum target, bool& boundInRun) {
        if (!hasOperands(1)) {
            return false;
        }
        const auto name = static_cast<GLuint>(program[pc++]);
        // The target is enabled once; a further program in the same run is just bound.
        // unbindProgram clears the flag, so a later bind enables the target again.
        if (!boundInRun) {
            glEnable(target);
            boundInRun = true;
        }
        // Without the program entry points a driver has no such programs to bind.
        if (gl::dispatch.glBindProgramARB != nullptr) {
            glBindProgramARB(target, name);
        }
        return true;
    }

    bool unbindProgram(GLenum target, bool& boundInRun) {
        if (gl::dispatch.glBindProgramARB != nullptr) {
            glBindProgramARB(target, 0);
        }
        glDisable(target);
        boundInRun = false;
        return true;
    }

    bool setEnvironment(GLint mode) {
        if (!hasUnit()) {
            return false;
        }
        // The mode belongs to GL's active unit, which has to be this run's unit. A cached 0, as
        // resetStateCache leaves it, equals none of the modes used here, so the next request is
        // sent.
        if (c.texEnvMode[unit] != mode) {
            glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, mode);
            c.texEnvMode[unit] = mode;
        }
        return true;
    }

    bool setDot3(GLint combine) {
        if (!setEnvironment(GL_COMBINE_ARB)) {
            return false;
        }
        // Colour becomes the dot product of the previous unit's result and this unit's texture,
        // and alpha comes from the texture alone. These values are sent even if the mode was
        // already GL_COMBINE_ARB, because the cache compares just the mode.
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_RGB_ARB, combine);
        glTexEnvi(GL_TEXTURE_ENV, GL_COMBINE_ALPHA_ARB, GL_REPLACE);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_RGB_ARB, GL_PREVIOUS_ARB);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_RGB_ARB, GL_SRC_COLOR);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE0_ALPHA_ARB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND0_ALPHA_ARB, GL_SRC_ALPHA);
        glTexEnvi(GL_TEXTURE_ENV, GL_SOURCE1_RGB_ARB, GL_TEXTURE);
        glTexEnvi(GL_TEXTURE_ENV, GL_OPERAND1_RGB_ARB, GL_SRC_COLOR);
        return true;
    }

    // The current unit draws GL_TEXTURE_2D with the texture.
    void bindTexture(GLuint name) {
        if (c.enabledTarget[unit] != GL_TEXTURE_2D) {
            if (c.enabledTarget[unit] != 0) {
                glDisable(c.enabledTarget[unit]);
            }
            glEnable(GL_TEXTURE_2D);
            c.enabledTarget[unit] = GL_TEXTURE_2D;
        }
        // Noted even when GL needed no call, because draw switches off each unit whose enabled
        // target differs from this.
        unitTarget[unit] = GL_TEXTURE_2D;
        if (c.boundTexture[unit] != name) {
            glBindTexture(GL_TEXTURE_2D, name);
            c.boundTexture[unit] = name;
        }
    }

    bool textureFrames() {
        if (!hasUnit() || !hasOperands(1)) {
            return false;
        }
        const int32_t n = program[pc++];
        // An empty list leaves the unit's texture as it is and the run goes on.
        if (n <= 0) {
            return true;
        }
        if (!hasOperands(static_cast<size_t>(n))) {
            return false;
        }
        // Past the end the last frame is held: with 3 frames, index 5 picks frame 2. pc then skips
        // the whole list, whichever frame was taken.
        const int32_t frame = std::min(frameIndex, n - 1);
        bindTexture(static_cast<GLuint>(program[pc + static_cast<size_t>(frame)]));
        pc += static_cast<size_t>(n);
        return true;
    }

    bool useTexCoordSet(int set) {
        if (!hasUnit()) {
            return false;
        }
        // The set number is for the vertex array's bind, and runMask tells draw which coordinate
        // arrays this pass wants. texCoordArrayMask records those GL has on, so the enable is sent
        // just for a unit that lacks it.
        unitSets[unit] = static_cast<uint8_t>(set);
        const uint32_t bit = 1u << unit;
        runMask |= bit;
        if ((c.texCoordArrayMask & bit) == 0) {
            glClientActiveTextureARB(GL_TEXTURE0_ARB + unit);
            glEnableClientState(GL_TEXTURE_COORD_ARRAY);
            c.texCoordArrayMask |= bit;
        }
        return true;
    }

    void setAttribute(int32_t bit, bool on) { attributes = on ? (attributes | bit) : (attributes & ~bit); }

    // Switches off what this run did not ask for, draws every queue, and leaves the run ready
    // for a further pass over the same queues.
    void draw() {
        for (int u = 0; u < kUnits; ++u) {
            // bindTexture made the two equal on the units this pass textures, so a difference
            // means a target left on by an earlier pass or run.
            if (c.enabledTarget[u] != unitTarget[u]) {
                glActiveTextureARB(GL_TEXTURE0_ARB + u);
                glDisable(c.enabledTarget[u]);
                c.enabledTarget[u] = 0;
            }
        }
        for (int u = kUnits - 1; u >= 0; --u) {
            const uint32_t bit = 1u << u;
            // Wanted bits are already set in the record, so the exclusive or leaves arrays that
            // are on but not wanted: 0b0111 against 0b0011 gives 0b0100, and unit 2 is switched
            // off.
            if (((c.texCoordArrayMask ^ runMask) & bit) != 0) {
                glClientActiveTextureARB(GL_TEXTURE0_ARB + u);
                glDisableClientState(GL_TEXTURE_COORD_ARRAY);
                c.texCoordArrayMask &= ~bit;
            }
        }
        // Earlier runs may have left arrays and capabilities on. They are switched off here, just
        // before drawing, so runs in a row that want the same state cause no off and on calls.
        if ((attributes & VX3DVertexArray::kBindNormal) == 0) {
            setClientArray(c.normalArrayOn, GL_NORMAL_ARRAY, false);
        }
        if ((attributes & VX3DVertexArray::kBindColour) == 0) {
            setClientArray(c.colourArrayOn, GL_COLOR_ARRAY, false);
        }
        if (!wantSeparateSpecular) {
            setSeparateSpecular(c, false);
        }
        if (!wantLighting) {
            setCapability(c.lightingOn, GL_LIGHTING, false);
        }
        if (!wantNormalize) {
            setCapability(c.normalizeOn, GL_NORMALIZE, false);
        }

        BindArguments args;
        args.attributes = attributes;
        // unit is an index, so unit 1 binds two units and -1 binds none.
        args.unitCount = unit + 1;
        std::memcpy(args.texCoordSets, unitSets, sizeof unitSets);
        for (VX3DRenderState::ArrayQueue* queue : state.filledQueues()) {
            drawn += drawQueue(c, *queue, args);
        }

        // Units start afresh for the next pass, which has to choose them and their textures again.
        // Attributes and the lighting, specular and normalize wishes carry over. The cache still
        // holds what GL has on, for the next draw to compare.
        std::memset(unitTarget, 0, sizeof unitTarget);
        std::memset(unitSets, 0, sizeof unitSets);
        unit = -1;
        runMask = 0;
        if (blendRan) {
            if (state.transparentPass) {
                glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            } else {
                glDisable(GL_BLEND);
            }
            blendRan = false;
        }
    }

    GLStateCache& c;
    VX3DRenderState& state;
    // A reference into the state's description, not a copy, so the vector has to stay unchanged
    // during the run.
    const std::vector<int32_t>& program;
    const int32_t frameIndex;
    size_t pc = 0;

    int unit = -1;
    uint32_t unitTarget[kUnits] = {};
    uint8_t unitSets[kUnits] = {};
    uint32_t runMask = 0;
    int32_t attributes = 0;
    bool wantLighting = false;
    bool wantSeparateSpecular = false;
    bool wantNormalize = false;
    bool vertexProgramBound = false;
    bool fragmentProgramBound = false;
    bool blendRan = false;
    int32_t drawn = 0;
};

} // namespace

const GLStateCache& getStateCache() { return cache(); }

// Asks GL about lighting alone and takes both client arrays to be off, as they are in a new
// context. The other fields keep their values.
void initStateCache() {
    GLStateCache& c = cache();
    c.lightingOn = glIsEnabled(GL_LIGHTING) != GL_FALSE;
    c.normalArrayOn = false;
    c.colourArrayOn = false;
}

int32_t applyRenderState(VX3DRenderState* state, int32_t frameIndex) {
    if (state == nullptr) {
        return 0;
    }
    return ProgramRun(cache(), *state, frameIndex).run();
}

// Runs no program, so lighting, material and blending stay as they are. Arrays and units are
// switched off first, to agree with the empty arguments the queues are bound with.
int32_t drawRenderList(VX3DRenderState* state) {
    if (state == nullptr) {
        return 0;
    }
    GLStateCache& c = cache();
    setClientArray(c.normalArrayOn, GL_NORMAL_ARRAY, false);
    setClientArray(c.colourArrayOn, GL_COLOR_ARRAY, false);
    disableAllUnits(c);
    const BindArguments positionsOnly;
    int32_t drawn = 0;
    for (VX3DRenderState::ArrayQueue* queue : state->filledQueues()) {
        drawn += drawQueue(c, *queue, positionsOnly);
    }
    return drawn;
}

// Sends no state changes, just a query for normalize. The array and unit values are those
// resetClientState leaves in GL: normal array on, colour array off, no unit enabled. lightingOn is
// not touched.
void resetStateCache() {
    GLStateCache& c = cache();
    c.normalArrayOn = true;
    c.colourArrayOn = false;
    // Makes the next RS_MATERIAL send all its values, whatever the cached ones are.
    c.materialKnown = false;
    c.separateSpecularOn = false;
    c.normalizeOn = glIsEnabled(GL_NORMALIZE) != GL_FALSE;
    std::fill(std::begin(c.texEnvMode), std::end(c.texEnvMode), 0);
    std::fill(std::begin(c.boundTexture), std::end(c.boundTexture), 0u);
    std::fill(std::begin(c.enabledTarget), std::end(c.enabledTarget), 0u);
    c.texCoordArrayMask = 0;
    forgetBoundArray(c);
}

void resetClientState() {
    GLStateCache& c = cache();
    unbindBoundArray(c);
    setClientArray(c.normalArrayOn, GL_NORMAL_ARRAY, true);
    setClientArray(c.colourArrayOn, GL_COLOR_ARRAY, false);
    setCapability(c.normalizeOn, GL_NORMALIZE, false);
    disableAllUnits(c);
    // The selectors come after disableAllUnits, which moves them, so that both end on unit 0.
    glClientActiveTextureARB(GL_TEXTURE0_ARB);
    glActiveTextureARB(GL_TEXTURE0_ARB);
    setSeparateSpecular(c, false);
}

// Bit 0 of flags decides: 1 and 3 switch lighting on, 2 does nothing. Going through the record
// lets a later run see the change.
void enableLighting(int flags) {
    if ((flags & 1) != 0) {
        setCapability(cache().lightingOn, GL_LIGHTING, true);
    }
}

// Tests the same bit as enableLighting; without it lighting stays as it is.
void disableLighting(int flags) {
    if ((flags & 1) != 0) {
        setCapability(cache().lightingOn, GL_LIGHTING, false);
    }
}

} // namespace vx3d::VX3DRenderer
