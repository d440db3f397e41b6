#pragma once
// The one place the window asks the user to choose one line of a list: the
// platform's list box with OK and Cancel, or whatever a test puts in its
// place.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Title and Prompt above the list; Lines in UTF-8, one item each.
using TChooser = std::function<std::optional<std::size_t>(const std::string& Title, const std::string& Prompt,
                                                          const std::vector<std::string>& Lines)>;

// Replaces the chooser; returns the one before.
TChooser SetChooser(TChooser Chooser);
// The index of the chosen line; nothing when the user cancels, or where
// nobody is there to choose.
std::optional<std::size_t> ChooseOne(const std::string& Title, const std::string& Prompt,
                                     const std::vector<std::string>& Lines);
