#pragma once
#include <memory>
#include <string>

#include "engine/files/File.h"

namespace vx3d {

// Which enciphered file types the loaders read through which deciphering filter, and what
// the deciphered content is. Extensions compare without regard to case and include the dot.
enum class CipherScheme { None = 0, First = 1, Second = 2 };

struct EncipheredExtension {
    const char* extension;       // ".tex"
    const char* plainExtension;  // the content's own extension: ".tga"
    CipherScheme scheme;
};

// The row for an extension, or null when files of that extension are not enciphered.
const EncipheredExtension* findEncipheredExtension(const std::string& extension);

// The scheme for a path by its extension; None for plain files.
CipherScheme getCipherSchemeForPath(const std::string& path);

// The file wrapped in the scheme's filter (the filter owns it); the file itself for None.
std::unique_ptr<File> createDecryptorFile(CipherScheme scheme, std::unique_ptr<File> file);

} // namespace vx3d
