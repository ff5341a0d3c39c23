#pragma once

// One goal of a level: collect `count` pieces that count for `kind`.
struct LevelTarget {
    int kind = 0;
    int count = 0;
};
