#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/math/BoundingSphere.h"

namespace vx3d {

class SphereTree;

// A uniform grid over the centres of a sphere container's cells, so that placing a tree looks
// at the cells near it instead of every cell of the world. Cells whose radius exceeds the
// grid's reach (or whose sphere is not finite) are kept in a list that every query returns.
// The container reports every change of a cell's sphere; each cell carries the number of its
// creation so that callers can reproduce the order of the root's child list (newest first).
class SphereCellIndex {
public:
    struct Candidate {
        SphereTree* cell;
        uint64_t sequence;  // creation number; a higher one comes earlier in the root's list
        BoundingSphere sphere;  // the cell's sphere, copied so a query reads no cell
    };

    // cellSize: the container's current cell size; the grid is rebuilt when it drifts too far
    // from the size the grid was laid out for.
    void prepare(float cellSize);
    void addCell(SphereTree* cell);
    void cellChanged(SphereTree* cell);
    void removeCell(const SphereTree* cell);

    // Every cell whose centre lies within reach of centre (and possibly some farther ones),
    // plus every cell too large for the grid (radius above largeRadius()).
    void query(const Vector3& centre, double reach, std::vector<Candidate>& out) const;
    // The largest radius a cell in the grid may have.
    double largeRadius() const { return largeRadius_; }

private:
    struct Entry {
        uint64_t sequence = 0;
        bool large = false;
        int64_t bucket = 0;
    };

    void place(SphereTree* cell, Entry& entry);
    void unplace(const SphereTree* cell, const Entry& entry);
    int64_t bucketOf(int ix, int iy, int iz) const;
    int coordinate(double value) const;
    void rebuild(float basis);

    std::unordered_map<const SphereTree*, Entry> entries_;
    std::unordered_map<int64_t, std::vector<Candidate>> buckets_;
    std::vector<Candidate> largeCells_;
    uint64_t nextSequence_ = 0;
    double edge_ = 0.0;         // bucket edge length; 0 until the first prepare
    double largeRadius_ = 0.0;  // cells above this radius live in largeCells_
    float basis_ = 0.0f;        // the cell size the grid was laid out for
};

} // namespace vx3d
