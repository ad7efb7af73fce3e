#pragma once
// A picture stretched over the view, tinted by the foreground colour, drawn without blending.
// The background is transparent; a picture that failed to load leaves only the background.
#include <string>

#include "engine/gui/Picture.h"
#include "engine/gui/View.h"

namespace vx3d::gui {

class PictureView : public View {
public:
    PictureView();

    bool loadPicture(const std::string& path, bool keepAlpha);
    const Picture& getPicture() const { return picture_; }
    void draw(DrawContext& context) override;

private:
    Picture picture_;
};

}  // namespace vx3d::gui
