#pragma once
#include <cstdio>
#include <string>

#include "engine/math/Vector3.h"

// Plain text dump of points and triangles. A file that did not open writes nothing.
class MeshExporter {
public:
    explicit MeshExporter(const std::string& path);
    virtual ~MeshExporter();
    MeshExporter(const MeshExporter&) = delete;
    MeshExporter& operator=(const MeshExporter&) = delete;

    bool isOpen() const { return file != nullptr; }
    void beginObject();
    void writePointCount(int count);
    void writePoint(const vx3d::Vector3& point);
    void writeFaceCount(int count);
    void writeFace(int a, int b, int c, unsigned flags);
    void endObject();

private:
    std::FILE* file = nullptr;
};
