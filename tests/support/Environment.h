#pragma once
// Setting an environment variable for this process and the ones it starts,
// on every system the tests run on.

#include <cstdlib>
#include <string>

inline void SetEnvironment(const char* Name, const std::string& Value) {
#ifdef _WIN32
  _putenv_s(Name, Value.c_str());
#else
  setenv(Name, Value.c_str(), 1);
#endif
}
