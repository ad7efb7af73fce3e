#pragma once
#include "engine/files/File.h"

namespace vx3d::intern {

// A read-only filter that deciphers a wrapped file byte by byte as it is read, so the readers
// above it see plain data. The cipher state always matches the wrapped file's position as long
// as reads and seeks go through the filter. The wrapped file belongs to the filter.
//
// A seek that fails after replaying part of the file leaves the state out of step with the
// position; the filter then refuses reads and seeks until it is opened again, rather than
// hand out wrongly deciphered bytes.
class DecryptorFile : public File {
public:
    ~DecryptorFile() override = default;

    const char* getName() const override { return wrapped->getName(); }
    const char* getPath() const override { return wrapped->getPath(); }
    uint32_t getSize() override { return size; }  // taken at openRead; 0 while closed
    bool openRead() override;
    size_t read(void* buffer, size_t itemSize, size_t count) override;
    bool seek(int32_t offset, int origin) override;
    int32_t tell() override { return wrapped->tell(); }
    bool isEof() override { return wrapped->isEof(); }
    bool isOpenForRead() const override { return open; }
    bool close() override;

    // The cipher, in the order every scheme provides it.
    virtual void initCipher(uint32_t fileSize) = 0;       // state for position 0
    virtual uint8_t decipherByte(uint8_t enciphered) = 0;  // advances the state by one byte
    virtual bool canSeekDirectly() const = 0;
    virtual void setCipherPosition(uint32_t position) = 0;  // only when canSeekDirectly

protected:
    explicit DecryptorFile(std::unique_ptr<File> wrapped) : wrapped(std::move(wrapped)) {}

    const std::unique_ptr<File> wrapped;  // never null

private:
    // Reads count bytes of the wrapped file through the cipher, discarding them.
    bool replay(int64_t count);

    uint32_t size = 0;
    bool open = false;
    bool outOfStep = false;  // a failed seek replayed bytes: reopen before reading
};

} // namespace vx3d::intern
