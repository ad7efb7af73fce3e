#include "engine/render/TriangleStrips.h"

#include <algorithm>
#include <queue>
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
        // (vertex, triangle) pairs sorted by vertex: each vertex's users in input order.
        std::vector<std::pair<int32_t, int>> users;
        users.reserve(3 * input.size());
        for (size_t t = 0; t < input.size(); ++t) {
            StripTriangle& s = triangles[t];
            s.key = input[t].key;
            s.v[0] = input[t].i0;
            s.v[1] = input[t].i1;
            s.v[2] = input[t].i2;
            for (int32_t vertex : s.v) users.push_back({vertex, static_cast<int>(t)});
        }
        std::sort(users.begin(), users.end());
        const auto usersOf = [&](int32_t vertex) {
            return std::equal_range(users.begin(), users.end(), std::pair<int32_t, int>{vertex, -1},
                                    [](const auto& a, const auto& b) { return a.first < b.first; });
        };
        std::vector<int> listedFor(input.size(), -1);  // the triangle whose list holds it already
        for (size_t t = 0; t < input.size(); ++t) {
            StripTriangle& s = triangles[t];
            listedFor[t] = static_cast<int>(t);
            for (int32_t vertex : s.v) {
                const auto [first, last] = usersOf(vertex);
                for (auto user = first; user != last; ++user) {
                    const int other = user->second;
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

    // The same strips again in about linear time, for meshes where every chain step is unique:
    // each (triangle, entry edge, parity) state has at most one triangle to continue into and
    // is reached from at most one state. The states then form fixed paths and cycles, and a
    // chain is a stretch of one of them that ends before the first taken triangle, the first
    // triangle met twice or the start triangle. Taking triangles only cuts paths, so a start's
    // length never grows: a stored length is an upper bound, and the pass's pick is found by
    // re-checking starts from the top of a queue ordered by (length, input order). Returns
    // false, having made no strip, when the mesh has a fork or a merge.
    bool runLinear(TriangleStripList& out) {
        if (!buildStateGraph()) return false;
        const size_t n = triangles.size();
        std::vector<size_t> stored(n);
        std::priority_queue<std::pair<size_t, int>> queue;  // (length, -start): longest, then first
        for (size_t t = 0; t < n; ++t) {
            stored[t] = startLength(static_cast<int>(t), nullptr);
            queue.push({stored[t], -static_cast<int>(t)});
        }
        while (!queue.empty()) {
            const auto [length, negStart] = queue.top();
            queue.pop();
            const int start = -negStart;
            if (triangles[static_cast<size_t>(start)].inStrip || stored[static_cast<size_t>(start)] != length) continue;
            int bestChild = -1;
            const size_t now = startLength(start, &bestChild);
            if (now != length) {
                stored[static_cast<size_t>(start)] = now;
                queue.push({now, negStart});
                continue;
            }
            Chain chain;
            for (int state = bestChild, k = 1; k < static_cast<int>(length); ++k, state = successor[static_cast<size_t>(state)])
                chain.push_back(searchNode(state));
            out.strips.push_back(makeStrip(start, chain));
            for (const StripSearchNode& node : chain) removeTriangleStates(node.triangle);
            removeTriangleStates(start);
        }
        return true;
    }

private:
    // A path or cycle of chain states at positions begin .. begin + length - 1.
    struct Path {
        int begin = 0;
        int length = 0;
        bool cycle = false;
    };

    // State of a chain node: triangle * 6 + edge * 2 + parity, the edge being the triangle's
    // directed edge v[edge] -> v[edge + 1] that the node was reached across.
    static int stateOf(int triangle, int edge, bool parity) { return triangle * 6 + edge * 2 + (parity ? 1 : 0); }

    StripSearchNode searchNode(int state) const {
        const StripTriangle& t = triangles[static_cast<size_t>(state / 6)];
        const int edge = (state % 6) / 2;
        StripSearchNode node;
        node.triangle = state / 6;
        node.parity = (state % 2) != 0;
        node.e1 = t.v[edge];
        node.e2 = t.v[(edge + 1) % 3];
        node.v = t.v[(edge + 2) % 3];
        return node;
    }

    // The edge index of the directed edge e1 -> e2 with third vertex v, in the order the
    // search tests produce them.
    static int edgeIndex(const StripTriangle& t, const StripSearchNode& node) {
        for (int edge = 0; edge < 3; ++edge)
            if (t.v[edge] == node.e1 && t.v[(edge + 1) % 3] == node.e2 && t.v[(edge + 2) % 3] == node.v) return edge;
        return 0;  // not reached: the tests return one of the triangle's own edges
    }

    bool buildStateGraph() {
        const size_t n = triangles.size();
        successor.assign(6 * n, -1);
        std::vector<int> predecessors(6 * n, 0);
        for (size_t t = 0; t < n; ++t) {
            for (int state = static_cast<int>(6 * t); state < static_cast<int>(6 * t + 6); ++state) {
                const StripSearchNode last = searchNode(state);
                for (int neighbour : triangles[t].neighbours) {
                    StripSearchNode next;
                    const StripTriangle& candidate = triangles[static_cast<size_t>(neighbour)];
                    if (!continuationTest(last, triangles[t].key, candidate, next)) continue;
                    if (successor[static_cast<size_t>(state)] >= 0) return false;  // a fork
                    const int target = stateOf(neighbour, edgeIndex(candidate, next), next.parity);
                    successor[static_cast<size_t>(state)] = target;
                    if (++predecessors[static_cast<size_t>(target)] > 1) return false;  // a merge
                }
            }
        }
        // Lay every path and cycle out as a run of consecutive positions; a cycle's run is
        // measured twice round so that the run without a repeated triangle can cross its end.
        const size_t states = 6 * n;
        pathOf.assign(states, -1);
        positionOf.assign(states, 0);
        stateAt.assign(states, 0);
        distinctRun.assign(states, 0);
        lastSeen.assign(n, -1);
        paths.clear();
        int placed = 0;
        const auto layOut = [&](int first) {
            Path path;
            path.begin = placed;
            int s = first;
            do {
                pathOf[static_cast<size_t>(s)] = static_cast<int>(paths.size());
                positionOf[static_cast<size_t>(s)] = placed;
                stateAt[static_cast<size_t>(placed++)] = s;
                s = successor[static_cast<size_t>(s)];
            } while (s >= 0 && pathOf[static_cast<size_t>(s)] < 0);
            path.cycle = s == first;
            path.length = placed - path.begin;
            measureDistinctRuns(path);
            paths.push_back(path);
        };
        for (size_t s = 0; s < states; ++s)
            if (predecessors[s] == 0) layOut(static_cast<int>(s));
        for (size_t s = 0; s < states; ++s)
            if (pathOf[s] < 0) layOut(static_cast<int>(s));
        removed.assign((states + 63) / 64, 0);
        removedWords.assign((removed.size() + 63) / 64, 0);
        return true;
    }

    // distinctRun[s]: how many states from s on along its path (at most once round a cycle)
    // belong to different triangles.
    void measureDistinctRuns(const Path& path) {
        const int m = path.length;
        const int span = path.cycle ? 2 * m : m;
        const auto triangleAt = [&](int i) { return stateAt[static_cast<size_t>(path.begin + i % m)] / 6; };
        // Two pointers: runEnd is the first position that repeats a triangle of [i, runEnd).
        int runEnd = 0;
        for (int i = 0; i < m; ++i) {
            while (runEnd < span && runEnd - i < m) {
                int& seen = lastSeen[static_cast<size_t>(triangleAt(runEnd))];
                if (seen >= i) break;
                seen = runEnd++;
            }
            distinctRun[static_cast<size_t>(stateAt[static_cast<size_t>(path.begin + i)])] = runEnd - i;
        }
        for (int i = 0; i < span; ++i) lastSeen[static_cast<size_t>(triangleAt(i))] = -1;
    }

    // The first removed position in [from, to), or to.
    int nextRemoved(int from, int to) const {
        if (from >= to) return to;
        const size_t word = static_cast<size_t>(from) / 64;
        const uint64_t bits = removed[word] & (~uint64_t{0} << (from % 64));
        if (bits != 0) return std::min(to, static_cast<int>(word * 64) + __builtin_ctzll(bits));
        // The next word holding a bit, found 64 words at a time through the summary.
        for (size_t next = word + 1; static_cast<int>(next * 64) < to;) {
            const size_t summary = next / 64;
            const uint64_t words = removedWords[summary] & (~uint64_t{0} << (next % 64));
            if (words != 0) {
                const size_t hit = summary * 64 + static_cast<size_t>(__builtin_ctzll(words));
                return std::min(to, static_cast<int>(hit * 64) + __builtin_ctzll(removed[hit]));
            }
            next = (summary + 1) * 64;
        }
        return to;
    }

    // Positions from the state at `position` (exclusive) to `target` along a path, going
    // round a cycle; 0 when target is not ahead on a plain path.
    static int distanceAhead(const Path& path, int position, int target) {
        if (target > position) return target - position;
        return path.cycle ? target - position + path.length : 0;
    }

    // 1 + the longest chain of start as the search defines it; the chain's first state goes to
    // bestChild.
    size_t startLength(int start, int* bestChild) const {
        const StripTriangle& root = triangles[static_cast<size_t>(start)];
        size_t best = 0;
        for (int n : root.neighbours) {
            const StripTriangle& candidate = triangles[static_cast<size_t>(n)];
            StripSearchNode child;
            if (candidate.inStrip || !edgeTest(root, candidate, child)) continue;
            const int state = stateOf(n, edgeIndex(candidate, child), false);
            const Path& path = paths[static_cast<size_t>(pathOf[static_cast<size_t>(state)])];
            const int position = positionOf[static_cast<size_t>(state)];
            int length = distinctRun[static_cast<size_t>(state)];
            for (int s = 6 * start; s < 6 * start + 6; ++s) {  // the chain stops before the start
                if (pathOf[static_cast<size_t>(s)] != pathOf[static_cast<size_t>(state)]) continue;
                const int ahead = distanceAhead(path, position, positionOf[static_cast<size_t>(s)]);
                if (ahead > 0) length = std::min(length, ahead);
            }
            // ... and before a taken triangle.
            const int end = path.begin + path.length;
            const int cut = nextRemoved(position + 1, end);
            if (cut < end)
                length = std::min(length, cut - position);
            else if (path.cycle)
                length = std::min(length, nextRemoved(path.begin, end) - position + path.length);
            if (static_cast<size_t>(length) > best) {
                best = static_cast<size_t>(length);
                if (bestChild) *bestChild = state;
            }
        }
        return 1 + best;
    }

    void removeTriangleStates(int triangle) {
        for (int s = 6 * triangle; s < 6 * triangle + 6; ++s) {
            const size_t position = static_cast<size_t>(positionOf[static_cast<size_t>(s)]);
            removed[position / 64] |= uint64_t{1} << (position % 64);
            removedWords[position / 4096] |= uint64_t{1} << (position / 64 % 64);
        }
    }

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
    std::vector<int> successor;    // per state: the state a chain continues into, or -1
    std::vector<int> pathOf;       // per state: its path
    std::vector<int> positionOf;   // per state: its position; paths take consecutive positions
    std::vector<int> stateAt;      // per position: its state
    std::vector<int> distinctRun;  // per state: see measureDistinctRuns
    std::vector<int> lastSeen;     // per triangle, scratch of measureDistinctRuns
    std::vector<Path> paths;
    std::vector<uint64_t> removed;       // per position, a bit: the state's triangle is taken
    std::vector<uint64_t> removedWords;  // per word of removed, a bit: the word is not 0
};

} // namespace

TriangleStripList* buildTriangleStrips(const std::vector<StripInputTriangle>& triangles) {
    auto* list = new TriangleStripList;
    Stripifier stripifier(triangles);
    if (!stripifier.runLinear(*list)) stripifier.run(*list);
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
