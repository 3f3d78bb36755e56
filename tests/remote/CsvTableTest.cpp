// Comma-separated text as a published spreadsheet gives it.

#include <gtest/gtest.h>

#include "remote/CsvTable.h"

namespace corvanta {
namespace {

TEST(CsvTableTest, FieldsRowsAndTheStandardQuotingRules) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<CsvRow> rows;
  };
  // A quote opens a quoted field only at the field's start; later in a plain field it is ordinary
  // text. A line break ends a row instead of starting one, so "a\n" gives one row, while the empty
  // line in "a\n\nb" gives a row holding one empty field. Empty text gives no rows at all.
  const Case cases[] = {
      {"empty", "", {}},
      {"one field", "Floor", {{"Floor"}}},
      {"quoted pair", R"("Line 1","Carrots")", {{"Line 1", "Carrots"}}},
      {"comma in quotes", R"("Line 1, east","Carrots")", {{"Line 1, east", "Carrots"}}},
      {"doubled quotes", R"("The ""Big"" one",x)", {{R"(The "Big" one)", "x"}}},
      {"line break in quotes", "\"two\nlines\",b\nc,d", {{"two\nlines", "b"}, {"c", "d"}}},
      {"crlf rows", "a,b\r\nc,d\r\n", {{"a", "b"}, {"c", "d"}}},
      {"last line break ends the row", "a\n", {{"a"}}},
      {"blank line is a row of one empty field", "a\n\nb", {{"a"}, {""}, {"b"}}},
      {"empty fields", ",,", {{"", "", ""}}},
      {"quote inside a plain field", R"(5" pipe,x)", {{R"(5" pipe)", "x"}}},
      {"text after the closing quote", R"("a"b,c)", {{"ab", "c"}}},
      {"a quote left open runs to the end", "\"open,\nstill", {{"open,\nstill"}}},
      {"lone carriage return is text", "a\rb,c", {{"a\rb", "c"}}},
  };
  // The case name is printed on a mismatch, and the loop goes on to the remaining cases.
  for (const Case& c : cases) EXPECT_EQ(ParseCsv(c.text), c.rows) << c.name;
}

}  // namespace
}  // namespace corvanta
