#pragma once
#include "engine/files/CipherSchemes.h"
#include "engine/files/DecryptorFile.h"

namespace vx3d {

namespace intern {

// The deciphering filter of the first scheme, for enciphered textures, models and sounds, which
// are read forward or loaded whole: a seek replays the bytes before its target, so a backward
// seek deciphers from the start of the file.
class DecryptorFile1 : public DecryptorFile {
public:
    explicit DecryptorFile1(std::unique_ptr<File> wrapped) : DecryptorFile(std::move(wrapped)) {}

    std::unique_ptr<File> clone() const override;
    void initCipher(uint32_t fileSize) override;
    uint8_t decipherByte(uint8_t enciphered) override { return scheme.decipher(enciphered); }
    bool canSeekDirectly() const override { return false; }
    void setCipherPosition(uint32_t position) override;

private:
    CipherScheme1 scheme;
};

} // namespace intern

// A filter that owns the file; null when file is null.
std::unique_ptr<File> createDecryptorFile1(std::unique_ptr<File> file);

} // namespace vx3d
