#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

// Lines of text drawn by SDL_ttf into pictures, white on clear, kept while
// they are in use. The font is the rounded one of the game's look when the
// system has it, else a plain sans; without either, text is not drawn and
// that is said once.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // The font file to use under the given folders (searched in depth):
  // Comfortaa (bold first), else DejaVu Sans (bold first), else any DejaVu;
  // empty when there is none.
  static std::string FindFontFile(const std::vector<std::string>& folders);
  static const std::vector<std::string>& SystemFontFolders();

  // Uses this file instead of searching; an empty path searches again.
  void SetFontFile(std::string path);
  const std::string& FontFile();

  // The line at this pixel height (the font's line height), or null when
  // there is no font or nothing to draw. Valid until the next EndFrame.
  const Image* Line(std::string_view text, int pixelHeight);
  // Forgets lines not asked for in the last frames.
  void EndFrame();
  std::size_t CachedLines() const { return lines_.size(); }

 private:
  struct Entry {
    Image image;
    std::uint64_t lastUsed = 0;
  };
  void* FontAt(int pixelHeight);
  void CloseFonts();

  bool ttfReady_ = false;
  bool searched_ = false;
  bool warned_ = false;
  std::string fontFile_;
  std::map<int, void*> fonts_;  // TTF_Font by pixel height
  std::map<std::string, Entry, std::less<>> lines_;
  std::string key_;
  std::uint64_t frame_ = 0;
};

}  // namespace engine
