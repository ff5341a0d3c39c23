#pragma once

// Fixed tables indexed by piece kind. Empty entries are null: such a kind shows nothing.
constexpr int kCandySpriteNameCount = 205;
constexpr int kTargetSpriteNameCount = 201;
constexpr int kChangeableCandyCount = 41;

// Sprite frame (".png") or animated layout (".csb") a piece of each kind shows.
extern const char* const szCandySpriteNames[kCandySpriteNameCount];
// What the goal panel shows for a goal of each kind.
extern const char* const gTargetSpriteNames[kTargetSpriteNameCount];
// The kinds a dying hat may leave behind, drawn uniformly.
extern const int changleableCandyID[kChangeableCandyCount];

// Bounds-checked lookups: a kind read from a level file can be anything, so callers that
// index by kind go through these and get null for kinds outside the tables.
const char* getCandySpriteName(int kind);
const char* getTargetSpriteName(int kind);
