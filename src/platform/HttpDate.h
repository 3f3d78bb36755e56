#pragma once
// The date of an HTTP answer's "Date" field, read as HTTP says a recipient must: the preferred
// IMF-fixdate ("Sun, 06 Nov 1994 08:49:37 GMT") and the two obsolete forms, RFC 850 ("Sunday,
// 06-Nov-94 08:49:37 GMT") and asctime ("Sun Nov  6 08:49:37 1994"). Each form is read exactly as
// its grammar spells it (names case-sensitive, fixed widths); anything else is no date. A second
// of 60 (a leap second) reads as 59.
//
// Hand-written because the general date readers at hand (libcurl's among them) accept many forms
// HTTP does not and guess at the rest, while a wrong date here decides when a reward may be taken.

#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"

namespace corvanta {

// A UTC date-time (kind Utc), or nullopt when `text` is none of the three forms or names a day
// that does not exist. `referenceYear` places RFC 850's two-digit year: a year that would lie more
// than 50 years after it is taken from the century before.
std::optional<DateTime> ParseHttpDate(std::string_view text, int referenceYear);

// The IMF-fixdate of a UTC date-time, as servers write the field.
std::string FormatHttpDate(DateTime utc);

}  // namespace corvanta
