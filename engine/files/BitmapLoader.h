#pragma once
#include <memory>
#include <string>

#include "engine/image/Bitmap.h"

namespace vx3d {

// Opens an image by name (openDataFile) and decodes it by the last three letters of the name,
// without regard to case: tga, jpg, bmp and png plain; tex and ejp (Targa, JPEG) through the
// first deciphering filter, tgx and jpx through the second. A loaded path joins the loaded
// image list; a missing file, an unknown extension (".jpeg" included) or a failed decode logs
// one line, joins the missing list and gives null.
std::unique_ptr<Bitmap> loadBitmap(const std::string& path);

} // namespace vx3d
