#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

namespace vx3d {

// The engine's one file interface: every byte the engine, the model readers and the editor
// read or write goes through it. Implementations: plain disk files, memory files, copies in
// memory, deciphering filters, ZIP entries and the window onto the appended file system.
//
// Sizes and positions are 32-bit, as the stored formats are; implementations compute targets in
// 64 bits and refuse what does not fit. read and write count whole items of itemSize bytes.
// Whoever creates a file owns it; a file handed to a wrapper (filter, copy, package) belongs to
// the wrapper from then on. No operation throws.
class File {
public:
    // seek origins
    static constexpr int kSeekStart = 0;
    static constexpr int kSeekCurrent = 1;
    static constexpr int kSeekEnd = 2;

    virtual ~File() = default;

    virtual const char* getName() const = 0;
    virtual const char* getPath() const = 0;
    virtual uint32_t getSize() = 0;
    virtual bool openRead() = 0;
    virtual size_t read(void* buffer, size_t itemSize, size_t count) = 0;
    virtual bool seek(int32_t offset, int origin) = 0;
    virtual int32_t tell() = 0;  // -1 when the position is unknown (a closed disk file)
    virtual bool isEof() = 0;
    virtual bool isOpenForRead() const = 0;
    virtual bool close() = 0;
    virtual void flush() {}
    virtual std::unique_ptr<File> clone() const = 0;  // same kind on the same data, closed
    // Capability answers: true only for the kinds that implement writing.
    virtual bool canWrite() const { return false; }
    virtual bool canOpenWrite() const { return false; }
    virtual bool openWrite() { return false; }
    virtual bool isOpenForWrite() const { return false; }
    virtual size_t write(const void* buffer, size_t itemSize, size_t count) {
        (void)buffer;
        (void)itemSize;
        (void)count;
        return 0;
    }

protected:
    File() = default;
    File(const File&) = delete;
    File& operator=(const File&) = delete;

    // The position a seek asks for, in 64 bits so no sum wraps: offset from the start, from
    // current or from the end (size). False for an unknown origin or a target outside 0..size.
    static bool seekTarget(int32_t offset, int origin, int64_t current, int64_t size, int64_t& target) {
        switch (origin) {
        case kSeekStart: target = offset; break;
        case kSeekCurrent: target = current + offset; break;
        case kSeekEnd: target = size + offset; break;
        default: return false;
        }
        return target >= 0 && target <= size;
    }
};

} // namespace vx3d
