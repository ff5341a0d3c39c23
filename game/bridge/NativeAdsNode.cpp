/*
 * Turns the placeholder nodes of an advertising panel into a layout text and passes it to the Java
 * part through GGBridge. All measuring happens once, in the constructor, so the panel must already
 * have its final place and scale; later moves are not picked up. An empty text marks a panel that
 * could not be measured, and showNative then does nothing. Apart from that, useNativeType picks
 * what follows a finished level.
 */
#include "game/bridge/NativeAdsNode.h"

#include <cmath>
#include <cstdio>

#include "engine/base/RandomEngine.h"
#include "engine/ui/Text.h"
#include "game/bridge/GGBridge.h"
#include "game/bridge/PositionConvert.h"

namespace {

// For a won level with an advertisement loaded, these split the levels in three: up to 4 the panel
// alone, 5 to 49 a random choice, from 50 on both.
constexpr int kAlwaysPanelUpTo = 4;
constexpr int kPanelAndInterstitialFrom = 50;
constexpr int kDrawMax = 5000;

// Truncation toward zero that stays defined for values no screen has (NaN, out of range).
int truncated(float v) {
    // Casting NaN or an out-of-range float to int is undefined in C++, so those cases are caught
    // before the cast.
    if (!std::isfinite(v)) {
        return 0;
    }
    // As a float this constant rounds up to 2147483648, so the test catches every value too large
    // for an int; the next float below it, 2147483520, still fits.
    if (v >= 2147483647.0f) {
        return 2147483647;
    }
    if (v <= -2147483648.0f) {
        return -2147483647 - 1;
    }
    return static_cast<int>(v);
}

// The zero defaults are what picture entries carry, as they have neither text colour nor font
// size.
struct Style {
    int colour = 0;
    int fontSize = 0;
};

// The text colour and converted font size of a label; only a TrueType text has a font size.
Style labelStyle(const engine::Node* label, float panelScaleX) {
    Style style;
    style.colour =
        PositionConvert::rgb2int(engine::Color4B(label->getColor(), label->getOpacity()));
    if (const auto* text = engine::refCast<const engine::ui::Text>(label)) {
        // Scaled twice, by the panel and then by the screen: size 40 in a panel scaled 0.5, on
        // screen scales 1.5 and 2, gives 20 and then 30.
        style.fontSize = PositionConvert::convertSize(text->getFontSize() * panelScaleX);
    }
    return style;
}

std::string entry(int code, const engine::Rect& r, const Style& style) {
    char buffer[128];
    // The empty last field leaves a closing comma: code 1 at (10.9, 20.2), 100 by 30, colour -1,
    // size 24 gives "1,10,20,100,30,-1,24,". Seven ints of at most 11 characters plus their commas
    // fit the buffer easily.
    std::snprintf(buffer, sizeof buffer, "%d,%d,%d,%d,%d,%d,%d,%s", code, truncated(r.origin.x),
                  truncated(r.origin.y), truncated(r.size.width), truncated(r.size.height),
                  style.colour, style.fontSize, "");
    return buffer;
}

}  // namespace

NativeAdsNode::NativeAdsNode(engine::Node* panel) : mPanel(panel) {
    build();
}

void NativeAdsNode::build() {
    engine::Node* panel = mPanel.get();
    if (panel == nullptr) {
        return;
    }
    engine::Node* bg = panel->getChildByName("bg");
    engine::Node* action = panel->getChildByName("btnAction");
    engine::Node* mainImage = panel->getChildByName("imgmain");
    engine::Node* icon = panel->getChildByName("imgicon");
    engine::Node* title = panel->getChildByName("lblTitle");
    engine::Node* description = panel->getChildByName("lblDesc");
    engine::Node* actionLabel = panel->getChildByName("lblAction");
    engine::Node* adChoices = panel->getChildByName("imgAdchoice");
    // All eight are checked before anything is removed, so an incomplete panel stays untouched.
    if (!bg || !action || !mainImage || !icon || !title || !description || !actionLabel ||
        !adChoices) {
        return;
    }
    // Rectangles and styles are read before the removals below, because a node may be freed once
    // its parent lets go of it.
    const engine::Rect bgRect = PositionConvert::convertToUI(panel, bg);
    const engine::Rect actionRect = PositionConvert::convertToUI(panel, action);
    const engine::Rect mainRect = PositionConvert::convertToUI(panel, mainImage);
    const engine::Rect iconRect = PositionConvert::convertToUI(panel, icon);
    const engine::Rect titleRect = PositionConvert::convertToUI(panel, title);
    const engine::Rect descriptionRect = PositionConvert::convertToUI(panel, description);
    const engine::Rect adChoicesRect = PositionConvert::convertToUI(panel, adChoices);
    const float scaleX = panel->getScaleX();
    const Style titleStyle = labelStyle(title, scaleX);
    const Style descriptionStyle = labelStyle(description, scaleX);
    // lblAction gives only its colour and size; the entry's box comes from btnAction.
    const Style actionStyle = labelStyle(actionLabel, scaleX);

    for (engine::Node* placeholder :
         {title, description, actionLabel, icon, mainImage, adChoices}) {
        placeholder->removeFromParent();
    }
    if (GGBridge::isBigBanner()) {
        action->removeFromParent();
        bg->removeFromParent();
    }

    const Style picture;
    mLayoutText = entry(kCodeBackground, bgRect, picture) + "|" +
                  entry(kCodeIcon, iconRect, picture) + "|" +
                  entry(kCodeAdChoices, adChoicesRect, picture) + "|" +
                  entry(kCodeMainImage, mainRect, picture) + "|" +
                  entry(kCodeAction, actionRect, actionStyle) + "|" +
                  entry(kCodeTitle, titleRect, titleStyle) + "|" +
                  entry(kCodeDescription, descriptionRect, descriptionStyle);
}

void NativeAdsNode::showNative() const {
    if (mLayoutText.empty()) {
        return;
    }
    if (GGBridge::isBigBanner()) {
        GGBridge::showBigBanner(mLayoutText);
    } else {
        GGBridge::showNativeAds(mLayoutText);
    }
}

void NativeAdsNode::hideNative() {
    if (GGBridge::isBigBanner()) {
        GGBridge::hideBigBanner();
    } else {
        GGBridge::hideNativeAds();
    }
}

int NativeAdsNode::useNativeType(int levelNumber, bool won) {
    if (!won) {
        return kInterstitial;
    }
    // Asks only about the kind of advertisement in use, so a loaded one of the other kind does not
    // count.
    const bool loaded =
        GGBridge::isBigBanner() ? GGBridge::hasBigBanner() : GGBridge::hasNativeAds();
    if (!loaded) {
        return kInterstitial;
    }
    if (levelNumber <= kAlwaysPanelUpTo) {
        return kNativePanel;
    }
    if (levelNumber >= kPanelAndInterstitialFrom) {
        return kNativePanel | kInterstitial;
    }
    // This path alone takes a number from the engine's random generator; drawing elsewhere would
    // shift the sequence its other users see. An odd draw such as 7 gives the interstitial, an
    // even one such as 8 the panel.
    const int draw = engine::RandomEngine::getInstance().randomInt(0, kDrawMax);
    return draw % 2 == 1 ? kInterstitial : kNativePanel;
}
