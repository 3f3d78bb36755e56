#pragma once
// The text-to-text dictionary that holds the player record and the nested sub-records.
// Ordered, so every save of the same record writes the same bytes; transparent, so a
// std::string_view key finds an entry without building a std::string.

#include <functional>
#include <map>
#include <string>

namespace corvanta {

using PlayerDictionary = std::map<std::string, std::string, std::less<>>;

}  // namespace corvanta
