// Which links the game hands to the system, and the form escaping its mail links use.

#include <gtest/gtest.h>

#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "platform/UrlOpener.h"

namespace corvanta {
namespace {

TEST(UrlOpenerTest, OnlyWebAndMailLinksWithoutSpacesAreOpened) {
  struct Case {
    const char* url;
    bool openable;
  };
  // The upper-case scheme shows that case is ignored there. The refused links cover other schemes,
  // no scheme at all, a web link without a host, and a space or line break inside the address.
  const Case cases[] = {
      {"https://corvanta.example/privacy", true},
      {"HTTP://127.0.0.1:8080/terms", true},
      {"mailto:support@corvanta.example?subject=Hi%20there", true},
      {"", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https:///no-host", false},
      {"https://a.example/with space", false},
      {"https://a.example/\nline", false},
  };
  // CheckOpenableUrl returns the reason for a refusal, so an empty result means the link may be
  // opened.
  for (const Case& c : cases) EXPECT_EQ(CheckOpenableUrl(c.url).empty(), c.openable) << c.url;
}

TEST(UrlOpenerTest, EveryRequestIsRecordedOpenedOrNot) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  EXPECT_TRUE(OpenUrl("https://corvanta.example/terms"));
  EXPECT_FALSE(OpenUrl("file:///tmp/x"));
  EXPECT_FALSE(OpenUrl(""));
  // Entries stand in call order, refused ones included, each with its own reason.
  const auto& requests = UrlRequests();
  ASSERT_EQ(requests.size(), 3u);
  EXPECT_TRUE(requests[0].opened);
  EXPECT_FALSE(requests[1].opened);
  EXPECT_NE(requests[1].refusal.find("only http"), std::string::npos);
  EXPECT_EQ(requests[2].refusal, "the link is empty");
}

TEST(UrlOpenerTest, FormEscapingOfSpacesPlusSignsAndOtherBytes) {
  struct Case {
    const char* text;
    const char* escaped;
  };
  // A space becomes a plus sign, so a real plus must turn into %2B or the two could not be told
  // apart. Text beyond ASCII is escaped byte by byte: the two bytes C3 A9 give %C3%A9.
  const Case cases[] = {
      {"Corvanta Rate Feedback", "Corvanta+Rate+Feedback"},
      {"1+1", "1%2B1"},
      {"a-b_c.d*e", "a-b_c.d*e"},
      {"\nScore: 0", "%0AScore%3A+0"},
      {"caf\xC3\xA9 \xE2\x98\x85", "caf%C3%A9+%E2%98%85"},
      {"?&=/#%", "%3F%26%3D%2F%23%25"},
  };
  for (const Case& c : cases) EXPECT_EQ(EscapeUrl(c.text), c.escaped) << c.text;
}

}  // namespace
}  // namespace corvanta
