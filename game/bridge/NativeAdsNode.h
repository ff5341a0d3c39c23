#pragma once

// The advertising panel some dialogs carry, drawn by the Java part over a placeholder of the
// dialog's layout. For now only the decision at the end of a level and the hiding of the
// panel; measuring the placeholders and showing the panel come with the panel itself.
class NativeAdsNode {
public:
    // Bit 0: the win dialog uses its layout with the panel.
    static constexpr int kNativePanel = 1;
    // Bit 1: an interstitial may follow.
    static constexpr int kInterstitial = 2;

    // The advertising choice for the end of level `levelNumber`: 1, 2 or 3 (bits above). A
    // lost level, or no loaded advertisement of the panel's kind, gives 2; levels up to 4
    // give 1 and from 50 on 3; in between an even draw from 0 to 5000 gives 1, an odd one 2.
    static int useNativeType(int levelNumber, bool won);
    // Removes the panel, whichever kind the Java part shows.
    static void hideNative();
};
