#pragma once

#include <string>

// The names pieces and effects look their pictures and layouts up by, as strings made once:
// the look-ups take strings, and building one from a table's text for every look-up cost a
// heap block each time a piece changed its look or an effect was spawned. The strings are
// made on first use and never change.
namespace piecenames {

// getCandySpriteName(kind) as a string; empty where that is null.
const std::string& candySprite(int kind);
// getEffectName(number) as a string; empty where that is null.
const std::string& effect(int number);
// CandySprite::kBackedFrame as a string.
const std::string& backedFrame();

}  // namespace piecenames
