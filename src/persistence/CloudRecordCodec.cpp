/*
 * Turns the player's saved pairs into one text for the cloud and back. The text is the save date,
 * the pair count, then each key and value, every piece followed by the separator. Nothing is
 * escaped, so Encode refuses data that Decode could not split correctly, and both report failure
 * through the error in their result.
 */
#include "persistence/CloudRecordCodec.h"

#include <vector>

#include "persistence/QuotedExcerpt.h"
#include "persistence/StoredValueFormat.h"

namespace corvanta {

namespace {

// Every piece between separators, empty ones included ("a~D~~D~" is "a", "", "").
std::vector<std::string_view> Split(std::string_view text) {
  // The pieces are views into the given text and must not outlive it. There is at least one, even
  // for empty text.
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(CloudRecordCodec::Delimiter, start);
    if (at == std::string_view::npos) {
      pieces.push_back(text.substr(start));
      return pieces;
    }
    pieces.push_back(text.substr(start, at - start));
    start = at + CloudRecordCodec::Delimiter.size();
  }
}

// Whether the piece, followed by its separator, reads back as itself: it holds no separator and does
// not end in one's beginning that the next separator would complete ("...~DELIMETER" + "~DELIMETER~").
bool ReadsBack(std::string_view piece) {
  std::string joined(piece);
  joined.append(CloudRecordCodec::Delimiter);
  return joined.find(CloudRecordCodec::Delimiter) == piece.size();
}

}  // namespace

CloudRecordCodec::EncodeResult CloudRecordCodec::Encode(DateTime saveDate, const PlayerDictionary& data) {
  EncodeResult result;
  // Only an estimate for the reservation; a wrong guess costs a reallocation, not correctness.
  std::size_t size = 32;
  for (const auto& [key, value] : data) {
    if (!ReadsBack(key)) {
      result.error = "the key " + detail::QuotedExcerpt(key) + " holds the cloud record's separator";
      return result;
    }
    if (!ReadsBack(value)) {
      result.error = "the value of " + detail::QuotedExcerpt(key) + " holds the cloud record's separator";
      return result;
    }
    size += key.size() + value.size() + 2 * Delimiter.size();
  }
  std::string text;
  text.reserve(size);
  text.append(stored::FromDateTime(saveDate)).append(Delimiter);
  text.append(std::to_string(data.size())).append(Delimiter);
  for (const auto& [key, value] : data) text.append(key).append(Delimiter).append(value).append(Delimiter);
  result.text = std::move(text);
  return result;
}

CloudRecordCodec::DecodeResult CloudRecordCodec::Decode(std::string_view text) {
  DecodeResult result;
  const std::vector<std::string_view> pieces = Split(text);
  // Index 0 needs no check because Split returns at least one piece.
  const std::optional<DateTime> date = stored::ToDateTime(pieces[0]);
  if (!date) {
    result.error = "the save date " + detail::QuotedExcerpt(pieces[0]) + " does not parse";
    return result;
  }
  if (pieces.size() < 2) {
    result.error = "the record ends after its save date";
    return result;
  }
  const std::optional<std::int32_t> count = stored::ToInt(pieces[1]);
  if (!count || *count < 0) {
    result.error = "the pair count " + detail::QuotedExcerpt(pieces[1]) + " is not a count";
    return result;
  }
  // Key j is piece 2 + 2j and its value the piece after it.
  const std::size_t needed = 2 + 2 * static_cast<std::size_t>(*count);
  // Two pairs need 6 pieces. Encoded text yields 7, as the final separator leaves an empty piece
  // behind; pieces beyond the needed ones are ignored.
  if (pieces.size() < needed) {
    result.error = "the record counts " + std::to_string(*count) + " pairs but holds " +
                   std::to_string((pieces.size() - 2) / 2);
    return result;
  }
  SaveFileContents contents;
  contents.saveDate = *date;
  for (std::size_t j = 0; j < static_cast<std::size_t>(*count); ++j) {
    const std::string_view key = pieces[2 + 2 * j];
    // Inserting fails on a key already present, so a repeated key rejects the record instead of
    // one value silently winning.
    if (!contents.data.emplace(std::string(key), std::string(pieces[3 + 2 * j])).second) {
      result.error = "the key " + detail::QuotedExcerpt(key) + " appears twice";
      return result;
    }
  }
  // Handed over only here, so a failed decode never returns part of the pairs.
  result.contents = std::move(contents);
  return result;
}

}  // namespace corvanta
