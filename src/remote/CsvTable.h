#pragma once
// Comma-separated text as spreadsheets publish it: rows end with "\n" or "\r\n"; fields are
// separated by ","; a field that starts with a double quote runs to the matching closing quote and
// may hold commas, line breaks and doubled quotes ("" for one "). Anything between a closing quote
// and the next separator is kept as part of the field, and a quote left open runs to the end of the
// text, so every input gives a table. An empty text has no rows; a last line break ends the last
// row rather than starting an empty one.

#include <string>
#include <string_view>
#include <vector>

namespace corvanta {

using CsvRow = std::vector<std::string>;

std::vector<CsvRow> ParseCsv(std::string_view text);

}  // namespace corvanta
