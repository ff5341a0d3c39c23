#pragma once

#include <functional>
#include <initializer_list>
#include <string>

namespace engine {
class Node;
namespace ui {
class Button;
}
}  // namespace engine

class Level;

// What every dialog does with the layout it is built from: load it, find its named nodes
// (a name that is missing gives null), bind buttons and fill texts and pictures. Every
// function accepts null nodes and then does nothing, so a dialog built from an incomplete
// layout still works as far as its nodes go.
namespace dialognodes {

// Loads the layout and adds its root to `dialog`; null (with the reader's message) when the
// file cannot be used.
engine::Node* addLayout(engine::Node* dialog, const std::string& file);
// The node at a path of child names below `root`.
engine::Node* find(engine::Node* root, std::initializer_list<const char*> path);
engine::ui::Button* findButton(engine::Node* root, std::initializer_list<const char*> path);

// Runs `onClick` on a click of `button` (any widget).
void bindClick(engine::Node* button, std::function<void()> onClick);
// Sets the text of a TrueType or bitmap-font text.
void setText(engine::Node* label, const std::string& text);
// The text shown by a text node; empty for anything else.
std::string getText(const engine::Node* label);
// Shows a sprite frame on a sprite or image view; false when the frame is unknown.
bool setPicture(engine::Node* picture, const std::string& frameName);
// Makes the node uniform on screen at the smaller of the two screen scales. Dialogs do it to
// the buttons and the texts they keep (never to a node inside one that is fitted already).
void fitOnScreen(engine::Node* node);
void playClickSound();
// Plays the timeline of layout `file` on `node` from frame 0 in a loop. A node embedded from
// that file already carries its timeline (under the node's tag): that one is restarted
// rather than a second one added.
void playLoop(engine::Node* node, const std::string& file);

// Where goal icon i of n stands in a goal row: the same row as the goal panel of the play.
float goalIconX(int i, int n);
// Fills `row` with one goal icon per goal of the level, from the counts as read from the
// file or, with `remaining`, from the counts still to collect (a met goal then shows its
// tick, an unmet one the lose mark).
void addGoalIcons(engine::Node* row, const Level* level, bool remaining);

}  // namespace dialognodes
