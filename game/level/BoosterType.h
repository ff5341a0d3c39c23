#pragma once

// In-play boosters. The number is also the suffix of the settings key holding the owned
// count ("Booster3" for the row booster), so it is part of the saved data.
enum BoosterType : int {
    BoosterNone = 0,
    BoosterSingle = 1,
    BoosterColumn = 2,
    BoosterRow = 3,
    BoosterArea = 4,
    BoosterCross = 5,
};
