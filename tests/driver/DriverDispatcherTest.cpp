/*
 * Tests the step from one line of JSON text to one line of reply, using small handlers and no
 * engine or scene. The dispatcher looks through two registries in order, the game's before the
 * built-in one, and turns whatever goes wrong on the way, from torn JSON to an exception in a
 * handler, into an error reply. The handlers cover a normal result, a chosen driver error, an
 * unexpected exception and a fixed answer.
 */
#include <gtest/gtest.h>

#include "driver/DriverDispatcher.h"

namespace corvanta {
namespace {

// Every request in these tests goes through here, so the one-line rule is checked on error replies
// as well. A reply that is not JSON makes parse throw, which fails the test.
DriverJson Reply(const DriverDispatcher& dispatcher, std::string_view line) {
  std::string text = dispatcher.HandleLine(line);
  EXPECT_EQ(text.find('\n'), std::string::npos) << "a reply is one line";
  return DriverJson::parse(text);
}

class DriverDispatcherTest : public ::testing::Test {
 protected:
  // The dispatcher gets the registries' addresses while they are still empty. Commands added later
  // are found all the same, because the lookup happens for each request. The order of the
  // addresses decides who wins a shared name.
  DriverDispatcherTest() : dispatcher({&game, &builtIn}) {
    builtIn.Register("echo", [](const DriverRequest& r) { return DriverJson{{"n", r.RequireInt("n")}}; });
    // The number is cast straight to the error type, so the table below relies on the enum's
    // order, 0 to 5.
    builtIn.Register("fail", [](const DriverRequest& r) -> DriverJson {
      throw DriverError(static_cast<DriverErrorType>(r.RequireInt("type")), "failed on purpose");
    });
    // An ordinary exception, not a DriverError: the dispatcher has to catch this too and report it
    // as couldNotPerformOperation.
    builtIn.Register("crash", [](const DriverRequest&) -> DriverJson { throw std::runtime_error("boom"); });
    builtIn.Register("who", [](const DriverRequest&) { return DriverJson("driver"); });
  }
  DriverCommandRegistry builtIn;
  DriverCommandRegistry game;
  // Declared after the registries it points to, so it is built after them and destroyed before
  // them.
  DriverDispatcher dispatcher;
};

TEST_F(DriverDispatcherTest, ReplyCarriesTheCommandNameTheMessageIdAndTheData) {
  DriverJson reply = Reply(dispatcher, R"({"commandName":"echo","messageId":"7","n":3})");
  // Comparing the whole text fixes the order of the keys as well. The id comes back in the type it
  // was sent: "7" stays a string and 8 a number. 3.0 passes as a whole number and is written as 3.
  EXPECT_EQ(reply.dump(), R"({"commandName":"echo","messageId":"7","data":{"n":3}})");
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"echo","messageId":8,"n":3.0})").dump(),
            R"({"commandName":"echo","messageId":8,"data":{"n":3}})");
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"echo","n":1})")["messageId"], nullptr);
}

TEST_F(DriverDispatcherTest, EveryBadLineGetsAnErrorReplyOfTheRightType) {
  // Each case is a label, the line sent and the error type expected. The first group fails before
  // a handler runs, the middle one when the handler reads its field, and the last inside the
  // handler.
  const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
      {"not JSON", "hello", "invalidCommand"},
      {"blank line", "", "invalidCommand"},
      {"torn JSON", R"({"commandName":"echo")", "invalidCommand"},
      {"not an object", R"(["echo"])", "invalidCommand"},
      {"no command name", R"({"messageId":"1"})", "invalidCommand"},
      {"command name not a string", R"({"commandName":5,"messageId":"1"})", "invalidCommand"},
      {"message id an object", R"({"commandName":"echo","messageId":{},"n":1})", "invalidCommand"},
      {"unknown command", R"({"commandName":"fly","messageId":"1"})", "invalidCommand"},
      {"missing field", R"({"commandName":"echo","messageId":"1"})", "invalidCommand"},
      {"mistyped field", R"({"commandName":"echo","messageId":"1","n":"3"})", "invalidCommand"},
      {"fractional where whole", R"({"commandName":"echo","messageId":"1","n":1.5})", "invalidCommand"},
      {"objectNotFound", R"({"commandName":"fail","messageId":"1","type":0})", "objectNotFound"},
      {"propertyNotFound", R"({"commandName":"fail","messageId":"1","type":1})", "propertyNotFound"},
      {"componentNotFound", R"({"commandName":"fail","messageId":"1","type":2})", "componentNotFound"},
      {"invalidCommand", R"({"commandName":"fail","messageId":"1","type":3})", "invalidCommand"},
      {"invalidPath", R"({"commandName":"fail","messageId":"1","type":4})", "invalidPath"},
      {"couldNotPerformOperation", R"({"commandName":"fail","messageId":"1","type":5})", "couldNotPerformOperation"},
      {"handler throws", R"({"commandName":"crash","messageId":"1"})", "couldNotPerformOperation"},
  };
  for (const auto& [label, line, type] : cases) {
    // Names the case in a failure message, since all of them fail on the same source lines.
    SCOPED_TRACE(label);
    DriverJson reply = Reply(dispatcher, line);
    ASSERT_TRUE(reply.contains("error")) << reply.dump();
    EXPECT_EQ(reply["error"]["type"], type);
    EXPECT_FALSE(reply["error"]["message"].get<std::string>().empty());
    // A reply holds either data or an error, not both.
    EXPECT_FALSE(reply.contains("data"));
  }
  // The id is echoed whenever it could be read, so a client can match the error to its request.
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"fly","messageId":"42"})")["messageId"], "42");
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"fly","messageId":"42"})")["commandName"], "fly");
  // And the dispatcher still serves after all that.
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"echo","n":2})")["data"]["n"], 2);
}

TEST_F(DriverDispatcherTest, NestingIsCountedOutsideTextsUpToTheLimit) {
  // The request object is one level itself, so depth - 1 brackets are added: a depth of 3 gives
  // two arrays inside the object.
  auto nested = [](int depth, const std::string& inner = "") {
    return R"({"commandName":"echo","n":1,"x":)" + std::string(static_cast<std::size_t>(depth - 1), '[') + inner +
           std::string(static_cast<std::size_t>(depth - 1), ']') + "}";
  };
  // In the third case the text holds an escaped quote and ends with an escaped backslash. Taking
  // either for the wrong thing would lose track of where the text ends and count its brackets. In
  // the last case 200 closers come first; a count that went below zero would hide the 65 levels
  // after them.
  const std::vector<std::pair<std::string, bool>> cases = {
      {nested(DriverDispatcher::MaxNestingDepth), true},        // the request object is the first level
      {nested(DriverDispatcher::MaxNestingDepth + 1), false},
      {nested(3, R"("[[[[\"[[[[\\")"), true},                    // brackets and escaped quotes in a text
      {std::string(200, ']') + nested(DriverDispatcher::MaxNestingDepth + 1), false},  // closers first: no underflow
  };
  for (const auto& [line, accepted] : cases) {
    DriverJson reply = Reply(dispatcher, line);
    EXPECT_EQ(reply.contains("data"), accepted) << line.substr(0, 120) << " -> " << reply.dump().substr(0, 200);
    if (!accepted) {
      // The message spells out the limit, so a change to MaxNestingDepth means changing this text
      // too.
      EXPECT_NE(reply["error"]["message"].get<std::string>().find("deeper than the limit of 64 levels"), std::string::npos);
    }
  }
}

TEST_F(DriverDispatcherTest, GameCommandsComeFirstAndLeaveWithTheirOwner) {
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"who"})")["data"], "driver");
  {
    // The game's command hides the built-in one of the same name without removing it, so the old
    // answer is back when the handle goes out of scope.
    DriverCommandHandle handle = game.RegisterScoped("who", [](const DriverRequest&) { return DriverJson("game"); });
    EXPECT_EQ(Reply(dispatcher, R"({"commandName":"who"})")["data"], "game");
  }
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"who"})")["data"], "driver");

  // A handle released after its name was registered anew leaves the newer command in place.
  DriverCommandHandle old = game.RegisterScoped("extra", [](const DriverRequest&) { return DriverJson(1); });
  game.Register("extra", [](const DriverRequest&) { return DriverJson(2); });
  // The name now belongs to the second registration, so releasing the first handle must not remove
  // it, and the reply is 2.
  old.Release();
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"extra"})")["data"], 2);
}

TEST_F(DriverDispatcherTest, TextThatIsNotUtf8StillMakesAJsonLine) {
  builtIn.Register("bytes", [](const DriverRequest&) { return DriverJson(std::string("a\xff")); });
  // The byte 0xff cannot occur in UTF-8, and a strict JSON writer would throw on it. It is
  // replaced by U+FFFD, the three bytes ef bf bd, and the rest of the text is kept.
  EXPECT_EQ(Reply(dispatcher, R"({"commandName":"bytes"})")["data"], "a\xef\xbf\xbd");
}

}  // namespace
}  // namespace corvanta
