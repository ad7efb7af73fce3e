#include "simulator/app/RideOverlay.h"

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
constexpr uint32_t kGreyValue = 0xB3999999u;  // kStatisticsGrey as 0xAABBGGRR
constexpr int32_t kAnchorLeft = 0;
constexpr int32_t kAnchorRight = 1;
constexpr int32_t kAnchorCentre = 2;
constexpr int32_t kAnchorTop = 0;
constexpr int32_t kAnchorBottom = 1;

Colour colourOf(uint32_t abgr) {
    return Colour(static_cast<uint8_t>(abgr), static_cast<uint8_t>(abgr >> 8), static_cast<uint8_t>(abgr >> 16),
                  static_cast<uint8_t>(abgr >> 24));
}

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
    valueY = static_cast<int32_t>(0.15 * strip);
    for (const StripText& t : kStripTexts) {
        const std::string text = t.text != nullptr ? t.text : (imperial ? "mph" : "km/h");
        vx3d::gui::LabelView* label = addLabel(statistics, text, font, kStatisticsGrey);
        const int32_t x = static_cast<int32_t>(t.x * width);
        label->placeAt(x, valueY, t.anchor, kAnchorBottom);
        if (t.value >= 0) {
            values[static_cast<size_t>(t.value)] = label;
            valueX[static_cast<size_t>(t.value)] = x;
        }
    }

    messageLabel = addLabel(root, "", font, kMessageRed);
    messageLabel->setVisible(false);
    for (vx3d::gui::LabelView*& line : detailLabels) {
        line = addLabel(root, "", font, kMessageRed);
        // Small red text over scenery needs the hint's dark box to be read.
        line->setBackgroundColour(kHintBackdrop);
        line->setVisible(false);
    }

    if (const std::optional<std::string> text = helpHintText(bindings)) {
        hintLabel = addLabel(root, *text, font, kHintOrange);
        hintLabel->setBackgroundColour(kHintBackdrop);
        hintLabel->placeAt(3, 0, kAnchorLeft, kAnchorBottom);
    }
    hint = HelpHint{};
    fade = HelpFade{};

    const HelpScreen help = HelpScreen::create(width, height, bindings, font);
    helpWindow = help.window;
    helpPages = help.pages;
    helpWindow->setAlpha(0);

    vx3d::gui::openWindow(overlayWindow);
}

void RideOverlay::destroyGuiWindows() {
    releaseWindow(helpWindow);
    releaseWindow(overlayWindow);
    helpPages = nullptr;
    statistics = nullptr;
    messageLabel = nullptr;
    detailLabels.fill(nullptr);
    hintLabel = nullptr;
    values.fill(nullptr);
}

void RideOverlay::placeMessage(const std::string& text, int fontHeight, int screenWidth, int screenHeight,
                               const std::vector<std::string>& details) {
    if (messageLabel == nullptr) {
        return;
    }
    if (vx3d::gui::Font* font = vx3d::gui::createFont(screenHeight * fontHeight / 480)) {
        messageLabel->setFont(font);
    }
    messageLabel->setText(text);
    messageLabel->placeAt(screenWidth / 2, screenHeight / 2, kAnchorCentre, kAnchorCentre);

    vx3d::gui::Font* detailFont =
        details.empty() ? nullptr : vx3d::gui::createFont(screenHeight * kDetailFontHeight / 480);
    int32_t top = messageLabel->getBounds().y;  // the message's lower edge: y grows upwards
    for (size_t i = 0; i < kDetailLines; ++i) {
        vx3d::gui::LabelView* line = detailLabels[i];
        line->setText(i < details.size() ? details[i] : std::string());
        if (detailFont != nullptr) {
            line->setFont(detailFont);
        }
        const int32_t size = static_cast<int32_t>(line->getFont()->getSize());
        if (i == 0) {
            top -= size / 2;  // half a line apart from the message
        }
        line->placeAt(screenWidth / 2, top, kAnchorCentre, kAnchorTop);
        top -= size;
    }
}

void RideOverlay::setValue(size_t index, const std::string& text, uint32_t colour) {
    vx3d::gui::LabelView* label = values[index];
    if (label == nullptr) {
        return;
    }
    label->setForegroundColour(colourOf(colour));
    if (label->getText() != text) {
        label->setText(text);
        // Right-aligned: the label grows to the left of its anchor.
        label->placeAt(valueX[index], valueY, kAnchorRight, kAnchorBottom);
    }
}

void RideOverlay::drawGForceMeter(const RideOverlayFrame& frame) {
    const GForceDisplay display =
        meter.update(frame.now, frame.framesPerSecond, frame.trainSpeed, frame.g, frame.imperial, frame.limits);
    setValue(0, display.fps, kGreyValue);
    setValue(1, display.speed, kGreyValue);
    for (size_t i = 0; i < 3; ++i) {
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
    if (hintLabel != nullptr && hintLabel->isVisible()) {
        hint.advance(helpTime, frame.dt, frame.screensaverMode && frame.exitOnKey);
        hintLabel->setVisible(hint.visible);
    }
    if (messageLabel != nullptr) {
        const bool shown = message.active && !frame.screensaverMode;
        messageLabel->setVisible(shown);
        for (size_t i = 0; i < kDetailLines; ++i) {
            detailLabels[i]->setVisible(shown && i < message.details.size() && !message.details[i].empty());
        }
    }
    if (message.active && !message.held && message.endTime < frame.now) {
        message.active = false;
    }
    if (helpWindow != nullptr) {
        if (frame.helpPage > 0) {
            helpPages->selectPage(frame.helpPage - 1);
        }
        fade.advance(frame.helpPage, frame.dt);
        if (fade.windowOpen && !helpWindow->isOpen()) {
            vx3d::gui::openWindow(helpWindow);
        } else if (!fade.windowOpen && helpWindow->isOpen()) {
            vx3d::gui::closeWindow(helpWindow);
        }
        helpWindow->setAlpha(static_cast<uint8_t>(fade.alpha()));
    }
}
