#pragma once
#include <cstdint>

// What the program that shows a message box for another (engine/boxprogram) and its caller
// (ChildMessageBox.cpp) agree on. It is started as
//   TarvelonMessageBox <icon> <title> <text>
// with <icon> one of the words below; each text is one argument as it is, never a shell line.
namespace vx3d::system::message_box_program {

// Its file name; it lies in the folder of the program that starts it.
inline constexpr const char* kFileName = "TarvelonMessageBox";

inline constexpr const char* kIconError = "error";
inline constexpr const char* kIconInformation = "information";
inline constexpr const char* kIconNone = "none";

// Exit codes: the box was shown and its OK pressed; it could not be shown (no display, or the
// display went while it showed); the arguments were not understood.
inline constexpr int kExitShown = 0;
inline constexpr int kExitNotShown = 1;
inline constexpr int kExitUsage = 2;

} // namespace vx3d::system::message_box_program
