/*
 * Builds the ride's windows and labels once, then adjusts them frame by frame. createHelpScreen
 * makes the view trees and keeps plain pointers into them; the other methods work through these
 * pointers and do nothing where one is null, so they are harmless outside a ride. placeMessage
 * lays out text and panel but shows nothing: update decides each frame what is visible, feeds the
 * meter's results to the strip, and drives the help window from the fade. destroyGuiWindows drops
 * the windows and then clears every borrowed pointer.
 */
#include "simulator/app/RideOverlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/gui/Font.h"
#include "engine/gui/GuiManager.h"
#include "engine/gui/LabelView.h"
#include "engine/gui/TabView.h"
#include "engine/gui/Window.h"
#include "simulator/app/HelpScreen.h"
#include "simulator/app/SimRide.h"
#include "simulator/app/StatisticsView.h"

namespace {

using vx3d::gui::Colour;

const Colour kClear(0, 0, 0, 0);
const Colour kStatisticsGrey(153, 153, 153, 179);
const Colour kMessageRed(255, 0, 0, 255);
const Colour kHintOrange(255, 128, 0, 153);
// A dark box behind the hint, so the orange reads over any car colour, the sky or the ground.
const Colour kHintBackdrop(0, 0, 0, 150);
// Behind a crash report: nearly opaque, so red text reads over a red train at arm's length.
const Colour kMessagePanel(16, 16, 16, 235);
constexpr int32_t kPanelMargin = 8;  // pixels around the text
constexpr uint32_t kGreyValue = 0xB3999999u;  // kStatisticsGrey as 0xAABBGGRR
constexpr int32_t kAnchorLeft = 0;
constexpr int32_t kAnchorRight = 1;
constexpr int32_t kAnchorCentre = 2;
constexpr int32_t kAnchorTop = 0;
constexpr int32_t kAnchorBottom = 1;

// Red sits in the lowest byte and alpha in the highest; each cast keeps the low 8 bits. 0xB3999999
// gives 153, 153, 153 with alpha 179.
Colour colourOf(uint32_t abgr) {
    return Colour(static_cast<uint8_t>(abgr), static_cast<uint8_t>(abgr >> 8), static_cast<uint8_t>(abgr >> 16),
                  static_cast<uint8_t>(abgr >> 24));
}

// The returned pointer is borrowed: it stays valid only while the parent keeps the label. A null
// font leaves the label with the font it was built with.
vx3d::gui::LabelView* addLabel(vx3d::gui::View* parent, const std::string& text, vx3d::gui::Font* font,
                               const Colour& colour) {
    auto* label = new vx3d::gui::LabelView(text);
    if (font != nullptr) {
        label->setFont(font);
    }
    label->setForegroundColour(colour);
    parent->addChild(label);
    label->release();  // the parent holds it
    return label;
}

// Breaks a text at spaces into lines no wider than `width` (a word wider than that stands alone).
std::vector<std::string> wrapText(const std::string& text, const vx3d::gui::Font& font, int32_t width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        size_t space = text.find(' ', at);
        if (space == std::string::npos) {
            space = text.size();
        }
        const std::string word = text.substr(at, space - at);
        at = space + 1;
        // An empty line takes the word without a space, so leading spaces vanish, while a double
        // space inside a line survives as an empty word.
        const std::string longer = line.empty() ? word : line + " " + word;
        // The empty-line test lets an overlong word through; without it an empty line would be
        // pushed ahead of that word.
        if (!line.empty() && font.getTextWidth(longer) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    // An empty text still yields one empty line, so a blank detail keeps its row as a gap in the
    // message.
    if (!line.empty() || lines.empty()) {
        lines.push_back(line);
    }
    return lines;
}

// Takes the pointer by reference to null it, which makes a second call harmless. An open window is
// closed before our reference is dropped.
void releaseWindow(vx3d::gui::Window*& window) {
    if (window == nullptr) {
        return;
    }
    if (window->isOpen()) {
        vx3d::gui::closeWindow(window);
    }
    window->release();
    window = nullptr;
}

// The strip's texts: x as a fraction of the screen width, the anchor, and for the five values
// their slot.
struct StripText {
    const char* text;
    double x;
    int32_t anchor;
    int value;  // -1: a fixed text
};
// Slots 0 to 4 must match the indexes drawGForceMeter passes to setValue. Every value is anchored
// right, because setValue places it again that way when its text changes. The null text stands for
// the speed unit, filled in when the strip is built.
constexpr StripText kStripTexts[] = {
    {"fps:", 0.05, kAnchorRight, -1},  {"0000", 0.10, kAnchorRight, 0}, {"spd:", 0.20, kAnchorRight, -1},
    {"0000", 0.29, kAnchorRight, 1},   {nullptr, 0.30, kAnchorLeft, -1}, {"vert:", 0.43, kAnchorRight, -1},
    {"0000", 0.50, kAnchorRight, 2},   {"g", 0.51, kAnchorLeft, -1},     {"lat:", 0.62, kAnchorRight, -1},
    {"0000", 0.69, kAnchorRight, 3},   {"g", 0.70, kAnchorLeft, -1},     {"acc:", 0.84, kAnchorRight, -1},
    {"0000", 0.91, kAnchorRight, 4},   {"g", 0.92, kAnchorLeft, -1},
};

} // namespace

RideOverlay::~RideOverlay() { destroyGuiWindows(); }

void RideOverlay::createHelpScreen(int width, int height, const KeyBindingList& bindings, bool imperial) {
    // The pointers below are overwritten, so references to earlier windows have to be released
    // first or they would be lost.
    destroyGuiWindows();
    vx3d::gui::Font* font = vx3d::gui::createFont(overlayFontHeight(height));
    const int32_t strip = statisticsStripHeight(height);

    overlayWindow = new vx3d::gui::Window(0);
    overlayWindow->setBounds(0, 0, width, height);
    vx3d::gui::View* root = overlayWindow->getRootView();
    root->setBackgroundColour(kClear);

    statistics = new StatisticsView;
    statistics->setBounds(0, height - strip, width, strip);
    root->addChild(statistics);
    statistics->release();
    // Truncated: a 480-pixel-high screen has a strip of 16 pixels, and 0.15 of that gives 2.
    valueY = static_cast<int32_t>(0.15 * strip);
    for (const StripText& t : kStripTexts) {
        const std::string text = t.text != nullptr ? t.text : (imperial ? "mph" : "km/h");
        vx3d::gui::LabelView* label = addLabel(statistics, text, font, kStatisticsGrey);
        const int32_t x = static_cast<int32_t>(t.x * width);
        label->placeAt(x, valueY, t.anchor, kAnchorBottom);
        if (t.value >= 0) {
            // The x is kept beside the label because setValue needs the same right edge later. At
            // a width of 640 the speed's 0.29 becomes 185.
            values[static_cast<size_t>(t.value)] = label;
            valueX[static_cast<size_t>(t.value)] = x;
        }
    }

    // Added first, so drawn first: under the message and its lines.
    messagePanel = new vx3d::gui::View;
    messagePanel->setBackgroundColour(kMessagePanel);
    messagePanel->setVisible(false);
    root->addChild(messagePanel);
    messagePanel->release();  // the parent holds it
    messageLabel = addLabel(root, "", font, kMessageRed);
    messageLabel->setVisible(false);
    // The loop variable is a reference to the pointer, so each new label lands in detailLabels
    // itself.
    for (vx3d::gui::LabelView*& line : detailLabels) {
        line = addLabel(root, "", font, kMessageRed);
        line->setVisible(false);
    }
    detailLineCount = 0;

    if (const std::optional<std::string> text = helpHintText(bindings)) {
        hintLabel = addLabel(root, *text, font, kHintOrange);
        hintLabel->setBackgroundColour(kHintBackdrop);
        hintLabel->placeAt(3, 0, kAnchorLeft, kAnchorBottom);
    }
    // Both states must match the new views: the hint label starts visible and the help window
    // closed. helpTime is not reset, so once its limit is passed the first update of a new ride
    // hides the hint.
    hint = HelpHint{};
    fade = HelpFade{};

    const HelpScreen help = HelpScreen::create(width, height, bindings, font);
    helpWindow = help.window;
    helpPages = help.pages;
    // The help window stays closed and fully transparent here; update opens it when a page is
    // asked for.
    helpWindow->setAlpha(0);

    vx3d::gui::openWindow(overlayWindow);
}

void RideOverlay::destroyGuiWindows() {
    // The views belong to the windows released here, so every pointer to them is cleared below; a
    // stale one would pass the null checks elsewhere.
    releaseWindow(helpWindow);
    releaseWindow(overlayWindow);
    helpPages = nullptr;
    statistics = nullptr;
    messageLabel = nullptr;
    messagePanel = nullptr;
    detailLabels.fill(nullptr);
    detailLineCount = 0;
    hintLabel = nullptr;
    values.fill(nullptr);
}

void RideOverlay::placeMessage(const std::string& text, int fontHeight, int screenWidth, int screenHeight,
                               const std::vector<std::string>& details) {
    if (messageLabel == nullptr) {
        return;
    }
    // Multiplies before dividing, since fontHeight / 480 alone would truncate to 0 for small
    // fonts. A height of 14 becomes 28 on a 960-line screen.
    if (vx3d::gui::Font* font = vx3d::gui::createFont(screenHeight * fontHeight / 480)) {
        messageLabel->setFont(font);
    }
    messageLabel->setText(text);
    messageLabel->placeAt(screenWidth / 2, screenHeight / 2, kAnchorCentre, kAnchorCentre);

    vx3d::gui::Font* detailFont =
        details.empty() ? nullptr : vx3d::gui::createFont(screenHeight * kDetailFontHeight / 480);
    if (detailFont != nullptr) {
        for (vx3d::gui::LabelView* line : detailLabels) {
            line->setFont(detailFont);
        }
    }
    // Each detail broken into lines a little narrower than the screen.
    std::vector<std::string> lines;
    // Leaves 24 pixels on either side; the panel takes 8 of them, so 16 stay free beside it. On a
    // 640-pixel-wide screen lines may be 592 wide.
    const int32_t textWidth = screenWidth - 6 * kPanelMargin;
    for (const std::string& detail : details) {
        if (textWidth <= 0) {
            lines.push_back(detail);  // no screen to fit (yet)
            continue;
        }
        // Measured with the first label's font, which all detail labels share, so the detail font
        // has to be set before this.
        for (std::string& line : wrapText(detail, *detailLabels[0]->getFont(), textWidth)) {
            lines.push_back(std::move(line));
        }
    }
    // Lines past kDetailLines are dropped from the end.
    detailLineCount = std::min(lines.size(), kDetailLines);
    const vx3d::gui::Rect headline = messageLabel->getBounds();
    int32_t left = headline.x;
    int32_t right = headline.x + headline.width;
    int32_t top = headline.y;  // the message's lower edge: y grows upwards
    // Runs over all labels, not just the used ones, so that text left from a longer earlier
    // message is emptied.
    for (size_t i = 0; i < kDetailLines; ++i) {
        vx3d::gui::LabelView* line = detailLabels[i];
        line->setText(i < detailLineCount ? lines[i] : std::string());
        const int32_t size = static_cast<int32_t>(line->getFont()->getSize());
        if (i == 0) {
            top -= size / 2;  // half a line apart from the message
        }
        // Top is the upper edge of the current line. With size 14 and the message's lower edge at
        // 230, the first line hangs from 223 and the second from 209.
        line->placeAt(screenWidth / 2, top, kAnchorCentre, kAnchorTop);
        if (i < detailLineCount) {
            const vx3d::gui::Rect bounds = line->getBounds();
            left = std::min(left, bounds.x);
            right = std::max(right, bounds.x + bounds.width);
            top -= size;
        }
    }
    if (messagePanel != nullptr) {
        // After the loop top is the lower edge of the last used line. Left and right span the
        // widest of message and lines, so the margin is added on both sides. The panel is sized
        // without details too, but update shows it only with them.
        const int32_t bottom = top - kPanelMargin;
        const int32_t upper = headline.y + headline.height + kPanelMargin;
        messagePanel->setBounds(left - kPanelMargin, bottom, right - left + 2 * kPanelMargin, upper - bottom);
    }
}

void RideOverlay::setValue(size_t index, const std::string& text, uint32_t colour) {
    vx3d::gui::LabelView* label = values[index];
    if (label == nullptr) {
        return;
    }
    label->setForegroundColour(colourOf(colour));
    // The colour is set on every call, as a g value can change colour under the same text; text
    // and position are touched only when the text differs.
    if (label->getText() != text) {
        label->setText(text);
        // Right-aligned: the label grows to the left of its anchor.
        label->placeAt(valueX[index], valueY, kAnchorRight, kAnchorBottom);
    }
}

// Called from update only while the strip is visible, so the meter gathers no peaks while it is
// hidden.
void RideOverlay::drawGForceMeter(const RideOverlayFrame& frame) {
    const GForceDisplay display =
        meter.update(frame.now, frame.framesPerSecond, frame.trainSpeed, frame.g, frame.imperial, frame.limits);
    setValue(0, display.fps, kGreyValue);
    setValue(1, display.speed, kGreyValue);
    for (size_t i = 0; i < 3; ++i) {
        // The meter's order of vertical, lateral, longitudinal fills slots 2, 3 and 4.
        setValue(2 + i, display.g[i], display.colours[i]);
    }
}

void RideOverlay::update(const RideOverlayFrame& frame, RideMessage& message) {
    if (statistics != nullptr) {
        statistics->setVisible(frame.statisticsVisible);
        if (frame.statisticsVisible) {
            drawGForceMeter(frame);
        }
    }
    // Once hidden, the label is not advanced again, so helpTime stops growing until a new ride
    // builds a visible one.
    if (hintLabel != nullptr && hintLabel->isVisible()) {
        hint.advance(helpTime, frame.dt, frame.screensaverMode && frame.exitOnKey);
        hintLabel->setVisible(hint.visible);
    }
    if (messageLabel != nullptr) {
        const bool shown = message.active && !frame.screensaverMode;
        messageLabel->setVisible(shown);
        const bool withDetails = !message.details.empty();
        for (size_t i = 0; i < kDetailLines; ++i) {
            // Blank lines keep their row in the layout, but their labels stay hidden so that no
            // empty label is drawn.
            detailLabels[i]->setVisible(shown && withDetails && i < detailLineCount &&
                                        !detailLabels[i]->getText().empty());
        }
        if (messagePanel != nullptr) {
            messagePanel->setVisible(shown && withDetails);
        }
    }
    // Runs after the visibility was set, so an expiring message is still drawn in this frame and
    // disappears in the next. It also runs in screensaver mode, where the message is hidden. A
    // held message does not expire.
    if (message.active && !message.held && message.endTime < frame.now) {
        message.active = false;
    }
    if (helpWindow != nullptr) {
        // Pages count from 1 here and from 0 in the tab view. At 0 the selection is left alone, so
        // the last page stays up while the window fades out.
        if (frame.helpPage > 0) {
            helpPages->selectPage(frame.helpPage - 1);
        }
        fade.advance(frame.helpPage, frame.dt);
        // Compares the wanted state with the real one, so the window is opened or closed only on a
        // change.
        if (fade.windowOpen && !helpWindow->isOpen()) {
            vx3d::gui::openWindow(helpWindow);
        } else if (!fade.windowOpen && helpWindow->isOpen()) {
            vx3d::gui::closeWindow(helpWindow);
        }
        helpWindow->setAlpha(static_cast<uint8_t>(fade.alpha()));
    }
}
