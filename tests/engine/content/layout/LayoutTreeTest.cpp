// Following a node path through a described tree picks, at each step, the child that
// getChildByName would find in the built tree: the first of that name in drawing order.
#include "engine/layout/LayoutTree.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using engine::LayoutNodeDesc;
using engine::LayoutTree;

LayoutNodeDesc node(const std::string& where, const std::string& name, int z) {
    LayoutNodeDesc d;
    d.jsonPath = where;
    d.name = name;
    d.z = z;
    return d;
}

TEST(LayoutTree, ResolvesEachNameToTheFirstInDrawingOrder) {
    LayoutNodeDesc root;
    root.jsonPath = "root";
    root.children = {node("a@2", "a", 2), node("b@-5", "b", -5), node("a@1 first", "a", 1),
                     node("a@1 second", "a", 1), node("a@3", "a", 3)};
    root.children[3].children = {node("deep@0", "c", 0), node("deep@-1", "c", -1)};
    root.children[2].children = {node("shallow", "c", 4)};
    // Unnamed children count as named "".
    root.children.push_back(LayoutNodeDesc());
    root.children.back().jsonPath = "unnamed";

    struct Case {
        std::vector<std::string> path;
        const char* expected;  // jsonPath, or null for no node
    };
    const Case cases[] = {
        {{}, "root"},
        {{"a"}, "a@1 first"},
        {{"b"}, "b@-5"},
        {{"a", "c"}, "shallow"},  // below the first "a", not below the one holding "deep"
        {{""}, "unnamed"},
        {{"x"}, nullptr},
        {{"b", "c"}, nullptr},
    };
    for (const Case& c : cases) {
        const LayoutNodeDesc* found = LayoutTree::resolve(root, c.path);
        std::string where;
        for (const std::string& name : c.path) {
            where += "/" + name;
        }
        if (c.expected == nullptr) {
            EXPECT_EQ(found, nullptr) << where;
        } else {
            ASSERT_NE(found, nullptr) << where;
            EXPECT_EQ(found->jsonPath, c.expected) << where;
        }
    }
}

}  // namespace
