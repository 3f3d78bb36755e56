// Arbitrary answers of the spreadsheet service through the comma-separated reader: it never
// fails, every byte outside the quoting characters lands in some field, and rows rebuilt from the
// fields read back the same.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "remote/CsvTable.h"

namespace {

std::string Quote(const std::string& field) {
  std::string out = "\"";
  for (char c : field) {
    if (c == '"') out += "\"\"";
    else out.push_back(c);
  }
  return out + "\"";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using corvanta::CsvRow;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const std::vector<CsvRow> rows = corvanta::ParseCsv(text);
  std::size_t plain = 0;
  for (unsigned char c : text) plain += c != '"' && c != ',' && c != '\n' && c != '\r';
  std::size_t kept = 0;
  for (const CsvRow& row : rows) {
    if (row.empty()) std::abort();
    for (const std::string& field : row)
      for (unsigned char c : field) kept += c != '"' && c != ',' && c != '\n' && c != '\r';
  }
  if (kept != plain) std::abort();
  // Written back with every field quoted, the table reads the same.
  std::string again;
  for (const CsvRow& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) again += (i ? "," : "") + Quote(row[i]);
    again += "\n";
  }
  if (corvanta::ParseCsv(again) != rows) std::abort();
  return 0;
}
