#pragma once

#include "game/pieces/CandySprite.h"

// The gift box; a plain piece of its kind.
// Kind 203.
class GiftBoxCandySprite : public CandySprite {};
