#pragma once

#include <functional>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "engine/layout/LayoutData.h"

namespace engine {

// Turns the text of a layout file into checked LayoutData, or fails with one message
// ("<json path>: <problem>", or "line L, column C: <problem>" for bad JSON syntax).
class LayoutParser {
public:
    // Loads a layout that this one embeds; fails with a message of its own.
    using EmbedLoader = std::function<std::shared_ptr<const LayoutData>(const std::string& file,
                                                                        std::string* error)>;

    static std::shared_ptr<const LayoutData> parse(const std::string& text, const std::string& file,
                                                   const EmbedLoader& loader, std::string* error);

private:
    LayoutParser(const std::string& file, const EmbedLoader& loader, std::string* error)
        : mFile(file), mLoader(loader), mError(error) {}

    bool parseDocument(const rapidjson::Value& doc, LayoutData* out);
    bool parseNode(const rapidjson::Value& v, const std::string& path, LayoutNodeDesc* out);
    bool parseCommon(const rapidjson::Value& v, const std::string& path, LayoutNodeDesc* out);
    bool parseTypeSpecific(const rapidjson::Value& v, const std::string& path, LayoutNodeDesc* out);
    bool parseWidget(const rapidjson::Value& v, const std::string& path, LayoutNodeDesc* out);
    bool parseText(const rapidjson::Value& v, const std::string& path, LayoutNodeDesc* out);
    bool parseTitle(const rapidjson::Value& v, const std::string& path, LayoutTitle* out);
    bool parseReference(const rapidjson::Value& v, const std::string& path, LayoutNodeDesc* out);
    bool parseImageKey(const rapidjson::Value& v, const std::string& path, const char* key,
                       ImageSource* out);
    bool checkTracks(const LayoutData& data);

    const std::string& mFile;
    const EmbedLoader& mLoader;
    std::string* mError;
};

}  // namespace engine
