#include "platform/HttpDate.h"

#include <array>
#include <cstddef>

namespace corvanta {

namespace {

constexpr std::array<std::string_view, 7> ShortDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<std::string_view, 7> LongDays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr std::array<std::string_view, 12> Months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                  "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Reads the text left to right; every step fails the whole read once one has failed.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  bool Ok() const { return ok_; }
  bool AtEnd() const { return ok_ && pos_ == text_.size(); }

  void Literal(std::string_view expected) {
    if (!ok_) return;
    if (text_.substr(pos_, expected.size()) != expected) {
      ok_ = false;
      return;
    }
    pos_ += expected.size();
  }

  // Exactly `count` digits.
  int Digits(std::size_t count) {
    if (!ok_) return 0;
    int value = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') {
        ok_ = false;
        return 0;
      }
      value = value * 10 + (text_[pos_++] - '0');
    }
    return value;
  }

  // One of `names`, as its index.
  template <std::size_t N>
  int OneOf(const std::array<std::string_view, N>& names) {
    if (!ok_) return -1;
    for (std::size_t i = 0; i < N; ++i) {
      if (text_.substr(pos_, names[i].size()) == names[i]) {
        pos_ += names[i].size();
        return static_cast<int>(i);
      }
    }
    ok_ = false;
    return -1;
  }

  char Peek() const { return ok_ && pos_ < text_.size() ? text_[pos_] : '\0'; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

struct Parts {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

void TimeOfDay(Reader& in, Parts& parts) {
  parts.hour = in.Digits(2);
  in.Literal(":");
  parts.minute = in.Digits(2);
  in.Literal(":");
  parts.second = in.Digits(2);
}

std::optional<DateTime> Build(const Parts& p) {
  if (p.hour > 23 || p.minute > 59 || p.second > 60 || p.year < 1) return std::nullopt;
  // A leap second names the last second of its minute: the clock we keep has no 60th.
  return DateTime::TryFromParts(p.year, p.month, p.day, p.hour, p.minute, p.second == 60 ? 59 : p.second, 0, DateTimeKind::Utc);
}

// "Sun, 06 Nov 1994 08:49:37 GMT"
std::optional<DateTime> ImfFixdate(std::string_view text) {
  Reader in(text);
  Parts parts;
  in.OneOf(ShortDays);
  in.Literal(", ");
  parts.day = in.Digits(2);
  in.Literal(" ");
  parts.month = in.OneOf(Months) + 1;
  in.Literal(" ");
  parts.year = in.Digits(4);
  in.Literal(" ");
  TimeOfDay(in, parts);
  in.Literal(" GMT");
  if (!in.AtEnd()) return std::nullopt;
  return Build(parts);
}

// "Sunday, 06-Nov-94 08:49:37 GMT"
std::optional<DateTime> Rfc850(std::string_view text, int referenceYear) {
  Reader in(text);
  Parts parts;
  in.OneOf(LongDays);
  in.Literal(", ");
  parts.day = in.Digits(2);
  in.Literal("-");
  parts.month = in.OneOf(Months) + 1;
  in.Literal("-");
  const int twoDigits = in.Digits(2);
  in.Literal(" ");
  TimeOfDay(in, parts);
  in.Literal(" GMT");
  if (!in.AtEnd()) return std::nullopt;
  // The year with these last two digits that lies at most 50 years after the reference year and
  // less than 50 before it.
  int ahead = ((twoDigits - referenceYear) % 100 + 100) % 100;
  if (ahead > 50) ahead -= 100;
  parts.year = referenceYear + ahead;
  return Build(parts);
}

// "Sun Nov  6 08:49:37 1994" (a one-digit day is padded with a space)
std::optional<DateTime> Asctime(std::string_view text) {
  Reader in(text);
  Parts parts;
  in.OneOf(ShortDays);
  in.Literal(" ");
  parts.month = in.OneOf(Months) + 1;
  in.Literal(" ");
  if (in.Peek() == ' ') {
    in.Literal(" ");
    parts.day = in.Digits(1);
  } else {
    parts.day = in.Digits(2);
  }
  in.Literal(" ");
  TimeOfDay(in, parts);
  in.Literal(" ");
  parts.year = in.Digits(4);
  if (!in.AtEnd()) return std::nullopt;
  return Build(parts);
}

std::string_view TrimWhitespace(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

void Two(std::string& out, int value) {
  out.push_back(static_cast<char>('0' + value / 10 % 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::optional<DateTime> ParseHttpDate(std::string_view text, int referenceYear) {
  text = TrimWhitespace(text);
  // The form shows in the fourth character: the comma of a short day name, the space of asctime,
  // or a letter of a long day name.
  if (text.size() < 4) return std::nullopt;
  if (text[3] == ',') return ImfFixdate(text);
  if (text[3] == ' ') return Asctime(text);
  return Rfc850(text, referenceYear);
}

std::string FormatHttpDate(DateTime utc) {
  std::string out(ShortDays[static_cast<std::size_t>(utc.GetDayOfWeek())]);
  out += ", ";
  Two(out, utc.Day());
  out += ' ';
  out += Months[static_cast<std::size_t>(utc.Month() - 1)];
  out += ' ';
  Two(out, utc.Year() / 100);
  Two(out, utc.Year() % 100);
  out += ' ';
  Two(out, utc.Hour());
  out += ':';
  Two(out, utc.Minute());
  out += ':';
  Two(out, utc.Second());
  out += " GMT";
  return out;
}

}  // namespace corvanta
