#pragma once

#include "game/level/BoosterType.h"

// What the board reads from the booster bar's selected button. The bar's buttons implement
// it; keeping the board to these two questions lets it be tested without the bar.
class BoosterButton {
public:
    virtual bool isSelected() const = 0;
    virtual BoosterType getBoosterType() const = 0;

protected:
    ~BoosterButton() = default;
};
