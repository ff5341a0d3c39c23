/*
 * Turns layout file names into parsed data, and that data into node trees or timelines. createNode
 * and createTimeline both go through load, which starts an empty stack of open files and calls
 * loadData. loadData answers from the cache or hands the text to LayoutParser with a callback that
 * leads back into loadData, so embedded layouts share the stack and the cache with the layout
 * around them. Failures come back as an error string, which load decides whether to log.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "engine/base/Log.h"
#include "engine/layout/ActionTimeline.h"
#include "engine/layout/LayoutBuilder.h"
#include "engine/layout/LayoutData.h"
#include "engine/layout/LayoutParser.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Node.h"

namespace engine {

namespace {

std::map<std::string, std::shared_ptr<const LayoutData>>& cache() {
    static std::map<std::string, std::shared_ptr<const LayoutData>> files;
    return files;
}

constexpr const char* kNotFound = "file not found";

// Missing layouts that were reported: a missing file (every layout of a play without art)
// is said once until the cache is purged. A file that is there but wrong is said each time.
std::unordered_set<std::string>& reportedMissing() {
    static std::unordered_set<std::string> files;
    return files;
}

}  // namespace

// Callers that still hold a shared_ptr to parsed data keep it alive; the next load of that file
// parses it anew.
void LayoutReader::purgeCache() {
    cache().clear();
    reportedMissing().clear();
}

std::shared_ptr<const LayoutData> LayoutReader::loadData(const std::string& file,
                                                         std::vector<std::string>* loading,
                                                         std::string* error) {
    FileUtils& files = FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(file);
    if (fullPath.empty()) {
        *error = kNotFound;
        return nullptr;
    }
    auto cached = cache().find(fullPath);
    if (cached != cache().end()) {
        return cached->second;
    }
    // The stack holds the files being parsed right now, outermost first. Meeting one of them again
    // would recurse without end.
    if (std::find(loading->begin(), loading->end(), fullPath) != loading->end()) {
        *error = "cycle: this layout ends up embedding itself";
        return nullptr;
    }
    // The stack is empty for the outermost file, so 16 nested levels below it pass and the 17th is
    // refused.
    if (loading->size() > kMaxEmbedDepth) {
        *error = "layouts embedded more than " + std::to_string(kMaxEmbedDepth) + " deep";
        return nullptr;
    }
    const std::string text = files.getStringFromFile(fullPath);
    if (text.empty()) {
        *error = files.isFileExist(fullPath) ? "the file is empty or unreadable" : kNotFound;
        return nullptr;
    }

    loading->push_back(fullPath);
    // Captures the caller's stack pointer, so the inner load sees the files that are open around
    // it.
    auto embed = [loading](const std::string& inner, std::string* innerError) {
        return loadData(inner, loading, innerError);
    };
    auto data = LayoutParser::parse(text, file, embed, error);
    loading->pop_back();
    // Failures are not cached, so a corrected file loads on the next try without a purge.
    if (data) {
        cache()[fullPath] = data;
    }
    return data;
}

std::shared_ptr<const LayoutData> LayoutReader::load(const std::string& file) {
    std::vector<std::string> loading;
    std::string error;
    auto data = loadData(file, &loading, &error);
    // The insert runs only for a missing file, and its second is false once the name has been
    // recorded, which silences the repeats.
    if (!data && (error != kNotFound || reportedMissing().insert(file).second)) {
        log("layout \"%s\": %s", file.c_str(), error.c_str());
    }
    return data;
}

Node* LayoutReader::createNode(const std::string& csbFile) {
    auto data = load(csbFile);
    return data ? LayoutBuilder::build(*data) : nullptr;
}

ActionTimeline* LayoutReader::createTimeline(const std::string& csbFile) {
    auto data = load(csbFile);
    if (!data || !data->timeline) {
        return nullptr;
    }
    return ActionTimeline::create(data->timeline);
}

}  // namespace engine
