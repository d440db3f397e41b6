/*
 * RunTool hands RunCli string streams for input, output and errors, so tests compare plain
 * strings; Lines splits such a string for them.
 */
#pragma once
// qrcode-cli run in this process: its exit status and what it wrote.

#include <sstream>
#include <string>
#include <vector>

#include "cli/CliRun.h"

struct TRun {
  int Status;
  std::string Out;
  std::string Err;
};

inline TRun RunTool(const std::vector<std::string>& Arguments, const std::string& Input = "") {
  std::istringstream In(Input);
  std::ostringstream Out, Err;
  const int Status = RunCli(Arguments, In, Out, Err);
  return {Status, Out.str(), Err.str()};
}

// A final newline adds no empty line; a '\r' before a newline stays.
inline std::vector<std::string> Lines(const std::string& Text) {
  std::vector<std::string> Result;
  std::istringstream Stream(Text);
  for (std::string Line; std::getline(Stream, Line);) Result.push_back(Line);
  return Result;
}
