#pragma once
// The body the package fuzz targets share: the bytes, as the package file the filter in front
// of them yields, are mounted and every entry is opened, read whole and in pieces, seeked both
// ways and cloned. Everything must stay inside the data: no crash, hang or unbounded read.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/files/File.h"
#include "engine/files/ZipFileSystem.h"
#include "engine/platform/Log.h"

inline void walkPackage(std::unique_ptr<vx3d::File> packageFile) {
    vx3d::setLogEnabled(false);
    vx3d::ZipFileSystem package(std::move(packageFile));
    if (!package.isValid()) {
        return;
    }
    const std::vector<vx3d::ZipEntry> entries = package.getEntries();
    for (const vx3d::ZipEntry& entry : entries) {
        for (int openMode : {0, 1}) {
            std::unique_ptr<vx3d::File> file = package.open(entry.name, openMode);
            if (!file || !file->openRead()) {
                continue;
            }
            // Entry sizes come from the input; read in pieces rather than trusting them.
            uint8_t buffer[4096];
            size_t total = 0;
            while (total < (1u << 22)) {
                const size_t n = file->read(buffer, 1, sizeof buffer);
                if (n == 0) {
                    break;
                }
                total += n;
            }
            file->seek(static_cast<int32_t>(total / 2), 0);
            file->read(buffer, 3, 7);
            file->seek(-1, 2);
            file->read(buffer, 1, 1);
            std::unique_ptr<vx3d::File> copy = file->clone();
            if (copy && copy->openRead()) {
                copy->read(buffer, 1, 100);
            }
        }
    }
}
