/*
 * Writes a tagged text form of a mesh through stdio; calls must come in file order (beginObject,
 * point count, points, face count, faces, endObject), because the order and the announced counts
 * are not checked against the lines written.
 */
#include "engine/render/MeshExporter.h"

MeshExporter::MeshExporter(const std::string& path) : file(std::fopen(path.c_str(), "w")) {}

MeshExporter::~MeshExporter() {
    if (file) std::fclose(file);
}

void MeshExporter::beginObject() {
    if (file) std::fputs("<OBJ>\n", file);
}

void MeshExporter::writePointCount(int count) {
    if (file) std::fprintf(file, "NUMPOINTS\n%d\nPOINTS\n", count);
}

void MeshExporter::writePoint(const vx3d::Vector3& point) {
    if (file) std::fprintf(file, "%g %g %g\n", point.x, point.y, point.z);
}

void MeshExporter::writeFaceCount(int count) {
    if (file) std::fprintf(file, "NUMFACES\n%d\nFACES\n", count);
}

void MeshExporter::writeFace(int a, int b, int c, unsigned flags) {
    if (file) std::fprintf(file, "%d %d %d %u\n", a, b, c, flags);
}

void MeshExporter::endObject() {
    if (file) std::fputs("</OBJ>\n", file);
}
