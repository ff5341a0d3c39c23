/*
 * Pins the store's text form and checks that decoding takes back what encoding wrote and refuses
 * the rest. Round trips encode sampleEntries, decode the text and compare the two maps. The
 * refusal table mixes literal files, damaged copies of that same encoding, and hand-written entry
 * lines closed by withValidTrailer, so that an entry fault is reached instead of a checksum
 * mismatch. The fuzz tests then damage the encoding at random and feed in noise. Refused input is
 * expected to leave the output map empty and to give a reason.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "engine/platform/Crc32.h"
#include "engine/platform/StoreFormat.h"

using engine::StoreFormat;
using engine::StoreValue;

namespace {

// Byte 0 comes first, so code that treated the result as a C string would see it as empty.
std::string allBytes() {
    std::string s;
    // The counter is an int because an 8-bit one could never reach 256 and end the loop.
    for (int i = 0; i < 256; ++i) {
        s += static_cast<char>(i);
    }
    return s;
}

// Something like a real player's store, plus every awkward value the format must carry.
StoreFormat::Entries sampleEntries() {
    StoreFormat::Entries e;
    e["toplevel"] = StoreValue::ofInt(37);
    e["gold"] = StoreValue::ofInt(0);
    e["min"] = StoreValue::ofInt(std::numeric_limits<int32_t>::min());
    e["max"] = StoreValue::ofInt(std::numeric_limits<int32_t>::max());
    e["rateok"] = StoreValue::ofBool(true);
    e["bgMusicOn"] = StoreValue::ofBool(false);
    e["volume"] = StoreValue::ofFloat(0.7f);
    // Negative zero equals zero in a float comparison, so the round-trip test looks at its sign
    // bit separately.
    e["negzero"] = StoreValue::ofFloat(-0.0f);
    // The length is passed because the literal holds zero bytes; without it the string would stop
    // after the first byte.
    e["time_rate"] = StoreValue::ofData(std::string("\x01\x00\x00\x00\xff\x7f\x00\x80", 8));
    e["every byte"] = StoreValue::ofData(allBytes());
    e["empty data"] = StoreValue::ofData("");
    e["name"] = StoreValue::ofString("Jelly 100% \"sweet\"\n\tline\r\xc3\xa9");
    e["empty text"] = StoreValue::ofString("");
    e[""] = StoreValue::ofInt(1);
    e["key with\nnewline % and spaces"] = StoreValue::ofInt(-1);
    e[allBytes()] = StoreValue::ofString(allBytes());
    return e;
}

TEST(Crc32Test, MatchesTheStandardCheckValue) {
    EXPECT_EQ(engine::Crc32::compute("123456789", 9), 0xCBF43926u);
    // No input gives 0, because CRC-32 starts from all ones and inverts the result at the end.
    EXPECT_EQ(engine::Crc32::compute("", 0), 0u);
}

TEST(StoreFormatTest, WritesTheDocumentedText) {
    StoreFormat::Entries e;
    e["flag"] = StoreValue::ofBool(true);
    e["a b"] = StoreValue::ofInt(-5);
    // Entries come out in key order, not insertion order, so "a b" precedes "flag". The space in
    // the key becomes %20, since a raw space separates the fields. The last line carries the entry
    // count and the checksum as eight lower-case hex digits.
    EXPECT_EQ(StoreFormat::encode(e), "JMSTORE 1\na%20b i -5\nflag b 1\nEND 2 f0c621a7\n");
    EXPECT_EQ(
        StoreFormat::encode({}), "JMSTORE 1\nEND 0 " + [] {
            // Eight digits and the terminating null. The checksum covers the ten bytes of the
            // header, newline included, and stops before the END line.
            char hex[9];
            std::snprintf(hex, sizeof hex, "%08x", engine::Crc32::compute("JMSTORE 1\n", 10));
            return std::string(hex);
        }() + "\n");
}

TEST(StoreFormatTest, EveryValueReadsBackExactly) {
    const StoreFormat::Entries original = sampleEntries();
    StoreFormat::Entries decoded;
    std::string error;
    ASSERT_TRUE(StoreFormat::decode(StoreFormat::encode(original), &decoded, &error)) << error;
    EXPECT_EQ(decoded, original);
    EXPECT_TRUE(std::signbit(decoded["negzero"].f));
}

// A NaN is unequal even to itself, so it is tested apart from the sample entries and read back
// through isnan.
TEST(StoreFormatTest, NanSurvivesBitForBit) {
    StoreFormat::Entries e;
    e["nan"] = StoreValue::ofFloat(std::numeric_limits<float>::quiet_NaN());
    StoreFormat::Entries decoded;
    std::string error;
    ASSERT_TRUE(StoreFormat::decode(StoreFormat::encode(e), &decoded, &error)) << error;
    EXPECT_TRUE(std::isnan(decoded["nan"].f));
}

// Builds a file around hand-written entry lines with a correct checksum and count, so
// that the entry checks themselves are what is tested.
std::string withValidTrailer(const std::string& body, int count) {
    // Each line in the body must bring its own newline. The count is written as given and not
    // derived, which lets a case lie about it: ("a i 1\n", 2) yields one entry followed by "END 2"
    // and a matching checksum.
    const std::string content = "JMSTORE 1\n" + body;
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", engine::Crc32::compute(content.data(), content.size()));
    return content + "END " + std::to_string(count) + " " + hex + "\n";
}

// One refused input. The message is only a part of the expected error, with the line number
// included where the case pins it.
struct BadFile {
    const char* name;
    // A std::string with its own length, so the bytes may include zeros.
    std::string bytes;
    const char* message;
};

class StoreFormatRejectTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(StoreFormatRejectTest, RefusesWithAReason) {
    const BadFile& c = GetParam();
    StoreFormat::Entries out;
    // An entry that was there before the call shows that a failed decode empties the output
    // instead of leaving old values in it.
    out["stale"] = StoreValue::ofInt(1);
    std::string error;
    EXPECT_FALSE(StoreFormat::decode(c.bytes, &out, &error)) << c.name;
    EXPECT_THAT(error, ::testing::HasSubstr(c.message)) << c.name;
    EXPECT_TRUE(out.empty()) << c.name;
}

const std::string kGood = StoreFormat::encode(sampleEntries());

INSTANTIATE_TEST_SUITE_P(
    Files, StoreFormatRejectTest,
    ::testing::Values(
        BadFile{"empty", "", "empty file"},
        BadFile{"other file", "<?xml version=\"1.0\"?>\n", "not a store file"},
        BadFile{"newer version", "JMSTORE 2\nEND 0 00000000\n", "unsupported version"},
        BadFile{"header only", "JMSTORE 1\n", "no end line"},
        BadFile{"cut in the middle", kGood.substr(0, kGood.size() / 2), "no end line"},
        BadFile{"cut at a line end", kGood.substr(0, kGood.find('\n', 40) + 1), "no end line"},
        BadFile{"last newline missing", kGood.substr(0, kGood.size() - 1), "no end line"},
        BadFile{"one byte changed",
                [] {
                    std::string s = kGood;
                    // Byte 20 lies past the ten-byte header, among the entries, so the header and
                    // the END line stay intact and the checksum is what catches the change.
                    s[20] ^= 0x01;
                    return s;
                }(),
                "checksum mismatch"},
        BadFile{"malformed end line", "JMSTORE 1\nEND 0 zz\n", "malformed end line"},
        BadFile{"end line with a padded count", withValidTrailer("", 0).replace(10, 5, "END 00"),
                "malformed end line"},
        BadFile{"wrong count", withValidTrailer("a i 1\n", 2), "line 3: entry count 1"},
        BadFile{"unknown type", withValidTrailer("a x 1\n", 1), "line 2: unknown type"},
        BadFile{"integer too large", withValidTrailer("a i 2147483648\n", 1), "bad integer"},
        BadFile{"integer with leading zero", withValidTrailer("a i 07\n", 1), "bad integer"},
        BadFile{"negative zero", withValidTrailer("a i -0\n", 1), "bad integer"},
        BadFile{"empty integer", withValidTrailer("a i \n", 1), "bad integer"},
        BadFile{"boolean 2", withValidTrailer("a b 2\n", 1), "bad boolean"},
        BadFile{"short float", withValidTrailer("a f 3f80000\n", 1), "bad float"},
        BadFile{"odd hex", withValidTrailer("a d abc\n", 1), "bad hex"},
        BadFile{"upper-case hex data", withValidTrailer("a d AB\n", 1), "bad hex"},
        BadFile{"broken escape", withValidTrailer("a%2 i 1\n", 1), "line 2: bad escape"},
        BadFile{"needless escape", withValidTrailer("%41 i 1\n", 1), "bad escape"},
        BadFile{"raw space in text", withValidTrailer("a s x y\n", 1), "bad escape"},
        BadFile{"missing value field", withValidTrailer("a i\n", 1), "malformed entry"},
        BadFile{"duplicate key", withValidTrailer("a i 1\na i 2\n", 2), "line 3: duplicate"},
        BadFile{"keys out of order", withValidTrailer("b i 1\na i 2\n", 2), "out of order"},
        BadFile{"extra bytes after the end", kGood + "junk\n", "no end line"}),
    [](const ::testing::TestParamInfo<BadFile>& info) {
        // Test names may hold only letters, digits and underscores, so "cut at a line end" becomes
        // cut_at_a_line_end. Two names that differ only in replaced characters would collide.
        std::string name = info.param.name;
        for (char& ch : name) {
            // The cast matters because isalnum is undefined for a negative char.
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST(StoreFormatTest, RefusesOversizedFilesWithoutParsingThem) {
    // One byte over the limit. The text has no valid header either, so getting "too large" shows
    // that the size is checked first.
    std::string huge(StoreFormat::kMaxFileSize + 1, 'x');
    StoreFormat::Entries out;
    std::string error;
    EXPECT_FALSE(StoreFormat::decode(huge, &out, &error));
    EXPECT_THAT(error, ::testing::HasSubstr("too large"));
}

// Random damage to a valid file: the decoder must never crash or read out of bounds
// (the sanitizer build checks that), and, since every field has a single spelling and the
// checksum covers the rest, any change at all must be refused.
TEST(StoreFormatFuzzTest, DamagedFilesAreAlwaysRefusedAndNeverCrash) {
    const StoreFormat::Entries original = sampleEntries();
    const std::string good = StoreFormat::encode(original);
    // A fixed seed repeats the same damage on each run with the same standard library, so a
    // reported iteration number can be replayed.
    std::mt19937 rng(20240611);
    // Gives 0 to n - 1. It needs n above zero, since n - 1 would otherwise wrap round to the
    // largest size_t.
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    int refused = 0;
    int unchanged = 0;
    for (int iteration = 0; iteration < 2000; ++iteration) {
        std::string bytes = good;
        const int edits = 1 + static_cast<int>(pick(4));
        // A truncation or deletion can leave nothing, and pick(0) must not be called, so the edits
        // stop there.
        for (int k = 0; k < edits && !bytes.empty(); ++k) {
            switch (pick(6)) {
                case 0:  // flip one bit
                    bytes[pick(bytes.size())] ^= static_cast<char>(1 << pick(8));
                    break;
                case 1:  // overwrite a byte
                    bytes[pick(bytes.size())] = static_cast<char>(pick(256));
                    break;
                case 2:  // truncate
                    bytes.resize(pick(bytes.size()));
                    break;
                case 3:  // insert a byte
                    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(pick(bytes.size())),
                                 static_cast<char>(pick(256)));
                    break;
                case 4: {  // delete a run
                    const size_t at = pick(bytes.size());
                    // The run is 1 to 16 bytes long; erase shortens it at the end of the string.
                    bytes.erase(at, 1 + pick(16));
                    break;
                }
                default: {  // copy a chunk elsewhere (a torn write of old and new data)
                    const size_t from = pick(bytes.size());
                    const std::string chunk = bytes.substr(from, 1 + pick(64));
                    bytes.insert(pick(bytes.size()), chunk);
                    break;
                }
            }
        }
        StoreFormat::Entries decoded;
        std::string error;
        const bool ok = StoreFormat::decode(bytes, &decoded, &error);
        // Edits can cancel out, or overwrite a byte with its own value. The text is then still the
        // valid file and has to decode.
        if (bytes == good) {
            ++unchanged;
            EXPECT_TRUE(ok) << error;
            EXPECT_EQ(decoded, original);
        } else {
            ++refused;
            EXPECT_FALSE(ok) << "iteration " << iteration << " accepted a damaged file";
            EXPECT_TRUE(decoded.empty());
            EXPECT_FALSE(error.empty());
        }
    }
    // Guards against a fuzz loop that hardly damages anything and so proves nothing.
    EXPECT_GT(refused, 1900);

    // Pure noise, some of it behind a valid header.
    for (int iteration = 0; iteration < 500; ++iteration) {
        // Odd iterations start with a valid header, so the noise gets past the header check.
        std::string bytes = iteration % 2 ? "JMSTORE 1\n" : "";
        const size_t n = pick(300);
        for (size_t i = 0; i < n; ++i) {
            bytes += static_cast<char>(pick(256));
        }
        StoreFormat::Entries decoded;
        std::string error;
        EXPECT_FALSE(StoreFormat::decode(bytes, &decoded, &error));
    }
}

}  // namespace
