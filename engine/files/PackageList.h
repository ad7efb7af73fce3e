#pragma once
#include <string>
#include <vector>

namespace vx3d {

// The package files of a directory in mount order: the "*.vxp" listing, then the "*.vxpx"
// listing (names matched without regard to case), merged into one list sorted ascending by the
// path without its extension, compared without regard to case under open mode 0 and exactly
// otherwise. Equal keys keep listing order, so "a.vxp" comes before its enciphered twin
// "a.vxpx" and the twin, mounted later, wins. Full paths, system form.
std::vector<std::string> listPackages(const std::string& directory, int openMode);

} // namespace vx3d
