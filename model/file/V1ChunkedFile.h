#pragma once
#include <string>

#include "model/file/V1FileChunk.h"

namespace vx3d {
class File;
}

// A track or element file: one root chunk (not owned) whose tag is the file's first four
// bytes, and the error text of the last failure. load and save never throw: they return 0 or
// -1 and keep the failure's message as the error text.
class V1ChunkedFile {
public:
    explicit V1ChunkedFile(V1FileChunk* root) : root(root) {}
    virtual ~V1ChunkedFile() = default;

    V1ChunkedFile(const V1ChunkedFile&) = delete;
    V1ChunkedFile& operator=(const V1ChunkedFile&) = delete;

    // Reads the whole tree into whatever the root chunk reads into. The file is closed
    // afterwards, whatever happened.
    int load(vx3d::File& file);
    // Serializes the tree and writes it into the file, which it opens for writing and closes.
    int save(vx3d::File& file);
    // Writes the file at a system path ('\' separators) all or nothing: into a temporary file
    // in the same folder that replaces the old file only after every write, flush and close
    // succeeded, so a failed save leaves the old file as it was.
    int saveToPath(const std::string& path);

    // Copies the error text out and resets it to "Unknown Error".
    void takeErrorText(std::string& out);
    const std::string& getErrorText() const { return errorText; }

protected:
    // Runs after the whole tree was read; throws V1FileIOException to refuse what the chunks
    // read when it does not hold together as a whole.
    virtual void finishLoad() {}

private:
    V1FileChunk* root;
    std::string errorText = "Unknown Error";
};
