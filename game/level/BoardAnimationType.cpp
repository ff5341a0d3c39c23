#include "game/level/BoardAnimationType.h"

const char* getBoardAnimationName(int type) {
    // Both "simple" variants share one clip in the layout.
    static const char* const names[] = {"fivefive",  "fivesimple", "fivesimple",
                                        "biglinear", "bigcross",   "linears"};
    if (type < 0 || type >= BoardAnimNone) {
        return nullptr;
    }
    return names[type];
}
