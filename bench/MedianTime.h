#pragma once
// The median wall-clock time of Runs calls of Action, in milliseconds: the
// plain timing of the benchmark programs that do without Google Benchmark.

#include <algorithm>
#include <chrono>
#include <vector>

template <typename TAction>
double MedianMilliseconds(int Runs, TAction Action) {
  std::vector<double> Times;
  for (int I = 0; I < Runs; ++I) {
    const auto Start = std::chrono::steady_clock::now();
    Action();
    Times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - Start).count());
  }
  std::sort(Times.begin(), Times.end());
  return Times[Times.size() / 2];
}
