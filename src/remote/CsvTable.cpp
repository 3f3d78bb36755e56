/*
 * Splits text into rows of fields in one pass, character by character. Finished fields move into
 * the current row and finished rows into the result, while atFieldStart decides whether a quote
 * opens a quoted field or is plain text.
 */
#include "remote/CsvTable.h"

namespace corvanta {

std::vector<CsvRow> ParseCsv(std::string_view text) {
  std::vector<CsvRow> rows;
  if (text.empty()) return rows;
  CsvRow row;
  std::string field;
  std::size_t i = 0;
  const std::size_t n = text.size();
  auto endRow = [&] {
    row.push_back(std::move(field));
    field.clear();
    rows.push_back(std::move(row));
    row.clear();
  };
  bool atFieldStart = true;
  while (i < n) {
    const char c = text[i];
    if (atFieldStart && c == '"') {
      // Quoted: up to the closing quote; "" is one quote.
      ++i;
      while (i < n) {
        if (text[i] == '"') {
          if (i + 1 < n && text[i + 1] == '"') {
            field.push_back('"');
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        field.push_back(text[i++]);
      }
      atFieldStart = false;
      continue;
    }
    // Past the first character quotes are literal, so "ab"c"d gives abc"d.
    atFieldStart = false;
    if (c == ',') {
      row.push_back(std::move(field));
      field.clear();
      atFieldStart = true;
      ++i;
    } else if (c == '\n' || (c == '\r' && i + 1 < n && text[i + 1] == '\n')) {
      i += c == '\r' ? 2 : 1;
      endRow();
      atFieldStart = true;
      if (i == n) return rows;  // the text's last line break
    } else {
      field.push_back(c);
      ++i;
    }
  }
  // Text without a final line break still owes its last row: a,b alone gives one row, and a
  // trailing comma adds an empty field.
  endRow();
  return rows;
}

}  // namespace corvanta
