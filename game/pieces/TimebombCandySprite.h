#pragma once

#include "engine/base/Ref.h"
#include "game/pieces/ColorCandySprite.h"

namespace engine {
class Node;
}

// A colour piece with a move counter; in every other respect a piece of its colour. The
// board counts it down once a turn; when it runs out the level is lost and the bomb goes
// off with the big bomb effect.
// Kinds 81-86.
class TimebombCandySprite : public ColorCandySprite {
public:
    // The counter's text node in the piece's layout.
    static constexpr const char* kTimerLabel = "txt_timer";

    bool initWithType(CandyAndTargetID kind, Board* board) override;
    // Always the plain form, built afresh; the counter is shown on the new layout.
    void updateImage(bool backed) override;
    // A time-out goes off with the big bomb effect; every other hit is a colour piece's.
    bool explode(ExplosionReason reason) override;

    // One move less; true once the counter has reached 0.
    bool onTurnEnd() override { return !decTime(); }
    void setCounter(int value) override { setTime(value); }
    void setTime(int time);
    // One turn less; false once the counter has reached 0.
    bool decTime();
    bool isTimeOver() const { return mTime <= 0; }
    int getTime() const { return mTime; }
    // The counter's label, or null when the layout has none.
    engine::Node* getTimeLabel() const { return mTimeLabel.get(); }

private:
    void findTimeLabel();
    void showTime();

    int mTime = 0;
    // Held, so that a layout taken off the piece by someone else cannot leave it dangling.
    engine::RefPtr<engine::Node> mTimeLabel;
};
