#include "game/shell/LevelSelectScene.h"

bool LevelSelectScene::_topLevelSuccesed = false;
