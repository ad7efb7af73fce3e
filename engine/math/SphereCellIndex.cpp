#include "engine/math/SphereCellIndex.h"

#include <algorithm>
#include <cmath>

#include "engine/math/SphereTree.h"

namespace vx3d {
namespace {

// Bucket coordinates are kept within 21 bits each so that three fit one key.
constexpr int kCoordinateLimit = (1 << 20) - 1;

bool isFiniteSphere(const BoundingSphere& s) {
    return isFinite(s.centre) && std::isfinite(s.radius);
}

} // namespace

int SphereCellIndex::coordinate(double value) const {
    const double c = std::floor(value / edge_);
    return static_cast<int>(std::clamp(c, double(-kCoordinateLimit), double(kCoordinateLimit)));
}

int64_t SphereCellIndex::bucketOf(int ix, int iy, int iz) const {
    const auto pack = [](int v) { return static_cast<int64_t>(v + kCoordinateLimit) & 0x1FFFFF; };
    return (pack(ix) << 42) | (pack(iy) << 21) | pack(iz);
}

void SphereCellIndex::place(SphereTree* cell, Entry& entry) {
    const BoundingSphere& s = cell->sphere;
    entry.large = edge_ <= 0.0 || !isFiniteSphere(s) || s.radius > largeRadius_;
    if (entry.large) {
        largeCells_.push_back({cell, entry.sequence, s});
        return;
    }
    entry.bucket = bucketOf(coordinate(s.centre.x), coordinate(s.centre.y), coordinate(s.centre.z));
    buckets_[entry.bucket].push_back({cell, entry.sequence, s});
}

void SphereCellIndex::unplace(const SphereTree* cell, const Entry& entry) {
    std::vector<Candidate>* list = &largeCells_;
    if (!entry.large) {
        auto bucket = buckets_.find(entry.bucket);
        if (bucket == buckets_.end()) {
            return;
        }
        list = &bucket->second;
    }
    auto found = std::find_if(list->begin(), list->end(),
                              [cell](const Candidate& c) { return c.cell == cell; });
    if (found != list->end()) {
        *found = list->back();
        list->pop_back();
    }
    if (!entry.large && list->empty()) {
        buckets_.erase(entry.bucket);
    }
}

void SphereCellIndex::rebuild(float basis) {
    basis_ = basis;
    // Cells grow up to the cell size and a little beyond when their trees move; twice the
    // size keeps nearly all of them in the grid, and buckets of the same edge keep a query at
    // a few buckets per axis.
    edge_ = 2.0 * basis;
    largeRadius_ = 2.0 * basis;
    buckets_.clear();
    largeCells_.clear();
    for (auto& [cell, entry] : entries_) {
        place(const_cast<SphereTree*>(cell), entry);
    }
}

void SphereCellIndex::prepare(float cellSize) {
    if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
        return;  // keep the grid as it is; an unusable size would make every bucket degenerate
    }
    if (edge_ <= 0.0 || cellSize > 1.5f * basis_ || cellSize < 0.5f * basis_) {
        rebuild(cellSize);
    }
}

void SphereCellIndex::addCell(SphereTree* cell) {
    Entry& entry = entries_[cell];
    entry.sequence = nextSequence_++;
    place(cell, entry);
}

void SphereCellIndex::cellChanged(SphereTree* cell) {
    auto found = entries_.find(cell);
    if (found == entries_.end()) {
        return;
    }
    unplace(cell, found->second);
    place(cell, found->second);
}

void SphereCellIndex::removeCell(const SphereTree* cell) {
    auto found = entries_.find(cell);
    if (found == entries_.end()) {
        return;
    }
    unplace(cell, found->second);
    entries_.erase(found);
}

void SphereCellIndex::query(const Vector3& centre, double reach, std::vector<Candidate>& out) const {
    out.assign(largeCells_.begin(), largeCells_.end());
    if (edge_ <= 0.0 || buckets_.empty()) {
        return;
    }
    const auto appendAll = [this, &out]() {
        for (const auto& [key, cells] : buckets_) {
            out.insert(out.end(), cells.begin(), cells.end());
        }
    };
    if (!isFinite(centre) || !std::isfinite(reach)) {
        appendAll();  // nothing to narrow the search by
        return;
    }
    const int lowX = coordinate(centre.x - reach), highX = coordinate(centre.x + reach);
    const int lowY = coordinate(centre.y - reach), highY = coordinate(centre.y + reach);
    const int lowZ = coordinate(centre.z - reach), highZ = coordinate(centre.z + reach);
    const double span = (double(highX) - lowX + 1) * (double(highY) - lowY + 1) * (double(highZ) - lowZ + 1);
    if (span > double(buckets_.size())) {
        appendAll();  // a reach far beyond the grid's edge: fewer lookups this way
        return;
    }
    for (int ix = lowX; ix <= highX; ++ix) {
        for (int iy = lowY; iy <= highY; ++iy) {
            for (int iz = lowZ; iz <= highZ; ++iz) {
                auto bucket = buckets_.find(bucketOf(ix, iy, iz));
                if (bucket != buckets_.end()) {
                    out.insert(out.end(), bucket->second.begin(), bucket->second.end());
                }
            }
        }
    }
}

} // namespace vx3d
