/*
 * Checks a raw client request and turns it into a typed call or an error reply. ParseClientCall
 * tests the operation name, content type, size and JSON form in turn, then hands the body to the
 * parser for that operation. The parsers read fields through a shared Checker, which records
 * problems instead of stopping, so one reply can name several bad fields. A parser must ask Ok()
 * before it uses required values, because a field that failed comes back empty. Nothing here
 * touches the store, so whether a player or title exists is settled later.
 */
#include "ClientRequests.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

namespace corvanta::backend {

namespace {

using nlohmann::json;

// A name added here also needs a branch in ParseClientCall, whose last line treats whatever is
// left as the friend leaderboard.
constexpr std::string_view Operations[] = {"LoginWithFacebook",      "LoginWithGoogleAccount",  "GetUserData",
                                           "UpdateUserData",         "UpdateUserTitleDisplayName",
                                           "UpdatePlayerStatistics", "GetLeaderboard",          "GetLeaderboardAroundPlayer",
                                           "GetFriendLeaderboard"};

// Collects the problems of one request; the first problem's field also names the message.
class Checker {
 public:
  // Keeps a reference, so the parsed body must outlive the checker.
  explicit Checker(const json& body) : body_(body) {}

  // An explicit null counts as a missing field. Callers that must tell the two apart look at the
  // JSON themselves.
  const json* Get(const char* name) {
    auto it = body_.find(name);
    if (it == body_.end() || it->is_null()) return nullptr;
    return &*it;
  }
  // Several messages may gather under one field. A single one makes Ok() false and the whole
  // request fail.
  void Problem(const std::string& field, std::string message) { details_[field].push_back(std::move(message)); }
  bool Ok() const { return details_.empty(); }

  // Returns nothing both for an absent optional field and for a bad one; only the latter records a
  // problem. Empty text counts as missing when the field is required but is passed on when it is
  // optional. The limit is in bytes, not characters.
  std::optional<std::string> String(const char* name, bool required, std::size_t maxBytes) {
    const json* v = Get(name);
    if (!v) {
      if (required) Problem(name, std::string("The ") + name + " field is required.");
      return std::nullopt;
    }
    if (!v->is_string()) {
      Problem(name, std::string("The ") + name + " field must be a string.");
      return std::nullopt;
    }
    std::string s = v->get<std::string>();
    if (required && s.empty()) {
      Problem(name, std::string("The ") + name + " field is required.");
      return std::nullopt;
    }
    if (s.size() > maxBytes) {
      Problem(name, std::string("The ") + name + " field is longer than " + std::to_string(maxBytes) + " bytes.");
      return std::nullopt;
    }
    return s;
  }

  std::optional<bool> Bool(const char* name) {
    const json* v = Get(name);
    if (!v) return std::nullopt;
    if (!v->is_boolean()) {
      Problem(name, std::string("The ") + name + " field must be true or false.");
      return std::nullopt;
    }
    return v->get<bool>();
  }

  // An integer in [lowest, highest]; JSON numbers with a fraction are refused.
  std::optional<std::int64_t> Integer(const char* name, std::int64_t lowest, std::int64_t highest) {
    const json* v = Get(name);
    if (!v) return std::nullopt;
    return IntegerOf(*v, name, lowest, highest);
  }

  // Takes the value itself, so that integers nested in lists can be checked under a field name
  // such as "Statistics[2].Value".
  std::optional<std::int64_t> IntegerOf(const json& v, const std::string& field, std::int64_t lowest, std::int64_t highest) {
    std::optional<std::int64_t> value;
    // Must be tested first, because is_number_integer is also true for unsigned values.
    // 9223372036854775808 does not fit the signed type, so value stays empty and the range message
    // below answers it.
    if (v.is_number_unsigned()) {
      const auto u = v.get<std::uint64_t>();
      if (u <= static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) value = static_cast<std::int64_t>(u);
    } else if (v.is_number_integer()) {
      value = v.get<std::int64_t>();
    }
    // A number such as 1.0 is held as floating point and is refused here, even though it has no
    // fractional part.
    if (!v.is_number_integer() && !v.is_number_unsigned()) {
      Problem(field, "The " + field + " field must be an integer.");
      return std::nullopt;
    }
    if (!value || *value < lowest || *value > highest) {
      Problem(field, "The " + field + " field must be between " + std::to_string(lowest) + " and " +
                         std::to_string(highest) + ".");
      return std::nullopt;
    }
    return value;
  }

  ParsedCall Failure() const {
    ParsedCall parsed;
    parsed.error = ApiError::InvalidParams("Invalid input parameters", details_);
    return parsed;
  }

 private:
  const json& body_;
  std::map<std::string, std::vector<std::string>> details_;
};

// Strips spaces, tabs and line breaks at both ends, leaving inner ones alone. Text made up of
// nothing else becomes empty, which CheckKey then refuses.
std::string Trim(std::string s) {
  const auto notSpace = [](unsigned char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Compares the media type without its parameters and without regard to case, so "Application/JSON;
// charset=utf-8" passes.
bool ContentTypeIsJson(std::string_view contentType) {
  std::string_view type = contentType.substr(0, contentType.find(';'));
  while (!type.empty() && type.back() == ' ') type.remove_suffix(1);
  while (!type.empty() && type.front() == ' ') type.remove_prefix(1);
  // 16 is the length of "application/json". The check keeps the index below in range and turns
  // away longer types that merely start the same way.
  if (type.size() != 16) return false;
  constexpr std::string_view want = "application/json";
  for (std::size_t i = 0; i < want.size(); ++i) {
    char c = type[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != want[i]) return false;
  }
  return true;
}

// Wraps a finished call. The error is left at its default, so callers must look at call first.
template <typename T>
ParsedCall Done(T call) {
  ParsedCall parsed;
  parsed.call = ClientCall(std::move(call));
  return parsed;
}

// Both providers share this parser and differ in the name of the token field.
ParsedCall ParseLogin(Checker& c, LoginRequest::Provider provider) {
  LoginRequest r;
  r.provider = provider;
  const char* tokenField = provider == LoginRequest::Provider::Facebook ? "AccessToken" : "ServerAuthCode";
  auto title = c.String("TitleId", true, 64);
  auto token = c.String(tokenField, true, Limits::MaxTokenBytes);
  auto create = c.Bool("CreateAccount");
  // Past this point title and token are set, because a required String returns nothing only after
  // recording a problem.
  if (!c.Ok()) return c.Failure();
  r.titleId = *title;
  r.token = *token;
  // No account is created unless the client asks for it.
  r.createAccount = create.value_or(false);
  return Done(std::move(r));
}

ParsedCall ParseGetUserData(Checker& c) {
  GetUserDataCall r;
  r.playerId = c.String("PlayFabId", false, 64);
  if (const json* keys = c.Get("Keys")) {
    // The size is checked before the list is walked, which bounds the work below.
    if (!keys->is_array() || keys->size() > Limits::MaxKeysRequested) {
      c.Problem("Keys", "The Keys field must be a list of at most " + std::to_string(Limits::MaxKeysRequested) + " texts.");
    } else {
      std::vector<std::string> list;
      for (const json& k : *keys) {
        if (!k.is_string()) {
          c.Problem("Keys", "Every key must be a string.");
          // One message is enough for the list. The partial list is still stored, but the recorded
          // problem keeps it from being used.
          break;
        }
        // Trimmed as in ParseUpdateUserData, so a key is found under the name it was written with.
        list.push_back(Trim(k.get<std::string>()));
      }
      r.keys = std::move(list);
    }
  }
  if (auto version = c.Integer("IfChangedFromDataVersion", 0, std::numeric_limits<std::int64_t>::max()))
    r.ifChangedFromDataVersion = *version;
  if (!c.Ok()) return c.Failure();
  return Done(std::move(r));
}

// The rules for a key that is written or removed; the caller skips the key when this returns
// false. The empty check has to come first, as front() needs at least one character.
bool CheckKey(Checker& c, const std::string& key, const std::string& field) {
  if (key.empty()) {
    c.Problem(field, "Keys must not be empty.");
    return false;
  }
  if (key.front() == '!') {
    c.Problem(field, "Keys must not begin with '!'.");
    return false;
  }
  // Utf8Length returns nothing for malformed text, and that is what the negation tests.
  if (key.size() > Limits::MaxUserDataKeyBytes || !Utf8Length(key)) {
    c.Problem(field, "Keys must be UTF-8 of at most " + std::to_string(Limits::MaxUserDataKeyBytes) + " bytes.");
    return false;
  }
  return true;
}

// Gathers writes and removals from two fields: Data, where a null value means removal, and
// KeysToRemove.
ParsedCall ParseUpdateUserData(Checker& c) {
  UpdateUserDataCall r;
  std::size_t count = 0;
  if (const json* data = c.Get("Data")) {
    if (!data->is_object()) {
      c.Problem("Data", "The Data field must be an object of texts.");
    } else {
      for (const auto& [rawKey, value] : data->items()) {
        // Counts entries before they are checked, and goes on counting in KeysToRemove, so the
        // limit covers both fields together, bad entries included.
        ++count;
        const std::string key = Trim(rawKey);
        // The key is cut to 64 bytes so that a very long one does not swell the error reply.
        const std::string field = "Data." + key.substr(0, 64);
        if (!CheckKey(c, key, "Data")) continue;
        if (value.is_null()) {
          r.remove.push_back(key);
        } else if (!value.is_string()) {
          // A bad value is reported under its own key, while a bad key is reported under Data as a
          // whole.
          c.Problem(field, "Values must be strings.");
        } else if (value.get_ref<const std::string&>().size() > Limits::MaxUserDataValueBytes) {
          c.Problem(field, "The value is longer than " + std::to_string(Limits::MaxUserDataValueBytes) + " bytes.");
        } else {
          r.set.emplace_back(key, value.get<std::string>());
        }
      }
    }
  }
  if (const json* keys = c.Get("KeysToRemove")) {
    if (!keys->is_array()) {
      c.Problem("KeysToRemove", "The KeysToRemove field must be a list of texts.");
    } else {
      for (const json& k : *keys) {
        ++count;
        if (!k.is_string()) {
          c.Problem("KeysToRemove", "Every key must be a string.");
          continue;
        }
        const std::string key = Trim(k.get<std::string>());
        if (CheckKey(c, key, "KeysToRemove")) r.remove.push_back(key);
      }
    }
  }
  if (count > Limits::MaxUserDataKeysPerUpdate) {
    c.Problem("Data", "At most " + std::to_string(Limits::MaxUserDataKeysPerUpdate) + " keys may be written or removed at once.");
  }
  // One key set and removed in the same request would leave the outcome to chance.
  for (const auto& [key, value] : r.set) {
    // Keys are compared after trimming, so " hp" in Data and "hp" in KeysToRemove count as the
    // same key.
    if (std::find(r.remove.begin(), r.remove.end(), key) != r.remove.end()) {
      c.Problem("KeysToRemove", "The key '" + key.substr(0, 64) + "' is both written and removed.");
      break;
    }
  }
  // Two spellings of each word are accepted and stored in the capitalised form; "PUBLIC" is
  // refused. Without the field, the call keeps its default permission.
  if (auto permission = c.String("Permission", false, 16)) {
    if (*permission == "Private" || *permission == "private") r.permission = "Private";
    else if (*permission == "Public" || *permission == "public") r.permission = "Public";
    else c.Problem("Permission", "The Permission field must be Private or Public.");
  }
  if (!c.Ok()) return c.Failure();
  return Done(std::move(r));
}

ParsedCall ParseDisplayName(Checker& c) {
  // A UTF-8 character takes at most 4 bytes, so this byte limit cannot refuse a name that is
  // within the character limit.
  auto name = c.String("DisplayName", true, 4 * Limits::MaxDisplayNameLength);
  if (name) {
    const auto length = Utf8Length(*name);
    // The cast matters where char is signed: bytes from 0x80 up would be negative there, and
    // accented letters would pass for control characters.
    const bool control = std::any_of(name->begin(), name->end(), [](char ch) { return static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f; });
    // Malformed text has no length, so this case must come before the ones that read it.
    if (!length || control) c.Problem("DisplayName", "The DisplayName field must be printable UTF-8 text.");
    else if (*length < Limits::MinDisplayNameLength || *length > Limits::MaxDisplayNameLength)
      c.Problem("DisplayName", "The DisplayName field must be between 3 and 25 characters.");
  }
  if (!c.Ok()) return c.Failure();
  return Done(UpdateDisplayNameCall{*name});
}

// Here the length limit is in bytes, unlike the one for display names, which counts characters.
bool CheckStatisticName(Checker& c, const std::string& name, const std::string& field) {
  if (name.empty() || name.size() > Limits::MaxStatisticNameLength || !Utf8Length(name)) {
    c.Problem(field, "Statistic names must be 1 to " + std::to_string(Limits::MaxStatisticNameLength) + " bytes of UTF-8.");
    return false;
  }
  return true;
}

// Rows are checked one by one, and a bad row is skipped so that later ones are still reported. The
// request is accepted or refused as a whole.
ParsedCall ParseStatistics(Checker& c) {
  UpdateStatisticsCall r;
  const json* rows = c.Get("Statistics");
  if (!rows) {
    c.Problem("Statistics", "The Statistics field is required.");
  } else if (!rows->is_array() || rows->empty() || rows->size() > Limits::MaxStatisticsPerUpdate) {
    c.Problem("Statistics", "The Statistics field must be a list of 1 to " + std::to_string(Limits::MaxStatisticsPerUpdate) +
                                " updates.");
  } else {
    for (std::size_t i = 0; i < rows->size(); ++i) {
      const json& row = (*rows)[i];
      // The index starts at 0, so the third row is reported as "Statistics[2]".
      const std::string field = "Statistics[" + std::to_string(i) + "]";
      if (!row.is_object()) {
        c.Problem(field, "Every update must be an object.");
        continue;
      }
      auto name = row.find("StatisticName");
      auto value = row.find("Value");
      if (name == row.end() || !name->is_string()) {
        c.Problem(field + ".StatisticName", "The StatisticName field is required.");
        continue;
      }
      if (!CheckStatisticName(c, name->get<std::string>(), field + ".StatisticName")) continue;
      // Found directly rather than through Get, so a null value is not "required" but fails in
      // IntegerOf as not an integer.
      if (value == row.end()) {
        c.Problem(field + ".Value", "The Value field is required.");
        continue;
      }
      // The 32-bit range makes the later cast lossless: 2147483647 passes and 2147483648 is
      // refused.
      auto v = c.IntegerOf(*value, field + ".Value", std::numeric_limits<std::int32_t>::min(),
                           std::numeric_limits<std::int32_t>::max());
      if (!v) continue;
      const std::string statName = name->get<std::string>();
      // Compared with the rows accepted so far, so the second row with the same name is the one
      // reported.
      const bool repeated = std::any_of(r.statistics.begin(), r.statistics.end(),
                                        [&](const StatisticValue& s) { return s.name == statName; });
      if (repeated) {
        c.Problem(field + ".StatisticName", "A statistic may be updated once per request.");
        continue;
      }
      r.statistics.push_back(StatisticValue{statName, static_cast<std::int32_t>(*v)});
    }
  }
  if (!c.Ok()) return c.Failure();
  return Done(std::move(r));
}

// The three leaderboards share name and row count. A start position is read for the global and
// friend boards, a player id for the board around a player; the field that does not apply is
// ignored without an error.
ParsedCall ParseLeaderboard(Checker& c, LeaderboardCall::Kind kind) {
  LeaderboardCall r;
  r.kind = kind;
  auto name = c.String("StatisticName", true, Limits::MaxStatisticNameLength);
  // The result can be dropped, because a failure is already recorded in the checker. This adds the
  // UTF-8 test that String does not make.
  if (name) CheckStatisticName(c, *name, "StatisticName");
  if (kind != LeaderboardCall::Kind::AroundPlayer) {
    if (auto start = c.Integer("StartPosition", 0, 1'000'000)) r.startPosition = static_cast<std::int32_t>(*start);
  } else {
    r.playerId = c.String("PlayFabId", false, 64);
  }
  // 0 is allowed and asks for no rows.
  if (auto max = c.Integer("MaxResultsCount", 0, Limits::MaxLeaderboardRows)) r.maxResults = static_cast<std::int32_t>(*max);
  if (kind == LeaderboardCall::Kind::Friends) {
    if (auto include = c.Bool("IncludeFacebookFriends")) r.includeFacebookFriends = *include;
    c.Bool("IncludeSteamFriends");  // checked for its type; this backend has no such friends
  }
  if (!c.Ok()) return c.Failure();
  r.statisticName = *name;
  return Done(std::move(r));
}

}  // namespace

// An exact match, case included.
bool IsKnownOperation(std::string_view operation) {
  return std::find(std::begin(Operations), std::end(Operations), operation) != std::end(Operations);
}

// Also true for names that are not operations, so callers pair it with IsKnownOperation.
bool NeedsSession(std::string_view operation) {
  return operation != "LoginWithFacebook" && operation != "LoginWithGoogleAccount";
}

// Decodes the text and counts code points, or returns nothing when it is malformed. Empty text
// gives 0, which is still a result: testing the optional tells valid from malformed, not empty
// from filled.
std::optional<std::size_t> Utf8Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < text.size();) {
    const auto b = static_cast<unsigned char>(text[i]);
    std::size_t extra = 0;
    std::uint32_t cp = 0;
    // The leading byte tells how many bytes follow and supplies the top bits of the code point. A
    // stray continuation byte, or a lead of 0xF8 and above, falls through to the refusal.
    if (b < 0x80) {
      cp = b;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1;
      cp = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2;
      cp = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3;
      cp = b & 0x07;
    } else {
      return std::nullopt;
    }
    // The sequence would run past the end of the text. This keeps the reads in the loop below
    // within bounds.
    if (i + extra >= text.size() && extra > 0) return std::nullopt;
    for (std::size_t k = 1; k <= extra; ++k) {
      const auto c = static_cast<unsigned char>(text[i + k]);
      if ((c & 0xC0) != 0x80) return std::nullopt;
      // Each following byte adds six bits: C3 A9 gives (0x03 << 6) | 0x29 = 0xE9, one character of
      // two bytes. C0 80 would give 0, which one byte can hold, so it is refused as overlong.
      cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values beyond Unicode are not UTF-8.
    if ((extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
        (cp >= 0xD800 && cp <= 0xDFFF))
      return std::nullopt;
    i += extra + 1;
    ++count;
  }
  return count;
}

// The checks run from cheap to costly, and the first failure is answered alone. Field problems are
// collected together only once the body is known to be an object.
ParsedCall ParseClientCall(std::string_view operation, std::string_view contentType, std::string_view body) {
  ParsedCall parsed;
  if (!IsKnownOperation(operation)) {
    // The echoed name is cut to 64 bytes, as it comes from the caller and may be of any length.
    parsed.error = ApiError::InvalidRequest("No such operation: " + std::string(operation.substr(0, 64)), 404);
    return parsed;
  }
  if (!ContentTypeIsJson(contentType)) {
    parsed.error = ApiError::InvalidContentType();
    return parsed;
  }
  // Tested before parsing, so an oversized body is not turned into a JSON tree.
  if (body.size() > Limits::MaxBodyBytes) {
    parsed.error = ApiError::RequestTooLarge(Limits::MaxBodyBytes);
    return parsed;
  }
  // The last argument turns exceptions off; broken JSON comes back as a discarded value, tested on
  // the next line.
  json request = json::parse(body.begin(), body.end(), nullptr, false);
  if (request.is_discarded() || !request.is_object()) {
    parsed.error = ApiError::InvalidRequest("The request body must be a JSON object");
    return parsed;
  }
  Checker c(request);
  if (operation == "LoginWithFacebook") return ParseLogin(c, LoginRequest::Provider::Facebook);
  if (operation == "LoginWithGoogleAccount") return ParseLogin(c, LoginRequest::Provider::Google);
  if (operation == "GetUserData") return ParseGetUserData(c);
  if (operation == "UpdateUserData") return ParseUpdateUserData(c);
  if (operation == "UpdateUserTitleDisplayName") return ParseDisplayName(c);
  if (operation == "UpdatePlayerStatistics") return ParseStatistics(c);
  if (operation == "GetLeaderboard") return ParseLeaderboard(c, LeaderboardCall::Kind::Global);
  if (operation == "GetLeaderboardAroundPlayer") return ParseLeaderboard(c, LeaderboardCall::Kind::AroundPlayer);
  // What remains is GetFriendLeaderboard, since unknown names were turned away at the top.
  return ParseLeaderboard(c, LeaderboardCall::Kind::Friends);
}

}  // namespace corvanta::backend
