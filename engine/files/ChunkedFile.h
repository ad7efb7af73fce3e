#pragma once
#include <string>

#include "engine/files/FileChunk.h"

namespace vx3d::chunkedfile {

// The root chunk of an engine chunked file. The file starts with the format id (compared with
// getFormatId) and the root's body length; load reads the whole tree, never throws, and keeps
// the reason of a failure as its error text.
class ChunkedFile : public FileChunk {
public:
    // 0 on success, -1 on failure with the error text set. The file is closed afterwards.
    int load(File& file);
    // Writes the whole tree (format id, length, body) into the file, opened for writing and
    // closed afterwards. 0 on success, -1 with the error text set; never throws. The tree is
    // put together in memory first, so the file needs no seeking and gets one write.
    int save(File& file);
    const std::string& getErrorText() const { return errorText; }

private:
    std::string errorText = "no error";
};

} // namespace vx3d::chunkedfile
