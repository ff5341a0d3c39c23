/*
 * Checks a level file in stages and turns the findings into printed lines and a result code.
 * checkText() parses the JSON, has LevelObjectCheck examine each level, and hands the levels
 * without problems to MoveCheck. Everything gathers in one Report, problems apart from warnings,
 * which runFile() prints before its summary line.
 */
#include "tools/cli/lib/LevelCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ostream>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/platform/JsonText.h"
#include "tools/cli/lib/LevelObjectCheck.h"
#include "tools/cli/lib/MoveCheck.h"

namespace {

// False with errno set when the file cannot be opened or read (a directory opens but does
// not read).
bool readWholeFile(const std::string& path, std::string& text) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return false;
    }
    char buffer[65536];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
        text.append(buffer, n);
    }
    // fread returns 0 both at the end of the file and on an error; only ferror tells them apart.
    bool ok = std::ferror(file) == 0;
    // fclose may change errno, so the value is saved and put back for the message runFile()
    // prints.
    int readError = errno;
    std::fclose(file);
    errno = readError;
    return ok;
}

}  // namespace

// Stops early only where no list of levels can be had. An unknown member beside "levels" is
// reported and the check goes on.
LevelCheck::Report LevelCheck::checkText(const std::string& fileName, const std::string& text) {
    Report report;
    const std::string prefix = fileName + ": ";
    rapidjson::Document doc;
    std::string error;
    if (!engine::JsonText::parse(text, &doc, &error)) {
        report.problems.push_back(prefix + error);
        return report;
    }
    if (!doc.IsObject()) {
        report.problems.push_back(prefix + "the file is not a JSON object");
        return report;
    }
    for (auto member = doc.MemberBegin(); member != doc.MemberEnd(); ++member) {
        // Built with its length, so a name with a NUL character inside is compared and reported
        // whole.
        const std::string name(member->name.GetString(), member->name.GetStringLength());
        if (name != "levels") {
            report.problems.push_back(prefix + LevelObjectCheck::unknownMember(name, {"levels"}));
        }
    }
    auto it = doc.FindMember("levels");
    if (it == doc.MemberEnd()) {
        report.problems.push_back(prefix + "missing \"levels\"");
        return report;
    }
    if (!it->value.IsArray()) {
        report.problems.push_back(prefix + "\"levels\" is not an array");
        return report;
    }
    const rapidjson::Value& levels = it->value;
    report.levelCount = static_cast<int>(levels.Size());
    if (levels.Empty()) {
        report.problems.push_back(prefix + "\"levels\" is empty");
    }
    for (rapidjson::SizeType i = 0; i < levels.Size(); ++i) {
        // Levels are numbered from 1, so array index 0 is "level 1", the same number MoveCheck
        // gets.
        const std::string levelPrefix = prefix + "level " + std::to_string(i + 1) + ": ";
        // Comparing the count before and after shows whether this level added a problem; warnings
        // go to their own list and do not keep it from being played.
        const size_t before = report.problems.size();
        LevelObjectCheck check(levelPrefix, report.problems, &report.warnings);
        check.check(levels[i]);
        // A level the game can read as written is also played a little.
        if (report.problems.size() == before) {
            const std::string stuck = MoveCheck::check(text, static_cast<int>(i) + 1);
            if (!stuck.empty()) {
                report.problems.push_back(levelPrefix + stuck);
            }
        }
    }
    return report;
}

// kUnusable is for a file that cannot be read; text that is no valid JSON is a problem like others
// and gives kProblems.
int LevelCheck::runFile(const std::string& path, std::ostream& out, std::ostream& err,
                        bool strict) {
    std::string text;
    if (!readWholeFile(path, text)) {
        err << path << ": cannot read the file: " << std::strerror(errno) << "\n";
        return kUnusable;
    }
    Report report = checkText(path, text);
    for (const std::string& line : report.problems) {
        out << line << "\n";
    }
    for (const std::string& line : report.warnings) {
        out << line << "\n";
    }
    std::string levels =
        std::to_string(report.levelCount) + (report.levelCount == 1 ? " level" : " levels");
    const size_t warnings = report.warnings.size();
    const std::string warned = warnings == 0 ? ""
                                             : ", " + std::to_string(warnings) +
                                                   (warnings == 1 ? " warning" : " warnings");
    // With 2 problems and 3 warnings, strict reports 5 problems, while otherwise the line says 2
    // problems and adds ", 3 warnings". Warnings alone end in kClean unless strict is set.
    const size_t problems = report.problems.size() + (strict ? warnings : 0);
    if (problems == 0) {
        out << path << ": " << levels << ", no problems" << warned << "\n";
        return kClean;
    }
    out << path << ": " << problems << (problems == 1 ? " problem" : " problems") << " in "
        << levels << (strict && warnings > 0 ? " (warnings count with --strict)" : warned) << "\n";
    return kProblems;
}
