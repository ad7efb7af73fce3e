#include "engine/files/DecryptorFile1.h"

namespace vx3d {

namespace intern {

std::unique_ptr<File> DecryptorFile1::clone() const {
    return createDecryptorFile1(wrapped->clone());
}

void DecryptorFile1::initCipher(uint32_t fileSize) {
    (void)fileSize;  // the first scheme does not depend on the size
    scheme.reset();
}

void DecryptorFile1::setCipherPosition(uint32_t position) {
    (void)position;  // cannot seek directly: the base class replays
}

} // namespace intern

std::unique_ptr<File> createDecryptorFile1(std::unique_ptr<File> file) {
    if (!file) {
        return nullptr;
    }
    return std::make_unique<intern::DecryptorFile1>(std::move(file));
}

} // namespace vx3d
