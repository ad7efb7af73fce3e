/*
 * Checks on a real GLX context that the engine's GL dispatch can be filled through the GLX lookup.
 * A helper shows a small window and creates a context for its canvas. The first test makes that
 * context current, installs the lookup and loads the dispatch, in that order, before it reads the
 * GL strings. The second asks about swap control with no context set up.
 */
#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/glcanvas.h>

#include <memory>
#include <string>

#include "editor/wx/tests/support/WxTestHelpers.h"
#include "engine/platform/GlxProcAddress.h"
#include "engine/render/GL.h"
#include "engine/render/GLDispatch.h"

namespace {

// A shown frame with one canvas whose context is current.
struct CurrentCanvas {
    CurrentCanvas() {
        frame = new wxFrame(nullptr, wxID_ANY, "canvas", wxDefaultPosition, wxSize(64, 64));
        wxGLAttributes attributes;
        attributes.PlatformDefaults().RGBA().DoubleBuffer().Depth(16).EndList();
        canvas = new wxGLCanvas(frame, attributes);
        context = std::make_unique<wxGLContext>(canvas);
        frame->Show();
        // A GLX canvas can be made current only once its X window is there and shown, so the
        // constructor waits for that.
        pumpUntil([&] { return canvas->IsShownOnScreen(); });
        pumpEvents();
    }
    ~CurrentCanvas() {
        // The context goes first, while the canvas it was made from still exists. Destroy() only
        // queues a top-level window for deletion, so events are pumped to let it really go.
        context.reset();
        frame->Destroy();
        pumpEvents();
    }

    wxFrame* frame = nullptr;
    wxGLCanvas* canvas = nullptr;
    std::unique_ptr<wxGLContext> context;
};

TEST(GlxProcLookup, FillsTheDispatchFromTheCanvasContext) {
    CurrentCanvas view;
    ASSERT_TRUE(view.context->IsOK());
    ASSERT_TRUE(view.canvas->SetCurrent(*view.context));
    vx3d::gl::setProcLookup(&vx3d::system::getGlxProcAddress);
    vx3d::gl::loadDispatch();
    const auto* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    ASSERT_NE(vendor, nullptr);
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(std::string(vendor).find("Mesa"), std::string::npos) << vendor;
    EXPECT_FALSE(std::string(renderer).empty());
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("Compatibility"), std::string::npos) << version;

    // GLU comes from the GLU library itself, not from a stub GLX would hand out.
    EXPECT_EQ(vx3d::system::getGlxProcAddress("gluPerspective"), reinterpret_cast<void*>(&gluPerspective));
    EXPECT_EQ(vx3d::system::getGlxProcAddress("gluNoSuchFunction"), nullptr);
    // Swap control only when the display lists it, and then it takes an interval of 0.
    void* swap = vx3d::system::getGlxProcAddress("glSwapIntervalEXT");
    EXPECT_EQ(swap != nullptr, vx3d::system::glxHasSwapControl());
    if (swap != nullptr) {
        EXPECT_EQ(reinterpret_cast<int (*)(int)>(swap)(0), 1);
    }
    // The lookup was installed outside this test's own objects, so it is taken out before the
    // canvas and its context go.
    vx3d::gl::setProcLookup(nullptr);
}

TEST(GlxProcLookup, WithoutAContextThereIsNoSwapControl) {
    EXPECT_FALSE(vx3d::system::glxHasSwapControl());
    EXPECT_FALSE(vx3d::system::setGlxSwapInterval(0));
    EXPECT_EQ(vx3d::system::getGlxProcAddress("glSwapIntervalEXT"), nullptr);
}

} // namespace
