#pragma once
// The usual console table, keeping the median of every benchmark run with
// repetitions, so that a program can print ratios of the same run.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

class TMedianReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::string, double> Medians;  // by benchmark name, in the unit reported

  void ReportRuns(const std::vector<Run>& Reports) override {
    for (const Run& R : Reports)
      if (R.run_type == Run::RT_Aggregate && R.aggregate_name == "median")
        Medians[R.run_name.function_name] = R.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(Reports);
  }
  // The ratio of two medians, or 0 when one is missing.
  double Ratio(const std::string& Numerator, const std::string& Denominator) const {
    const auto N = Medians.find(Numerator), D = Medians.find(Denominator);
    return N == Medians.end() || D == Medians.end() || D->second <= 0 ? 0 : N->second / D->second;
  }
};
