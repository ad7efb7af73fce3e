#pragma once
#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Properties.h"
#include "engine/render/RenderWalk.h"
#include "engine/tests/RenderObjectFixtures.h"
#include "engine/tests/TempFolder.h"
#include "model/document/TrackDocument.h"
#include "model/services/GlobalServices.h"
#include "simulator/tests/support/RideLightsFixture.h"

// The neighbours of a ride equipment test: a recording GL driver (RendererFixture::driver), the
// global property store, the ride's lights, an empty world container and a folder for texture
// files named by properties. Each test builds its own track into document.
class EquipmentFixture : public vx3d::test::RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        createGlobalServices();
        vx3d::createSphereContainer();
    }
    void TearDown() override {
        vx3d::deleteSphereContainer();
        destroyGlobalServices();
        RendererFixture::TearDown();
    }

    Properties& properties() { return *getGlobalProperties(); }

    // A small grey RGBA Targa image for the property's texture.
    void serveTexture(const std::string& key) {
        const std::string path = folder.file(key + ".tga");
        std::vector<uint8_t> bytes(18, 0);
        bytes[2] = 2;
        bytes[12] = 8;
        bytes[14] = 8;
        bytes[16] = 32;
        bytes[17] = 8;
        bytes.resize(18 + 8 * 8 * 4, 200);
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
        properties().set(key, path);
    }

    RideLightsFixture lights;
    TempFolder folder{"equipment"};
    TrackDocument document;
};
