#pragma once
#include "engine/files/CipherSchemes.h"
#include "engine/files/DecryptorFile.h"

namespace vx3d {

namespace intern {

// The deciphering filter of the second scheme, for packages and the appended file system, which
// are read with random access: the state of any position is computed at once.
class DecryptorFile2 : public DecryptorFile {
public:
    explicit DecryptorFile2(std::unique_ptr<File> wrapped) : DecryptorFile(std::move(wrapped)) {}

    std::unique_ptr<File> clone() const override;
    void initCipher(uint32_t fileSize) override;
    uint8_t decipherByte(uint8_t enciphered) override { return scheme.decipher(enciphered); }
    bool canSeekDirectly() const override { return true; }
    void setCipherPosition(uint32_t position) override;

private:
    CipherScheme2 scheme;
};

} // namespace intern

// A filter that owns the file; null when file is null.
std::unique_ptr<File> createDecryptorFile2(std::unique_ptr<File> file);

} // namespace vx3d
