#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

// Lines written from several threads at once (the analytics check logs from
// a worker) reach the sink one whole line at a time, none lost.
TEST(Log, LinesFromSeveralThreadsReachTheSinkWholeAndOneAtATime) {
  std::vector<std::string> lines;  // no lock of its own: the log serialises
  engine::Log::SetSink([&](engine::LogLevel, std::string_view tag, std::string_view text) {
    lines.push_back(std::string(tag) + "|" + std::string(text));
  });
  constexpr int kThreads = 4;
  constexpr int kLines = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kLines; ++i) engine::Log::Info("T" + std::to_string(t), "line " + std::to_string(i));
    });
  }
  for (std::thread& thread : threads) thread.join();
  engine::Log::SetSink({});

  ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
  // Each thread's lines arrive whole and in its own order.
  std::vector<int> next(kThreads, 0);
  for (const std::string& line : lines) {
    ASSERT_EQ(line.substr(0, 1), "T");
    const int t = line[1] - '0';
    ASSERT_GE(t, 0);
    ASSERT_LT(t, kThreads);
    EXPECT_EQ(line, "T" + std::to_string(t) + "|line " + std::to_string(next[static_cast<std::size_t>(t)]++));
  }
}

}  // namespace
