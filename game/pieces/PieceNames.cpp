#include "game/pieces/PieceNames.h"

#include <vector>

#include "game/level/CandyTables.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/EffectTable.h"

namespace piecenames {

namespace {

// One string per entry of a name table, each made the first time it is asked for: a play
// asks for a few dozen of the few hundred names, and making them all at once was a good
// share of a short replay. An empty entry is one not made yet (or one without a name, whose
// look-up is asked again, and answers null again). The list is sized once, so a string
// handed out never moves. Asked on the main thread only, as every piece and effect is made
// there.
class NameTable {
public:
    using Lookup = const char* (*)(int);

    NameTable(int count, Lookup lookup) : mLookup(lookup), mNames(static_cast<size_t>(count)) {}

    const std::string& at(int index) {
        static const std::string none;
        if (index < 0 || static_cast<size_t>(index) >= mNames.size()) {
            return none;
        }
        std::string& name = mNames[static_cast<size_t>(index)];
        if (name.empty()) {
            if (const char* text = mLookup(index)) {
                name = text;
            }
        }
        return name;
    }

private:
    Lookup mLookup;
    std::vector<std::string> mNames;
};

}  // namespace

const std::string& candySprite(int kind) {
    static NameTable table(kCandySpriteNameCount, getCandySpriteName);
    return table.at(kind);
}

const std::string& effect(int number) {
    static NameTable table(kEffectNameCount, getEffectName);
    return table.at(number);
}

const std::string& backedFrame() {
    static const std::string name = CandySprite::kBackedFrame;
    return name;
}

}  // namespace piecenames
