/*
 * Starts and stops the engine and its renderer against temporary program folders, then checks what
 * the global getters report: base path, mounted file systems, log text, registries and caches. The
 * engine is process-wide state, so each test calls init first and deinit last, and renderer work
 * sits between initRenderer and deinitRenderer inside that pair. Files a test wants mounted must
 * be on disk before init. Objects a test creates stay its own to release, so reference counts read
 * after a stop show what the engine gave back.
 */
#include "engine/core/VX3DEngine.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include <filesystem>
#include <fstream>

#include "engine/core/EngineOptions.h"
#include "engine/core/ObjectCache.h"
#include "engine/core/SharedResourceObject.h"
#include "engine/core/SharedResourceRegistry.h"
#include "engine/files/ExeAppendFile.h"
#include "engine/files/FileSystemManager.h"
#include "engine/platform/Log.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/PathHelpers.h"
#include "engine/math/SphereTree.h"
#include "engine/render/CollisionAlphaTextures.h"
#include "engine/render/FragmentProgram.h"
#include "engine/render/LightRegistry.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/RenderWalk.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureLoading.h"
#include "engine/render/VX3DCollisionAlphaBitTexture.h"
#include "engine/render/VertexProgram.h"
#include "engine/scene/VX3DLight.h"
#include "engine/sound/VorbisLibrary.h"
#include "engine/tests/GLTestContext.h"
#include "engine/tests/ImageTestSupport.h"
#include "engine/tests/PackageTestSupport.h"
#include "engine/tests/TempFolder.h"
#include "engine/tests/TestFiles.h"

using namespace vx3d;
using namespace package_test;

namespace {

// A program folder without the system's Ogg Vorbis library in reach.
VX3DEngine::StartOptions optionsFor(const TempFolder& folder) {
    // Only the folder part of the executable path has to exist: init takes it as the base path,
    // and most tests never create the program file itself. The one library candidate points into
    // the temporary folder, so a copy installed on the machine cannot change the result.
    VX3DEngine::StartOptions options;
    options.executablePath = folder.file("TarvelonSimulator");
    options.vorbisLibraryCandidates = {folder.file("system/vorbisfile.so")};
    return options;
}

// Adds nothing to the base, so it is a plain counted object that is neither a texture nor a
// program. The renderer stop therefore has no GL warning for it.
class TestResource : public SharedResourceObject {};

} // namespace

// The smallest start that must succeed: no data folder, no packages, nothing appended and no sound
// library.
TEST(VX3DEngine, StartsWithoutDataFolderPackagesOrOggVorbis) {
    TempFolder folder("engine_bare");
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before init runs.
    std::ofstream(folder.file("tarvelon.cfg")) << "cfg";
    ASSERT_TRUE(VX3DEngine::init(optionsFor(folder)));
    EXPECT_TRUE(VX3DEngine::isStarted());
    std::string expectedBase = folder.path.string();
    // getBasePath returns normalised separators, so the expected path has to go through the same
    // conversion before the two are compared.
    system::normalizePathSeparators(expectedBase);
    EXPECT_EQ(getBasePath(), expectedBase);
    EXPECT_FALSE(sound::isVorbisLibraryLoaded());
    ASSERT_NE(getFileSystemManager(), nullptr);
    EXPECT_EQ(getFileSystemManager()->getMountCount(), 1u) << "only the base folder";
    EXPECT_EQ(readText(getFileSystemManager()->open("tarvelon.cfg").get()), "cfg");
    EXPECT_NE(getCollectedLogText().find("Initialising VX3DEngine\n"), std::string::npos);
    VX3DEngine::deinit();
    EXPECT_FALSE(VX3DEngine::isStarted());
    EXPECT_EQ(getFileSystemManager(), nullptr);
}

// The program name in argv is ignored; the base path comes from the running process instead.
TEST(VX3DEngine, DefaultBasePathIsTheRunningProgramsFolder) {
    char name[] = "whatever/the/caller/says";
    char* argv[] = {name, nullptr};
    ASSERT_TRUE(VX3DEngine::init(1, argv));
    // On Linux this link resolves to the binary being run, here the test program, whatever folder
    // it was started from.
    std::string expected = std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    system::normalizePathSeparators(expected);
    EXPECT_EQ(getBasePath(), expected);
    EXPECT_TRUE(system::isAbsolutePath(getBasePath()));
    VX3DEngine::deinit();
}

// Wood exists in three places, stone in two, grass loose and appended, and intro only appended.
// Each lookup thus settles one step of the order: data package, base package, loose file, appended
// file system.
TEST(VX3DEngine, DataFolderPackagesBeatBaseFolderPackagesAndLooseFiles) {
    TempFolder folder("engine_order");
    std::filesystem::create_directories(folder.path / "data");
    std::filesystem::create_directories(folder.path / "tex");
    std::ofstream(folder.file("tex/wood.tga")) << "loose";
    std::ofstream(folder.file("tex/stone.tga")) << "loose";
    std::ofstream(folder.file("tex/grass.tga")) << "loose";
    writeBytes(folder.file("base.vxp"), textPackage({{"tex/wood.tga", "base package"}, {"tex/stone.tga", "base package"}}));
    // The entry's letter case differs from the name asked for below, and the lookup uses a
    // backslash, so the match must ignore both differences.
    writeBytes(folder.file("data/zdata.vxp"), textPackage({{"Tex/Wood.TGA", "data package"}}));
    // An appended file system on the "executable" is asked last of all.
    const std::vector<uint8_t> appended = enciphered(textPackage({{"tex/grass.tga", "appended"}, {"intro.txt", "appended"}}));
    // 64 filler bytes play the program's own code. The package follows directly, so its offset is
    // 64, and the trailer at the very end records that offset and the package size.
    std::vector<uint8_t> exe(64, 0x7F);
    exe.insert(exe.end(), appended.begin(), appended.end());
    const auto trailer = AppendedFileSystemTrailer::encode(64, static_cast<uint32_t>(appended.size()));
    exe.insert(exe.end(), trailer.begin(), trailer.end());
    writeBytes(folder.file("TarvelonSimulator"), exe);

    ASSERT_TRUE(VX3DEngine::init(optionsFor(folder)));
    FileSystemManager* manager = getFileSystemManager();
    ASSERT_NE(manager, nullptr);
    // Two packages, the base folder and the appended file system make four mounts.
    EXPECT_EQ(manager->getMountCount(), 4u);
    EXPECT_EQ(readText(manager->open("tex\\wood.tga").get()), "data package");
    EXPECT_EQ(readText(manager->open("tex\\stone.tga").get()), "base package");
    EXPECT_EQ(readText(manager->open("tex\\grass.tga").get()), "loose");
    EXPECT_EQ(readText(manager->open("intro.txt").get()), "appended");
    const std::string log = getCollectedLogText();
    EXPECT_NE(log.find("Appended File-System found\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Found valid package: "), std::string::npos) << log;
    VX3DEngine::deinit();
}

// Two leftovers must still give a single warning, because it is about the registry as a whole and
// not about each entry.
TEST(VX3DEngine, DeinitWarnsOnceWhenResourcesAreStillRegistered) {
    TempFolder folder("engine_leftovers");
    ASSERT_TRUE(VX3DEngine::init(optionsFor(folder)));
    // The log goes to a file because it is read after deinit has finished.
    setLogFile(folder.file("log.txt"));
    auto* first = new TestResource;
    auto* second = new TestResource;
    registerSharedResource(first, ">>TestResource*>make(1");
    registerSharedResource(second, ">>TestResource*>make(2");
    VX3DEngine::deinit();
    const std::string log = readTestFile(folder.file("log.txt"));
    const std::string warning = "Warning: shared resource map contains elements!\n";
    const size_t at = log.find(warning);
    EXPECT_NE(at, std::string::npos) << log;
    // Searching from one past the first hit finds a second copy if there is one. Were the first
    // search to fail, npos + 1 wraps to 0 and this just searches the whole text again.
    EXPECT_EQ(log.find(warning, at + 1), std::string::npos) << log;
    EXPECT_EQ(getSharedResourceCount(), 0) << "emptied without releasing";
    // One reference is left, the one from new, so the objects are still valid after deinit and the
    // test has to release them itself.
    EXPECT_EQ(first->refCount, 1);
    first->release();
    second->release();
}

TEST(VX3DEngine, DeinitIsQuietWhenNothingIsLeft) {
    TempFolder folder("engine_quiet");
    ASSERT_TRUE(VX3DEngine::init(optionsFor(folder)));
    setLogFile(folder.file("log.txt"));
    VX3DEngine::deinit();
    EXPECT_EQ(readTestFile(folder.file("log.txt")).find("Warning"), std::string::npos);
}

// Gives the renderer something of each kind to clean up, then checks that stopping it empties the
// containers but leaves alone the references the test holds.
TEST(VX3DEngine, RendererStartResetsOptionsAndItsStopEmptiesTheCaches) {
    TempFolder folder("engine_renderer");
    ASSERT_TRUE(VX3DEngine::init(optionsFor(folder)));
    RendererCapabilities capabilities;
    capabilities.hasVertexBufferObject = true;
    // The capability has to be set before the option is enabled, since an option the driver lacks
    // stays off. This puts the options in a state that the renderer start must visibly undo.
    setRendererCapabilities(capabilities);
    enableEngineOption(kEngineOptionVertexBufferObjects);
    // Only the address of this variable matters; it is handed over as the window and compared,
    // never drawn to.
    int window = 0;
    VX3DEngine::initRenderer(&window);
    EXPECT_TRUE(VX3DEngine::isRendererStarted());
    EXPECT_EQ(getMainWindow(), &window);
    EXPECT_TRUE(getEngineOption(kEngineOptionPlainVertexArrays));

    EXPECT_NE(getSphereContainer(), nullptr);
    auto* light = new VX3DLight;
    registerLight(light);
    auto* train = new vx3d::SphereTree(0);
    addLocalRenderObject(train);

    auto* cached = new TestResource;
    addCachedObject("mesh", cached);
    cached->release();  // the cache holds the last reference
    EXPECT_EQ(getCachedObjectCount(), 1);
    // Frees the cached object, whose last reference was the cache's, so that pointer must not be
    // used from here on. The light and the train survive through the test's own references.
    VX3DEngine::deinitRenderer();
    EXPECT_EQ(getCachedObjectCount(), 0);
    EXPECT_EQ(getSphereContainer(), nullptr);
    EXPECT_TRUE(getRegisteredLights().empty());
    // An index of -1 marks a light that is in no registry, so it could be registered again later.
    EXPECT_EQ(light->lightIndex, -1);
    EXPECT_EQ(light->refCount, 1);
    EXPECT_EQ(getLocalRenderObjectCount(), 0u);
    EXPECT_EQ(train->refCount, 1);
    light->release();
    train->release();
    EXPECT_FALSE(VX3DEngine::isRendererStarted());
    EXPECT_EQ(getMainWindow(), nullptr);
    const std::string log = getCollectedLogText();
    EXPECT_NE(log.find("Initialising Renderer\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Deinitialising Renderer\n"), std::string::npos) << log;
    // Puts the capabilities back to their defaults so that the value forced above does not reach
    // later tests.
    setRendererCapabilities({});
    VX3DEngine::deinit();
}

TEST(VX3DEngine, RendererStopNamesEachGLResourceStillRegisteredAndEmptiesTheAlphaCache) {
    TempFolder folder("engine_gl_leftovers");
    TargaBitmap image;
    // One pixel of four bytes; index 3 is its alpha, set to fully opaque.
    image.allocatePixels(1, 1, true)[3] = 255;
    const std::vector<uint8_t> bytes = test::encodeToBytes(image, 1, 0);
    // Building the string from iterators keeps zero bytes, which a conversion from a C string
    // would cut off at.
    writeTestFile(folder.file("leaf.tga"), std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(VX3DEngine::init(optionsFor(folder)));
    // Stands in for a GL driver, so no context is needed. It is declared before the renderer
    // starts and lives until the test ends, after both stops.
    gl::RecordingBackend driver;
    VX3DEngine::initRenderer(nullptr);
    VX3DCollisionAlphaBitTexture* alpha = findCollisionAlphaTexture("leaf.tga");
    ASSERT_NE(alpha, nullptr);
    // One reference belongs to the cache and one to the caller, which is why the count falls to 1
    // when the renderer stops.
    EXPECT_EQ(alpha->refCount, 2);

    auto* texture = new Texture(7, 1, 1);
    auto* vertexProgram = new VertexProgram(8);
    auto* fragmentProgram = new FragmentProgram(9);
    auto* other = new TestResource;
    // registerTexture builds the key around the file name, as the expected log shows, while
    // registerSharedResource takes the whole key from its caller.
    registerTexture("b.tga", texture);
    registerSharedResource(vertexProgram, ">>VertexProgram*>v(");
    registerSharedResource(fragmentProgram, ">>FragmentProgram*>f(");
    registerSharedResource(other, ">>A*>other(");
    // Remembering the log's length lets the exact comparison below cover just what the stop itself
    // writes.
    const size_t before = getCollectedLogText().size();
    VX3DEngine::deinitRenderer();
    const std::string log = getCollectedLogText().substr(before);
    // The lines follow the byte order of the keys, F before V before v, and not the order of
    // registration. The fourth resource has no line because it is no GL kind.
    EXPECT_EQ(log,
              "Deinitialising Renderer\n"
              "Warning: shared resource map contains fragment program: >>FragmentProgram*>f(\n"
              "Warning: shared resource map contains vertex program: >>VertexProgram*>v(\n"
              "Warning: shared resource map contains texture: >>vx3d::Texture*>vx3d::Texture(b.tga\n"
              "Deinitialising GL-Extensions.\n");
    EXPECT_EQ(getSharedResourceCount(), 4) << "the entries stay for the engine's shut-down";
    EXPECT_EQ(alpha->refCount, 1) << "the cache let go of its reference";
    alpha->release();

    // The list type is spelled out because the four pointers have different types, from which a
    // bare braced list could not deduce one.
    for (SharedResourceObject* object : std::initializer_list<SharedResourceObject*>{texture, vertexProgram, fragmentProgram, other}) {
        object->release();
    }
    VX3DEngine::deinit();
}

namespace {
// A suite of its own is needed: GoogleTest does not let tests with a fixture share a suite name
// with plain tests.
class VX3DEngineOnDriver : public vx3d::testing::GLContextTest {};
} // namespace

// The expected values are read from the driver's capabilities and not fixed, so the test holds on
// drivers with and without these extensions. Enabling an unsupported kind must leave it off.
TEST_F(VX3DEngineOnDriver, VertexArrayKindsFollowWhatTheDriverOffers) {
    TempFolder folder("engine_driver");
    ASSERT_TRUE(VX3DEngine::init(optionsFor(folder)));
    VX3DEngine::initRenderer(nullptr);
    EXPECT_TRUE(getEngineOption(kEngineOptionPlainVertexArrays));
    const RendererCapabilities& driver = getRendererCapabilities();
    enableEngineOption(kEngineOptionCompiledVertexArrays);
    EXPECT_EQ(getEngineOption(kEngineOptionCompiledVertexArrays), driver.hasCompiledVertexArray);
    EXPECT_EQ(isEngineOptionSupported(kEngineOptionCompiledVertexArrays), driver.hasCompiledVertexArray);
    enableEngineOption(kEngineOptionVertexBufferObjects);
    EXPECT_EQ(getEngineOption(kEngineOptionVertexBufferObjects), driver.hasVertexBufferObject);
    EXPECT_EQ(isEngineOptionSupported(kEngineOptionVertexBufferObjects), driver.hasVertexBufferObject);
    VX3DEngine::deinitRenderer();
    VX3DEngine::deinit();
}
