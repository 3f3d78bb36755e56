// UTF-8 as every reader of outside bytes takes it (the save file, the preferences, text on screen).

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "base/Utf8.h"

namespace corvanta {
namespace {

TEST(Utf8, DecodesAndReplacesEachIllFormedSubpartOnce) {
  struct Case {
    std::string text;
    std::vector<std::uint32_t> codepoints;
  };
  const Case cases[] = {
      {"Taps: 12", {'T', 'a', 'p', 's', ':', ' ', '1', '2'}},
      {"\xe2\x82\xac" "5", {0x20AC, '5'}},                      // euro sign
      {"\xf0\x9f\x92\x8e", {0x1F48E}},                          // four bytes
      {"a\xff" "b", {'a', 0xFFFD, 'b'}},                        // a stray byte
      {"\xe2\x82", {0xFFFD}},                                   // cut off at the end
      {"\xe2\x82" "x", {0xFFFD, 'x'}},                          // cut off before a character
      // Each maximal ill-formed subpart is one replacement: a byte that can start nothing is one,
      // so is the start of a sequence cut short; a byte out of the lead's range starts afresh.
      {"\xc0\xaf", {0xFFFD, 0xFFFD}},                           // overlong slash
      {"\xed\xa0\x80", {0xFFFD, 0xFFFD, 0xFFFD}},               // a surrogate half
      {"\xf0\x9f\x92" "A", {0xFFFD, 'A'}},                      // four bytes cut short
  };
  std::vector<std::uint32_t> out;
  for (const Case& c : cases) {
    utf8::Decode(c.text, out);
    EXPECT_EQ(out, c.codepoints) << c.text;
    // The three readings agree: valid exactly when nothing is replaced, and the mended text reads
    // as the same characters.
    const bool replaced = std::find(out.begin(), out.end(), utf8::Replacement) != out.end();
    EXPECT_EQ(utf8::IsValid(c.text), !replaced) << c.text;
    const std::string mended = utf8::ToValid(c.text);
    EXPECT_TRUE(utf8::IsValid(mended)) << c.text;
    utf8::Decode(mended, out);
    EXPECT_EQ(out, c.codepoints) << c.text;
  }
}

}  // namespace
}  // namespace corvanta
