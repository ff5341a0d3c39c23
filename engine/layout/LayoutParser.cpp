/*
 * Reads the JSON text of a layout file into a LayoutData that the builder can use without checking
 * it again. The static parse() decodes the text and makes a parser for this one call;
 * parseDocument then checks the version, reads the node tree from the root down, and after that
 * reads the optional timeline and checks it against the tree. A node's type is settled first,
 * because it decides which keys are allowed and which type-specific reader runs. Embedded files
 * come in through the caller's loader while their reference is read. The first problem found stops
 * the parse, with its reason in the shared mError.
 */
#include "engine/layout/LayoutParser.h"

#include <rapidjson/error/en.h>

#include "engine/layout/LayoutJson.h"
#include "engine/layout/LayoutTree.h"
#include "engine/layout/TimelineParser.h"
#include "engine/platform/JsonText.h"

namespace engine {

namespace {

using J = LayoutJson;
using Value = rapidjson::Value;

struct NamedType {
    const char* name;
    LayoutNodeType type;
};

// Maps the "type" strings of the file to node types; matching is case-sensitive. A new type also
// needs its keys in keysFor, a case in parseTypeSpecific, one in LayoutBuilder::createOfType, and
// its name in the message in parseNode, which is written out by hand.
constexpr NamedType kTypes[] = {
    {"Node", LayoutNodeType::NODE},
    {"Layer", LayoutNodeType::LAYER},
    {"LayerColor", LayoutNodeType::LAYER_COLOR},
    {"Sprite", LayoutNodeType::SPRITE},
    {"ImageView", LayoutNodeType::IMAGE_VIEW},
    {"Button", LayoutNodeType::BUTTON},
    {"Text", LayoutNodeType::TEXT},
    {"TextBMFont", LayoutNodeType::TEXT_BMFONT},
    {"LoadingBar", LayoutNodeType::LOADING_BAR},
    {"Layout", LayoutNodeType::LAYOUT},
};

// Keys that parseCommon reads for the node types in general, plus "type", which parseNode reads
// itself but which must be listed or checkObject would refuse it.
const std::vector<const char*> kCommonKeys = {"type",    "name",  "tag",      "position",
                                              "anchor",  "scale", "rotation", "visible",
                                              "opacity", "color", "z"};
const std::vector<const char*> kWidgetKeys = {"enabled", "touchEnabled", "swallowTouches"};

// Collects the keys checkObject accepts for a type. A key read further down must be listed here,
// or the file is refused before the reader sees it. This list also decides where a shared reader
// applies: parseCommon can read "size" on anything, but a Sprite with "size" fails as an unknown
// key because its case does not add it.
std::vector<const char*> keysFor(LayoutNodeType type) {
    std::vector<const char*> keys = kCommonKeys;
    auto add = [&keys](std::initializer_list<const char*> more) {
        keys.insert(keys.end(), more.begin(), more.end());
    };
    auto addWidget = [&keys]() { keys.insert(keys.end(), kWidgetKeys.begin(), kWidgetKeys.end()); };
    // A reference takes its children from the embedded file, and LayoutBuilder::buildNode returns
    // before its child loop for this type.
    if (type != LayoutNodeType::LAYOUT) {
        add({"children"});
    }
    switch (type) {
        case LayoutNodeType::NODE:
        case LayoutNodeType::LAYER:
        case LayoutNodeType::LAYER_COLOR:
            add({"size"});
            break;
        case LayoutNodeType::SPRITE:
            add({"image", "flipX", "flipY", "blend"});
            break;
        case LayoutNodeType::IMAGE_VIEW:
            add({"image"});
            addWidget();
            break;
        case LayoutNodeType::BUTTON:
            add({"normal", "pressed", "disabled", "size", "zoomOnPress", "zoomScale", "title"});
            addWidget();
            break;
        case LayoutNodeType::TEXT:
            add({"text", "font", "fontSize", "hAlign"});
            addWidget();
            break;
        case LayoutNodeType::TEXT_BMFONT:
            add({"text", "font", "hAlign"});
            addWidget();
            break;
        case LayoutNodeType::LOADING_BAR:
            add({"image", "percent", "direction"});
            addWidget();
            break;
        case LayoutNodeType::LAYOUT:
            // No widget keys here: a reference cannot change the enabled or touch settings of the
            // embedded root.
            add({"file", "play"});
            break;
    }
    return keys;
}

}  // namespace

std::shared_ptr<const LayoutData> LayoutParser::parse(const std::string& text,
                                                      const std::string& file,
                                                      const EmbedLoader& loader,
                                                      std::string* error) {
    rapidjson::Document doc;
    // JsonText::parse gets the same error pointer, so its reason reaches the caller unchanged.
    if (!JsonText::parse(text, &doc, error, true)) {
        return nullptr;
    }
    auto data = std::make_shared<LayoutData>();
    data->file = file;
    LayoutParser parser(file, loader, error);
    // On failure `data` may be half filled. It is dropped here, which is why the methods below can
    // write straight into their output without undoing anything.
    if (!parser.parseDocument(doc, data.get())) {
        return nullptr;
    }
    return data;
}

bool LayoutParser::parseDocument(const Value& doc, LayoutData* out) {
    // Tested ahead of checkObject to give a message about the file as a whole; with an empty path
    // checkObject would say just "expected an object".
    if (!doc.IsObject()) {
        return J::fail("", "the file must hold one JSON object", mError);
    }
    if (!J::checkObject(doc, "", {"version", "root", "timeline"}, mError)) {
        return false;
    }
    const Value* version = J::find(doc, "version");
    if (!version) {
        return J::fail("version", "missing; expected 1", mError);
    }
    // The version must be the whole number 1; 1.0 and "1" are both refused.
    if (!version->IsInt() || version->GetInt() != 1) {
        return J::fail("version", "unsupported version; expected 1", mError);
    }
    const Value* root = J::find(doc, "root");
    if (!root) {
        return J::fail("root", "missing: the file needs a root node", mError);
    }
    // The tree has to be complete before the timeline is checked, because checkTracks looks up
    // track paths in it.
    if (!parseNode(*root, "root", &out->root)) {
        return false;
    }
    if (const Value* timeline = J::find(doc, "timeline")) {
        auto data = TimelineParser::parse(*timeline, mFile, "timeline", mError);
        if (!data) {
            return false;
        }
        out->timeline = std::move(data);
        // Reached just when the file has a timeline, as checkTracks dereferences it. Without one,
        // out->timeline stays null and the file is still valid.
        return checkTracks(*out);
    }
    return true;
}

// Reads one node and, by recursion, the nodes below it. `path` is the node's place in the file; it
// is stored in jsonPath so that the builder can name the node in its log messages long after the
// JSON is gone.
bool LayoutParser::parseNode(const Value& v, const std::string& path, LayoutNodeDesc* out) {
    if (!v.IsObject()) {
        return J::fail(path, "expected a node object", mError);
    }
    out->jsonPath = path;
    // Looked up before checkObject, since the allowed keys depend on it. If "type" is given twice,
    // the first one is used here and checkObject then refuses the node.
    const Value* type = J::find(v, "type");
    if (!type) {
        return J::fail(path, "a node needs a \"type\"", mError);
    }
    std::string typeName;
    if (!J::readString(*type, J::member(path, "type"), &typeName, mError)) {
        return false;
    }
    bool known = false;
    for (const NamedType& t : kTypes) {
        if (typeName == t.name) {
            out->type = t.type;
            known = true;
        }
    }
    if (!known) {
        return J::fail(J::member(path, "type"),
                       "unknown node type \"" + typeName +
                           "\" (expected Node, Layer, LayerColor, Sprite, ImageView, Button, "
                           "Text, TextBMFont, LoadingBar or Layout)",
                       mError);
    }
    // The order matters: checkObject has to refuse unknown and repeated keys before the two
    // readers look up theirs, because a reader does not notice a misspelt key. The chain stops at
    // the first failure, so one message is reported.
    if (!J::checkObject(v, path, keysFor(out->type), mError) || !parseCommon(v, path, out) ||
        !parseTypeSpecific(v, path, out)) {
        return false;
    }
    if (const Value* children = J::find(v, "children")) {
        const std::string childrenPath = J::member(path, "children");
        if (!children->IsArray()) {
            return J::fail(childrenPath, "expected an array of nodes", mError);
        }
        // Sized once before the loop, so the address given to each recursive call stays valid. An
        // empty array gives a node without children, the same as leaving the key out.
        out->children.resize(children->Size());
        for (rapidjson::SizeType i = 0; i < children->Size(); ++i) {
            if (!parseNode((*children)[i], J::element(childrenPath, i), &out->children[i])) {
                return false;
            }
        }
    }
    return true;
}

// Reads into locals and sets an optional after its value has passed, so an absent key stays unset.
// That difference counts later: on a reference, an unset value keeps what the embedded root has,
// while a given 0 replaces it.
bool LayoutParser::parseCommon(const Value& v, const std::string& path, LayoutNodeDesc* out) {
    std::string s;
    int i = 0;
    float f = 0;
    bool b = false;
    Vec2 p;
    Color3B c;
    if (const Value* name = J::find(v, "name")) {
        if (!J::readString(*name, J::member(path, "name"), &s, mError)) {
            return false;
        }
        if (s.find('/') != std::string::npos) {
            return J::fail(J::member(path, "name"),
                           "a node name must not contain '/' (tracks use it to separate names)",
                           mError);
        }
        out->name = s;
    }
    if (const Value* tag = J::find(v, "tag")) {
        if (!J::readInt(*tag, J::member(path, "tag"), &i, mError)) {
            return false;
        }
        out->tag = i;
    }
    if (const Value* position = J::find(v, "position")) {
        if (!J::readVec2(*position, J::member(path, "position"), &p, mError)) {
            return false;
        }
        out->position = p;
    }
    if (const Value* anchor = J::find(v, "anchor")) {
        if (!J::readVec2(*anchor, J::member(path, "anchor"), &p, mError)) {
            return false;
        }
        out->anchor = p;
    }
    if (const Value* size = J::find(v, "size")) {
        if (!J::readVec2(*size, J::member(path, "size"), &p, mError)) {
            return false;
        }
        // The vector reader accepts negative numbers, which are fine for a position but not for a
        // size. Zero is allowed on either side.
        if (p.x < 0 || p.y < 0) {
            return J::fail(J::member(path, "size"), "a size cannot be negative", mError);
        }
        out->size = Size(p.x, p.y);
    }
    if (const Value* scale = J::find(v, "scale")) {
        if (!J::readScale(*scale, J::member(path, "scale"), &p, mError)) {
            return false;
        }
        out->scale = p;
    }
    if (const Value* rotation = J::find(v, "rotation")) {
        if (!J::readNumber(*rotation, J::member(path, "rotation"), &f, mError)) {
            return false;
        }
        out->rotation = f;
    }
    if (const Value* visible = J::find(v, "visible")) {
        if (!J::readBool(*visible, J::member(path, "visible"), &b, mError)) {
            return false;
        }
        out->visible = b;
    }
    if (const Value* opacity = J::find(v, "opacity")) {
        // The bounds let LayoutBuilder::applyCommon narrow the value to uint8_t unchanged.
        if (!J::readIntInRange(*opacity, J::member(path, "opacity"), 0, 255, &i, mError)) {
            return false;
        }
        out->opacity = i;
    }
    if (const Value* color = J::find(v, "color")) {
        if (!J::readColor(*color, J::member(path, "color"), &c, mError)) {
            return false;
        }
        out->color = c;
    }
    if (const Value* z = J::find(v, "z")) {
        if (!J::readInt(*z, J::member(path, "z"), &i, mError)) {
            return false;
        }
        out->z = i;
    }
    return true;
}

// An absent key counts as success and leaves the source at kind NONE, for which
// LayoutBuilder::findImage returns null without logging. A key that is present must hold a valid
// source.
bool LayoutParser::parseImageKey(const Value& v, const std::string& path, const char* key,
                                 ImageSource* out) {
    const Value* image = J::find(v, key);
    return !image || J::readImage(*image, J::member(path, key), out, mError);
}

// enabled and swallowTouches are read directly into fields that already hold their defaults.
// touchEnabled goes through a local because it is optional, and unset means the widget keeps the
// engine's own setting.
bool LayoutParser::parseWidget(const Value& v, const std::string& path, LayoutNodeDesc* out) {
    bool b = false;
    if (const Value* enabled = J::find(v, "enabled")) {
        if (!J::readBool(*enabled, J::member(path, "enabled"), &out->enabled, mError)) {
            return false;
        }
    }
    if (const Value* touch = J::find(v, "touchEnabled")) {
        if (!J::readBool(*touch, J::member(path, "touchEnabled"), &b, mError)) {
            return false;
        }
        out->touchEnabled = b;
    }
    if (const Value* swallow = J::find(v, "swallowTouches")) {
        if (!J::readBool(*swallow, J::member(path, "swallowTouches"), &out->swallowTouches,
                         mError)) {
            return false;
        }
    }
    return true;
}

// Serves both Text and TextBMFont. For a TextBMFont the "fontSize" part has nothing to read, since
// keysFor does not list that key for it. Missing keys keep the defaults of LayoutNodeDesc, such as
// size 20 and left alignment.
bool LayoutParser::parseText(const Value& v, const std::string& path, LayoutNodeDesc* out) {
    if (const Value* text = J::find(v, "text")) {
        if (!J::readString(*text, J::member(path, "text"), &out->text, mError)) {
            return false;
        }
    }
    if (const Value* font = J::find(v, "font")) {
        if (!J::readString(*font, J::member(path, "font"), &out->font, mError)) {
            return false;
        }
    }
    if (const Value* size = J::find(v, "fontSize")) {
        if (!J::readNumberInRange(*size, J::member(path, "fontSize"), 0, 1000, &out->fontSize,
                                  mError)) {
            return false;
        }
        // The range check includes its lower bound, so 0 gets this far and is refused here. A
        // value of -1 already failed above with the 0 to 1000 message, and 0.5 passes both.
        if (out->fontSize <= 0) {
            return J::fail(J::member(path, "fontSize"), "expected a number above 0", mError);
        }
    }
    if (const Value* align = J::find(v, "hAlign")) {
        std::string s;
        const std::string alignPath = J::member(path, "hAlign");
        if (!J::readString(*align, alignPath, &s, mError)) {
            return false;
        }
        if (s == "left") {
            out->hAlign = LayoutHAlign::LEFT;
        } else if (s == "center") {
            out->hAlign = LayoutHAlign::CENTER;
        } else if (s == "right") {
            out->hAlign = LayoutHAlign::RIGHT;
        } else {
            return J::fail(alignPath, "expected \"left\", \"center\" or \"right\"", mError);
        }
    }
    return true;
}

// Works like parseText but on a nested object, so it has to check the allowed keys itself.
// Defaults come from LayoutTitle: an empty object gives an empty white title of size 24, not the
// 20 of a text node.
bool LayoutParser::parseTitle(const Value& v, const std::string& path, LayoutTitle* out) {
    if (!J::checkObject(v, path, {"text", "font", "fontSize", "color"}, mError)) {
        return false;
    }
    if (const Value* text = J::find(v, "text")) {
        if (!J::readString(*text, J::member(path, "text"), &out->text, mError)) {
            return false;
        }
    }
    if (const Value* font = J::find(v, "font")) {
        if (!J::readString(*font, J::member(path, "font"), &out->font, mError)) {
            return false;
        }
    }
    if (const Value* size = J::find(v, "fontSize")) {
        if (!J::readNumberInRange(*size, J::member(path, "fontSize"), 0, 1000, &out->fontSize,
                                  mError)) {
            return false;
        }
        if (out->fontSize <= 0) {
            return J::fail(J::member(path, "fontSize"), "expected a number above 0", mError);
        }
    }
    if (const Value* color = J::find(v, "color")) {
        if (!J::readColor(*color, J::member(path, "color"), &out->color, mError)) {
            return false;
        }
    }
    return true;
}

// Reads the keys that keysFor adds for the node's type, apart from "children" and "size", which
// parseNode and parseCommon handle. out->type must be set and the keys checked before the call.
bool LayoutParser::parseTypeSpecific(const Value& v, const std::string& path, LayoutNodeDesc* out) {
    switch (out->type) {
        case LayoutNodeType::NODE:
        case LayoutNodeType::LAYER:
        case LayoutNodeType::LAYER_COLOR:
            return true;
        case LayoutNodeType::SPRITE: {
            if (!parseImageKey(v, path, "image", &out->image)) {
                return false;
            }
            const Value* flipX = J::find(v, "flipX");
            const Value* flipY = J::find(v, "flipY");
            if ((flipX && !J::readBool(*flipX, J::member(path, "flipX"), &out->flipX, mError)) ||
                (flipY && !J::readBool(*flipY, J::member(path, "flipY"), &out->flipY, mError))) {
                return false;
            }
            if (const Value* blend = J::find(v, "blend")) {
                std::string s;
                const std::string blendPath = J::member(path, "blend");
                if (!J::readString(*blend, blendPath, &s, mError)) {
                    return false;
                }
                if (s != "normal" && s != "additive") {
                    return J::fail(blendPath, "expected \"normal\" or \"additive\"", mError);
                }
                // "normal" is the same as leaving the key out: the builder then does not touch the
                // sprite's blend function.
                out->additive = s == "additive";
            }
            return true;
        }
        case LayoutNodeType::IMAGE_VIEW:
            return parseWidget(v, path, out) && parseImageKey(v, path, "image", &out->image);
        case LayoutNodeType::BUTTON: {
            if (!parseWidget(v, path, out) || !parseImageKey(v, path, "normal", &out->normal) ||
                !parseImageKey(v, path, "pressed", &out->pressed) ||
                !parseImageKey(v, path, "disabled", &out->disabled)) {
                return false;
            }
            if (const Value* zoom = J::find(v, "zoomOnPress")) {
                if (!J::readBool(*zoom, J::member(path, "zoomOnPress"), &out->zoomOnPress,
                                 mError)) {
                    return false;
                }
            }
            if (const Value* scale = J::find(v, "zoomScale")) {
                if (!J::readNumberInRange(*scale, J::member(path, "zoomScale"), -1, 10,
                                          &out->zoomScale, mError)) {
                    return false;
                }
            }
            if (const Value* title = J::find(v, "title")) {
                // Filled as a local and moved in when complete. Having the title set at all is
                // what makes LayoutBuilder apply the title's font, size, color and text to the
                // button.
                LayoutTitle t;
                if (!parseTitle(*title, J::member(path, "title"), &t)) {
                    return false;
                }
                out->title = std::move(t);
            }
            return true;
        }
        case LayoutNodeType::TEXT:
            return parseWidget(v, path, out) && parseText(v, path, out);
        case LayoutNodeType::TEXT_BMFONT:
            // Tests that the key is there, not that the font exists. A font that cannot be loaded
            // is found out by the builder, which logs it and keeps the node. A Text node may go
            // without a font.
            if (!J::find(v, "font")) {
                return J::fail(path, "a TextBMFont needs a \"font\" (.fnt file)", mError);
            }
            return parseWidget(v, path, out) && parseText(v, path, out);
        case LayoutNodeType::LOADING_BAR: {
            if (!parseWidget(v, path, out) || !parseImageKey(v, path, "image", &out->image)) {
                return false;
            }
            if (const Value* percent = J::find(v, "percent")) {
                if (!J::readNumberInRange(*percent, J::member(path, "percent"), 0, 100,
                                          &out->percent, mError)) {
                    return false;
                }
            }
            if (const Value* direction = J::find(v, "direction")) {
                std::string s;
                const std::string directionPath = J::member(path, "direction");
                if (!J::readString(*direction, directionPath, &s, mError)) {
                    return false;
                }
                if (s != "left" && s != "right") {
                    return J::fail(directionPath, "expected \"left\" or \"right\"", mError);
                }
                // Without a "direction" the flag stays false, which the builder turns into
                // Direction::LEFT.
                out->fromRight = s == "right";
            }
            return true;
        }
        case LayoutNodeType::LAYOUT:
            return parseReference(v, path, out);
    }
    return true;
}

// Reads a reference and loads the file it names right away, so that "play" can be checked against
// the embedded timeline. The reference shares ownership of the loaded data, which therefore lives
// at least as long as this description.
bool LayoutParser::parseReference(const Value& v, const std::string& path, LayoutNodeDesc* out) {
    const Value* file = J::find(v, "file");
    const std::string filePath = J::member(path, "file");
    if (!file) {
        return J::fail(path, "a Layout node needs a \"file\"", mError);
    }
    if (!J::readString(*file, filePath, &out->file, mError)) {
        return false;
    }
    if (out->file.empty()) {
        return J::fail(filePath, "the file name is empty", mError);
    }
    std::string inner;
    // The loader's reason goes into its own string and is then put behind this node's path. If the
    // loader reports "root: missing", the result reads: root.children[1].file: embedded
    // "hud.json": root: missing.
    out->embedded = mLoader(out->file, &inner);
    if (!out->embedded) {
        return J::fail(filePath, "embedded \"" + out->file + "\": " + inner, mError);
    }
    if (const Value* play = J::find(v, "play")) {
        const std::string playPath = J::member(path, "play");
        if (!J::checkObject(*play, playPath, {"clip", "loop"}, mError)) {
            return false;
        }
        // The presence of "play" is enough to start playback: an empty object plays from frame 0
        // and loops, since playClip stays empty and playLoop defaults to true.
        out->play = true;
        if (const Value* loop = J::find(*play, "loop")) {
            if (!J::readBool(*loop, J::member(playPath, "loop"), &out->playLoop, mError)) {
                return false;
            }
        }
        // Has to come before the clip lookup below, which dereferences the timeline. It also
        // applies when no clip is named.
        if (!out->embedded->timeline) {
            return J::fail(playPath, "\"" + out->file + "\" has no timeline to play", mError);
        }
        if (const Value* clip = J::find(*play, "clip")) {
            const std::string clipPath = J::member(playPath, "clip");
            if (!J::readString(*clip, clipPath, &out->playClip, mError)) {
                return false;
            }
            // Checking the name now turns a misspelt clip into a load error with a path, instead
            // of leaving it to LayoutBuilder when playback starts.
            if (!out->embedded->timeline->findClip(out->playClip)) {
                return J::fail(clipPath,
                               "\"" + out->file + "\" has no clip \"" + out->playClip + "\"",
                               mError);
            }
        }
    }
    return true;
}

// Ties the timeline to the tree: a track's path must lead to a node, and a frame track must lead
// to one that can show a picture. It needs data.timeline to be set. Messages name the track by
// index, so a bad path in the fourth track is reported at "timeline.tracks[3].node".
bool LayoutParser::checkTracks(const LayoutData& data) {
    const auto& tracks = data.timeline->tracks;
    for (size_t i = 0; i < tracks.size(); ++i) {
        const TimelineTrack& track = tracks[i];
        const std::string trackPath = J::element("timeline.tracks", i);
        const LayoutNodeDesc* node = LayoutTree::resolve(data.root, track.path);
        if (!node) {
            return J::fail(J::member(trackPath, "node"),
                           "no node at path \"" + track.pathText + "\"", mError);
        }
        // node->type would be LAYOUT for a reference and fail the test below whatever the embedded
        // root is, so the type is taken from LayoutTree.
        const LayoutNodeType type = LayoutTree::effectiveType(*node);
        if (track.property == TimelineProperty::FRAME && type != LayoutNodeType::SPRITE &&
            type != LayoutNodeType::IMAGE_VIEW) {
            return J::fail(J::member(trackPath, "property"),
                           "a frame track needs a Sprite or ImageView node, and \"" +
                               track.pathText + "\" is neither",
                           mError);
        }
    }
    return true;
}

}  // namespace engine
