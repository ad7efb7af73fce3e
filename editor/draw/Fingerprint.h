#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>

// A 64-bit digest of the bytes a drawing is made from, so a compiled drawing is reused while
// its inputs stay the same and made again as soon as any of them changes, whatever edit
// changed it. Not for security: four multiply-rotate lanes over 8-byte words, fast enough to
// run over the whole terrain every frame.
class Fingerprint {
public:
    // The kind keeps equal bytes of different drawings apart.
    explicit Fingerprint(uint64_t kind);

    void addBytes(const void* data, size_t size);
    template <class T>
    void add(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        addBytes(&value, sizeof value);
    }
    uint64_t value() const;

private:
    uint64_t lanes[4];
    uint64_t length = 0;
};
