/*
 * Tests the two parts of GL function lookup that need no display: finding a name in a
 * space-separated extension list, and answering GLU names from one table. Both lookup functions
 * must return the same pointer as that table.
 */
#include <gtest/gtest.h>

#include "engine/platform/GLProcAddress.h"
#include "engine/platform/GluProcTable.h"
#include "engine/platform/GlxProcAddress.h"
#include "engine/render/GLDispatch.h"  // the GLU declarations

namespace vx3d::system {
namespace {

TEST(GlxProcAddress, AnExtensionIsListedOnlyAsAWholeName) {
    // A plain substring search would accept the longer _tear name and the one with X in front. In
    // the fifth row the false match comes first, so the search has to go on behind it to find the
    // real one. A null list counts as empty, and an empty name is never listed.
    const struct {
        const char* list;
        const char* name;
        bool listed;
    } cases[] = {
        {"GLX_ARB_a GLX_EXT_swap_control GLX_b", "GLX_EXT_swap_control", true},
        {"GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"GLX_EXT_swap_control_tear ", "GLX_EXT_swap_control", false},
        {"XGLX_EXT_swap_control GLX_EXT_swap_control_tear", "GLX_EXT_swap_control", false},
        {"GLX_EXT_swap_control_tear GLX_EXT_swap_control", "GLX_EXT_swap_control", true},
        {"", "GLX_EXT_swap_control", false},
        {nullptr, "GLX_EXT_swap_control", false},
        {"GLX_a", "", false},
    };
    for (const auto& c : cases) {
        // Streaming a null char pointer is undefined, hence the replacement text.
        EXPECT_EQ(extensionListNames(c.list, c.name), c.listed) << (c.list != nullptr ? c.list : "(null)");
    }
}

TEST(GlxProcAddress, BothLookupsAnswerGluFromTheOneTable) {
    // Compared with the address the linker gives, which shows that the table holds the real
    // function.
    EXPECT_EQ(findGluProc("gluLookAt"), reinterpret_cast<void*>(&gluLookAt));
    EXPECT_EQ(getGLProcAddress("gluLookAt"), findGluProc("gluLookAt"));
    EXPECT_EQ(getGlxProcAddress("gluLookAt"), findGluProc("gluLookAt"));
    EXPECT_EQ(findGluProc("gluNotThere"), nullptr);
    EXPECT_EQ(findGluProc(nullptr), nullptr);
    EXPECT_EQ(getGlxProcAddress(nullptr), nullptr);
}

} // namespace
} // namespace vx3d::system
