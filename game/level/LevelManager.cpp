#include "game/level/LevelManager.h"

#include "engine/platform/FileUtils.h"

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
    return loadFromString(engine::FileUtils::getInstance().getStringFromFile(kLevelFile));
}

bool LevelManager::loadFromString(const std::string& text) {
    mDocument.Parse(text.c_str(), text.size());
    const rapidjson::Value* levels = levelArray();
    mLevelCount = levels != nullptr ? static_cast<int>(levels->Size()) : 0;
    return levels != nullptr;
}

const rapidjson::Value* LevelManager::levelArray() const {
    if (mDocument.HasParseError() || !mDocument.IsObject()) {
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
