/*
 * Connects the second cipher to the generic filter, which handles the wrapped file and its
 * position.
 */
#include "engine/files/DecryptorFile2.h"

namespace vx3d {

namespace intern {

std::unique_ptr<File> DecryptorFile2::clone() const {
    return createDecryptorFile2(wrapped->clone());
}

void DecryptorFile2::initCipher(uint32_t fileSize) {

    // The permutation depends on the size, so it is rebuilt whenever the base class opens the
    // file.
    scheme.reset(fileSize);
}

void DecryptorFile2::setCipherPosition(uint32_t position) {
    scheme.setPosition(position);
}

} // namespace intern

std::unique_ptr<File> createDecryptorFile2(std::unique_ptr<File> file) {
    if (!file) {
        return nullptr;
    }
    return std::make_unique<intern::DecryptorFile2>(std::move(file));
}

} // namespace vx3d
