#pragma once
// The lines of a line list as the file holds them: items split at CR LF.

#include <string>
#include <vector>

inline std::vector<std::string> FileLines(const std::vector<std::string>& List) {
  std::vector<std::string> Out;
  for (const std::string& Item : List) {
    std::size_t Start = 0;
    for (std::size_t Break; (Break = Item.find("\r\n", Start)) != std::string::npos; Start = Break + 2)
      Out.push_back(Item.substr(Start, Break - Start));
    Out.push_back(Item.substr(Start));
  }
  return Out;
}
