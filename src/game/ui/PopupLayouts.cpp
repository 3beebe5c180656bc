/*
 * Turns a popup's path into a built popup. Build asks LevelFlowLayouts first, then looks the path
 * up in a table of builder functions and calls the one it finds with the parent; a path that
 * neither knows gives null. Names joins the same two sources, so a table entry shows up in both.
 * Nothing built from the table is kept here: each call makes another popup, and the caller has to
 * hold on to it.
 */
#include "game/ui/PopupLayouts.h"

#include <functional>
#include <map>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SliceBorders.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "game/ui/ButtonClickSound.h"
#include "game/ui/LevelFlowLayouts.h"
#include "game/ui/ScalePopup.h"
#include "game/ui/SmallPopupLayouts.h"
#include "game/ui/UiLayout.h"

namespace game {
namespace {

constexpr engine::Vec2 kWindowSize{600.0f, 520.0f};
constexpr engine::Rgba kTitleColour{0.36f, 0.22f, 0.1f, 1.0f};

// The overlay's hole stays inside the window's rounded corners.
constexpr float kHoleInset = 30.0f;

// A window with its title and a close button that closes the popup, which
// springs in when shown. The popup's own content comes on top of it.
template <class T>
GamePopup* Window(engine::Node& parent, const char* title) {
  engine::RectTransform& window = UiLayout::Centre(parent, T::kName, {0.0f, 0.0f}, kWindowSize);
  engine::Node& node = window.GetNode();
  auto& panel = node.AddComponent<engine::UiImage>();
  panel.SetSprite("ui/panel");
  panel.SetBorders({48, 48, 48, 48});
  node.AddComponent<ScalePopup>();
  T& popup = node.AddComponent<T>();
  popup.Margin = {kHoleInset, kHoleInset, kHoleInset, kHoleInset};

  auto& heading =
      UiLayout::Centre(node, "Title", {0.0f, 190.0f}, {520.0f, 80.0f}).GetNode().AddComponent<engine::UiText>();
  heading.SetText(title);
  heading.SetFontSize(56.0f);
  heading.SetColour(kTitleColour);

  engine::Node& close = UiLayout::Centre(node, "close", {284.0f, 244.0f}, {96.0f, 96.0f}).GetNode();
  close.AddComponent<engine::UiImage>().SetSprite("ui/button_close");
  ButtonClickSound::Dress(close).AddOnClick([&popup] { popup.DefaultClosePopup(); });
  node.SetActive(false);
  return &popup;
}

using Builder = std::function<GamePopup*(engine::Node&)>;

// The map is made on the first call and kept, so it cannot be read before it is filled, whatever
// order the program's statics start in.
const std::map<std::string, Builder>& Layouts() {
  static const std::map<std::string, Builder> layouts{
      {"Popups/QuitGamePopup", SmallPopupLayouts::QuitGame},
      {"Popups/SettingPopup", SmallPopupLayouts::Setting},
      {"Popups/TutorialPopup", SmallPopupLayouts::Tutorial},
      {"Popups/NoWifiPopup", SmallPopupLayouts::NoWifi},
      {"Popups/LevelUnavailablePopup", SmallPopupLayouts::LevelUnavailable},
  };
  return layouts;
}

}  // namespace

GamePopup* PopupLayouts::Build(const std::string& path, engine::Node& parent) {
  // A path known to both sources gets the level flow's layout, as the table is searched only after
  // a null.
  if (GamePopup* popup = LevelFlowLayouts::Build(path, parent)) return popup;
  const auto& layouts = Layouts();
  const auto it = layouts.find(path);
  return it == layouts.end() ? nullptr : it->second(parent);
}

std::vector<std::string> PopupLayouts::Names() {
  std::vector<std::string> names = LevelFlowLayouts::Names();
  const std::string folder = kFolder;
  // Cuts the folder's 7 characters: "Popups/NoWifiPopup" gives "NoWifiPopup". Each key of the
  // table must therefore begin with kFolder.
  for (const auto& [path, build] : Layouts()) names.push_back(path.substr(folder.size()));
  return names;
}

}  // namespace game
