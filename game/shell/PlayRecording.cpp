/*
 * Turns a play into one line of JSON and back, and makes the two values that go into it: the
 * digest of a text and the touch a board takes. A recorder builds taps one by one with touchOn,
 * and toJson writes them in stored order. The parser accepts only what a replay can use, checking
 * ranges and that frames never go back, and hands over a recording only when the whole text
 * passes. Comparing the digest with a level file is left to the caller.
 */
#include "game/shell/PlayRecording.h"

#include <cstdio>

#include <rapidjson/document.h>

#include "engine/platform/JsonText.h"
#include "game/board/Board.h"
#include "game/board/BoosterButton.h"
#include "game/level/Cell.h"

namespace {

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char code[8];
            std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(c));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

// Takes an integer member within lo to hi, both ends included; a missing member, a string or a
// fraction fails. The upper bound is 64-bit so that the full unsigned 32-bit seed range fits. On
// failure value is left as it was.
bool readInt(const rapidjson::Value& object, const char* key, int lo, int64_t hi, int64_t& value,
             std::string& error) {
    auto it = object.FindMember(key);
    if (it == object.MemberEnd() || !it->value.IsInt64() || it->value.GetInt64() < lo ||
        it->value.GetInt64() > hi) {
        error = std::string("\"") + key + "\" is missing or not a number from " +
                std::to_string(lo) + " to " + std::to_string(hi);
        return false;
    }
    value = it->value.GetInt64();
    return true;
}

}  // namespace

std::string PlayRecording::digestOf(const std::string& text) {
    uint64_t hash = 14695981039346656037ull;
    // Bytes are read as unsigned: a negative char would sign-extend and change the upper bits of
    // the hash. The XOR has to come before the multiplication, as that order is what makes this
    // FNV-1a.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    char digits[32];
    std::snprintf(digits, sizeof digits, "fnv1a64:%016llx", static_cast<unsigned long long>(hash));
    return digits;
}

PlayRecording::Tap PlayRecording::touchOn(const Board& board, const Cell* cell) {
    Tap tap;
    tap.frame = board.getFrameSteps();
    // Off the board, row, col and booster stay 0, so offBoard must be tested before the position
    // is used.
    tap.offBoard = cell == nullptr;
    if (cell != nullptr) {
        tap.row = cell->mRow;
        tap.col = cell->mCol;
        // Chosen on the bar, which is not the board: without it the replay would play a
        // plain tap where the player struck with a booster.
        if (board.mBoosterSelected && board.mCurrentBooster != nullptr) {
            tap.booster = static_cast<int>(board.mCurrentBooster->getBoosterType());
        }
    }
    return tap;
}

// An off-board tap is written without a position, and booster 0 is left out because parse refuses
// it as a value. A tap at frame 12 on row 3, column 4 becomes {"frame":12,"at":[3,4]}.
std::string PlayRecording::toJson() const {
    std::string taps;
    for (const Tap& tap : this->taps) {
        taps += std::string(taps.empty() ? "" : ",") + "{\"frame\":" + std::to_string(tap.frame) +
                (tap.offBoard
                     ? ",\"off\":true}"
                     : ",\"at\":[" + std::to_string(tap.row) + "," + std::to_string(tap.col) + "]" +
                           (tap.booster != 0 ? ",\"booster\":" + std::to_string(tap.booster)
                                             : std::string()) +
                           "}");
    }
    return "{\"recording\":" + std::to_string(kVersion) + ",\"levels_file\":\"" +
           escaped(levelsFile) + "\",\"levels_digest\":\"" + escaped(levelsDigest) +
           "\",\"level\":" + std::to_string(level) + ",\"seed\":" + std::to_string(seed) +
           ",\"taps\":[" + taps + "],\"moves_bought\":" + std::to_string(movesBought) + "}\n";
}

bool PlayRecording::parse(const std::string& text, PlayRecording& recording, std::string& error) {
    rapidjson::Document doc;
    if (!engine::JsonText::parse(text, &doc, &error)) {
        return false;
    }
    if (!doc.IsObject()) {
        error = "not a JSON object";
        return false;
    }
    int64_t value = 0;
    // Equal bounds accept exactly one version, and the check comes first so that a file of another
    // version is reported as such and not by some member it lacks.
    if (!readInt(doc, "recording", kVersion, kVersion, value, error)) {
        error += " (this build reads recordings of version " + std::to_string(kVersion) + ")";
        return false;
    }
    // Filled in place of the caller's object, which stays untouched on every failing return.
    PlayRecording read;
    // The two names first differ at index 7, 'f' against 'd', and that letter picks the field.
    for (const char* key : {"levels_file", "levels_digest"}) {
        auto it = doc.FindMember(key);
        if (it == doc.MemberEnd() || !it->value.IsString()) {
            error = std::string("\"") + key + "\" is missing or not a string";
            return false;
        }
        (key[7] == 'f' ? read.levelsFile : read.levelsDigest) = it->value.GetString();
    }
    if (!readInt(doc, "level", 1, INT32_MAX, value, error)) {
        return false;
    }
    read.level = static_cast<int>(value);
    if (!readInt(doc, "seed", 0, UINT32_MAX, value, error)) {
        return false;
    }
    read.seed = static_cast<uint32_t>(value);
    auto taps = doc.FindMember("taps");
    if (taps == doc.MemberEnd() || !taps->value.IsArray()) {
        error = "\"taps\" is missing or not an array";
        return false;
    }
    // The lower bound for the next tap's frame. Equal frames pass, so 5, 5, 9 is accepted, while
    // 5, 4 fails with a range starting at 5.
    int previous = 0;
    for (rapidjson::SizeType i = 0; i < taps->value.Size(); ++i) {
        const rapidjson::Value& entry = taps->value[i];
        // Taps are numbered from 1 in messages, though the array index starts at 0.
        const std::string where = "tap " + std::to_string(i + 1) + ": ";
        if (!entry.IsObject()) {
            error = where + "not an object";
            return false;
        }
        Tap tap;
        if (!readInt(entry, "frame", previous, INT32_MAX, value, error)) {
            error = where + error + " (frames never go back)";
            return false;
        }
        tap.frame = static_cast<int>(value);
        previous = tap.frame;
        auto off = entry.FindMember("off");
        auto at = entry.FindMember("at");
        // A true "off" wins, and any "at" or "booster" beside it is ignored. "off":false counts as
        // absent, so the tap then needs a valid cell.
        if (off != entry.MemberEnd() && off->value.IsBool() && off->value.GetBool()) {
            tap.offBoard = true;
        } else if (at != entry.MemberEnd() && at->value.IsArray() && at->value.Size() == 2 &&
                   at->value[0].IsInt() && at->value[1].IsInt() && at->value[0].GetInt() >= 0 &&
                   at->value[0].GetInt() < 10 && at->value[1].GetInt() >= 0 &&
                   at->value[1].GetInt() < 9) {
            tap.row = at->value[0].GetInt();
            tap.col = at->value[1].GetInt();
            if (entry.HasMember("booster")) {
                if (!readInt(entry, "booster", BoosterSingle, BoosterCross, value, error)) {
                    error = where + error;
                    return false;
                }
                tap.booster = static_cast<int>(value);
            }
        } else {
            error = where + "needs \"at\":[row 0-9, column 0-8] or \"off\":true";
            return false;
        }
        read.taps.push_back(tap);
    }
    // Optional: without it movesBought keeps its 0, but a value that is present must be valid.
    if (doc.HasMember("moves_bought")) {
        if (!readInt(doc, "moves_bought", 0, INT32_MAX, value, error)) {
            return false;
        }
        read.movesBought = static_cast<int>(value);
    }
    recording = read;
    return true;
}
