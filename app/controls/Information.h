#pragma once
// The one place the window tells the user something that is no failure
// (where its files went): the platform's information box, or whatever a
// test puts in its place.

#include <functional>
#include <string>

// The message of an information box, apart from an error's so that each
// kind has its own slot.
struct TInformation {
  std::string Message;
};
using TInformer = std::function<void(const TInformation& Information)>;

// Replaces the informer; returns the one before.
TInformer SetInformer(TInformer Informer);
// Shows Message; nothing where nobody is there to read it.
void Inform(const std::string& Message);
