/*
 * Lays the key bindings out as pages of labels and words the hint that names the help key. Sizes
 * and positions are fractions of the screen, window or page, so the layout follows the resolution.
 * HelpScreen::create builds the window from the outside in, since each inner size is read from the
 * part around it once that has its bounds.
 */
#include "simulator/app/HelpScreen.h"

#include <cstdint>

#include "engine/gui/LabelView.h"
#include "engine/gui/TabView.h"
#include "engine/gui/Window.h"
#include "model/services/GlobalServices.h"
#include "simulator/app/RideOverlayLayout.h"
#include "simulator/base/SimCommand.h"
#include "simulator/base/SimSettings.h"

namespace {

using vx3d::gui::Colour;

const Colour kClear(0, 0, 0, 0);
const Colour kTitleColour(255, 128, 0, 255);
const Colour kRowColour(255, 0, 0, 255);
constexpr int32_t kAnchorLeft = 0;
constexpr int32_t kAnchorRight = 1;
constexpr int32_t kAnchorMiddle = 2;

// Cuts the fraction off rather than rounding: 0.82 of 1024 is 839.68 and gives 839.
int32_t fraction(double part, int32_t whole) { return static_cast<int32_t>(part * whole); }

// Without a font the label keeps its default one. The page holds the label after addChild, so the
// reference from its creation is released at the end.
void addLabel(vx3d::gui::View* page, const std::string& text, vx3d::gui::Font* font, const Colour& colour, int32_t x,
              int32_t y, int32_t horizontal) {
    auto* label = new vx3d::gui::LabelView(text);
    if (font != nullptr) {
        label->setFont(font);
    }
    label->setForegroundColour(colour);
    label->placeAt(x, y, horizontal, kAnchorMiddle);
    page->addChild(label);
    label->release();
}

} // namespace

HelpScreen HelpScreen::create(int width, int height, const KeyBindingList& bindings, vx3d::gui::Font* font) {
    HelpScreen help;
    help.window = new vx3d::gui::Window(0);
    const int32_t windowWidth = fraction(0.82, width);
    const int32_t windowHeight = fraction(0.76, height);
    help.window->setBounds(fraction(0.07, width), fraction(0.12, height), windowWidth, windowHeight);
    vx3d::gui::View* root = help.window->getRootView();
    root->setBackgroundColour(Colour(0, 0, 0, 153));

    help.pages = new vx3d::gui::TabView;
    const auto [contentWidth, contentHeight] = root->getClientSize();
    help.pages->setBounds(0, 0, contentWidth, contentHeight);
    root->addChild(help.pages);
    // The root view now holds the tab view, so help.pages stays usable, but only as long as the
    // window lives.
    help.pages->release();

    const int bindingCount = static_cast<int>(bindings.size());
    const int pageCount = helpPageCount(bindingCount);
    // The pages have to exist before getPage can hand them out below.
    help.pages->setPageCount(pageCount);
    const std::string caption = getLocalizedText("sim.gui.helpscreen.caption");
    for (int p = 0; p < pageCount; ++p) {
        vx3d::gui::View* page = help.pages->getPage(p);
        page->setBackgroundColour(kClear);
        const auto [w, h] = page->getSize();
        addLabel(page, helpPageTitle(caption, p + 1, pageCount), font, kTitleColour, fraction(0.05, w),
                 fraction(0.94, h), kAnchorLeft);
        for (int k = 0; k < helpPageRows(bindingCount, p); ++k) {
            // With 13 rows to a page, the first row of the second page is binding 13.
            const KeyBinding& binding = bindings[static_cast<size_t>(p * kHelpRowsPerPage + k)];
            // Rows go downwards from 0.82 of the page height in steps of 0.64/13, so a full page's
            // last row lies at about 0.23.
            const int32_t y = fraction(0.82 - k * 0.64 / kHelpRowsPerPage, h);
            std::string keys;
            binding.getText(keys);
            addLabel(page, keys, font, kRowColour, fraction(0.40, w), y, kAnchorRight);
            addLabel(page, getCommandCaption(binding.command), font, kRowColour, fraction(0.48, w), y, kAnchorLeft);
        }
    }
    return help;
}

std::optional<std::string> helpHintText(const KeyBindingList& bindings) {
    const KeyBinding* help = findBinding(bindings, CmdHelp);
    if (help == nullptr) {
        return std::nullopt;
    }
    std::string keys;
    help->getText(keys);
    // The sentence comes in two texts so that the keys can stand in its middle.
    return std::string(getLocalizedText("sim.gui.pressforhelpa.caption")) + " " + keys + " " +
           getLocalizedText("sim.gui.pressforhelpb.caption");
}
