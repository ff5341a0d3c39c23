#include "game/level/LevelManager.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/JsonText.h"

LevelManager* LevelManager::_instance = nullptr;

LevelManager* LevelManager::getInstance() {
    if (_instance == nullptr) {
        auto* manager = new LevelManager();
        manager->load();
    }
    return _instance;
}

void LevelManager::destroyInstance() {
    delete _instance;
}

LevelManager::LevelManager() {
    // A manager made beside the process-wide one (a designer tool trying a file) must not
    // take its place: the game's current level lives in the first.
    if (_instance == nullptr) {
        _instance = this;
    }
}

LevelManager::~LevelManager() {
    if (_instance == this) {
        _instance = nullptr;
    }
}

bool LevelManager::load() {
    std::string error;
    if (!loadFromString(engine::FileUtils::getInstance().getStringFromFile(kLevelFile), &error)) {
        engine::log("%s: %s", kLevelFile, error.c_str());
        return false;
    }
    return true;
}

bool LevelManager::loadFromString(const std::string& text, std::string* error) {
    // Tools play many levels of one file in one process: the same text is parsed once.
    if (mLevelCount > 0 && text == mLoadedText) {
        return true;
    }
    forget();
    std::string why;
    if (!engine::JsonText::parse(text, &mDocument, &why)) {
        mDocument.SetNull();
    } else if (levelArray() == nullptr) {
        why = "no \"levels\" array";
    }
    const rapidjson::Value* levels = levelArray();
    if (levels == nullptr) {
        if (error != nullptr) {
            *error = why;
        }
        return false;
    }
    mLevelCount = static_cast<int>(levels->Size());
    mLoadedText = text;
    return true;
}

bool LevelManager::loadRecordsFromString(const std::string& text, std::string* error) {
    return loadRecords(text, nullptr, error);
}

bool LevelManager::loadRecordsFromString(std::string&& text, std::string* error) {
    return loadRecords(text, &text, error);
}

bool LevelManager::loadRecords(const std::string& text, std::string* take, std::string* error) {
    if (mLevelCount > 0 && text == mLoadedText) {
        return true;
    }
    std::vector<engine::JsonSkim::Span> spans;
    if (!engine::JsonSkim::findArray(text, "levels", &spans)) {
        // Broken, or written in a way the skim does not vouch for: the whole parse tells.
        return loadFromString(text, error);
    }
    forget();
    mRecordSpans = std::move(spans);
    mRecords.resize(mRecordSpans.size());
    mLevelCount = static_cast<int>(mRecordSpans.size());
    if (take != nullptr) {
        mLoadedText = std::move(*take);
    } else {
        mLoadedText = text;
    }
    return true;
}

void LevelManager::forget() {
    mLevelCount = 0;
    mLoadedText.clear();
    mRecords.clear();
    mRecordSpans.clear();
    mDocument.SetNull();
    // A pool keeps what the last text's values took until told otherwise.
    mDocument.GetAllocator().Clear();
    mRecordPool.Clear();
}

const rapidjson::Value* LevelManager::levelArray() const {
    if (!mDocument.IsObject()) {
        return nullptr;
    }
    auto it = mDocument.FindMember("levels");
    if (it == mDocument.MemberEnd() || !it->value.IsArray()) {
        return nullptr;
    }
    return &it->value;
}

const rapidjson::Value* LevelManager::record(int index) const {
    const auto slot = static_cast<size_t>(index);
    if (mRecordSpans.empty()) {
        const rapidjson::Value* levels = levelArray();
        return levels != nullptr ? &(*levels)[static_cast<rapidjson::SizeType>(index)] : nullptr;
    }
    if (!mRecords[slot]) {
        const engine::JsonSkim::Span& span = mRecordSpans[slot];
        rapidjson::Document read(&mRecordPool);
        std::string why;
        // The skim walked the span: the text is read where it lies, its depth already known.
        const std::string_view text(mLoadedText.data() + span.begin, span.size);
        if (!engine::JsonText::parseSkimmed(text, &read, &why)) {
            return nullptr;
        }
        mRecords[slot] = std::make_unique<rapidjson::Value>();
        mRecords[slot]->Swap(read);
    }
    return mRecords[slot].get();
}

std::unique_ptr<Level> LevelManager::getLevel(int index) const {
    if (index < 0 || index >= mLevelCount) {
        return nullptr;
    }
    const rapidjson::Value* value = record(index);
    auto level = std::make_unique<Level>();
    if (value == nullptr || !level->init(index + 1, *value)) {
        return nullptr;
    }
    return level;
}

bool LevelManager::setCurrentLevel(int number) {
    mPreviousLevel = std::move(mCurrentLevel);
    mCurrentLevel = getLevel(number - 1);
    return mCurrentLevel != nullptr;
}
