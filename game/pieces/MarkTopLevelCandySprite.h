#pragma once

#include "game/pieces/CandySprite.h"

// The level map's marker of the highest open level; a plain piece of its kind.
// Kind 204.
class MarkTopLevelCandySprite : public CandySprite {};
