#pragma once

#include <string>
#include <vector>

// Builds level-file text for tests: a full 10 x 9 grid from the rows given (missing rows
// and entries are 0), and a level object from its members.
namespace leveltext {

inline std::string grid(const std::vector<std::vector<int>>& rows) {
    std::string out = "[";
    for (int r = 0; r < 10; ++r) {
        out += r ? ",[" : "[";
        for (int c = 0; c < 9; ++c) {
            int v = r < static_cast<int>(rows.size()) && c < static_cast<int>(rows[r].size())
                        ? rows[r][c]
                        : 0;
            out += (c ? "," : "") + std::to_string(v);
        }
        out += "]";
    }
    return out + "]";
}

inline std::string targets(const std::vector<std::pair<int, int>>& goals) {
    std::string out = "[";
    for (size_t i = 0; i < 4; ++i) {
        auto g = i < goals.size() ? goals[i] : std::pair<int, int>{0, 0};
        out += (i ? "," : "") + std::string("{\"target\":") + std::to_string(g.first) +
               ",\"count\":" + std::to_string(g.second) + "}";
    }
    return out + "]";
}

// A small valid 3 x 3 level; `extra` members are appended (later members are ignored by
// the reader when they repeat a name, so pass only new ones).
inline std::string level(const std::string& extra = "") {
    std::string out = "{\"Height\":3,\"Width\":3,\"movecount\":12,\"color\":7,";
    out += "\"cells\":" + grid({}) + ",\"candies\":" + grid({}) + ",";
    out += "\"scores\":[500,1000,1500],\"targets\":" + targets({{1, 10}});
    if (!extra.empty()) {
        out += "," + extra;
    }
    return out + "}";
}

inline std::string file(const std::vector<std::string>& levels) {
    std::string out = "{\"levels\":[";
    for (size_t i = 0; i < levels.size(); ++i) {
        out += (i ? "," : "") + levels[i];
    }
    return out + "]}";
}

}  // namespace leveltext
