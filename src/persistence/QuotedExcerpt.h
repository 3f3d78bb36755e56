#pragma once
// A stored text as it appears in a log line: in quotes, cut after 64 bytes, so a damaged value of
// megabytes does not flood the log.

#include <cstddef>
#include <string>
#include <string_view>

namespace corvanta::detail {

inline std::string QuotedExcerpt(std::string_view text) {
  constexpr std::size_t Max = 64;
  std::string out = "\"";
  out.append(text.substr(0, Max));
  if (text.size() > Max) out.append("...");
  out.append("\"");
  return out;
}

}  // namespace corvanta::detail
