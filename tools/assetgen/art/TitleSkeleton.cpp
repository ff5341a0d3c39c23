/*
 * Produces the three parts of the title's skeletal animation: a picture with four drawings in a
 * row, a JSON table of where each drawing lies, and a JSON text of bones, slots and keyframes.
 * They are tied together by hand. Slots name regions from the table, the table gives offsets into
 * the picture, and the drawing code places its shapes at matching centres. A change to a region's
 * name or place has to be made in all the parts that use it.
 */
#include "tools/assetgen/art/TitleSkeleton.h"

#include <cstdio>

#include "tools/assetgen/art/Paint.h"

namespace assetgen {

namespace {

// Regions of the 512 x 128 atlas picture, 128 points each, left to right.
struct Region {
    // Slots in titleSkeletonJson refer to a region by this exact text.
    const char* name;
    // Left edge in the picture. The top is 0 and both sides are kCell for each region, so they are
    // not stored.
    int x;
};
constexpr Region kRegions[] = {
    {"candy_red", 0}, {"candy_blue", 128}, {"star", 256}, {"sparkle", 384}};
constexpr int kCell = 128;

// The centres 64, 192, 320 and 448 are the regions' x plus half a cell, written out as numbers, so
// they must follow kRegions. Radii of 50 and 56 leave a margin to the neighbouring cell. The
// canvas size is ignored because the layout is fixed.
void drawAtlas(cairo_t* cr, double, double) {
    drawColourPiece(cr, 1, 64, 64, 50);
    drawColourPiece(cr, 3, 192, 64, 50);
    glossy(
        cr, [](cairo_t* c) { starPath(c, 320, 66, 56, 24, 5, 0); }, pieceColor(2), 320, 66, 56, 3);
    sparkle(cr, 448, 64, 56, 1.0);
}

std::string number(double v) {
    char text[32];
    // %g drops trailing zeros and keeps six significant digits, so 4 gives "4" and 0.5 gives
    // "0.5". The decimal point comes from the C locale, and JSON needs it to be a dot.
    std::snprintf(text, sizeof text, "%g", v);
    return text;
}

// Serves translate and scale tracks alike. The ease name goes in without escaping, so it must be
// plain text. key(0.5, 0, 30, "sineIn") gives {"time": 0.5, "x": 0, "y": 30, "ease": "sineIn"}.
std::string key(double t, double x, double y, const char* ease) {
    return "{\"time\": " + number(t) + ", \"x\": " + number(x) + ", \"y\": " + number(y) +
           ", \"ease\": \"" + ease + "\"}";
}

std::string angle(double t, double a) {
    return "{\"time\": " + number(t) + ", \"angle\": " + number(a) + "}";
}

// A sparkle that grows and fades back to nothing once per loop, starting at `t0`.
std::string twinkle(double t0) {
    // The scale is 0 until t0, 1 at t0 + 0.4 and 0 again at t0 + 0.8. In the 4 s loop t0 has to
    // lie above 0 and at most at 3.2, so that the keys stay in order and inside the loop. The
    // latest one used, 2.9, ends at 3.7.
    return "\"scale\": [" + key(0, 0, 0, "constant") + ", " + key(t0, 0, 0, "sineOut") + ", " +
           key(t0 + 0.4, 1, 1, "sineIn") + ", " + key(t0 + 0.8, 0, 0, "linear") + "]";
}

}  // namespace

void addTitleSkeletonPicture(PictureList& out) {
    // Four cells in a row give 512 x 128, the size that drawAtlas counts on.
    out.push_back({kTitleSkeletonPicture, 4 * kCell, kCell, drawAtlas});
}

std::string titleSkeletonAtlas() {
    // The image is named without a folder, while kTitleSkeletonPicture holds the same file name
    // with one. Rename both together.
    std::string out = "{\n  \"image\": \"skeleton.png\",\n  \"regions\": {\n";
    for (size_t i = 0; i < sizeof kRegions / sizeof kRegions[0]; ++i) {
        out += std::string("    \"") + kRegions[i].name +
               "\": {\"x\": " + std::to_string(kRegions[i].x) +
               ", \"y\": 0, \"w\": " + std::to_string(kCell) + ", \"h\": " + std::to_string(kCell) +
               "}";
        // JSON allows no comma after the last entry, so that one gets only a line break.
        out += i + 1 < sizeof kRegions / sizeof kRegions[0] ? ",\n" : "\n";
    }
    return out + "  }\n}\n";
}

// The first and last keys match so the loop has no visible jump: turns end a full 360 degrees from
// their start and the star's scale returns to 1. The two pieces turn by -360 while the orbit turns
// by 360, which cancels out and keeps them upright as they circle. The left piece bobs in the
// first second and the right one in the next. Slot names such as candy_red must match kRegions.
std::string titleSkeletonJson() {
    // The orbit turns once in the loop's 4 s and carries the two pieces around the middle;
    // each piece bobs on its own bone. The star sits above the logo, which stands 402 points
    // over the skeleton.
    return std::string("{\n") +
           "  \"bones\": [\n"
           "    {\"name\": \"root\"},\n"
           "    {\"name\": \"orbit\", \"parent\": \"root\"},\n"
           "    {\"name\": \"left\", \"parent\": \"orbit\", \"x\": -210, \"scaleX\": 0.8, "
           "\"scaleY\": 0.8},\n"
           "    {\"name\": \"right\", \"parent\": \"orbit\", \"x\": 210, \"scaleX\": 0.8, "
           "\"scaleY\": 0.8},\n"
           "    {\"name\": \"star\", \"parent\": \"root\", \"x\": 250, \"y\": 520, \"scaleX\": "
           "0.7, \"scaleY\": 0.7},\n"
           "    {\"name\": \"sparkle1\", \"parent\": \"root\", \"x\": -260, \"y\": 470},\n"
           "    {\"name\": \"sparkle2\", \"parent\": \"root\", \"x\": 120, \"y\": 300},\n"
           "    {\"name\": \"sparkle3\", \"parent\": \"root\", \"x\": -90, \"y\": 560}\n"
           "  ],\n"
           "  \"slots\": [\n"
           "    {\"name\": \"left\", \"bone\": \"left\", \"region\": \"candy_red\"},\n"
           "    {\"name\": \"right\", \"bone\": \"right\", \"region\": \"candy_blue\"},\n"
           "    {\"name\": \"star\", \"bone\": \"star\", \"region\": \"star\"},\n"
           "    {\"name\": \"sparkle1\", \"bone\": \"sparkle1\", \"region\": \"sparkle\"},\n"
           "    {\"name\": \"sparkle2\", \"bone\": \"sparkle2\", \"region\": \"sparkle\"},\n"
           "    {\"name\": \"sparkle3\", \"bone\": \"sparkle3\", \"region\": \"sparkle\"}\n"
           "  ],\n"
           "  \"animations\": {\n"
           "    \"start\": {\n"
           "      \"duration\": 4,\n"
           "      \"bones\": {\n"
           "        \"orbit\": {\"rotate\": [" +
           angle(0, 0) + ", " + angle(4, 360) +
           "]},\n"
           "        \"left\": {\"translate\": [" +
           key(0, 0, 0, "sineOut") + ", " + key(0.5, 0, 30, "sineIn") + ", " +
           key(1, 0, 0, "linear") + "], \"rotate\": [" + angle(0, 0) + ", " + angle(4, -360) +
           "]},\n"
           "        \"right\": {\"translate\": [" +
           key(1, 0, 0, "sineOut") + ", " + key(1.5, 0, 30, "sineIn") + ", " +
           key(2, 0, 0, "linear") + "], \"rotate\": [" + angle(0, 0) + ", " + angle(4, -360) +
           "]},\n"
           "        \"star\": {\"rotate\": [" +
           angle(0, 0) + ", " + angle(4, 360) + "], \"scale\": [" + key(0, 1, 1, "sineInOut") +
           ", " + key(2, 1.2, 1.2, "sineInOut") + ", " + key(4, 1, 1, "linear") +
           "]},\n"
           "        \"sparkle1\": {" +
           twinkle(0.2) +
           "},\n"
           "        \"sparkle2\": {" +
           twinkle(1.6) +
           "},\n"
           "        \"sparkle3\": {" +
           twinkle(2.9) +
           "}\n"
           "      }\n"
           "    }\n"
           "  }\n"
           "}\n";
}

}  // namespace assetgen
