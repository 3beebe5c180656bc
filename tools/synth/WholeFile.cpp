/*
 * Writes the bytes to a .part file beside the target and renames it over the target only once
 * complete, so a failed write leaves an older file untouched.
 */
#include "WholeFile.h"

#include <filesystem>
#include <fstream>

namespace synth {

bool WholeFile::Write(const std::string& path, const std::string& bytes, std::string& error) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path target(path);
  if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
  const fs::path temp = fs::path(path + ".part");
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    // Without the flush, a failure on buffered bytes would pass unnoticed when the stream closes.
    if (!file || !file.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !file.flush()) {
      error = "cannot write " + temp.string();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, target, ec);
  if (ec) {
    error = "cannot put the file in place: " + ec.message();
    fs::remove(temp, ec);
    return false;
  }
  return true;
}

}  // namespace synth
