#include "engine/render/TriangleStrips.h"

#include <map>
#include <set>
#include <utility>

namespace {

struct StripTriangle {
    std::vector<int> neighbours;  // triangles sharing a vertex: those on i0 first, then i1, i2
    int32_t key = 0;
    int32_t v[3] = {0, 0, 0};
    bool visiting = false;
    bool inStrip = false;
};

// One triangle of a chain, reached across edge (e1, e2) as it traverses it; v is its vertex off
// that edge.
struct StripSearchNode {
    int triangle = -1;
    bool parity = false;
    int32_t e1 = 0, e2 = 0, v = 0;
};

using Chain = std::vector<StripSearchNode>;

// B against the start triangle A: B must traverse one of A's edges backwards. The pairings are
// tried in a fixed order so that ties resolve the same way every time.
bool edgeTest(const StripTriangle& A, const StripTriangle& B, StripSearchNode& out) {
    if (A.key != B.key) return false;
    const int32_t a0 = A.v[0], a1 = A.v[1], a2 = A.v[2];
    const int32_t b0 = B.v[0], b1 = B.v[1], b2 = B.v[2];
    const auto hit = [&](int32_t e1, int32_t e2, int32_t third) {
        out.e1 = e1;
        out.e2 = e2;
        out.v = third;
        return true;
    };
    if (a0 == b0 && a1 == b2) return hit(b2, b0, b1);
    if (a0 == b0 && a2 == b1) return hit(b0, b1, b2);
    if (a1 == b1 && a0 == b2) return hit(b1, b2, b0);
    if (a1 == b1 && a2 == b0) return hit(b0, b1, b2);
    if (a2 == b2 && a1 == b0) return hit(b2, b0, b1);
    if (a2 == b2 && a0 == b1) return hit(b1, b2, b0);
    if (a0 == b1 && a1 == b0 && a2 != b2) return hit(b0, b1, b2);
    if (a1 == b2 && a2 == b1) return hit(b1, b2, b0);
    if (a2 == b0 && a0 == b2) return hit(b2, b0, b1);
    return false;
}

// R continues a chain ending in last when it holds the directed edge the strip's next triangle
// needs: v -> e2 after a node with parity set, e1 -> v after one without.
bool continuationTest(const StripSearchNode& last, int32_t lastKey, const StripTriangle& R, StripSearchNode& out) {
    if (R.key != lastKey) return false;
    const int32_t r0 = R.v[0], r1 = R.v[1], r2 = R.v[2];
    const int32_t from = last.parity ? last.v : last.e1;
    const int32_t to = last.parity ? last.e2 : last.v;
    // (edge start, edge end, third) in the order the parity tries them.
    const int32_t setOrder[3][3] = {{r2, r0, r1}, {r0, r1, r2}, {r1, r2, r0}};
    const int32_t clearOrder[3][3] = {{r0, r1, r2}, {r2, r0, r1}, {r1, r2, r0}};
    const auto& order = last.parity ? setOrder : clearOrder;
    for (const auto& edge : order) {
        if (edge[0] == from && edge[1] == to) {
            out.e1 = from;
            out.e2 = to;
            out.v = edge[2];
            out.parity = !last.parity;
            return true;
        }
    }
    return false;
}

class Stripifier {
public:
    explicit Stripifier(const std::vector<StripInputTriangle>& input) : triangles(input.size()) {
        std::map<int32_t, std::vector<int>> users;
        for (size_t t = 0; t < input.size(); ++t) {
            StripTriangle& s = triangles[t];
            s.key = input[t].key;
            s.v[0] = input[t].i0;
            s.v[1] = input[t].i1;
            s.v[2] = input[t].i2;
            for (int32_t vertex : s.v) users[vertex].push_back(static_cast<int>(t));
        }
        std::vector<int> listedFor(input.size(), -1);  // the triangle whose list holds it already
        for (size_t t = 0; t < input.size(); ++t) {
            StripTriangle& s = triangles[t];
            listedFor[t] = static_cast<int>(t);
            for (int32_t vertex : s.v) {
                for (int other : users[vertex]) {
                    if (listedFor[static_cast<size_t>(other)] == static_cast<int>(t)) continue;
                    listedFor[static_cast<size_t>(other)] = static_cast<int>(t);
                    s.neighbours.push_back(other);
                }
            }
        }
    }

    // The plain search: every free start tried again in every pass.
    void runExhaustive(TriangleStripList& out) {
        size_t free = triangles.size();
        while (free > 0) {
            int bestStart = -1;
            size_t bestLength = 0;
            Chain bestChain;
            for (size_t t = 0; t < triangles.size(); ++t) {
                if (triangles[t].inStrip) continue;
                Chain chain = longestChain(static_cast<int>(t));
                const size_t length = 1 + chain.size();
                if (length > bestLength) {
                    bestLength = length;
                    bestStart = static_cast<int>(t);
                    bestChain = std::move(chain);
                }
                if (length == free) break;  // nothing can beat a strip of every free triangle
            }
            out.strips.push_back(makeStrip(bestStart, bestChain));
            free -= bestLength;
        }
    }

    // The same strips as runExhaustive, keeping each start's best chain between passes. A
    // start's best chain changes only when one of its triangles is taken: taking any other
    // triangle only shortens chains that were not longer, and a chain picks the first free
    // neighbour that fits, so neighbours after the chosen one never matter. The pass's pick,
    // the first start of greatest length, is also where the plain search stops early.
    void run(TriangleStripList& out) {
        const size_t n = triangles.size();
        std::vector<Chain> chains(n);
        std::vector<std::vector<int>> startsUsing(n);  // may hold stale starts: they only cost a recompute
        std::set<std::pair<long, int>> ranked;         // (-length, start): the first is the pick
        const auto evaluate = [&](int start) {
            chains[static_cast<size_t>(start)] = longestChain(start);
            startsUsing[static_cast<size_t>(start)].push_back(start);
            for (const StripSearchNode& node : chains[static_cast<size_t>(start)])
                startsUsing[static_cast<size_t>(node.triangle)].push_back(start);
            ranked.insert({-static_cast<long>(1 + chains[static_cast<size_t>(start)].size()), start});
        };
        for (size_t t = 0; t < n; ++t) evaluate(static_cast<int>(t));

        std::vector<char> dirty(n, 0);
        while (!ranked.empty()) {
            const int start = ranked.begin()->second;
            const Chain chain = chains[static_cast<size_t>(start)];
            out.strips.push_back(makeStrip(start, chain));

            std::vector<int> recompute;
            const auto take = [&](int t) {
                ranked.erase({-static_cast<long>(1 + chains[static_cast<size_t>(t)].size()), t});
                for (int user : startsUsing[static_cast<size_t>(t)]) {
                    if (dirty[static_cast<size_t>(user)] || triangles[static_cast<size_t>(user)].inStrip) continue;
                    dirty[static_cast<size_t>(user)] = 1;
                    recompute.push_back(user);
                }
                startsUsing[static_cast<size_t>(t)].clear();
            };
            take(start);
            for (const StripSearchNode& node : chain) take(node.triangle);
            for (int user : recompute) {
                dirty[static_cast<size_t>(user)] = 0;
                ranked.erase({-static_cast<long>(1 + chains[static_cast<size_t>(user)].size()), user});
                evaluate(user);
            }
        }
    }

private:
    // The longest chain grown from an edge neighbour of start (the first of equal length).
    Chain longestChain(int start) {
        StripTriangle& root = triangles[static_cast<size_t>(start)];
        root.visiting = true;
        Chain best;
        for (int n : root.neighbours) {
            const StripTriangle& candidate = triangles[static_cast<size_t>(n)];
            StripSearchNode child;
            if (candidate.inStrip || candidate.visiting || !edgeTest(root, candidate, child)) continue;
            child.triangle = n;
            child.parity = false;
            Chain chain = growChain(child, root.key);
            if (chain.size() > best.size()) best = chain;
        }
        root.visiting = false;
        return best;
    }

    Chain growChain(const StripSearchNode& first, int32_t key) {
        Chain chain{first};
        triangles[static_cast<size_t>(first.triangle)].visiting = true;
        for (;;) {
            const StripSearchNode& last = chain.back();
            StripSearchNode next;
            bool found = false;
            for (int n : triangles[static_cast<size_t>(last.triangle)].neighbours) {
                const StripTriangle& candidate = triangles[static_cast<size_t>(n)];
                if (candidate.inStrip || candidate.visiting || !continuationTest(last, key, candidate, next)) continue;
                next.triangle = n;
                found = true;
                break;
            }
            if (!found) break;
            triangles[static_cast<size_t>(next.triangle)].visiting = true;
            chain.push_back(next);
        }
        // Other children of the same start may use these triangles again.
        for (const StripSearchNode& node : chain) triangles[static_cast<size_t>(node.triangle)].visiting = false;
        return chain;
    }

    std::unique_ptr<TriangleStrip> makeStrip(int start, const Chain& chain) {
        StripTriangle& root = triangles[static_cast<size_t>(start)];
        auto strip = std::make_unique<TriangleStrip>();
        strip->key = root.key;
        int first = 0;
        if (!chain.empty()) {
            // Begin with the vertex off the shared edge, keeping the winding.
            const StripSearchNode& child = chain.front();
            for (int k = 0; k < 3; ++k) {
                if (root.v[k] != child.e1 && root.v[k] != child.e2) {
                    first = k;
                    break;
                }
            }
        }
        for (int k = 0; k < 3; ++k) strip->indices.push_back(root.v[(first + k) % 3]);
        root.inStrip = true;
        for (const StripSearchNode& node : chain) {
            strip->indices.push_back(node.v);
            triangles[static_cast<size_t>(node.triangle)].inStrip = true;
        }
        return strip;
    }

    std::vector<StripTriangle> triangles;
};

} // namespace

TriangleStripList* buildTriangleStrips(const std::vector<StripInputTriangle>& triangles) {
    auto* list = new TriangleStripList;
    Stripifier(triangles).run(*list);
    return list;
}

TriangleStripList* buildTriangleStripsExhaustive(const std::vector<StripInputTriangle>& triangles) {
    auto* list = new TriangleStripList;
    Stripifier(triangles).runExhaustive(*list);
    return list;
}

void freeTriangleStrips(TriangleStripList* list) { delete list; }

void reorderTrianglesAlongStrips(const std::vector<StripInputTriangle>& triangles,
                                 std::vector<StripInputTriangle>& out) {
    out.clear();
    TriangleStripList* list = buildTriangleStrips(triangles);
    for (const auto& strip : list->strips) {
        const std::vector<int32_t>& s = strip->indices;
        for (size_t j = 2; j < s.size(); ++j) {
            if (j % 2 == 0)
                out.push_back({s[j - 2], s[j - 1], s[j], 0});
            else
                out.push_back({s[j - 1], s[j - 2], s[j], 0});
        }
    }
    freeTriangleStrips(list);
}
