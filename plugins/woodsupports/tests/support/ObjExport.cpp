/*
 * Writes the auto-support lists of a fake host as Wavefront OBJ text, so that a 3D viewer can show
 * them. Points and footings become one run of vertices, beams become lines and planks
 * four-cornered faces.
 */
#include "plugins/woodsupports/tests/support/ObjExport.h"

#include <fstream>
#include <sstream>

namespace woodsupports::testing {

std::string objText(const FakeHost& host) {
    std::ostringstream out;
    // Keeps the decimal point and leaves out digit grouping whatever the global locale is.
    out.imbue(std::locale::classic());
    out << "# wooden supports: " << host.points.size() << " points, " << host.nodes.size() << " footings, "
        << host.beams.size() << " links, " << host.faces.size() << " planks\n";
    for (const auto& point : host.points) {
        out << "v " << point.at(0) << ' ' << point.at(1) << ' ' << point.at(2) << '\n';
    }
    for (const FakeHost::Node& node : host.nodes) {
        out << "v " << node.position[0] << ' ' << node.position[1] << ' ' << node.position[2] << '\n';
    }
    // OBJ counts from 1; footings follow the points.
    const size_t nodeBase = host.points.size() + 1;
    // Kind 1 is a footing. With 100 points, footing 0 becomes vertex 101 and point 0 vertex 1.
    auto vertex = [&](int32_t kind, int32_t index) { return size_t(index) + (kind == 1 ? nodeBase : 1); };
    for (const FakeHost::Beam& beam : host.beams) {
        out << "l " << vertex(beam.kind1, beam.index1) << ' ' << vertex(beam.kind2, beam.index2) << '\n';
    }
    for (const FakeHost::Face& face : host.faces) {
        out << 'f';
        for (const int32_t corner : face.points) {
            out << ' ' << size_t(corner) + 1;
        }
        out << '\n';
    }
    return out.str();
}

bool writeObjFile(const FakeHost& host, const std::string& path) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << objText(host);
    // Flushing first lets a failed write show in the result.
    file.flush();
    return bool(file);
}

} // namespace woodsupports::testing
