#pragma once
#include <string>

namespace vx3d {

// Words a failed file operation: when the system reports an error (errno here), text becomes
// that error's message without trailing line breaks, blanks or tabs, and the answer is true;
// otherwise text is left as it is. Callers clear errno before the operation they report on,
// so an old error is not blamed.
bool formatSystemError(std::string& text);

} // namespace vx3d
