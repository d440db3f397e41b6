#pragma once
// Creating a file that is surely new: never writing through a link that
// someone put at the path, nor into a file that appeared there meanwhile.

#include <cstdio>
#include <filesystem>
#include <memory>

// Removes whatever is at Path (a file, or a link without its target), then
// creates the file only if nothing appeared there meanwhile, so nothing is
// ever written through a link. Null, with errno set, when that fails.
std::unique_ptr<FILE, int (*)(FILE*)> CreateFileAnew(const std::filesystem::path& Path);
