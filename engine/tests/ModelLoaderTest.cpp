/*
 * Checks how loadModel turns a file name into a call of the right reader. The fixture mounts a
 * temporary folder, registers a stub reader for each format and records what the stub was given:
 * the format, the request and the file's bytes after any deciphering. The success test compares
 * these records with a table, and the others check that a refused load returns null and leaves the
 * expected log lines. The file system manager, the readers and the log are shared by the process,
 * so the fixture sets them up before each test and clears them after it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "TestFiles.h"
#include "engine/files/Encipher.h"
#include "engine/files/FileSystemManager.h"
#include "engine/files/ModelLoader.h"
#include "engine/platform/Log.h"
#include "engine/scene/VX3DScene.h"

namespace vx3d {
namespace {

// What a stub reader saw of one call.
struct ReaderCall {
    ModelFormat format;
    ModelReadRequest request;
    std::string bytes;
};

// A mounted folder of small files and a stub reader for every format that records its calls
// and answers with a fresh scene (or null for a file holding "fail").
class ModelLoader : public ::testing::Test {
protected:
    void SetUp() override {
        logOpen();
        setLogEnabled(true);
        for (const char* name : {"m/a.vxm", "m/a.vxpm", "m/a.3ds", "m/A.ASE", "m/obj/a.lwo", "m/obj/a.lws", "m/noext"}) {
            writeTestFile(folder.path / name, "model");
        }
        writeTestFile(folder.path / "m/bad.vxpm", "fail");
        writeTestFile(folder.path / "m/a.xyz", "model");
        writeEnciphered("m/a.msh", CipherScheme::First);
        writeEnciphered("m/a.msx", CipherScheme::Second);
        auto files = std::make_unique<FileSystemManager>(0);
        ASSERT_TRUE(files->mountDirectory(folder.path.string()));
        setFileSystemManager(std::move(files));
        for (ModelFormat format : {ModelFormat::Scene, ModelFormat::ProgressiveMesh, ModelFormat::ThreeDS,
                                   ModelFormat::ASE, ModelFormat::LWO2, ModelFormat::LWS}) {
            // The stub keeps a pointer to this fixture, so it must not stay registered after the
            // test; TearDown clears the readers for that reason.
            setModelReader(format, [this, format](File& file, const ModelReadRequest& request, std::string& error) {
                std::string bytes;
                if (file.openRead()) {
                    char c = 0;
                    while (file.read(&c, 1, 1) == 1) {
                        bytes += c;
                    }
                }
                calls.push_back({format, request, bytes});
                if (bytes == "fail") {
                    error = "bad chunk";
                    // The cast gives both return statements the same type; a bare nullptr would
                    // keep the lambda's return type from being deduced.
                    return static_cast<VX3DScene*>(nullptr);
                }
                // The reference made here passes through loadModel to the test, and loadOnce gives
                // it back with release().
                return new VX3DScene();
            });
        }
    }
    void TearDown() override {
        clearModelReaders();
        setFileSystemManager(nullptr);
        logClose();
    }

    void writeEnciphered(const std::string& name, CipherScheme scheme) {
        std::vector<uint8_t> bytes = {'m', 'o', 'd', 'e', 'l'};
        // Enciphers in place and keeps the length, so the file on disk holds five bytes that are
        // "model" only after deciphering with the same scheme.
        ASSERT_TRUE(encipherBuffer(scheme, bytes.data(), bytes.size()));
        writeTestFile(folder.path / name, std::string(bytes.begin(), bytes.end()));
    }

    // Loads path and expects exactly one reader call, which it returns.
    ReaderCall loadOnce(const std::string& path, bool inchUnits, float scale) {
        // Dropping earlier records makes the count below belong to this one load.
        calls.clear();
        VX3DScene* scene = loadModel(path, true, inchUnits, scale, false);
        EXPECT_NE(scene, nullptr) << path;
        if (scene != nullptr) {
            scene->release();
        }
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. The empty
        // record returned below then keeps front() from being called on an empty vector.
        EXPECT_EQ(calls.size(), 1u) << path;
        return calls.empty() ? ReaderCall{} : calls.front();
    }

    TempFolder folder{"model_loader"};
    std::vector<ReaderCall> calls;
};

TEST_F(ModelLoader, EachExtensionReachesItsReaderWithTheRowsScaleFilterAndFolder) {
    struct Row {
        const char* path;
        ModelFormat format;
        float scaleWithInches;  // the scale a reader gets for scale 2 with inch units
        // Filled only for the two formats whose readers get a folder, with backslashes and a
        // trailing one whatever slashes the path used.
        const char* folder;
    };
    // For scale 2 this is 2 * 0.0254 = 0.0508. Only some formats are converted from inches; the
    // others get the 2 unchanged even with the inch flag set.
    const float inch = static_cast<float>(2.0 * 0.0254);
    const Row rows[] = {
        {"m/a.vxm", ModelFormat::Scene, 2.0f, ""},
        {"m/a.vxpm", ModelFormat::ProgressiveMesh, 2.0f, ""},
        {"m/a.3ds", ModelFormat::ThreeDS, inch, ""},
        {"m/a.msh", ModelFormat::ThreeDS, inch, ""},
        {"m/a.msx", ModelFormat::ThreeDS, inch, ""},
        {"m/A.ASE", ModelFormat::ASE, inch, ""},
        {"m/obj/a.lwo", ModelFormat::LWO2, 2.0f, "m\\obj\\"},
        {"m/obj/a.lws", ModelFormat::LWS, 2.0f, "m\\obj\\"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        ReaderCall withInches = loadOnce(row.path, true, 2.0f);
        EXPECT_EQ(withInches.format, row.format);
        EXPECT_FLOAT_EQ(withInches.request.scale, row.scaleWithInches);
        EXPECT_EQ(withInches.request.folder, row.folder);
        // Deciphered files reach the reader as plain bytes.
        EXPECT_EQ(withInches.bytes, "model");
        EXPECT_TRUE(withInches.request.buildFlag);
        // Without inch units every row passes the scale as given.
        EXPECT_FLOAT_EQ(loadOnce(row.path, false, 2.0f).request.scale, 2.0f);
    }
}

TEST_F(ModelLoader, MissingFilesUnknownExtensionsAndFailingReadersGiveNull) {
    // Three different reasons for null: no extension, no such file, and an existing file whose
    // extension has no reader. None of them may reach a stub.
    for (const char* path : {"m/noext", "m/none.3ds", "m/a.xyz"}) {
        EXPECT_EQ(loadModel(path, false, false, 1.0f, false), nullptr) << path;
    }
    EXPECT_TRUE(calls.empty());

    const std::string before = getCollectedLogText();
    EXPECT_EQ(loadModel("m/bad.vxpm", false, false, 1.0f, false), nullptr);
    // The collected log only grows during the test, so cutting off its earlier length leaves just
    // the lines of this load.
    const std::string lines = getCollectedLogText().substr(before.size());
    // A load that reaches its reader logs the attempt first and then the reader's own error text;
    // the refusals in the next test log no attempt line.
    EXPECT_EQ(lines, "trying to load m/bad.vxpm\nFailed to load vxpm file: bad chunk\n");
}

TEST_F(ModelLoader, EveryRefusalLogsOneLineThatNamesTheFileAndTheReason) {
    struct Refusal {
        const char* path;
        const char* line;
    };
    const Refusal refusals[] = {
        {"m/noext", "Error model file without an extension: \"m/noext\"\n"},
        {"m/none.3ds", "Error file not found: \"m/none.3ds\"\n"},
        {"/no/such/folder/a.3ds", "Error file not found: \"/no/such/folder/a.3ds\"\n"},
        {"m\\..\\..\\a.vxm",
         "Warning: the data file name \"m\\..\\..\\a.vxm\" leaves its folder and is treated as missing\n"},
        {"m/a.xyz", "Error no reader for model file: \"m/a.xyz\"\n"},
    };
    auto refusedWith = [](const Refusal& r) {
        const std::string before = getCollectedLogText();
        EXPECT_EQ(loadModel(r.path, false, false, 1.0f, false), nullptr) << r.path;
        // Comparing the whole new text, not searching in it, also catches a second line for the
        // same refusal.
        EXPECT_EQ(getCollectedLogText().substr(before.size()), r.line) << r.path;
    };
    for (const Refusal& r : refusals) {
        refusedWith(r);
    }
    // With nothing mounted a climbing name is refused by its own check, not only by the search.
    setFileSystemManager(nullptr);
    // Index 3 is the climbing name, so the order of the table matters here. The same line must
    // appear with no file system manager to search in.
    refusedWith(refusals[3]);
    EXPECT_TRUE(calls.empty());
}

TEST_F(ModelLoader, AnExtensionWithoutAReaderGivesNullAndOneLogLine) {
    // Setting null takes the reader away. The file exists and its extension is known, so the
    // missing reader is the only reason left for the refusal.
    setModelReader(ModelFormat::LWS, nullptr);
    const std::string before = getCollectedLogText();
    EXPECT_EQ(loadModel("m/obj/a.lws", false, false, 1.0f, false), nullptr);
    const std::string lines = getCollectedLogText().substr(before.size());
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
    EXPECT_NE(lines.find("m/obj/a.lws"), std::string::npos);
    EXPECT_TRUE(calls.empty());
}

} // namespace
} // namespace vx3d
