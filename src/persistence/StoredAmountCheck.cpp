/*
 * Goes through a record's amounts of money, score and boosters before play and replaces those that
 * cannot be used. The key decides which rule applies, the rule gives a reason or none, and each
 * text with a reason is logged and set to "0" in the record itself. Other keys pass untouched.
 */
#include "persistence/StoredAmountCheck.h"

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "persistence/PersistenceServices.h"
#include "persistence/PlayerDataContainer.h"
#include "persistence/QuotedExcerpt.h"
#include "persistence/StorageKeys.h"
#include "persistence/StoredValueFormat.h"

namespace corvanta {

namespace {

enum class AmountKind { none, softCash, count };

// Soft cash and booster counts are matched by prefix, since their keys end in a location or
// booster name; the others must match exactly.
AmountKind KindOf(std::string_view key) {
  if (key.starts_with(keys::SoftCashPrefix)) return AmountKind::softCash;
  if (key == keys::HardCash || key == keys::PlayerScore || key == keys::PrestigeScore ||
      key == keys::PilotsInStackCount || key.starts_with(keys::GameBoosterCountPrefix)) {
    return AmountKind::count;
  }
  return AmountKind::none;
}

// Why the game cannot use the text as an amount of that kind, or nothing when it can.
const char* Unusable(AmountKind kind, const std::string& text) {
  if (kind == AmountKind::softCash) {
    if (text.empty()) return nullptr;  // reads as 0, as the game writes no such value
    const std::optional<double> value = stored::ToDouble(text);
    if (!value) return "not a number";
    if (!std::isfinite(*value)) return "not a finite number";
    return nullptr;
  }
  // Stricter than soft cash: "-5" is refused here, while a negative soft cash amount passes.
  const std::optional<std::int32_t> value = stored::ToInt(text);
  if (!value) return "not a whole number of 32 bits";
  if (*value < 0) return "negative";
  return nullptr;
}

}  // namespace

// Returns how many values were replaced. A soft cash text such as "-12.5" is only logged, so it
// stays in the record and is not counted.
std::size_t StoredAmountCheck::Apply(PlayerDataContainer& record) {
  std::vector<std::string> replaced;
  for (const auto& [key, text] : record.Data()) {
    const AmountKind kind = KindOf(key);
    if (kind == AmountKind::none) continue;
    if (const char* why = Unusable(kind, text)) {
      detail::LogPersistenceError("The stored amount " + detail::QuotedExcerpt(key) + " is " + detail::QuotedExcerpt(text) + " (" + why +
                                  "); the game reads it as 0");
      replaced.push_back(key);
    } else if (kind == AmountKind::softCash) {
      const double value = stored::ToDouble(text).value_or(0);
      if (value < 0) {
        detail::LogPersistenceInfo("The stored amount " + detail::QuotedExcerpt(key) + " is " + detail::QuotedExcerpt(text) +
                                   " (negative); play reads it as 0, and it is kept as stored");
      }
    }
  }
  // Changed after the walk: the record is not changed under its own iteration.
  for (const std::string& key : replaced) record.SetString(key, "0");
  return replaced.size();
}

}  // namespace corvanta
