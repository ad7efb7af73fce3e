#pragma once

namespace terraformer {

// The About box (dialog 129): the program's name and version above an OK button.
inline constexpr const char* kAboutTitle = "About Tarvelon Terraformer";
inline constexpr const char* kAboutText = "Tarvelon Terraformer\nVersion 1.6";

} // namespace terraformer
