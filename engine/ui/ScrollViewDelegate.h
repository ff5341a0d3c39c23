#pragma once

namespace engine::ui {

class ScrollView;

// Told about every change of a scroll view's content offset, whatever caused it: a drag,
// the glide after it, the bounce at an end, an animation or a direct set.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
};

}  // namespace engine::ui
