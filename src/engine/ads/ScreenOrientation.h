#pragma once

namespace engine {

// The orientation an app-open ad is made for.
enum class ScreenOrientation { Portrait, Landscape };

}  // namespace engine
