#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace atlas {

// One SVG drawn at its own size: the document's width and height are pixels.
struct SvgPicture {
  std::string name;  // path under the art folder, without ".svg"
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // straight (not premultiplied) RGBA, rows top down

  // Draws the file; on failure returns false and says why in `error`.
  static bool Load(const std::filesystem::path& file, SvgPicture& out, std::string& error);
};

}  // namespace atlas
