#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace host {

// Counts of the objects a higher host layer's callers made and must free
// (region handles, graphics worlds, movies), for tests to find leaks. A
// layer registers its count, under a name, when its services are first made
// (beside its reset, Host.h); registering the same name again does nothing.
// Main thread only.
struct LiveObjectCount {
    std::string kind;
    std::size_t count = 0;
};

void                         RegisterLiveObjects(const char* kind, std::size_t (*count)());
std::vector<LiveObjectCount> LiveObjects();  // every registered kind, with its count

}  // namespace host
