#pragma once

#include <string>
#include <vector>

class Level;
class LevelManager;

// What a level shows the player beyond tapping colour groups: the features of its board
// (void cells, portals, layers, obstacles, makers) and of its goals (specials to make), by
// name. Designers bring each feature in on a level of its own before combining them; the
// level table of docs/levels.md and the review pictures of each feature's first level are
// built from these names.
class LevelMechanics {
public:
    // Every name, in the order a level lists them.
    static const std::vector<std::string>& names();
    // The features of `level`, in the order of names().
    static std::vector<std::string> of(const Level& level);

    struct FirstLevel {
        std::string mechanic;
        int level;  // counted from 1
    };
    // For every feature some level of `levels` shows, the first level showing it, in the
    // order of names().
    static std::vector<FirstLevel> firstLevels(const LevelManager& levels);
};
