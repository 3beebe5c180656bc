/*
 * Turns lines of UTF-8 text into pictures with SDL_ttf and keeps them, by height and text, until
 * they have gone unused for a while. A request tries the kept lines first, then the open fonts,
 * and only the first need of a font sets off a search for its file. A font that cannot be opened
 * is remembered as well, so it is not tried again until the font file is set anew. Age is counted
 * in EndFrame calls, so the owner must make one each frame.
 */
#include "engine/render/FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr std::uint64_t kKeepFrames = 120;
constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 512;

// Lower is better; -1 is not a font we use.
int Rank(const std::string& file) {
  static const char* const kPreferred[] = {"Comfortaa-Bold.ttf", "Comfortaa-Regular.ttf", "DejaVuSans-Bold.ttf",
                                           "DejaVuSans.ttf"};
  for (int i = 0; i < 4; ++i) {
    if (file == kPreferred[i]) return i;
  }
  const bool ttf = file.size() > 4 && file.compare(file.size() - 4, 4, ".ttf") == 0;
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. Other
  // Comfortaa files tie with the regular one; other DejaVu files come after all the named ones.
  if (ttf && file.rfind("Comfortaa", 0) == 0) return 1;
  if (ttf && file.rfind("DejaVu", 0) == 0) return 4;
  return -1;
}

}  // namespace

FontCache::FontCache() {
  if (TTF_Init() == 0) {
    ttfReady_ = true;
  } else {
    Log::Error("Text", std::string("cannot start the font library: ") + TTF_GetError());
  }
}

FontCache::~FontCache() {
  // Fonts must be closed while the library is still running, so this comes before TTF_Quit.
  CloseFonts();
  if (ttfReady_) TTF_Quit();
}

const std::vector<std::string>& FontCache::SystemFontFolders() {
  static const std::vector<std::string> folders = {"/usr/share/fonts", "/usr/local/share/fonts"};
  return folders;
}

std::string FontCache::FindFontFile(const std::vector<std::string>& folders) {
  std::string best;
  int bestRank = -1;
  for (const std::string& folder : folders) {
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                                     ec);
    // A folder that is absent or cannot be opened is passed over and the others are still
    // searched.
    if (ec) continue;
    for (const std::filesystem::recursive_directory_iterator end; it != end; it.increment(ec)) {
      if (ec) break;
      if (!it->is_regular_file(ec)) continue;
      const std::string name = it->path().filename().string();
      const int rank = Rank(name);
      // Ties go to the first in name order, so the choice does not depend
      // on the order the folder lists them.
      if (rank < 0) continue;
      if (bestRank < 0 || rank < bestRank || (rank == bestRank && it->path().string() < best)) {
        best = it->path().string();
        bestRank = rank;
      }
    }
  }
  return best;
}

void FontCache::SetFontFile(std::string path) {
  CloseFonts();
  lines_.clear();
  fontFile_ = std::move(path);
  // An empty path leaves this false, so the next FontFile call searches the system folders.
  searched_ = !fontFile_.empty();
  warned_ = false;
}

const std::string& FontCache::FontFile() {
  if (!searched_) {
    // Set before the result is known, so a search that finds nothing is not repeated for every
    // line.
    searched_ = true;
    fontFile_ = FindFontFile(SystemFontFolders());
  }
  return fontFile_;
}

void FontCache::CloseFonts() {
  for (auto& [size, font] : fonts_) {
    if (font != nullptr) TTF_CloseFont(static_cast<TTF_Font*>(font));
  }
  fonts_.clear();
}

void* FontCache::FontAt(int pixelHeight) {
  const auto it = fonts_.find(pixelHeight);
  if (it != fonts_.end()) return it->second;
  void* font = nullptr;
  const std::string& file = FontFile();
  if (!ttfReady_) {
    // Said when the library failed to start.
  } else if (file.empty()) {
    if (!warned_) Log::Warning("Text", "no Comfortaa or DejaVu font under /usr/share/fonts: text is not drawn");
    warned_ = true;
  } else {
    // The size asked of the font is its em; its line is taller. Scale so the
    // line comes out at the height asked for.
    TTF_Font* probe = TTF_OpenFont(file.c_str(), pixelHeight);
    if (probe == nullptr) {
      if (!warned_) Log::Warning("Text", file + ": " + TTF_GetError() + ": text is not drawn");
      warned_ = true;
    } else {
      const int line = std::max(1, TTF_FontHeight(probe));
      // The line height grows with the em, so one probe gives the ratio. Asked for 40, a font
      // whose line comes out at 50 is reopened at 40 * 40 / 50 = 32, for a line of about 40.
      const int em = std::max(1, pixelHeight * pixelHeight / line);
      if (em != pixelHeight) {
        TTF_CloseFont(probe);
        probe = TTF_OpenFont(file.c_str(), em);
      }
      font = probe;
    }
  }
  // Null is stored too, which spares opening a bad file again at this height.
  fonts_[pixelHeight] = font;
  return font;
}

const Image* FontCache::Line(std::string_view text, int pixelHeight) {
  if (text.empty()) return nullptr;
  // Clamping before the key is built lets heights of 2 and 4 share one entry.
  pixelHeight = std::clamp(pixelHeight, kMinPixels, kMaxPixels);
  key_.assign(std::to_string(pixelHeight));
  // The height is digits only, so the first bar ends it and text with bars of its own cannot clash
  // with another key.
  key_.push_back('|');
  key_.append(text);
  auto it = lines_.find(key_);
  if (it == lines_.end()) {
    auto* font = static_cast<TTF_Font*>(FontAt(pixelHeight));
    if (font == nullptr) return nullptr;
    // A string_view need not end in a zero byte, which the C call below relies on.
    const std::string line(text);
    SDL_Surface* drawn = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) return nullptr;
    // FromStraight reads bytes in R, G, B, A order, and the surface's rows may be padded, so its
    // pitch is passed along.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) return nullptr;
    Entry entry;
    SDL_LockSurface(rgba);
    entry.image = Image::FromStraight(static_cast<const std::uint8_t*>(rgba->pixels), rgba->w, rgba->h, rgba->pitch);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    it = lines_.emplace(key_, std::move(entry)).first;
  }
  // Done for found and new lines alike; without it a line in steady use would be dropped.
  it->second.lastUsed = frame_;
  // Map entries do not move, so the pointer survives other lines being added.
  return it->second.image.Empty() ? nullptr : &it->second.image;
}

void FontCache::EndFrame() {
  ++frame_;
  for (auto it = lines_.begin(); it != lines_.end();) {
    // A line last used in frame 10 is kept through frame 130 and erased when the count reaches
    // 131.
    it = frame_ - it->second.lastUsed > kKeepFrames ? lines_.erase(it) : std::next(it);
  }
}

}  // namespace engine
