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
    _instance = this;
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
    mLoadedText.clear();
    std::string why;
    mLevelCount = 0;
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

std::unique_ptr<Level> LevelManager::getLevel(int index) const {
    if (index < 0 || index >= mLevelCount) {
        return nullptr;
    }
    const rapidjson::Value* levels = levelArray();
    auto level = std::make_unique<Level>();
    if (!level->init(index + 1, (*levels)[static_cast<rapidjson::SizeType>(index)])) {
        return nullptr;
    }
    return level;
}

bool LevelManager::setCurrentLevel(int number) {
    mPreviousLevel = std::move(mCurrentLevel);
    mCurrentLevel = getLevel(number - 1);
    return mCurrentLevel != nullptr;
}
