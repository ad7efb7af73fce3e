#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/files/DecryptorExtensions.h"

namespace vx3d {

// Enciphers a whole file's bytes in place with a scheme, so that the matching deciphering
// filter reads them back: how the project makes its own enciphered assets and test files.
// The second scheme depends on the file's size, so the bytes must be the whole file.
// False (data untouched) for None or more bytes than a file of the engine can hold.
bool encipherBuffer(CipherScheme scheme, uint8_t* data, size_t size);

} // namespace vx3d
