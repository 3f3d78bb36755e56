#pragma once
// The cloud record: the whole player record as one text under the backend's user data key
// "SaveData":
//   save date "~DELIMETER~" pair count "~DELIMETER~" (key "~DELIMETER~" value "~DELIMETER~")...
// The save date is the local time of the save in the "MM/dd/yyyy HH:mm:ss" form, so the text always
// ends with a separator. Keys and values travel unchanged: the form has no escaping, so a record
// that holds the separator in a key or a value (or ends one with the separator's beginning, which
// the next separator would complete) cannot be written at all.

#include <optional>
#include <string>
#include <string_view>

#include "base/DateTime.h"
#include "persistence/PlayerDictionary.h"
#include "persistence/SaveFileContents.h"

namespace corvanta {

class CloudRecordCodec {
 public:
  static constexpr std::string_view Delimiter = "~DELIMETER~";
  // The backend user data key that holds the record.
  static constexpr std::string_view UserDataKey = "SaveData";

  struct EncodeResult {
    std::optional<std::string> text;  // nullopt when the record cannot be written
    std::string error;                // why, naming the key
  };
  struct DecodeResult {
    std::optional<SaveFileContents> contents;  // nullopt when the text is unreadable
    std::string error;
  };

  // In the dictionary's order. Refuses a record whose key or value holds the separator: written as
  // it is, it would read back as different pairs.
  static EncodeResult Encode(DateTime saveDate, const PlayerDictionary& data);
  // Unreadable: a date that does not parse, a count that is not a number or is negative, fewer
  // pieces than the count needs, a duplicate key. Pieces after the counted pairs are ignored.
  static DecodeResult Decode(std::string_view text);
};

}  // namespace corvanta
