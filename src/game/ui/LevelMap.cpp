#include "game/ui/LevelMap.h"

#include <any>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiText.h"
#include "game/core/Constants.h"
#include "game/core/SaveLoadData.h"
#include "game/ui/UiManager.h"

namespace game {

engine::RectTransform* LevelMap::Rect() {
  if (rect == nullptr) rect = engine::RectTransform::Of(GetNode());
  return rect;
}

bool LevelMap::IsUnlocked() const { return unlockObject != nullptr && unlockObject->ActiveSelf(); }

int LevelMap::StarsShown() const {
  int n = 0;
  for (const engine::Node* s : stars) n += s != nullptr && s->ActiveInHierarchy() ? 1 : 0;
  return n;
}

float LevelMap::NumberFontSize(std::size_t digits) const {
  // The badge's face is a little wider than two digits at the full size.
  if (digits <= 2) return numberFontSize;
  return digits == 3 ? numberFontSize * 0.78f : numberFontSize * 0.62f;
}

void LevelMap::Setup(int level) {
  levelPlay = level;
  // The node's name is the button's id, as the player counts levels.
  GetNode().SetName("level_" + std::to_string(level + 1));
  if (level >= Constants::MAX_LEVEL) {
    GetNode().SetActive(false);
    return;
  }
  GetNode().SetActive(true);
  if (SaveLoadData::GetCurrentLevelMax() >= level) {
    if (unlockObject != nullptr) unlockObject->SetActive(true);
    const std::string number = std::to_string(level + 1);
    for (engine::UiText* text : {levelText, levelTextShadow}) {
      if (text == nullptr) continue;
      text->SetText(number);
      text->SetFontSize(NumberFontSize(number.size()));
    }
    const int starPass = SaveLoadData::LoadLevelInformation(level).second;
    for (std::size_t i = 0; i < stars.size(); ++i) {
      if (stars[i] != nullptr) stars[i]->SetActive(static_cast<int>(i) < starPass);
    }
  } else if (unlockObject != nullptr) {
    unlockObject->SetActive(false);
  }
}

void LevelMap::Click_LevelMap() {
  // A locked level is not open to play: its popup would spend a life on it.
  if (!IsUnlocked() || levelPlay < 0 || levelPlay >= Constants::MAX_LEVEL) return;
  auto* ui = UiManager::Instance();
  if (ui == nullptr) return;
  ui->ShowPopup("LevelPopup", std::any(levelPlay), {}, true, true);
}

}  // namespace game
