#pragma once

namespace engine {

// The four kinds of ads the game shows.
enum class AdKind { Banner, Interstitial, Rewarded, AppOpen };

inline const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Banner: return "Banner";
    case AdKind::Interstitial: return "Interstitial";
    case AdKind::Rewarded: return "Rewarded";
    case AdKind::AppOpen: return "AppOpen";
  }
  return "?";
}

}  // namespace engine
