#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

// Holds the references handed over by `Ref::autorelease` until the end of the frame.
class AutoreleasePool {
public:
    // Inline: every autorelease and every frame's end ask for it.
    static AutoreleasePool& getInstance() {
        static AutoreleasePool pool;
        return pool;
    }

    void addObject(Ref* object) { mObjects.push_back(object); }
    // Releases every object added so far. Objects autoreleased while draining are
    // released in the same call. Most frames add nothing: those return at once.
    void clear() {
        if (!mObjects.empty()) {
            drain();
        }
    }
    bool contains(const Ref* object) const;
    size_t size() const { return mObjects.size(); }

private:
    void drain();

    std::vector<Ref*> mObjects;
    // The list drained last time, kept empty for its storage.
    std::vector<Ref*> mSpare;
};

}  // namespace engine
