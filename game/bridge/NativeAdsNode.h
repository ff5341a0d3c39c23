#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/scene/Node.h"

// The advertising panel of a dialog or of the loading scene: measures the placeholder
// children of the panel node on the screen, removes the ones the advertisement replaces,
// and hands the measured layout to the Java part, which draws a native advertisement or a
// large banner there. A plain object, owned by whoever shows the panel; it keeps a counted
// reference to the panel node.
//
// Placeholders (children of the panel) and their codes in the layout text:
//   "bg" 256, "imgicon" 0, "imgAdchoice" 16, "imgmain" 4, "btnAction" 8 (coloured and
//   sized like "lblAction"), "lblTitle" 1, "lblDesc" 2.
// The text is seven entries in that order joined by "|", each
// "code,x,y,width,height,colour,font size," in screen pixels, origin top-left.
class NativeAdsNode {
public:
    static constexpr int kCodeBackground = 256;
    static constexpr int kCodeIcon = 0;
    static constexpr int kCodeAdChoices = 16;
    static constexpr int kCodeMainImage = 4;
    static constexpr int kCodeAction = 8;
    static constexpr int kCodeTitle = 1;
    static constexpr int kCodeDescription = 2;

    // Bits of useNativeType.
    static constexpr int kNativePanel = 1;
    static constexpr int kInterstitial = 2;

    // Measures the panel at once. With a null panel or a missing placeholder the text stays
    // empty and the panel is left as it was.
    explicit NativeAdsNode(engine::Node* panel);

    const std::string& getLayoutText() const { return mLayoutText; }
    engine::Node* getPanel() const { return mPanel.get(); }

    // Nothing with an empty layout text; else the large banner or the native advertisement,
    // whichever the Java part uses.
    void showNative() const;
    // Removes whichever panel kind the Java part uses; needs no particular panel.
    static void hideNative();

    // At the end of a level: whether the win dialog carries the panel (bit 0) and whether
    // an interstitial may follow (bit 1). Draws from the engine's random engine.
    static int useNativeType(int levelNumber, bool won);

private:
    void build();

    std::string mLayoutText;
    engine::RefPtr<engine::Node> mPanel;
};
