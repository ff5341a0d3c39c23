#pragma once

#include <string>
#include <vector>

#include "tests/assets/gallery/Camera.h"

namespace gallery {

// Each page is one frame of the real engine drawing the built assets at the design
// resolution, 768 x 1356.

// A level with many kinds of pieces on the play screen: board, target bar, booster bar.
// With `blast`, a tap has just been made and its effects are under way.
Picture playScreen(Camera& camera, bool blast);
// The title (after its flourish), the loading screen and the level map.
std::vector<Picture> screens(Camera& camera);
// Every dialog over a dimmed play screen, with its own animations running.
std::vector<Picture> dialogs(Camera& camera);
// Every animated piece on a board tile, a third into its loop; the specials also with their
// combine light on.
Picture pieces(Camera& camera);
// Every goal icon (left) beside the first board piece that counts for it (right): the two
// must show the same thing. Captions read "goal / piece".
std::vector<Picture> goals(Camera& camera);
// Every effect of the effect table at five moments of its animation, one row each.
std::vector<Picture> effects(Camera& camera);

}  // namespace gallery
