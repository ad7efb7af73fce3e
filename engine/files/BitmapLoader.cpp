/*
 * Turns an image name into a decoded bitmap, with one table row per extension choosing the
 * decoder, the deciphering filter and the error text. loadBitmap opens the data file, finds the
 * row, puts the filter in front of the file if the row names one and lets the decoder read the
 * result. Each outcome goes into the missing or the loaded image list, which the engine empties
 * when it starts and stops.
 */
#include "engine/files/BitmapLoader.h"

#include "engine/files/DataFile.h"
#include "engine/files/DecryptorExtensions.h"
#include "engine/files/ImagePathLists.h"
#include "engine/image/BMPBitmap.h"
#include "engine/image/JPEGBitmap.h"
#include "engine/image/PNGBitmap.h"
#include "engine/image/TargaBitmap.h"
#include "engine/platform/Log.h"
#include "engine/platform/PathHelpers.h"

namespace vx3d {
namespace {

enum class ImageFormat { Targa, Jpeg, Bmp, Png };

struct ImageExtension {
    const char* letters;
    ImageFormat format;
    CipherScheme scheme;
    const char* errorLine;
};

// Rows of one format share a decoder and differ in the filter before it. Each errorLine serves as
// a printf format and must take the path (%s) and then the result code (%d), in that order.
const ImageExtension kImageExtensions[] = {
    {"tex", ImageFormat::Targa, CipherScheme::First, "Error reading TEX-File: %s Code: %d\n"},
    {"tgx", ImageFormat::Targa, CipherScheme::Second, "Error reading TGX-File: %s Code: %d\n"},
    {"tga", ImageFormat::Targa, CipherScheme::None, "Error reading TGA-File: %s Code: %d\n"},
    {"jpg", ImageFormat::Jpeg, CipherScheme::None, "Error reading JPG-File: %s Code: %d\n"},
    {"ejp", ImageFormat::Jpeg, CipherScheme::First, "Error reading EJP-File: %s Code: %d\n"},
    {"jpx", ImageFormat::Jpeg, CipherScheme::Second, "Error reading JPX-File: %s Code: %d\n"},
    {"bmp", ImageFormat::Bmp, CipherScheme::None, "Error reading BMP-File: %s Code: %d\n"},
    {"png", ImageFormat::Png, CipherScheme::None, "Error reading PNG-File: %s Code: %d\n"},
};

// The row for a path ending in a dot and three letters, or null.
const ImageExtension* findImageExtension(const std::string& path) {
    // The size is tested first because size() - 4 is unsigned and would wrap for a shorter name.
    // In "sky.tga" the dot is at index 7 - 4 = 3; in "sky.jpeg" index 4 holds 'j', so there is no
    // row.
    if (path.size() < 4 || path[path.size() - 4] != '.') {
        return nullptr;
    }
    const std::string letters = path.substr(path.size() - 3);
    for (const ImageExtension& row : kImageExtensions) {
        if (system::compareNoCase(letters, row.letters) == 0) {
            return &row;
        }
    }
    return nullptr;
}

std::unique_ptr<Bitmap> makeDecoder(ImageFormat format) {
    switch (format) {
    case ImageFormat::Targa: return std::make_unique<TargaBitmap>();
    case ImageFormat::Jpeg: return std::make_unique<JPEGBitmap>();
    case ImageFormat::Bmp: return std::make_unique<BMPBitmap>();
    case ImageFormat::Png: return std::make_unique<PNGBitmap>();
    }
    return nullptr;
}

} // namespace

std::unique_ptr<Bitmap> loadBitmap(const std::string& path) {
    std::unique_ptr<File> file = openDataFile(path);
    if (!file) {
        logPrintf("Error file not found: \"%s\"\n", path.c_str());
        addMissingImage(path);
        return nullptr;
    }
    const ImageExtension* extension = findImageExtension(path);
    if (extension == nullptr) {
        logPrintf("Error unknown bitmap-file: \"%s\"\n", path.c_str());
        addMissingImage(path);
        return nullptr;
    }
    if (extension->scheme != CipherScheme::None) {
        // The filter takes over the opened file and stands in its place, so the decoders need no
        // knowledge of ciphers.
        file = createDecryptorFile(extension->scheme, std::move(file));
    }
    std::unique_ptr<Bitmap> bitmap = makeDecoder(extension->format);
    // Zero means success. The decoder gets a plain pointer, and the file is destroyed when this
    // function returns while the bitmap lives on.
    const int result = bitmap->loadFromFile(file.get());
    if (result != 0) {
        logPrintf(extension->errorLine, path.c_str(), result);
        addMissingImage(path);
        return nullptr;
    }
    addLoadedImage(path);
    return bitmap;
}

} // namespace vx3d
