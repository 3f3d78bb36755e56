#include "base/NumberFormat.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "base/TextCursor.h"

namespace corvanta::fmt {

namespace {

// Up to 24 decimal digits kept inline: formatting a number allocates nothing but its result.
class DigitBuffer {
 public:
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  char& operator[](std::size_t i) { return data_[i]; }
  char operator[](std::size_t i) const { return data_[i]; }
  char back() const { return data_[size_ - 1]; }
  void pop_back() { --size_; }
  void push_back(char c) {
    if (size_ < sizeof data_) data_[size_++] = c;
  }
  void resize(std::size_t n) { size_ = n < size_ ? n : size_; }
  void PushFront(char c) {
    if (size_ == sizeof data_) --size_;
    for (std::size_t i = size_; i > 0; --i) data_[i] = data_[i - 1];
    data_[0] = c;
    ++size_;
  }
  void SetZero() {
    data_[0] = '0';
    size_ = 1;
  }
  bool IsZero() const { return size_ == 1 && data_[0] == '0'; }
  std::string_view View() const { return {data_, size_}; }

 private:
  char data_[24] = {};
  std::size_t size_ = 0;
};

// A positive finite value as significant digits: value = d0.d1d2... x 10^exponent. No trailing zeros.
struct Digits {
  DigitBuffer digits;
  int exponent = 0;
};

std::string SpecialText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Binary fraction digits of a finite magnitude: a value with f fraction bits (and an odd mantissa)
// has exactly f decimal fraction digits, the last of them a 5.
int FractionBits(double magnitude) {
  const auto bits = std::bit_cast<std::uint64_t>(magnitude);
  const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
  std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
  int exponent = -1074;
  if (biased != 0) {
    mantissa |= std::uint64_t{1} << 52;
    exponent = biased - 1075;
  }
  if (mantissa == 0) return 0;
  exponent += std::countr_zero(mantissa);
  return exponent < 0 ? -exponent : 0;
}

// Reads the output of to_chars(scientific): "d[.ddd]e(+|-)XX".
Digits ParseScientific(const char* begin, const char* end) {
  Digits d;
  const char* p = begin;
  for (; p != end && *p != 'e'; ++p) {
    if (*p != '.') d.digits.push_back(*p);
  }
  if (p != end) {
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    int e = 0;
    std::from_chars(p, end, e);
    d.exponent = negative ? -e : e;
  }
  return d;
}

void StripTrailingZeros(Digits& d) {
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// Rounds the digit string to `keep` digits, half away from zero (digit `keep` decides).
void RoundDigits(Digits& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.SetZero();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (up) {
    int i = keep - 1;
    for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) d.digits[static_cast<std::size_t>(i)] = '0';
    if (i >= 0) {
      ++d.digits[static_cast<std::size_t>(i)];
    } else {
      d.digits.PushFront('1');
      ++d.exponent;
    }
  }
  if (d.digits.empty()) d.digits.SetZero();
  StripTrailingZeros(d);
}

// `count` (1..17) significant digits of a positive finite value, rounded half away from zero on its
// exact binary value. One digit more is asked of to_chars (correctly rounded) and then rounded here:
// that is exact unless the extra digit came out as a 5, which is either an exact tie (goes up) or
// needs the direct rounding of to_chars.
Digits Significant(double magnitude, int count) {
  char buf[64];
  auto wide = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, count);
  Digits d = ParseScientific(buf, wide.ptr);
  if (d.digits[static_cast<std::size_t>(count)] != '5') {
    RoundDigits(d, count);
    return d;
  }
  {
    bool exact = false;
    if (const int f = FractionBits(magnitude); f > 0) {
      exact = d.exponent + f == count;
    } else if (d.exponent >= count) {
      // A whole number: exact when every digit after the written ones is zero.
      char whole[400];
      auto w = std::to_chars(whole, whole + sizeof whole, magnitude, std::chars_format::fixed, 0);
      exact = true;
      for (const char* p = whole + count + 1; p < w.ptr; ++p) exact = exact && *p == '0';
    }
    if (exact) {
      RoundDigits(d, count);
      return d;
    }
  }
  auto narrow = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, count - 1);
  d = ParseScientific(buf, narrow.ptr);
  StripTrailingZeros(d);
  return d;
}

void AppendExponent(std::string& out, int exponent) {
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  const int magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 10) out.push_back('0');
  char buf[8];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  out.append(buf, r.ptr);
}

// Fixed notation while -5 < exponent < threshold, else "d.dddE+XX".
std::string GeneralNotation(bool negative, const Digits& d, int threshold) {
  std::string out;
  if (negative) out.push_back('-');
  const int n = static_cast<int>(d.digits.size());
  if (d.exponent < -4 || d.exponent >= threshold) {
    out.push_back(d.digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(d.digits.View().substr(1));
    }
    AppendExponent(out, d.exponent);
  } else if (d.exponent < 0) {
    out.append("0.");
    out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
    out.append(d.digits.View());
  } else {
    const int whole = d.exponent + 1;
    out.append(d.digits.View().substr(0, static_cast<std::size_t>(std::min(whole, n))));
    if (n < whole) out.append(static_cast<std::size_t>(whole - n), '0');
    if (n > whole) {
      out.push_back('.');
      out.append(d.digits.View().substr(static_cast<std::size_t>(whole)));
    }
  }
  return out;
}

// Whether the digits, read back, lie beyond the largest double.
bool ReadsAsInfinity(const Digits& d) {
  if (d.exponent < 308) return false;
  std::string text(d.digits.View());
  text += "e" + std::to_string(d.exponent - static_cast<int>(d.digits.size()) + 1);
  double back = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), back);
  (void)ptr;
  return ec == std::errc::result_out_of_range || std::isinf(back);
}

std::string GeneralWithPrecision(double value, int precision) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return "0";
  Digits d = Significant(std::fabs(value), precision);
  if (ReadsAsInfinity(d)) {
    // Next to the largest double, rounding up would store a text that reads back as infinity:
    // those few values are cut off at the last digit instead.
    while (static_cast<int>(d.digits.size()) < precision) d.digits.push_back('0');
    int i = precision - 1;
    for (; d.digits[static_cast<std::size_t>(i)] == '0'; --i) d.digits[static_cast<std::size_t>(i)] = '9';
    --d.digits[static_cast<std::size_t>(i)];
    StripTrailingZeros(d);
  }
  return GeneralNotation(value < 0, d, precision);
}

template <typename Float>
std::string ShortestRoundTrip(Float value, int precision) {
  if (!std::isfinite(value)) return SpecialText(static_cast<double>(value));
  if (value == 0) return std::signbit(value) ? "-0" : "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  Digits d = ParseScientific(buf, r.ptr);
  StripTrailingZeros(d);
  // A number written with more digits than the precision stays in fixed notation while it has room.
  const int threshold = std::max(static_cast<int>(d.digits.size()), precision);
  return GeneralNotation(value < 0, d, threshold);
}

// Past the smallest double's last digit only zeros follow, so a larger count would only pad.
int ClampDecimals(int decimals) { return decimals < 0 ? 0 : decimals > 1100 ? 1100 : decimals; }

// The fixed-point text of a finite value: rounded to `precision` significant digits, then to
// `decimals`, both half away from zero; the digits past the significant ones are zeros.
void AppendFixedDigits(std::string& out, double value, int decimals, int precision) {
  Digits d;
  d.digits.SetZero();
  if (value != 0) {
    d = Significant(std::fabs(value), precision);
    RoundDigits(d, d.exponent + 1 + decimals);
  }
  const bool zero = d.digits.IsZero();
  if (value < 0 && !zero) out.push_back('-');
  const int n = zero ? 0 : static_cast<int>(d.digits.size());
  const int exponent = zero ? 0 : d.exponent;
  // Digit i of the text counts from the first whole digit (i = 0 is 10^exponent).
  auto digitAt = [&](int i) { return i >= 0 && i < n ? d.digits[static_cast<std::size_t>(i)] : '0'; };
  if (exponent < 0) {
    out.push_back('0');
  } else {
    for (int i = 0; i <= exponent; ++i) out.push_back(digitAt(i));
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(digitAt(exponent + 1 + i));
  }
}

constexpr auto kPowersOfTen = [] {
  std::array<std::uint64_t, 19> powers{};
  powers[0] = 1;
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();
// 1e-4 .. 1e15 as doubles. The four below 1 are each a little above the power they stand for, so
// comparing a double with them gives the same answer as comparing with the exact power.
constexpr std::array<double, 20> kDecimalSteps{1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,  1e5,
                                               1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Decimal exponent of a magnitude in [2^-11, 1e15) with the given biased binary exponent.
int DecimalExponent(double magnitude, int biased) {
  const int estimate = ((biased - 1023) * 1233) >> 12;  // floor(log10 2^(biased - 1023)): it or one more
  return magnitude >= kDecimalSteps[static_cast<std::size_t>(estimate + 5)] ? estimate + 1 : estimate;
}

// Below the half, the 15-digit rounding still reaches the tie within half x 10^-past, where
// past = 14 - decimals - (decimal exponent) >= 1. Shifting the half by this much leaves a bound of
// that window: past is at least what the binary exponent tells, and 10^past >= 8^past.
constexpr int WindowShift(int biased, int decimals) {
  const int past = 13 - decimals - (((biased - 1023) * 1233) >> 12);
  return past < 1 ? 3 : past > 20 ? 60 : 3 * past;
}

// AppendFixedDigits(out, value, Decimals, 15) for |value| below 1e15, in integer arithmetic. The
// double is m x 2^-s exactly. Where the 15th significant digit lies past the kept decimals, rounding
// to 15 digits first only matters just below a tie: it rounds up when the value lies within half a
// unit of that digit below the tie, and otherwise the value rounds as it is. Where it does not, the
// 15 digits are the result and the kept decimals past them zeros. False outside that range.
template <int Decimals>
bool AppendSmallFixedWith(std::string& out, double value) {
  constexpr std::uint64_t unit = kPowersOfTen[Decimals];
  constexpr double fifteenDigitsKept = kDecimalSteps[18 - Decimals];  // 10^(14 - Decimals)
  const double magnitude = std::fabs(value);
  if (!(magnitude < 1e15)) return false;
  std::uint64_t units = 0;  // of the last kept decimal
  // Below 2^-11 (0.00048...) even the 15-digit rounding stays under half of the third decimal.
  if (magnitude >= 0x1p-11) {
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biased = static_cast<int>((bits >> 52) & 0x7ff);
    const std::uint64_t mantissa = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = 1075 - biased;  // 3 to 63 in this range
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const std::uint64_t below = half - 1 + half;  // the bits under the last kept decimal
    if (magnitude < fifteenDigitsKept) {
      const std::uint64_t scaled = mantissa * unit;  // value x 10^Decimals x 2^shift, below 2^63
      const std::uint64_t rest = scaled & below;
      units = (scaled >> shift) + (rest >= half);
      // Just below the half (one comparison against a bound of the window): up when
      // rest / 2^shift >= 1/2 - 1/2 x 10^-past, past (1 to 18) being how many decimals beyond the
      // kept ones the 15th digit lies.
      const std::uint64_t window = half >> WindowShift(biased, Decimals);
      if (rest - (half - window) < window) [[unlikely]] {
        using Wide = unsigned __int128;
        const int past = 14 - DecimalExponent(magnitude, biased) - Decimals;
        const std::uint64_t step = kPowersOfTen[static_cast<std::size_t>(past)];
        if (Wide{rest} * step >= Wide{half} * (step - 1)) ++units;
      }
    } else {
      const int whole = 14 - DecimalExponent(magnitude, biased);  // decimals of the 15th digit, 0 to Decimals
      const std::uint64_t scaled = mantissa * kPowersOfTen[static_cast<std::size_t>(whole)];  // below 2^63
      units = scaled >> shift;
      if ((scaled & below) >= half) ++units;
      units *= kPowersOfTen[static_cast<std::size_t>(Decimals - whole)];
    }
  }
  char digits[32];
  char* end = digits;
  if (value < 0 && units != 0) *end++ = '-';
  end = std::to_chars(end, digits + sizeof digits, units / unit).ptr;
  if constexpr (Decimals > 0) {
    *end++ = '.';
    std::uint64_t fraction = units % unit;
    for (int i = Decimals - 1; i >= 0; --i) {
      end[i] = static_cast<char>('0' + fraction % 10);
      fraction /= 10;
    }
    end += Decimals;
  }
  out.append(digits, static_cast<std::size_t>(end - digits));
  return true;
}

bool AppendSmallFixed(std::string& out, double value, int decimals) {
  switch (decimals) {
    case 0: return AppendSmallFixedWith<0>(out, value);  // NaN and infinities are refused there too
    case 1: return AppendSmallFixedWith<1>(out, value);
    case 2: return AppendSmallFixedWith<2>(out, value);
    case 3: return AppendSmallFixedWith<3>(out, value);
    default: return false;
  }
}

bool AllZeroDigits(std::string_view text) {
  for (char c : text) {
    if (c >= '1' && c <= '9') return false;
  }
  return true;
}

std::string_view TrimSpaces(std::string_view text) {
  while (!text.empty() && TextCursor::IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && TextCursor::IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

template <typename Int>
std::optional<Int> ParseInteger(std::string_view text) {
  text = TrimSpaces(text);
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (text.empty() || !TextCursor::IsDigit(text.front())) return std::nullopt;
  }
  Int value{};
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

// Whether an out-of-range decimal text (digits, optional '.', optional exponent) lies above the
// range, rather than below it.
bool IsAboveRange(std::string_view text) {
  std::int64_t beforePoint = 0;
  std::int64_t firstNonZero = -1;  // index among the mantissa digits
  std::int64_t digitIndex = 0;
  bool seenPoint = false;
  std::size_t i = 0;
  for (; i < text.size() && (TextCursor::IsDigit(text[i]) || text[i] == '.'); ++i) {
    if (text[i] == '.') {
      seenPoint = true;
      continue;
    }
    if (!seenPoint) ++beforePoint;
    if (firstNonZero < 0 && text[i] != '0') firstNonZero = digitIndex;
    ++digitIndex;
  }
  if (firstNonZero < 0) return false;
  std::int64_t exponent = 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    for (; i < text.size() && TextCursor::IsDigit(text[i]); ++i) {
      if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[i] - '0');
    }
    if (negative) exponent = -exponent;
  }
  // Decimal exponent of the first significant digit; the range ends near 1e308 and 1e-324.
  return beforePoint - 1 - firstNonZero + exponent > 0;
}

template <typename Float>
std::optional<Float> ParseFloating(std::string_view text) {
  text = TrimSpaces(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  Float value{};
  if (!TextCursor::IsDigit(text.front()) && text.front() != '.') {
    TextCursor word(text);
    if (word.AcceptWord("Infinity") && word.AtEnd()) {
      value = std::numeric_limits<Float>::infinity();
    } else if (TextCursor nan(text); nan.AcceptWord("NaN") && nan.AtEnd()) {
      return std::numeric_limits<Float>::quiet_NaN();
    } else {
      return std::nullopt;
    }
  } else {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, std::chars_format::general);
    if (ptr != end) return std::nullopt;
    if (ec == std::errc::result_out_of_range) {
      // Beyond the type's range the parse fails (the callers keep their default); below it, zero.
      if (IsAboveRange(text)) return std::nullopt;
      value = Float{0};
    } else if (ec != std::errc()) {
      return std::nullopt;
    }
  }
  return negative ? -value : value;
}

}  // namespace

void AppendFixed(std::string& out, double value, int decimals) {
  if (AppendSmallFixed(out, value, decimals)) return;
  if (!std::isfinite(value)) {
    out += SpecialText(value);
    return;
  }
  AppendFixedDigits(out, value, ClampDecimals(decimals), 15);
}

std::string Fixed(double value, int decimals) {
  std::string out;
  AppendFixed(out, value, decimals);
  return out;
}

std::string Fixed(float value, int decimals) {
  if (!std::isfinite(value)) return SpecialText(static_cast<double>(value));
  std::string out;
  AppendFixedDigits(out, static_cast<double>(value), ClampDecimals(decimals), 7);
  return out;
}

namespace {
std::string CustomPattern(double value, std::string_view pattern, int precision) {
  if (!std::isfinite(value)) return SpecialText(value);

  const std::size_t first = pattern.find_first_of("0#.");
  if (first == std::string_view::npos) return std::string(pattern);
  const std::size_t last = pattern.find_last_of("0#.");
  const std::string_view prefix = pattern.substr(0, first);
  const std::string_view suffix = pattern.substr(last + 1);
  const std::string_view body = pattern.substr(first, last - first + 1);
  const std::size_t point = body.find('.');
  const std::string_view wholePart = body.substr(0, point);
  const std::string_view fractionPart = point == std::string_view::npos ? std::string_view() : body.substr(point + 1);

  int minWhole = 0;
  if (const std::size_t zero = wholePart.find('0'); zero != std::string_view::npos) {
    for (char c : wholePart.substr(zero)) minWhole += c == '0' || c == '#';
  }
  int maxFraction = 0;
  int minFraction = 0;
  for (char c : fractionPart) {
    if (c == '0' || c == '#') ++maxFraction;
    if (c == '0') minFraction = maxFraction;
  }

  // The type's significant digits first, then the pattern's decimals.
  std::string whole;
  std::string fraction;
  if (value != 0) {
    Digits d = Significant(std::fabs(value), precision);
    RoundDigits(d, d.exponent + 1 + maxFraction);
    if (!d.digits.IsZero()) {
      const int n = static_cast<int>(d.digits.size());
      if (d.exponent >= 0) {
        const int w = d.exponent + 1;
        whole.assign(d.digits.View().substr(0, static_cast<std::size_t>(std::min(w, n))));
        if (n < w) whole.append(static_cast<std::size_t>(w - n), '0');
        if (n > w) fraction.assign(d.digits.View().substr(static_cast<std::size_t>(w)));
      } else {
        fraction.assign(static_cast<std::size_t>(-d.exponent - 1), '0');
        fraction.append(d.digits.View());
      }
    }
  }
  if (static_cast<int>(fraction.size()) > maxFraction) fraction.resize(static_cast<std::size_t>(maxFraction));
  while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0') {
    fraction.pop_back();
  }
  if (static_cast<int>(fraction.size()) < minFraction) fraction.append(minFraction - fraction.size(), '0');
  if (static_cast<int>(whole.size()) < minWhole) whole.insert(0, minWhole - whole.size(), '0');

  std::string out;
  if (value < 0 && !(AllZeroDigits(whole) && AllZeroDigits(fraction))) out.push_back('-');
  out.append(prefix);
  out.append(whole);
  if (!fraction.empty()) {
    out.push_back('.');
    out.append(fraction);
  }
  out.append(suffix);
  return out;
}

}  // namespace

std::string Custom(double value, std::string_view pattern) {
  return pattern.empty() ? General(value) : CustomPattern(value, pattern, 15);
}
std::string Custom(float value, std::string_view pattern) {
  return pattern.empty() ? General(value) : CustomPattern(static_cast<double>(value), pattern, 7);
}

std::string General(double value) { return GeneralWithPrecision(value, 15); }
std::string General(float value) { return GeneralWithPrecision(static_cast<double>(value), 7); }
std::string RoundTrip(double value) { return ShortestRoundTrip(value, 15); }
std::string RoundTrip(float value) { return ShortestRoundTrip(value, 7); }

std::string Integer(std::int64_t value) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::optional<std::int32_t> ParseInt32(std::string_view text) { return ParseInteger<std::int32_t>(text); }
std::optional<std::int64_t> ParseInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }
std::optional<double> ParseDouble(std::string_view text) { return ParseFloating<double>(text); }
std::optional<float> ParseFloat(std::string_view text) { return ParseFloating<float>(text); }

}  // namespace corvanta::fmt
