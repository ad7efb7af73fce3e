// The extension groups of the renderer. Each installer leaves an unlisted extension alone
// (its entries keep what the last uninstall left); a listed one is looked up entry by entry,
// and when one entry is missing the whole group falls back. No entry is ever left pointing
// nowhere when the engine may call it without asking the group's flag first: those get
// callable fallbacks; groups whose callers ask the flag get null.
#include <algorithm>
#include <iterator>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/VX3DRenderer.h"
#include "engine/util/TextHelpers.h"

namespace vx3d::VX3DRenderer {
namespace {

RendererCapabilities& caps() { return rendererCapabilities(); }

// Looks the entry up by its own name into its own slot; true when found.
#define VX3D_LOOKUP(name) ::vx3d::gl::lookupInto(::vx3d::gl::dispatch.name, #name)
#define VX3D_CLEAR(name) (::vx3d::gl::dispatch.name = nullptr)

// --- Fallbacks.

void GLAPIENTRY ignoreUnit(GLenum) {}
// The fallbacks drop the unit and write the one current texture coordinate. A caller that sets
// unit 0 and then unit 1 is left with unit 1's values, so code that needs two units has to ask
// hasMultitexture first. GLAPIENTRY must stay on all of these, because they are called through
// pointers of the driver's calling convention.
void GLAPIENTRY multiTexCoord2f(GLenum, GLfloat s, GLfloat t) { glTexCoord2f(s, t); }
void GLAPIENTRY multiTexCoord2fv(GLenum, const GLfloat* v) { glTexCoord2fv(v); }
void GLAPIENTRY multiTexCoord3fv(GLenum, const GLfloat* v) { glTexCoord3fv(v); }
void GLAPIENTRY multiTexCoord4f(GLenum, GLfloat s, GLfloat t, GLfloat r, GLfloat q) { glTexCoord4f(s, t, r, q); }
void GLAPIENTRY multiTexCoord4fv(GLenum, const GLfloat* v) { glTexCoord4fv(v); }
void GLAPIENTRY noSecondaryColorPointer(GLint, GLenum, GLsizei, const void*) {}
int GLAPIENTRY noSwapInterval(int) { return 0; }
// Locking arrays only lets the driver reuse transformed vertices, so leaving it out costs speed
// and does not change what is drawn.
void GLAPIENTRY noLockArrays(GLint, GLsizei) {}
void GLAPIENTRY noUnlockArrays() {}
// The two ignored arguments are the lowest and highest index used, which only help the driver. The
// same count, type and indices through glDrawElements draw the same primitives.
void GLAPIENTRY drawElementsIgnoringRange(GLenum mode, GLuint, GLuint, GLsizei count, GLenum type, const void* indices) {
    glDrawElements(mode, count, type, indices);
}

// Serves both as the failure path of installMultitexture and as the uninstall step. It does not
// touch hasMultitexture: settle writes the flag in the first case and uninstallExtensions in the
// second, so any new caller has to clear it as well.
void installMultitextureFallbacks() {
    gl::dispatch.glActiveTextureARB = &ignoreUnit;
    gl::dispatch.glClientActiveTextureARB = &ignoreUnit;
    gl::dispatch.glMultiTexCoord2fARB = &multiTexCoord2f;
    gl::dispatch.glMultiTexCoord2fvARB = &multiTexCoord2fv;
    gl::dispatch.glMultiTexCoord3fvARB = &multiTexCoord3fv;
    gl::dispatch.glMultiTexCoord4fARB = &multiTexCoord4f;
    gl::dispatch.glMultiTexCoord4fvARB = &multiTexCoord4fv;
}

// The installers a program added; built-in groups are not in it.
std::vector<ExtensionInstaller>& addedInstallers() {
    // Built on first use, so an installer can be added before main, whatever order the static
    // objects of other files are made in.
    static std::vector<ExtensionInstaller> installers;
    return installers;
}

// Logs the verdict of a group whose entries were all looked up.
bool settle(bool allFound, bool& flag, const char* installed, const char* failed, void (*uninstall)()) {
    // Written for both outcomes because installMultitextureFallbacks, unlike the other functions
    // passed as uninstall, leaves its flag alone.
    flag = allFound;
    if (allFound) {
        logPrintf("%s", installed);
    } else {
        logPrintf("%s", failed);
        // Some entries may have been bound before one was missed. The uninstaller rewrites the
        // whole group, so callers see either a complete set of driver entries or none.
        uninstall();
    }
    return allFound;
}

// One program kind (vertex, fragment, ATI text): listed and the shared entries bound.
void installProgramKind(const char* extension, const char* found, bool& flag, const char* installed,
                        const char* failed) {
    // An unlisted kind returns with its flag as it was, so a true value from an earlier install is
    // only cleared by that kind's uninstaller.
    if (!hasExtension(extension)) {
        return;
    }
    if (found != nullptr) {
        logPrintf("%s", found);
    }
    // The kind has no entries of its own to look up; it works exactly when the shared ones were
    // bound. installProgramEntryPoints must therefore have run before, or this copies an outdated
    // answer.
    flag = caps().hasProgramEntryPoints;
    logPrintf("%s", flag ? installed : failed);
}

struct ProgramLimit {
    GLenum pname;
    GLint minimum;
};

// True when every limit meets its minimum; values the driver leaves untouched count as 0.
bool programLimitsValid(GLenum target, const ProgramLimit* limits, size_t count) {
    bool valid = true;
    for (size_t i = 0; i < count; ++i) {
        GLint value = 0;
        // Without the query entry every value stays 0, and as all minimums in the tables below are
        // at least 1, the check then fails instead of calling through null.
        if (gl::dispatch.glGetProgramivARB != nullptr) {
            glGetProgramivARB(target, limits[i].pname, &value);
        }
        // All limits are queried even after one has failed. For example, a driver that reports 12
        // temporaries meets the vertex minimum of 12 but not the fragment minimum of 16.
        valid = valid && value >= limits[i].minimum;
    }
    return valid;
}

} // namespace

// Reads the extension string anew on each call, so a GL context must be current. The match has to
// be by whole word: GL_NV_texture_shader is also the beginning of GL_NV_texture_shader2, and a
// plain substring search would take one for the other.
bool hasExtension(const char* name) {
    return containsWord(name, reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS)));
}

void addExtensionInstaller(const ExtensionInstaller& installer) {
    auto& installers = addedInstallers();
    // An installer counts as known only when both pointers match. The same install function paired
    // with another uninstall function is added as a second entry and runs again.
    const bool known = std::any_of(installers.begin(), installers.end(), [&](const ExtensionInstaller& i) {
        return i.install == installer.install && i.uninstall == installer.uninstall;
    });
    if (!known) {
        installers.push_back(installer);
    }
}

// Only forgets the installers and does not run their uninstall functions. Call uninstallExtensions
// first if added groups are installed, since afterwards it no longer reaches them.
void clearExtensionInstallers() { addedInstallers().clear(); }

void installMultitexture() {
    if (!hasExtension("GL_ARB_multitexture")) {
        return;
    }
    logPrintf("multitexture found...\n");
    bool all = VX3D_LOOKUP(glActiveTextureARB);
    // The lookup comes before && all on purpose: with the operands swapped, the first miss would
    // short-circuit the remaining lookups. The same pattern is used for each group below.
    all = VX3D_LOOKUP(glMultiTexCoord2fARB) && all;
    all = VX3D_LOOKUP(glMultiTexCoord2fvARB) && all;
    all = VX3D_LOOKUP(glMultiTexCoord3fvARB) && all;
    all = VX3D_LOOKUP(glMultiTexCoord4fARB) && all;
    all = VX3D_LOOKUP(glMultiTexCoord4fvARB) && all;
    all = VX3D_LOOKUP(glClientActiveTextureARB) && all;
    settle(all, caps().hasMultitexture, "...multitexture installed.\n", "...multitexture failed!\n",
           &installMultitextureFallbacks);
}

// On this platform swap control is the window layer's: listed when the layer can set the
// interval (the lookup answers only then).
void installSwapControl() {
    if (gl::lookupEntryPoint("glSwapIntervalEXT") == nullptr) {
        return;
    }
    logPrintf("swap control found...\n");
    settle(VX3D_LOOKUP(glSwapIntervalEXT), caps().hasSwapControl, "...swap control installed.\n",
           "...swap_control failed!\n", &uninstallSwapControl);
}

void uninstallSwapControl() {
    gl::dispatch.glSwapIntervalEXT = &noSwapInterval;
    caps().hasSwapControl = false;
}

void installCompiledVertexArray() {
    if (!hasExtension("GL_EXT_compiled_vertex_array")) {
        return;
    }
    logPrintf("compiled vertex arrays found...\n");
    bool all = VX3D_LOOKUP(glLockArraysEXT);
    all = VX3D_LOOKUP(glUnlockArraysEXT) && all;
    settle(all, caps().hasCompiledVertexArray, "...compiled vertex array installed.\n",
           "...compiled_vertex_array failed!\n", &uninstallCompiledVertexArray);
}

// Both entries are replaced together, so a lock and its matching unlock go either both to the
// driver or both to the empty functions.
void uninstallCompiledVertexArray() {
    gl::dispatch.glLockArraysEXT = &noLockArrays;
    gl::dispatch.glUnlockArraysEXT = &noUnlockArrays;
    caps().hasCompiledVertexArray = false;
}

// The engine calls range drawing through the glDrawRangeElements entry, whichever name bound
// it. GL 1.2 itself counts only through the extension.
void installDrawRangeElements(uint16_t glVersion) {
    // This installer does not leave the slot as it found it: it ends bound either to a driver
    // entry or, through uninstallDrawRangeElements, to the fallback. The null set here is only in
    // between.
    VX3D_CLEAR(glDrawRangeElements);
    bool bound = false;
    // With glVersion 12 this branch is skipped and only the EXT name can bind the slot. With 13
    // the core name is tried first, and the EXT name still gets its turn if that lookup fails.
    if (glVersion >= 13) {
        bound = VX3D_LOOKUP(glDrawRangeElements);
        logPrintf(bound ? "GL1.2 glDrawRangeElements installed.\n" : "GL1.2 glDrawRangeElements failed!\n");
    }
    if (!bound && hasExtension("GL_EXT_draw_range_elements")) {
        // VX3D_LOOKUP cannot be used here, because the name looked up differs from the slot's.
        // Both functions take the same arguments, so one slot can hold either.
        bound = gl::lookupInto(gl::dispatch.glDrawRangeElements, "glDrawRangeElementsEXT");
        logPrintf(bound ? "glDrawRangeElementsEXT installed.\n" : "glDrawRangeElementsEXT failed!\n");
    }
    if (!bound) {
        logPrintf("glDrawRangeElements(GL1.2/EXT) not found.\n");
        uninstallDrawRangeElements();
        return;
    }
    caps().hasDrawRangeElements = true;
}

void uninstallDrawRangeElements() {
    gl::dispatch.glDrawRangeElements = &drawElementsIgnoringRange;
    caps().hasDrawRangeElements = false;
}

// Secondary colour keeps no flag: callers always call the entry or its fallback.
void installSecondaryColour() {
    if (!hasExtension("GL_EXT_secondary_color")) {
        return;
    }
    logPrintf("secondary color EXT found...\n");
    bool found = VX3D_LOOKUP(glSecondaryColorPointerEXT);
    logPrintf(found ? "...secondary color EXT installed.\n" : "...secondary color EXT failed!\n");
    if (!found) {
        // Does the part of settle that applies here: with no flag to write, only the fallback has
        // to be put back.
        uninstallSecondaryColour();
    }
}

void uninstallSecondaryColour() { gl::dispatch.glSecondaryColorPointerEXT = &noSecondaryColorPointer; }

void installVertexBufferObject() {
    if (!hasExtension("GL_ARB_vertex_buffer_object")) {
        return;
    }
    logPrintf("vertex_buffer_object found...\n");
    bool all = VX3D_LOOKUP(glBindBufferARB);
    all = VX3D_LOOKUP(glDeleteBuffersARB) && all;
    all = VX3D_LOOKUP(glGenBuffersARB) && all;
    all = VX3D_LOOKUP(glIsBufferARB) && all;
    all = VX3D_LOOKUP(glBufferDataARB) && all;
    all = VX3D_LOOKUP(glBufferSubDataARB) && all;
    all = VX3D_LOOKUP(glGetBufferSubDataARB) && all;
    all = VX3D_LOOKUP(glMapBufferARB) && all;
    all = VX3D_LOOKUP(glUnmapBufferARB) && all;
    all = VX3D_LOOKUP(glGetBufferParameterivARB) && all;
    all = VX3D_LOOKUP(glGetBufferPointervARB) && all;
    settle(all, caps().hasVertexBufferObject, "...vertex_buffer_object installed.\n",
           "...vertex_buffer_object failed!\n", &uninstallVertexBufferObject);
}

// Leaves null slots and no fallbacks, so callers have to test hasVertexBufferObject before using
// any buffer entry.
void uninstallVertexBufferObject() {
    VX3D_CLEAR(glBindBufferARB);
    VX3D_CLEAR(glDeleteBuffersARB);
    VX3D_CLEAR(glGenBuffersARB);
    VX3D_CLEAR(glIsBufferARB);
    VX3D_CLEAR(glBufferDataARB);
    VX3D_CLEAR(glBufferSubDataARB);
    VX3D_CLEAR(glGetBufferSubDataARB);
    VX3D_CLEAR(glMapBufferARB);
    VX3D_CLEAR(glUnmapBufferARB);
    VX3D_CLEAR(glGetBufferParameterivARB);
    VX3D_CLEAR(glGetBufferPointervARB);
    caps().hasVertexBufferObject = false;
}

// The entries the vertex program, fragment program and ATI text fragment shader share.
void installProgramEntryPoints() {
    // Cleared before the early return below, because installProgramKind copies this flag and would
    // otherwise take over the result of an earlier install.
    caps().hasProgramEntryPoints = false;
    // One listed extension of the three is enough to bind the shared entries. Which kinds may be
    // used is decided afterwards, kind by kind.
    if (!hasExtension("GL_ARB_vertex_program") && !hasExtension("GL_ARB_fragment_program") &&
        !hasExtension("GL_ATI_text_fragment_shader")) {
        return;
    }
    bool all = VX3D_LOOKUP(glProgramStringARB);
    all = VX3D_LOOKUP(glBindProgramARB) && all;
    all = VX3D_LOOKUP(glDeleteProgramsARB) && all;
    all = VX3D_LOOKUP(glGenProgramsARB) && all;
    all = VX3D_LOOKUP(glGetProgramivARB) && all;
    all = VX3D_LOOKUP(glProgramEnvParameter4fARB) && all;
    all = VX3D_LOOKUP(glProgramEnvParameter4fvARB) && all;
    all = VX3D_LOOKUP(glProgramLocalParameter4fARB) && all;
    all = VX3D_LOOKUP(glProgramLocalParameter4fvARB) && all;
    // Nothing is logged here; each listed kind reports installed or failed when it reads the flag.
    if (all) {
        caps().hasProgramEntryPoints = true;
    } else {
        uninstallProgramEntryPoints();
    }
}

// Does not clear the flags of the three kinds that depend on these entries. uninstallExtensions
// clears those first; code that calls this alone would leave them promising entries that are now
// null.
void uninstallProgramEntryPoints() {
    VX3D_CLEAR(glProgramStringARB);
    VX3D_CLEAR(glBindProgramARB);
    VX3D_CLEAR(glDeleteProgramsARB);
    VX3D_CLEAR(glGenProgramsARB);
    VX3D_CLEAR(glGetProgramivARB);
    VX3D_CLEAR(glProgramEnvParameter4fARB);
    VX3D_CLEAR(glProgramEnvParameter4fvARB);
    VX3D_CLEAR(glProgramLocalParameter4fARB);
    VX3D_CLEAR(glProgramLocalParameter4fvARB);
    caps().hasProgramEntryPoints = false;
}

void installVertexProgram() {
    installProgramKind("GL_ARB_vertex_program", "vertex_program found...\n", caps().hasVertexProgram,
                       "...vertex_program installed.\n", "...vertex_program failed!\n");
}
// Only the flag goes. The entries stay bound, because fragment programs and the ATI text shader
// may still be using them.
void uninstallVertexProgram() { caps().hasVertexProgram = false; }

void installFragmentProgram() {
    installProgramKind("GL_ARB_fragment_program", "fragment_program found...\n", caps().hasFragmentProgram,
                       "...fragment_program installed.\n", "...fragment_program failed!\n");
}
void uninstallFragmentProgram() { caps().hasFragmentProgram = false; }

void installATITextFragmentShader() {
    // The null means that no "found" line is logged for this kind, only the verdict.
    installProgramKind("GL_ATI_text_fragment_shader", nullptr, caps().hasAtiTextFragmentShader,
                       "...ATI_text_fragment_shader installed.\n", "...ATI_text_fragment_shader failed!\n");
}
void uninstallATITextFragmentShader() { caps().hasAtiTextFragmentShader = false; }

void checkVertexProgramLimits() {
    if (!caps().hasVertexProgram) {
        return;
    }
    static const ProgramLimit limits[] = {
        {GL_MAX_PROGRAM_INSTRUCTIONS_ARB, 128},    {GL_MAX_PROGRAM_TEMPORARIES_ARB, 12},
        {GL_MAX_PROGRAM_PARAMETERS_ARB, 96},       {GL_MAX_PROGRAM_ATTRIBS_ARB, 16},
        {GL_MAX_PROGRAM_ADDRESS_REGISTERS_ARB, 1}, {GL_MAX_PROGRAM_LOCAL_PARAMETERS_ARB, 96},
        {GL_MAX_PROGRAM_ENV_PARAMETERS_ARB, 96},
    };
    bool valid = programLimitsValid(GL_VERTEX_PROGRAM_ARB, limits, std::size(limits));
    GLint attributes = 0;
    // This limit belongs to the context and not to a program target, so it is asked for apart from
    // the table. It starts at 0, so a query that writes nothing fails the test against 16.
    glGetIntegerv(GL_MAX_VERTEX_ATTRIBS_ARB, &attributes);
    valid = valid && attributes >= 16;
    if (!valid) {
        logPrintf("vertex_program disabled because resource limits are not valid\n");
        // Withdraws vertex programs alone; the shared entries remain for the other kinds.
        caps().hasVertexProgram = false;
    }
}

void checkFragmentProgramLimits() {
    if (!caps().hasFragmentProgram) {
        return;
    }
    static const ProgramLimit limits[] = {
        {GL_MAX_PROGRAM_ALU_INSTRUCTIONS_ARB, 48}, {GL_MAX_PROGRAM_TEX_INSTRUCTIONS_ARB, 24},
        {GL_MAX_PROGRAM_INSTRUCTIONS_ARB, 72},     {GL_MAX_PROGRAM_TEX_INDIRECTIONS_ARB, 4},
        {GL_MAX_PROGRAM_TEMPORARIES_ARB, 16},      {GL_MAX_PROGRAM_ATTRIBS_ARB, 10},
        {GL_MAX_PROGRAM_PARAMETERS_ARB, 24},
    };
    // These two values are only logged. The table alone decides whether fragment programs stay
    // enabled.
    GLint coords = 0;
    GLint imageUnits = 0;
    glGetIntegerv(GL_MAX_TEXTURE_COORDS_ARB, &coords);
    glGetIntegerv(GL_MAX_TEXTURE_IMAGE_UNITS_ARB, &imageUnits);
    logPrintf("GL_MAX_TEXTURE_COORDS_ARB: %d\n", coords);
    logPrintf("GL_MAX_TEXTURE_IMAGE_UNITS_ARB: %d\n", imageUnits);
    if (!programLimitsValid(GL_FRAGMENT_PROGRAM_ARB, limits, std::size(limits))) {
        logPrintf("fragment_program disabled because resource limits are not valid\n");
        caps().hasFragmentProgram = false;
    }
}

void installATIFragmentShader() {
    if (!hasExtension("GL_ATI_fragment_shader")) {
        return;
    }
    logPrintf("ATI_fragment_shader found...\n");
    bool all = VX3D_LOOKUP(glGenFragmentShadersATI);
    all = VX3D_LOOKUP(glBindFragmentShaderATI) && all;
    all = VX3D_LOOKUP(glDeleteFragmentShaderATI) && all;
    all = VX3D_LOOKUP(glBeginFragmentShaderATI) && all;
    all = VX3D_LOOKUP(glEndFragmentShaderATI) && all;
    all = VX3D_LOOKUP(glPassTexCoordATI) && all;
    all = VX3D_LOOKUP(glSampleMapATI) && all;
    all = VX3D_LOOKUP(glColorFragmentOp1ATI) && all;
    all = VX3D_LOOKUP(glColorFragmentOp2ATI) && all;
    all = VX3D_LOOKUP(glColorFragmentOp3ATI) && all;
    all = VX3D_LOOKUP(glAlphaFragmentOp1ATI) && all;
    all = VX3D_LOOKUP(glAlphaFragmentOp2ATI) && all;
    all = VX3D_LOOKUP(glAlphaFragmentOp3ATI) && all;
    all = VX3D_LOOKUP(glSetFragmentShaderConstantATI) && all;
    // A single missing entry makes settle null the whole group, so hasAtiFragmentShader covers
    // every entry looked up above.
    settle(all, caps().hasAtiFragmentShader, "...ATI_fragment_shader installed.\n", "...ATI_fragment_shader failed!\n",
           &uninstallATIFragmentShader);
}

void uninstallATIFragmentShader() {
    VX3D_CLEAR(glGenFragmentShadersATI);
    VX3D_CLEAR(glBindFragmentShaderATI);
    VX3D_CLEAR(glDeleteFragmentShaderATI);
    VX3D_CLEAR(glBeginFragmentShaderATI);
    VX3D_CLEAR(glEndFragmentShaderATI);
    VX3D_CLEAR(glPassTexCoordATI);
    VX3D_CLEAR(glSampleMapATI);
    VX3D_CLEAR(glColorFragmentOp1ATI);
    VX3D_CLEAR(glColorFragmentOp2ATI);
    VX3D_CLEAR(glColorFragmentOp3ATI);
    VX3D_CLEAR(glAlphaFragmentOp1ATI);
    VX3D_CLEAR(glAlphaFragmentOp2ATI);
    VX3D_CLEAR(glAlphaFragmentOp3ATI);
    VX3D_CLEAR(glSetFragmentShaderConstantATI);
    caps().hasAtiFragmentShader = false;
}

void installNVTextureShader() {
    struct Level {
        const char* extension;
        bool RendererCapabilities::*flag;
        const char* line;
    };
    static const Level levels[] = {
        {"GL_NV_texture_shader", &RendererCapabilities::hasNvTextureShader, "NV_texture_shader installed\n"},
        {"GL_NV_texture_shader2", &RendererCapabilities::hasNvTextureShader2, "NV_texture_shader2 installed\n"},
        {"GL_NV_texture_shader3", &RendererCapabilities::hasNvTextureShader3, "NV_texture_shader3 installed\n"},
    };
    // These extensions bring no entry points to look up, so being listed is enough. The levels are
    // tested independently: a driver that lists only the first and third gets those two flags and
    // not the second.
    for (const Level& level : levels) {
        if (hasExtension(level.extension)) {
            // level.flag is a pointer to a member, and .* applies it to the shared capabilities;
            // the row of the table thus picks which flag is set.
            caps().*level.flag = true;
            logPrintf("%s", level.line);
        }
    }
}

void uninstallNVTextureShader() {
    caps().hasNvTextureShader = false;
    caps().hasNvTextureShader2 = false;
    caps().hasNvTextureShader3 = false;
}

void installNVRegisterCombiners() {
    if (!hasExtension("GL_NV_register_combiners")) {
        return;
    }
    bool all = VX3D_LOOKUP(glCombinerParameterfvNV);
    all = VX3D_LOOKUP(glCombinerParameterfNV) && all;
    all = VX3D_LOOKUP(glCombinerParameterivNV) && all;
    all = VX3D_LOOKUP(glCombinerParameteriNV) && all;
    all = VX3D_LOOKUP(glCombinerInputNV) && all;
    all = VX3D_LOOKUP(glCombinerOutputNV) && all;
    all = VX3D_LOOKUP(glFinalCombinerInputNV) && all;
    all = VX3D_LOOKUP(glGetCombinerInputParameterfvNV) && all;
    all = VX3D_LOOKUP(glGetCombinerInputParameterivNV) && all;
    all = VX3D_LOOKUP(glGetCombinerOutputParameterfvNV) && all;
    all = VX3D_LOOKUP(glGetCombinerOutputParameterivNV) && all;
    all = VX3D_LOOKUP(glGetFinalCombinerInputParameterfvNV) && all;
    all = VX3D_LOOKUP(glGetFinalCombinerInputParameterivNV) && all;
    if (!all) {
        // Unlike the groups that go through settle, a failure here leaves no line in the log.
        uninstallNVRegisterCombiners();
        return;
    }
    caps().hasNvRegisterCombiners = true;
    logPrintf("NV_register_combiners installed\n");
    // The second extension is an optional extra. If one of its two entries is missing, only those
    // two are nulled and hasNvRegisterCombiners stays true, so that flag says nothing about the
    // stage parameter entries.
    if (hasExtension("GL_NV_register_combiners2")) {
        bool both = VX3D_LOOKUP(glCombinerStageParameterfvNV);
        both = VX3D_LOOKUP(glGetCombinerStageParameterfvNV) && both;
        if (both) {
            logPrintf("NV_register_combiners2 installed\n");
        } else {
            VX3D_CLEAR(glCombinerStageParameterfvNV);
            VX3D_CLEAR(glGetCombinerStageParameterfvNV);
        }
    }
}

void uninstallNVRegisterCombiners() {
    VX3D_CLEAR(glCombinerParameterfvNV);
    VX3D_CLEAR(glCombinerParameterfNV);
    VX3D_CLEAR(glCombinerParameterivNV);
    VX3D_CLEAR(glCombinerParameteriNV);
    VX3D_CLEAR(glCombinerInputNV);
    VX3D_CLEAR(glCombinerOutputNV);
    VX3D_CLEAR(glFinalCombinerInputNV);
    VX3D_CLEAR(glGetCombinerInputParameterfvNV);
    VX3D_CLEAR(glGetCombinerInputParameterivNV);
    VX3D_CLEAR(glGetCombinerOutputParameterfvNV);
    VX3D_CLEAR(glGetCombinerOutputParameterivNV);
    VX3D_CLEAR(glGetFinalCombinerInputParameterfvNV);
    VX3D_CLEAR(glGetFinalCombinerInputParameterivNV);
    // The entries of the optional second extension are cleared here too, as it has no uninstaller
    // of its own.
    VX3D_CLEAR(glCombinerStageParameterfvNV);
    VX3D_CLEAR(glGetCombinerStageParameterfvNV);
    caps().hasNvRegisterCombiners = false;
}

// Needs a current GL context. Several groups return untouched when their extension is not listed,
// so run uninstallExtensions before installing again for another context, or old entries and flags
// stay in place.
void installExtensions(uint16_t glVersion) {
    installMultitexture();
    installSwapControl();
    installCompiledVertexArray();
    installDrawRangeElements(glVersion);
    installSecondaryColour();
    installVertexBufferObject();
    // The order matters from here on: the shared entries come before the kinds that copy their
    // flag, and each limit check comes right after the install whose flag it may withdraw.
    installProgramEntryPoints();
    installVertexProgram();
    checkVertexProgramLimits();
    installFragmentProgram();
    checkFragmentProgramLimits();
    installATITextFragmentShader();
    installATIFragmentShader();
    installNVTextureShader();
    installNVRegisterCombiners();
    // Added groups run last and can rely on the built-in results. An installer must not add or
    // clear installers from inside this loop, since changing the vector would invalidate the
    // iteration.
    for (const ExtensionInstaller& installer : addedInstallers()) {
        if (installer.install != nullptr) {
            installer.install(glVersion);
        }
    }
}

// The built-in steps only write dispatch slots and flags and make no GL call, so repeating them
// does no harm. Added groups go first, while the built-in entries are still bound.
void uninstallExtensions() {
    for (const ExtensionInstaller& installer : addedInstallers()) {
        if (installer.uninstall != nullptr) {
            installer.uninstall();
        }
    }
    uninstallNVTextureShader();
    uninstallNVRegisterCombiners();
    uninstallATITextFragmentShader();
    uninstallATIFragmentShader();
    uninstallFragmentProgram();
    uninstallVertexProgram();
    // Follows the three kinds, so that no kind's flag is still true when the shared entries become
    // null.
    uninstallProgramEntryPoints();
    uninstallVertexBufferObject();
    uninstallSecondaryColour();
    uninstallDrawRangeElements();
    uninstallCompiledVertexArray();
    uninstallSwapControl();
    installMultitextureFallbacks();
    // Cleared by hand because installMultitextureFallbacks only changes the slots.
    caps().hasMultitexture = false;
}

} // namespace vx3d::VX3DRenderer
