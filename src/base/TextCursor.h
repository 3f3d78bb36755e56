#pragma once
// A forward-only reader over a text, for the small hand-written parsers of dates and spans.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace corvanta {

class TextCursor {
 public:
  explicit TextCursor(std::string_view text) : text_(text) {}

  // White space as the platform's number and date parsers define it: blank, tab, CR, LF, VT, FF.
  static constexpr bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
  static constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  bool AtEnd() const { return pos_ >= text_.size(); }
  char Peek(std::size_t ahead = 0) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }
  std::size_t Position() const { return pos_; }
  void Skip(std::size_t count = 1) { pos_ = pos_ + count > text_.size() ? text_.size() : pos_ + count; }
  void SkipSpaces() {
    while (!AtEnd() && IsSpace(text_[pos_])) ++pos_;
  }
  bool Accept(char c) {
    if (AtEnd() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // Case-insensitive ASCII keyword.
  bool AcceptWord(std::string_view word) {
    if (text_.size() - pos_ < word.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
      if (Lower(text_[pos_ + i]) != Lower(word[i])) return false;
    }
    pos_ += word.size();
    return true;
  }

  struct Number {
    std::int64_t value = 0;
    int digits = 0;
  };
  // A run of decimal digits whose length lies in [minDigits, maxDigits] (maxDigits <= 18); a longer
  // run fails rather than being split.
  std::optional<Number> ReadNumber(int minDigits, int maxDigits) {
    Number n;
    std::size_t p = pos_;
    while (p < text_.size() && IsDigit(text_[p])) {
      if (n.digits == maxDigits) return std::nullopt;
      n.value = n.value * 10 + (text_[p] - '0');
      ++n.digits;
      ++p;
    }
    if (n.digits < minDigits) return std::nullopt;
    pos_ = p;
    return n;
  }
  // Exactly `count` digits, whatever follows them (for compact forms such as "+0130").
  std::optional<std::int64_t> ReadFixedDigits(int count) {
    std::int64_t value = 0;
    for (int i = 0; i < count; ++i) {
      if (!IsDigit(Peek(static_cast<std::size_t>(i)))) return std::nullopt;
      value = value * 10 + (Peek(static_cast<std::size_t>(i)) - '0');
    }
    pos_ += static_cast<std::size_t>(count);
    return value;
  }

 private:
  static constexpr char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace corvanta
