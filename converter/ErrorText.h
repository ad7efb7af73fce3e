#pragma once
#include <ostream>
#include <string>

namespace rct2vx {

// The library's one diagnostic stream: every step of a conversion appends its messages here,
// one line each. It is emptied when the library is loaded and by initialize.
std::ostream& errorText();
std::string errorTextContents();
void clearErrorText();

} // namespace rct2vx
