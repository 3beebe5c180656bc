#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextureAtlas.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiImage.h"
#include "support/TempDir.h"

namespace ui_test {

using engine::Vec2;

// Where a rectangle hangs and how big it is.
struct Layout {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 position{};
  Vec2 sizeDelta{100.0f, 100.0f};
};

// A runtime with a screen and a canvas on a root node, with an event system.
struct UiScene {
  explicit UiScene(Vec2 screen = {720.0f, 1280.0f}) {
    runtime.SetScreenSize(screen);
    root = &runtime.CreateNode("Canvas");
    canvas = &root->AddComponent<engine::Canvas>();
    events = &root->AddComponent<engine::UiEventSystem>();
  }

  engine::RectTransform& Add(engine::Node& parent, const std::string& name, const Layout& l) {
    engine::RectTransform& rect = engine::RectTransform::Create(parent, name);
    rect.SetAnchors(l.anchorMin, l.anchorMax);
    rect.SetPivot(l.pivot);
    rect.SetSizeDelta(l.sizeDelta);
    rect.SetAnchoredPosition(l.position);
    return rect;
  }
  engine::RectTransform& Add(const std::string& name, const Layout& l) { return Add(*root, name, l); }
  // A rectangle with a plain image on it.
  engine::UiImage& AddImage(engine::Node& parent, const std::string& name, const Layout& l) {
    return Add(parent, name, l).GetNode().AddComponent<engine::UiImage>();
  }
  engine::UiImage& AddImage(const std::string& name, const Layout& l) { return AddImage(*root, name, l); }

  // The pointer as the window feeds it: the frame's edges cleared, the
  // event, then the frame.
  void Press(Vec2 screen) {
    Frame([&] { runtime.GetInput().PressPointer(screen); });
  }
  void Move(Vec2 screen) {
    Frame([&] { runtime.GetInput().MovePointer(screen); });
  }
  void Release(Vec2 screen) {
    Frame([&] { runtime.GetInput().ReleasePointer(screen); });
  }
  void Tap(Vec2 screen) {
    Frame([&] {
      runtime.GetInput().PressPointer(screen);
      runtime.GetInput().ReleasePointer(screen);
    });
  }
  template <class Events>
  void Frame(Events feed) {
    runtime.GetInput().BeginFrame();
    feed();
    runtime.Step();
  }

  engine::Runtime runtime;
  engine::Node* root = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::UiEventSystem* events = nullptr;
};

// An atlas of one page holding the named regions side by side, each
// w x h, at its pixels per unit.
struct AtlasRegionSpec {
  std::string name;
  int width;
  int height;
};

inline engine::TextureAtlas MakeAtlas(const testing_support::TempDir& dir,
                                      const std::vector<AtlasRegionSpec>& regions) {
  int pageWidth = 0;
  int pageHeight = 1;
  std::string index = R"({"pixelsPerUnit": 100, "pages": ["atlas.png"], "regions": {)";
  for (std::size_t i = 0; i < regions.size(); ++i) {
    const AtlasRegionSpec& r = regions[i];
    index += (i > 0 ? ", \"" : "\"") + r.name + "\": {\"x\": " + std::to_string(pageWidth) +
             ", \"y\": 0, \"w\": " + std::to_string(r.width) + ", \"h\": " + std::to_string(r.height) + "}";
    pageWidth += r.width;
    pageHeight = std::max(pageHeight, r.height);
  }
  index += "}}";
  std::vector<std::uint8_t> px(static_cast<std::size_t>(pageWidth) * pageHeight * 4, 255);
  engine::Image::FromStraight(px.data(), pageWidth, pageHeight).WritePng((dir.Path() / "atlas.png").string());
  dir.Write("atlas.json", index);
  engine::TextureAtlas atlas;
  atlas.Load((dir.Path() / "atlas.json").string());
  return atlas;
}

}  // namespace ui_test
