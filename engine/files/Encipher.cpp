/*
 * Runs a buffer once, front to back, through a freshly reset cipher.
 */
#include "engine/files/Encipher.h"

#include <limits>

#include "engine/files/CipherSchemes.h"

namespace vx3d {

bool encipherBuffer(CipherScheme scheme, uint8_t* data, size_t size) {
    // Tested before any byte changes. The second scheme takes a 32-bit size, and a truncated one
    // would build a permutation that does not match the file.
    if (size > std::numeric_limits<uint32_t>::max()) {
        return false;
    }
    switch (scheme) {
    case CipherScheme::First: {
        intern::CipherScheme1 cipher;
        cipher.reset();
        for (size_t i = 0; i < size; ++i) {
            data[i] = cipher.encipher(data[i]);
        }
        return true;
    }
    case CipherScheme::Second: {
        intern::CipherScheme2 cipher;
        cipher.reset(static_cast<uint32_t>(size));
        for (size_t i = 0; i < size; ++i) {
            data[i] = cipher.encipher(data[i]);
        }
        return true;
    }
    case CipherScheme::None: break;
    }
    return false;
}

} // namespace vx3d
