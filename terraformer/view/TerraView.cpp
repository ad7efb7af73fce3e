/*
 * Owns the fixed-function GL state behind a TerraView: light, materials, textures and projection.
 * initGLView runs once a context is current and goes through initGLState and initLights to
 * setupLights; loadMultitextureEntryPoints has to come after it, because initGLView clears the
 * flag that call sets. Materials and textures are stored in the view and referred to by index, so
 * the order in which they are added is what drawing code depends on. releaseGLView needs the same
 * context still current, since it deletes GL names.
 */
#include "terraformer/view/TerraView.h"

#include <algorithm>

#include "engine/platform/Log.h"
#include "engine/render/GL.h"
#include "engine/render/VX3DRenderer.h"

namespace terraformer {

namespace {

constexpr std::array<float, 4> kLightAmbient{0.2f, 0.2f, 0.2f, 1.0f};
constexpr std::array<float, 4> kLightDiffuse{0.9f, 0.9f, 0.9f, 1.0f};
constexpr std::array<float, 4> kLightSpecular{1.0f, 1.0f, 1.0f, 1.0f};

float clampUnit(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Zeroes the caller's name after deletion, so a second call on the same slot does nothing and the
// slot reads as empty.
void deleteTexture(uint32_t& name) {
    if (name != 0) {
        const GLuint texture = name;
        glDeleteTextures(1, &texture);
        name = 0;
    }
}

} // namespace

void initGLView(TerraView& view) {
    initGLState(view);
    view.multitexture = false;
    view.glReady = true;
}

// The slot list keeps its length with zeroed names, so slot numbers survive. Clearing glReady
// makes renderScene return before it touches GL.
void releaseGLView(TerraView& view) {
    for (uint32_t& name : view.textureSlots) {
        deleteTexture(name);
    }
    view.glReady = false;
}

void initGLState(TerraView& view) {
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.5f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glAlphaFunc(GL_GREATER, 0.5f);
    initLights(view);
}

void initLights(TerraView& view) {
    // The point (0, 0, -10) turned up by the elevation, then round by the heading.
    Matrix4 rotation = rotationAboutY(static_cast<float>(135.0 * kDegreesToRadians));
    rotation.rotateX(static_cast<float>(60.0 * kDegreesToRadians));
    const Vector3 position = rotation.transformVector(Vector3(0.0f, 0.0f, -10.0f));
    // With a fourth component of 0, GL takes this as a direction, so the vector's length of 10
    // does not affect the light.
    view.lightPosition = {position.x, position.y, position.z, 0.0f};
    setupLights(view, true);
}

void setupLights(const TerraView& view, bool on) {
    if (!on) {
        glDisable(GL_LIGHTING);
        glDisable(GL_LIGHT0);
        return;
    }
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, kLightAmbient.data());
    glLightfv(GL_LIGHT0, GL_AMBIENT, kLightAmbient.data());
    glLightfv(GL_LIGHT0, GL_DIFFUSE, kLightDiffuse.data());
    glLightfv(GL_LIGHT0, GL_SPECULAR, kLightSpecular.data());
    // GL transforms the position by the model-view matrix current at this call, which is why
    // renderScene sends it again after placing the camera.
    glLightfv(GL_LIGHT0, GL_POSITION, view.lightPosition.data());
    glEnable(GL_LIGHT0);
    glEnable(GL_LIGHTING);
}

bool loadMultitextureEntryPoints(TerraView& view) {
    // Mesa hands out a pointer for any name, so the extension string decides. The mesh's
    // vertex arrays give the second unit its coordinates through glClientActiveTextureARB.
    bool found = vx3d::VX3DRenderer::hasExtension("GL_ARB_multitexture");
    for (const char* name : {"glActiveTextureARB", "glMultiTexCoord2fARB", "glMultiTexCoord2fvARB",
                             "glClientActiveTextureARB"}) {
        // Once found is false the && skips the remaining lookups, so a missing extension is never
        // overruled by a pointer.
        found = found && vx3d::gl::lookupEntryPoint(name) != nullptr;
    }
    view.multitexture = found;
    return found;
}

int makeMaterial(TerraView& view, float red, float green, float blue, float alpha, float ambientFactor,
                 float specularFactor, int shininess) {
    MaterialEntry entry;
    entry.shininess = std::clamp(shininess, 0, 128);
    // Shininess 0 turns the highlight off whatever the factor. Colour (1, 1, 1, 0.7) with ambient
    // factor 0.2 and shininess 0 gives ambient (0.2, 0.2, 0.2, 0.7) and specular (0, 0, 0, 0.7).
    const float specular = entry.shininess != 0 ? specularFactor : 0.0f;
    entry.ambient = {clampUnit(red * ambientFactor), clampUnit(green * ambientFactor), clampUnit(blue * ambientFactor),
                     clampUnit(alpha)};
    entry.diffuse = {red, green, blue, alpha};
    entry.specular = {clampUnit(red * specular), clampUnit(green * specular), clampUnit(blue * specular),
                      clampUnit(alpha)};
    view.materials.push_back(entry);
    return static_cast<int>(view.materials.size()) - 1;
}

bool applyMaterial(const TerraView& view, int index) {
    if (index < 0 || static_cast<size_t>(index) >= view.materials.size()) {
        return false;
    }
    const MaterialEntry& entry = view.materials[static_cast<size_t>(index)];
    glMaterialfv(GL_FRONT, GL_AMBIENT, entry.ambient.data());
    glMaterialfv(GL_FRONT, GL_DIFFUSE, entry.diffuse.data());
    glMaterialfv(GL_FRONT, GL_SPECULAR, entry.specular.data());
    glMateriali(GL_FRONT, GL_SHININESS, entry.shininess);
    return true;
}

void clearMaterials(TerraView& view) { view.materials.clear(); }

void reserveTextureSlots(TerraView& view, int count) {
    view.textureSlots.assign(static_cast<size_t>(std::max(count, 0)), 0);
}

int createTexture(TerraView& view, const TerraImage& image, int slot) {
    const bool rgba = image.bytesPerPixel == 4;
    // Negative edges count as 0 here, as casting them to size_t would wrap to a huge number. A 256
    // x 256 image of 3 bytes per pixel needs 196608 bytes.
    const size_t needed = static_cast<size_t>(std::max(image.width, 0)) * static_cast<size_t>(std::max(image.height, 0)) *
                          (rgba ? 4u : 3u);
    if (image.width < 1 || image.height < 1 || (image.bytesPerPixel != 3 && !rgba) || image.pixels.size() < needed) {
        vx3d::logPrintf("Warning: an image of %d x %d without its pixels makes no texture\n", image.width,
                        image.height);
        return slot;
    }
    if (slot < 0) {
        view.textureSlots.push_back(0);
        slot = static_cast<int>(view.textureSlots.size()) - 1;
    } else if (static_cast<size_t>(slot) >= view.textureSlots.size()) {
        // Slots skipped over are filled with 0: slot 5 in a list of 3 grows it to 6 and leaves 3
        // and 4 empty.
        view.textureSlots.resize(static_cast<size_t>(slot) + 1, 0);
    }
    // Take this reference only after the list has grown, because growing may move its storage.
    uint32_t& name = view.textureSlots[static_cast<size_t>(slot)];
    deleteTexture(name);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    const GLenum format = rgba ? GL_RGBA : GL_RGB;
    gluBuild2DMipmaps(GL_TEXTURE_2D, rgba ? 4 : 3, image.width, image.height, format, GL_UNSIGNED_BYTE,
                      image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    name = texture;
    return slot;
}

uint32_t textureInSlot(const TerraView& view, int slot) {
    return slot >= 0 && static_cast<size_t>(slot) < view.textureSlots.size() ? view.textureSlots[static_cast<size_t>(slot)]
                                                                              : 0;
}

void TerraViewTextureSink::createTexture(const TerraImage& image, int slot) {
    // The qualified name reaches the free function; unqualified, the member of the same name would
    // hide it. The slot it answers is dropped.
    terraformer::createTexture(view_, image, slot);
}

void setupViewport(TerraView& view, int width, int height, float fieldOfView, float farPlane) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Stored so that pickTerrainCell can rebuild the same perspective for its pick window.
    view.fieldOfView = fieldOfView;
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(fieldOfView, static_cast<double>(width) / height, TerraView::kNearPlane, farPlane);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace terraformer
