#include "game/pieces/PieceNames.h"

#include <vector>

#include "game/level/CandyTables.h"
#include "game/pieces/CandySprite.h"
#include "game/pieces/EffectTable.h"

namespace piecenames {

namespace {

template <typename Lookup>
std::vector<std::string> tableOf(int count, Lookup lookup) {
    std::vector<std::string> names(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        if (const char* name = lookup(i)) {
            names[static_cast<size_t>(i)] = name;
        }
    }
    return names;
}

const std::string& entry(const std::vector<std::string>& table, int index) {
    static const std::string none;
    return index >= 0 && static_cast<size_t>(index) < table.size()
               ? table[static_cast<size_t>(index)]
               : none;
}

}  // namespace

const std::string& candySprite(int kind) {
    static const std::vector<std::string> table =
        tableOf(kCandySpriteNameCount, getCandySpriteName);
    return entry(table, kind);
}

const std::string& effect(int number) {
    static const std::vector<std::string> table = tableOf(kEffectNameCount, getEffectName);
    return entry(table, number);
}

const std::string& backedFrame() {
    static const std::string name = CandySprite::kBackedFrame;
    return name;
}

}  // namespace piecenames
