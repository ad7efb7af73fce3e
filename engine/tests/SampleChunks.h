#pragma once
// A small chunk tree for the chunked-file tests and fuzz target: a root "TEST" that reads a
// name, children "VALU" (a 32-bit and a 16-bit value) and "NEST" (more children). Every other
// tag is skipped. Each chunk appends what it read to a shared log.
#include <string>
#include <vector>

#include "engine/files/ChunkIO.h"
#include "engine/files/ChunkedFile.h"
#include "engine/files/FourLetterTag.h"

namespace sample_chunks {

constexpr uint32_t tagOf(const char (&t)[5]) { return vx3d::makeTag(t); }

using Log = std::vector<std::string>;

class ValueChunk : public vx3d::chunkedfile::FileChunk {
public:
    explicit ValueChunk(Log& log) : log(log) {}
    uint32_t getFormatId() const override { return tagOf("VALU"); }
    void readData(vx3d::File& file) override {
        const uint32_t a = vx3d::chunkedfile::readChunkUInt32(file);
        const uint16_t b = vx3d::chunkedfile::readChunkUInt16(file);
        log.push_back("VALU " + std::to_string(a) + " " + std::to_string(b));
    }

private:
    Log& log;
};

class NestChunk : public vx3d::chunkedfile::FileChunk {
public:
    explicit NestChunk(Log& log) : log(log) {}
    uint32_t getFormatId() const override { return tagOf("NEST"); }
    std::unique_ptr<FileChunk> createChildChunk(vx3d::File&, uint32_t tag, uint32_t) override {
        if (tag == tagOf("VALU")) {
            return std::make_unique<ValueChunk>(log);
        }
        if (tag == tagOf("NEST")) {
            return std::make_unique<NestChunk>(log);
        }
        return nullptr;
    }
    void finishRead(vx3d::File&) override { log.push_back("end NEST"); }

protected:
    Log& log;
};

class SampleFile : public vx3d::chunkedfile::ChunkedFile {
public:
    uint32_t getFormatId() const override { return tagOf("TEST"); }
    void readData(vx3d::File& file) override {
        std::string name;
        vx3d::chunkedfile::readChunkString(file, name);
        log.push_back("TEST " + name);
    }
    std::unique_ptr<FileChunk> createChildChunk(vx3d::File& file, uint32_t tag,
                                                uint32_t length) override {
        return NestChunk(log).createChildChunk(file, tag, length);
    }
    void finishRead(vx3d::File&) override { log.push_back("end TEST"); }

    Log log;
};

// Byte builders for chunk files.
inline std::string u32(uint32_t v) {
    return {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
}
inline std::string u16(uint16_t v) {
    return {char(v >> 8), char(v)};
}
inline std::string record(const char (&tag)[5], const std::string& body) {
    return u32(tagOf(tag)) + u32(uint32_t(body.size())) + body;
}
inline std::string str(const std::string& text) {
    return text + std::string(1, '\0');
}

} // namespace sample_chunks
