#include "game/pieces/PieceNames.h"

#include <vector>

#include "game/level/CandyTables.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/EffectTable.h"

namespace piecenames {

namespace {

// One string per entry of a name table, each made the first time it is asked for: a play
// asks for a few dozen of the few hundred names, and making them all at once was a good
// share of a short replay. The list is sized once, so a string handed out never moves.
// Asked on the main thread only, as every piece and effect is made there.
class NameTable {
public:
    using Lookup = const char* (*)(int);

    NameTable(int count, Lookup lookup)
        : mLookup(lookup), mNames(static_cast<size_t>(count)), mMade(mNames.size(), 0) {}

    const std::string& at(int index) {
        static const std::string none;
        if (index < 0 || static_cast<size_t>(index) >= mNames.size()) {
            return none;
        }
        const auto i = static_cast<size_t>(index);
        if (mMade[i] == 0) {
            mMade[i] = 1;
            if (const char* name = mLookup(index)) {
                mNames[i] = name;
            }
        }
        return mNames[i];
    }

private:
    Lookup mLookup;
    std::vector<std::string> mNames;
    std::vector<unsigned char> mMade;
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
