/*
 * Links a file extension to a cipher scheme and a scheme to the filter that undoes it. The result
 * of getCipherSchemeForPath can go straight into createDecryptorFile, because a path with no
 * listed extension gives None and its file then passes through unwrapped.
 */
#include "engine/files/DecryptorExtensions.h"

#include "engine/files/DecryptorFile1.h"
#include "engine/files/DecryptorFile2.h"
#include "engine/platform/PathHelpers.h"

namespace vx3d {

namespace {

// The appended file system has no extension; it always uses the second scheme.
const EncipheredExtension kEncipheredExtensions[] = {
    {".tex", ".tga", CipherScheme::First},   {".ejp", ".jpg", CipherScheme::First},
    {".msh", ".3ds", CipherScheme::First},   {".wdt", ".wav", CipherScheme::First},
    {".tgx", ".tga", CipherScheme::Second},  {".jpx", ".jpg", CipherScheme::Second},
    {".msx", ".3ds", CipherScheme::Second},  {".wax", ".wav", CipherScheme::Second},
    {".vxpx", ".vxp", CipherScheme::Second},
};

} // namespace

// The result points into the static table, so it stays valid and the caller must not free it.
const EncipheredExtension* findEncipheredExtension(const std::string& extension) {
    for (const auto& row : kEncipheredExtensions) {
        if (system::compareNoCase(extension, row.extension) == 0) {
            return &row;
        }
    }
    return nullptr;
}

CipherScheme getCipherSchemeForPath(const std::string& path) {
    std::string extension;
    if (!system::getExtension(path, extension)) {
        return CipherScheme::None;
    }
    const EncipheredExtension* row = findEncipheredExtension(extension);
    return row ? row->scheme : CipherScheme::None;
}

std::unique_ptr<File> createDecryptorFile(CipherScheme scheme, std::unique_ptr<File> file) {
    switch (scheme) {
    case CipherScheme::First: return createDecryptorFile1(std::move(file));
    case CipherScheme::Second: return createDecryptorFile2(std::move(file));
    case CipherScheme::None: break;
    }
    // Reached for None: ownership goes back to the caller with the file unchanged. A null file
    // gives null whatever the scheme.
    return file;
}

} // namespace vx3d
