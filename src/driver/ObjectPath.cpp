/*
 * Parses the text of an object path into steps in one pass from left to right. Run reads a slash,
 * then a name or '..', and hands each bracket to Predicate, which builds on Attribute, Value and
 * Consume. They all share the cursor pos_, so each must leave it just past what it accepted, and
 * an error reports where the cursor stands. The first failure ends the parse, and no partial path
 * is returned.
 */
#include "driver/ObjectPath.h"

#include <charconv>

namespace corvanta {

namespace {

// Holds only a view of the text, which must outlive the parser, and serves a single Run, since
// pos_ is not reset.
class PathParser {
 public:
  explicit PathParser(std::string_view text) : text_(text) {}

  std::optional<std::vector<ObjectPathStep>> Run(std::string* error) {
    std::vector<ObjectPathStep> steps;
    if (text_.empty()) return Fail("the path is empty", error);
    while (pos_ < text_.size()) {
      // Also catches text after a predicate: in /A[0]B the cursor stands on B here.
      if (text_[pos_] != '/') return Fail("expected '/'", error);
      ObjectPathStep step;
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '/') {
        step.axis = ObjectPathStep::Axis::Descendant;
        ++pos_;
      }
      // Only a whole '..' means the parent; checking the character after it leaves a name such as
      // '..x' to the other branch.
      if (text_.substr(pos_, 2) == ".." && (pos_ + 2 == text_.size() || text_[pos_ + 2] == '/' || text_[pos_ + 2] == '[')) {
        if (step.axis == ObjectPathStep::Axis::Descendant) return Fail("'..' cannot follow '//'", error);
        step.axis = ObjectPathStep::Axis::Parent;
        pos_ += 2;
      } else {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] != '/' && text_[pos_] != '[') {
          if (text_[pos_] == ']') return Fail("unexpected ']'", error);
          ++pos_;
        }
        step.name = std::string(text_.substr(start, pos_ - start));
      }
      while (pos_ < text_.size() && text_[pos_] == '[') {
        std::optional<ObjectPathPredicate> predicate = Predicate(error);
        if (!predicate) return std::nullopt;
        step.predicates.push_back(std::move(*predicate));
      }
      // Refuses a trailing slash: /A/ ends in a step with nothing in it. A '..' is complete
      // without name or predicates.
      if (step.axis != ObjectPathStep::Axis::Parent && step.name.empty() && step.predicates.empty()) {
        return Fail("a step needs a name, '*' or a predicate", error);
      }
      steps.push_back(std::move(step));
    }
    return steps;
  }

 private:
  std::optional<std::vector<ObjectPathStep>> Fail(const std::string& why, std::string* error) {
    if (error) *error = "invalid path at position " + std::to_string(pos_) + ": " + why;
    return std::nullopt;
  }
  // Fail's empty result has another type, so only its message is used.
  std::optional<ObjectPathPredicate> FailPredicate(const std::string& why, std::string* error) {
    Fail(why, error);
    return std::nullopt;
  }
  void SkipSpaces() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }
  bool Consume(char c) {
    SkipSpaces();
    if (pos_ < text_.size() && text_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  std::optional<std::string> Attribute() {
    SkipSpaces();
    if (pos_ >= text_.size() || text_[pos_] != '@') return std::nullopt;
    ++pos_;
    const std::size_t start = pos_;
    while (pos_ < text_.size()) {
      const char c = text_[pos_];
      const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                      c == '.' || c == '-';
      if (!ok) break;
      ++pos_;
    }
    if (pos_ == start) return std::nullopt;
    return std::string(text_.substr(start, pos_ - start));
  }
  // A quoted value (a backslash escapes the next character) or a bare one up to `stop`, trimmed.
  std::optional<std::string> Value(char stop, std::string* error) {
    SkipSpaces();
    if (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '"')) {
      const char quote = text_[pos_++];
      std::string out;
      while (pos_ < text_.size() && text_[pos_] != quote) {
        // Steps over the backslash so the next character is taken literally, even the closing
        // quote: 'it\'s' gives it's.
        if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
        out.push_back(text_[pos_++]);
      }
      if (pos_ >= text_.size()) {
        Fail("unterminated quoted value", error);
        return std::nullopt;
      }
      ++pos_;
      return out;
    }
    // The stop character is left for the caller to consume. A '[' ends the value too, so
    // [@name=a[b] reads the value a and then fails where ']' is expected.
    const std::size_t start = pos_;
    while (pos_ < text_.size() && text_[pos_] != stop && text_[pos_] != '[') ++pos_;
    std::string_view bare = text_.substr(start, pos_ - start);
    while (!bare.empty() && bare.back() == ' ') bare.remove_suffix(1);
    return std::string(bare);
  }
  // Starts with the cursor on '[' and, on success, leaves it past the closing ']'. What follows
  // the bracket picks the form: a digit or '-' means an index, 'contains(' a substring test,
  // anything else must be an equality.
  std::optional<ObjectPathPredicate> Predicate(std::string* error) {
    ++pos_;  // '['
    SkipSpaces();
    ObjectPathPredicate p;
    if (pos_ < text_.size() && (text_[pos_] == '-' || (text_[pos_] >= '0' && text_[pos_] <= '9'))) {
      p.kind = ObjectPathPredicate::Kind::Index;
      const char* first = text_.data() + pos_;
      const char* last = text_.data() + text_.size();
      auto [ptr, ec] = std::from_chars(first, last, p.index);
      // A lone '-' or a number too large for 64 bits ends here, with the cursor still at the
      // number's start.
      if (ec != std::errc()) return FailPredicate("bad index", error);
      pos_ += static_cast<std::size_t>(ptr - first);
    } else if (text_.substr(pos_, 9) == "contains(") {
      pos_ += 9;
      p.kind = ObjectPathPredicate::Kind::Contains;
      std::optional<std::string> attribute = Attribute();
      if (!attribute) return FailPredicate("expected '@attribute' in contains()", error);
      p.attribute = std::move(*attribute);
      if (!Consume(',')) return FailPredicate("expected ',' in contains()", error);
      // In [contains(@text, Buy now )] the value is 'Buy now': the space before it is skipped and
      // the one after it trimmed.
      std::optional<std::string> value = Value(')', error);
      if (!value) return std::nullopt;
      p.value = std::move(*value);
      if (!Consume(')')) return FailPredicate("expected ')'", error);
    } else {
      std::optional<std::string> attribute = Attribute();
      if (!attribute) return FailPredicate("expected an index, '@attribute=value' or contains()", error);
      p.attribute = std::move(*attribute);
      if (!Consume('=')) return FailPredicate("expected '='", error);
      std::optional<std::string> value = Value(']', error);
      if (!value) return std::nullopt;
      p.value = std::move(*value);
    }
    if (!Consume(']')) return FailPredicate("expected ']'", error);
    return p;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
};

}  // namespace

std::optional<ObjectPath> ObjectPath::Parse(std::string_view text, std::string* error) {
  if (text.size() > MaxLength) {
    if (error) *error = "invalid path: longer than " + std::to_string(MaxLength) + " characters";
    return std::nullopt;
  }
  std::optional<std::vector<ObjectPathStep>> steps = PathParser(text).Run(error);
  if (!steps) return std::nullopt;
  ObjectPath path;
  path.steps_ = std::move(*steps);
  // Copied, because the caller's view may not outlive the path.
  path.text_ = std::string(text);
  return path;
}

}  // namespace corvanta
