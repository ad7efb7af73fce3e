// Arbitrary bytes as the deciphered content of an enciphered model or image, read the way the
// programs read them: enciphered with one of the two schemes (by the input's length), written to
// a file of the enciphered extension and loaded by name through loadModel or loadBitmap, so the
// deciphering filter's reads and seeks run under the 3DS, Targa and JPEG decoders together.
// The content's own first bytes choose the kind (JPEG and 3DS by their signatures, Targa
// otherwise), so testdata/3ds, testdata/tga and testdata/jpeg seed it as they are.
// Seeds: testdata/3ds testdata/tga testdata/jpeg
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/files/BitmapLoader.h"
#include "engine/files/DecryptorExtensions.h"
#include "engine/files/Encipher.h"
#include "engine/files/ImagePathLists.h"
#include "engine/files/ModelLoader.h"
#include "engine/fuzz/PrivateTempFolder.h"
#include "engine/import/ModelImporters.h"
#include "engine/platform/Log.h"
#include "engine/scene/VX3DScene.h"

namespace {

enum class Kind { Model, Jpeg, Targa };

Kind kindOf(const uint8_t* data, size_t size) {
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) {
        return Kind::Jpeg;
    }
    if (size >= 2 && data[0] == 0x4D && data[1] == 0x4D) {
        return Kind::Model;
    }
    return Kind::Targa;
}

// The enciphered extension of each kind under the first and the second scheme.
const char* extensionOf(Kind kind, vx3d::CipherScheme scheme) {
    const bool first = scheme == vx3d::CipherScheme::First;
    switch (kind) {
    case Kind::Model: return first ? ".msh" : ".msx";
    case Kind::Jpeg: return first ? ".ejp" : ".jpx";
    case Kind::Targa: return first ? ".tex" : ".tgx";
    }
    return "";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) {
        return 0;
    }
    static const bool registered = (vx3d::setLogEnabled(false), vx3d::registerModelImporters(), true);
    (void)registered;
    const Kind kind = kindOf(data, size);
    const vx3d::CipherScheme scheme = size % 2 == 0 ? vx3d::CipherScheme::First : vx3d::CipherScheme::Second;
    const std::string extension = extensionOf(kind, scheme);
    if (vx3d::getCipherSchemeForPath("fuzz" + extension) != scheme) {
        __builtin_trap();  // the extension table and this target disagree
    }
    std::vector<uint8_t> enciphered(data, data + size);
    if (!vx3d::encipherBuffer(scheme, enciphered.data(), enciphered.size())) {
        return 0;
    }
    const std::string path = writePrivateTempFile("fuzz" + extension, enciphered.data(), enciphered.size());
    if (kind == Kind::Model) {
        if (VX3DScene* scene = vx3d::loadModel(path, true, (size & 4) != 0, 1.0f, false)) {
            scene->release();
        }
    } else {
        // As every decoder promises: pixels exactly when the size is positive.
        std::unique_ptr<vx3d::Bitmap> bitmap = vx3d::loadBitmap(path);
        if (bitmap && (bitmap->getPixels() != nullptr) != (bitmap->getWidth() > 0 && bitmap->getHeight() > 0)) {
            std::abort();
        }
    }
    // The lists keep every path added; emptied here so a long run does not grow them.
    vx3d::clearLoadedImages();
    vx3d::clearMissingImages();
    return 0;
}
