#pragma once

namespace engine {
class Node;
}

// What the board asks of the scene its level is played in: to be told that the play is
// lost while the board is idle, and a layer above everything for the bonus lines. The
// scene implements it and makes itself current while it runs, so the board never depends
// on the scene class and can be driven by a headless harness in the same way.
class PlaySceneHost {
public:
    virtual ~PlaySceneHost();

    // The moves are used up without the goals met, or the play was lost another way. The
    // scene offers extra moves or ends the level.
    virtual void setGameFailed() = 0;
    // The layer the bonus lines fly on, in front of the board and the bars; null for none.
    virtual engine::Node* getLighteningLayer() = 0;

    // The scene that is playing, or null. A host destroyed while current stops being it.
    static PlaySceneHost* getCurrent() { return _current; }
    static void setCurrent(PlaySceneHost* host) { _current = host; }

private:
    static PlaySceneHost* _current;
};
