#pragma once

constexpr int kEffectNameCount = 223;

// The effect file of each effect number: a layout (".csb") or a sprite frame (".png"). Empty
// entries are null: such a number shows nothing.
extern const char* const szEffectNames[kEffectNameCount];

// Bounds-checked lookup; null for numbers outside the table.
const char* getEffectName(int number);
