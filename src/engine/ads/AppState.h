#pragma once

namespace engine {

// Whether the player has the game in front of them.
enum class AppState { Foreground, Background };

inline const char* AppStateName(AppState state) { return state == AppState::Foreground ? "Foreground" : "Background"; }

}  // namespace engine
