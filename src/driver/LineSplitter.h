#pragma once
// Cuts a byte stream into lines ("\n", with an optional "\r" before it), dropping lines longer
// than a limit instead of growing without bound on hostile input.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace corvanta {

class LineSplitter {
 public:
  static constexpr std::size_t DefaultMaxLine = 1 << 20;  // the dispatcher's line limit
  // `onLine(text, overlong)`: overlong lines arrive once, empty, with overlong set.
  using LineHandler = std::function<void(std::string line, bool overlong)>;

  explicit LineSplitter(LineHandler onLine, std::size_t maxLine = DefaultMaxLine)
      : onLine_(std::move(onLine)), maxLine_(maxLine) {}

  void Feed(std::string_view bytes);
  // End of stream: a last line without "\n" still counts.
  void Finish();

 private:
  void Emit();
  LineHandler onLine_;
  std::size_t maxLine_;
  std::string pending_;
  bool overlong_ = false;
};

}  // namespace corvanta
