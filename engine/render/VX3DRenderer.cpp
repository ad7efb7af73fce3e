/*
 * Starts the renderer on the current GL context and shuts it down again. init works in a fixed
 * order: it reads the version, logs what the driver reports, reinstalls the extension groups, and
 * only then reads limits and flags into the record that rendererCapabilities() returns. That order
 * matters because the installers take the version as input, and the later queries test flags such
 * as hasMultitexture after the groups have run. Default GL state comes last, followed by the state
 * cache. deinit clears the same record and uninstalls the groups.
 */
#include "engine/render/VX3DRenderer.h"

#include <cstring>

#include "engine/platform/Log.h"
#include "engine/render/GLStateCache.h"
#include "engine/render/GL.h"

namespace vx3d::VX3DRenderer {
namespace {

// glGetString gives null on an error, so callers must test the result before reading it.
const char* glText(GLenum name) { return reinterpret_cast<const char*>(glGetString(name)); }

// GL answers a query it does not know by leaving the value alone: the preset is the default.
GLint queryInteger(GLenum pname, GLint preset) {
    GLint value = preset;
    glGetIntegerv(pname, &value);
    return value;
}

// The first listed name of several alternatives decides.
bool hasAnyExtension(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (hasExtension(name)) {
            return true;
        }
    }
    return false;
}

// S3TC counts only from version 12 up. At version 11 with both compression names present, hasS3tc
// stays false and the code goes on to look for the separate-specular extension.
void probeTextureCompressionAndSpecular(RendererCapabilities& caps) {
    // A second init on another context must not keep what the first one found.
    caps.hasS3tc = false;
    caps.hasSeparateSpecular = false;
    if (hasExtension("GL_ARB_texture_compression") && hasExtension("GL_EXT_texture_compression_s3tc")) {
        logPrintf("S3TC Texture compression found\n");
        if (caps.glVersion >= 12) {
            caps.hasS3tc = true;
            logPrintf("Using GL1.2 separate specular color.\n");
            caps.hasSeparateSpecular = true;
            return;
        }
        logPrintf("S3TC Texture compression disabled because of lack of GL1.2 features\n");
    }
    if (caps.glVersion >= 12) {
        logPrintf("Using GL1.2 separate specular color.\n");
        caps.hasSeparateSpecular = true;
    } else if (hasExtension("GL_EXT_separate_specular_color")) {
        logPrintf("Using separate specular color EXT.\n");
        caps.hasSeparateSpecular = true;
    }
}

void setDefaultState() {
    logPrintf("Setting default states...\n");
    glDrawBuffer(GL_BACK);
    // GL_LEQUAL instead of GL's default GL_LESS lets a later pass over the same geometry draw at
    // equal depth.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    glFrontFace(GL_CCW);
    glEnable(GL_CULL_FACE);
    glHint(GL_FOG_HINT, GL_NICEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    // GL starts with a global ambient of 0.2 per colour channel; zero leaves ambient light to the
    // individual lights.
    const GLfloat noAmbient[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, noAmbient);
}

} // namespace

// Builds the number digit by digit and returns at the first digit after the dot: "1.5.0" goes 1,
// then 1 * 10 + 5 = 15, and "4.10" gives 41. Text without a minor digit falls out of the loop and
// is multiplied by 10. Null text, or text that starts with a letter, gives 0.
uint16_t getGLVersion() {
    const char* text = glText(GL_VERSION);
    unsigned value = 0;
    bool minor = false;
    for (const char* c = text; c != nullptr && *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
            value = value * 10 + static_cast<unsigned>(*c - '0');
            if (minor) {
                return static_cast<uint16_t>(value);
            }
        } else if (*c == '.' && !minor) {
            minor = true;
        } else {
            break;
        }
    }
    return static_cast<uint16_t>(value * 10);
}

void logExtensionList(const char* list) {
    if (list == nullptr) {
        return;
    }
    const char* start = list;
    for (const char* c = list; *c != '\0'; ++c) {
        if (*c == ' ') {
            // The precision argument prints just this name out of the longer string, so no copy is
            // needed.
            logPrintf("%.*s\n", static_cast<int>(c - start), start);
            start = c + 1;
        }
    }
    // The last name has no blank after it unless the driver adds one, so the loop can leave it
    // over.
    if (*start != '\0') {
        logPrintf("%s\n", start);
    }
}

void init() {
    RendererCapabilities& caps = rendererCapabilities();
    logPrintf("Init renderer...\n");
    caps.glVersion = getGLVersion();
    logPrintf("Renderer Version: %d.%d\n", caps.glVersion / 10, caps.glVersion % 10);
    const char* vendor = glText(GL_VENDOR);
    // Only the first three characters are compared, so whatever follows "ATI" in the vendor string
    // does not matter.
    caps.isAtiCard = vendor != nullptr && std::strncmp(vendor, "ATI", 3) == 0;
    if (caps.isAtiCard) {
        logPrintf("ATI graphics card detected\n");
    }
    if (const char* extensions = glText(GL_EXTENSIONS)) {
        logPrintf("GL-Extensions found:\n");
        logExtensionList(extensions);
        logPrintf("\n");
    } else {
        logPrintf("\nNo GL-Extensions found\n");
    }

    logPrintf("Initialising GL-Extensions.\n");
    // Uninstalling first keeps entry points from an earlier context from surviving into this one.
    uninstallExtensions();
    installExtensions(caps.glVersion);

    // 64 texels here and 8 lights below are the minimums OpenGL 1.x guarantees, so a failed query
    // still leaves usable limits.
    caps.maxTextureSize = queryInteger(GL_MAX_TEXTURE_SIZE, 64);
    logPrintf("Max texture size: %d\n", caps.maxTextureSize);
    caps.maxLights = queryInteger(GL_MAX_LIGHTS, 8);
    logPrintf("Max lights: %d\n", caps.maxLights);
    // Edge clamping is core from OpenGL 1.2, so the extension names matter only below that.
    caps.hasEdgeClamp = caps.glVersion >= 12 ||
                        hasAnyExtension({"GL_EXT_texture_edge_clamp", "GL_SGI_texture_edge_clamp",
                                         "GL_SGIS_texture_edge_clamp"});
    // Without multitexture the driver is not asked and the single fixed unit counts.
    caps.textureUnits = caps.hasMultitexture ? queryInteger(GL_MAX_TEXTURE_UNITS_ARB, 1) : 1;
    logPrintf("Texture stages: %d\n", caps.textureUnits);
    // The log line above shows the driver's own number. The cap matches the eight entries of the
    // texCoordSets arrays that vertex arrays are bound with.
    if (caps.textureUnits > 8) {
        caps.textureUnits = 8;
        logPrintf("Using up to %d stages\n", 8);
    }
    if (caps.hasDrawRangeElements) {
        logPrintf("GL_MAX_ELEMENTS_VERTICES_EXT: %d\n", queryInteger(GL_MAX_ELEMENTS_VERTICES_EXT, 0));
        logPrintf("GL_MAX_ELEMENTS_INDICES_EXT: %d\n", queryInteger(GL_MAX_ELEMENTS_INDICES_EXT, 0));
    }
    probeTextureCompressionAndSpecular(caps);
    if (hasExtension("GL_ARB_texture_cube_map")) {
        logPrintf("Cube map found...\n");
        logPrintf("...Cube map installed.\n");
    }
    caps.hasTexEnvAdd = false;
    if (hasExtension("GL_ARB_texture_env_add")) {
        logPrintf("TexEnv add found...\n");
        caps.hasTexEnvAdd = true;
        logPrintf("...TexEnv add installed.\n");
    }
    if (caps.hasNvRegisterCombiners) {
        caps.generalCombiners = queryInteger(GL_MAX_GENERAL_COMBINERS_NV, 0);
        logPrintf("%d general NV register combiners found\n", caps.generalCombiners);
    }
    caps.hasRectangleTextures = hasAnyExtension(
        {"GL_ARB_texture_rectangle", "GL_EXT_texture_rectangle", "GL_NV_texture_rectangle"});
    if (caps.hasRectangleTextures) {
        logPrintf("Rectangular textures supported\n");
    }
    setDefaultState();
    initStateCache();
    logPrintf("...Init renderer\n");
}

void deinit() {
    logPrintf("Deinitialising GL-Extensions.\n");
    RendererCapabilities& caps = rendererCapabilities();
    // A fresh record supplies the reset values. Version and vendor flag are carried over, because
    // they describe the driver and not what was installed.
    RendererCapabilities reset;
    reset.glVersion = caps.glVersion;
    reset.isAtiCard = caps.isAtiCard;
    caps = reset;
    uninstallExtensions();
}

} // namespace vx3d::VX3DRenderer
