/*
 * Looks up and replaces header fields by a linear scan that ignores the case of names.
 */
#include "platform/HttpHeaders.h"

#include <algorithm>

namespace corvanta {

namespace {
// Folds ASCII letters only, whatever the locale; other bytes must match exactly.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool HttpHeaders::SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Lower(x) == Lower(y); });
}

void HttpHeaders::Set(std::string_view name, std::string value) {
  std::erase_if(fields_, [&](const Field& f) { return SameName(f.first, name); });
  // The new field goes last, even if the one it replaces stood earlier.
  fields_.emplace_back(std::string(name), std::move(value));
}

std::optional<std::string> HttpHeaders::Find(std::string_view name) const {
  for (const Field& f : fields_)
    if (SameName(f.first, name)) return f.second;
  return std::nullopt;
}

}  // namespace corvanta
