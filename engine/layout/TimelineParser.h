#pragma once

#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "engine/layout/TimelineData.h"

namespace engine {

// Reads the "timeline" object of a layout file. Track paths are only split here; whether
// they name nodes of the file is checked against the node tree by LayoutParser.
class TimelineParser {
public:
    static std::shared_ptr<TimelineData> parse(const rapidjson::Value& v, const std::string& file,
                                               const std::string& path, std::string* error);

private:
    static bool parseClip(const rapidjson::Value& v, const std::string& path, AnimationInfo* out,
                          std::string* error);
    static bool parseTrack(const rapidjson::Value& v, const std::string& path, TimelineTrack* out,
                           std::string* error);
    static bool parseKey(const rapidjson::Value& v, const std::string& path,
                         TimelineProperty property, TimelineKey* out, std::string* error);
    static bool splitPath(const std::string& text, const std::string& path,
                          std::vector<std::string>* out, std::string* error);
};

}  // namespace engine
