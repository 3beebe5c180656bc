#include "app/Launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using app::Launcher;
using testing_support::ReadFile;
using testing_support::TempDir;

TEST(Launcher, HelpGoesToStdoutAndExitsZero) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = Launcher::Main({"--help"});
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 0);
  EXPECT_NE(out.find("--headless"), std::string::npos);
  EXPECT_TRUE(err.empty()) << err;
}

TEST(Launcher, ABadCommandLineGoesToStderrAndExitsTwo) {
  TempDir tmp;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int code = Launcher::Main({"--data-dir", tmp.Str(), "--frames", "abc", "--headless"});
  const std::string out = testing::internal::GetCapturedStdout();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(code, 2);
  EXPECT_TRUE(out.empty()) << out;
  EXPECT_NE(err.find("--frames \"abc\""), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(tmp.Path() / "store.json"));
}

TEST(Launcher, HeadlessRunsItsFramesAndSavesTheStore) {
  TempDir tmp;
  const fs::path dir = tmp.Path() / "not" / "yet";
  EXPECT_EQ(Launcher::Main({"--headless", "--frames", "30", "--seed", "5", "--data-dir", dir.string()}), 0);
  ASSERT_TRUE(fs::is_regular_file(dir / "store.json"));
  EXPECT_TRUE(nlohmann::json::parse(ReadFile(dir / "store.json")).is_object());
}

}  // namespace
