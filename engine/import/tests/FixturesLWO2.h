/*
 * Lays out LWO2 bytes in memory and reads them back, so tests need no files on disk. makeFile
 * opens the outer form, hands its writer to the test's function, closes the form and returns the
 * bytes, which go to readBytes. The add functions append to that same writer and end each chunk
 * they begin, so their calls can follow one another inside the form.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/files/MemoryFile.h"
#include "engine/import/ChunkWriterLWO2.h"
#include "engine/import/ChunksLWO2.h"
#include "engine/import/ReaderLWO2.h"

namespace vx3d::testlwo2 {

using namespace lwo2;

inline std::unique_ptr<Model_LWO2> readBytes(const std::vector<uint8_t>& bytes) {
    auto file = createMemoryFile();
    file->openWrite();
    // An empty vector skips the write, so the reader is handed a file of zero length.
    if (!bytes.empty()) file->write(bytes.data(), 1, bytes.size());
    file->close();
    return readLWO2(file.get());
}

// A FORM LWO2 whose chunks the function writes.
inline std::vector<uint8_t> makeFile(const std::function<void(ChunkWriterLWO2&)>& chunks) {
    ChunkWriterLWO2 w;
    w.begin(kForm);
    w.u4(kLWO2);
    if (chunks) chunks(w);
    w.end();
    return w.data();
}

inline void addPoints(ChunkWriterLWO2& w, const std::vector<Vector3>& points) {
    w.begin(kPoints);
    for (const Vector3& p : points) w.vec12(p);
    w.end();
}

// n points at x = 0, 1, 2, ...
inline void addPointRow(ChunkWriterLWO2& w, int n) {
    std::vector<Vector3> points;
    for (int i = 0; i < n; ++i) points.emplace_back(static_cast<float>(i), 0.0f, 0.0f);
    addPoints(w, points);
}

inline void addFaces(ChunkWriterLWO2& w, const std::vector<std::vector<uint32_t>>& faces) {
    w.begin(kPolygons);
    w.u4(kFace);
    for (const auto& face : faces) {
        // Each face is a 16-bit corner count followed by its point indices. LWO2 keeps flags in
        // the count's upper six bits, so a face here may have at most 1023 corners.
        w.u2(static_cast<uint16_t>(face.size()));
        for (uint32_t i : face) w.vx(i);
    }
    w.end();
}

inline void addTags(ChunkWriterLWO2& w, const std::vector<std::string>& tags) {
    w.begin(kTags);
    // A name's position in this list is the number that addSurfaceTags pairs with a polygon.
    for (const auto& t : tags) w.s0(t);
    w.end();
}

// {polygon, tag} pairs.
inline void addSurfaceTags(ChunkWriterLWO2& w, const std::vector<std::pair<uint32_t, uint16_t>>& pairs) {
    w.begin(kPolygonTags);
    w.u4(kSurface);
    for (auto [polygon, tag] : pairs) {
        w.vx(polygon);
        w.u2(tag);
    }
    w.end();
}

inline void addLayer(ChunkWriterLWO2& w, uint16_t number, const std::string& name, const Vector3& pivot = {}) {
    w.begin(kLayer);
    w.u2(number);
    // The layer's flags word; the optional parent number after the name is left out.
    w.u2(0);
    w.vec12(pivot);
    w.s0(name);
    w.end();
}

// A SURF chunk whose sub-chunks the function writes.
inline void addSurface(ChunkWriterLWO2& w, const std::string& name, const std::string& source,
                       const std::function<void(ChunkWriterLWO2&)>& subChunks = {}) {
    w.begin(kSurface);
    w.s0(name);
    w.s0(source);
    if (subChunks) subChunks(w);
    w.end();
}

inline void addLevel(ChunkWriterLWO2& w, uint32_t id, float value) {
    w.beginSub(id);
    w.f4(value);
    // Envelope index 0 means the value has no envelope.
    w.vx(0);
    w.end();
}

inline void addWord(ChunkWriterLWO2& w, uint32_t id, uint16_t value) {
    w.beginSub(id);
    w.u2(value);
    w.end();
}

inline void addClip(ChunkWriterLWO2& w, uint32_t index, const std::string& fileName) {
    w.begin(kClip);
    w.u4(index);
    w.beginSub(kStill);
    w.s0(fileName);
    // Ends the still sub-chunk; the next call ends the clip around it, so the inner one must close
    // first.
    w.end();
    w.end();
}

} // namespace vx3d::testlwo2
