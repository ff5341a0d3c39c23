#pragma once

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

// Nodes and scenes that write their life-cycle callbacks into a shared journal, so that a
// test can check the order in which a whole tree was entered and left.
namespace probe {

using Journal = std::vector<std::string>;

template <typename Base>
class Recording : public Base {
public:
    static Recording* create(const std::string& name, Journal* journal) {
        auto* r = new Recording();
        r->mJournal = journal;
        r->setName(name);
        if (!r->init()) {
            delete r;
            return nullptr;
        }
        r->autorelease();
        return r;
    }
    // Notes are taken where the node's own work happens: on the way in before its
    // children, on the way out after them.
    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        Base::onEnterTransitionDidFinish();
        note("enterDone");
        if (mOnEnterDone) {
            mOnEnterDone();
        }
    }
    void onExitTransitionDidStart() override {
        Base::onExitTransitionDidStart();
        note("exitStart");
    }
    void onExit() override {
        Base::onExit();
        note("exit");
    }
    std::function<void()> mOnEnterDone;

private:
    void note(const char* what) { mJournal->push_back(this->getName() + ":" + what); }
    Journal* mJournal = nullptr;
};

using Node = Recording<engine::Node>;
using Scene = Recording<engine::Scene>;

}  // namespace probe
