#pragma once
#include <cstdint>

namespace vx3d::intern {

// The two byte-wise stream ciphers of enciphered assets. Their state depends only on the
// position in the file (and, for the first, on the enciphered byte before it), so a reader can
// seek: the first by replaying the bytes before the target, the second directly.
// encipher and decipher advance the state alike, so one object runs either direction.

class CipherScheme1 {
public:
    void reset();  // position 0
    uint8_t decipher(uint8_t enciphered);
    uint8_t encipher(uint8_t plain);

private:
    uint8_t previous = 0;  // the enciphered byte before the position; 0 at position 0
    uint8_t keyIndex = 0;  // position mod 13
};

class CipherScheme2 {
public:
    void reset(uint32_t fileSize);  // position 0 of a file of that many bytes
    void setPosition(uint32_t position);
    uint8_t decipher(uint8_t enciphered);
    uint8_t encipher(uint8_t plain);

private:
    void advance();

    uint8_t permutation[256] = {};
    uint8_t inverse[256] = {};
    uint8_t counter = 1;  // never 0
};

} // namespace vx3d::intern
