/*
 * Turns run logs into text: aligned tables for reading, and CSV for other programs. The milestone
 * tables take their rows from the union of the keys in all the logs given and look each key up in
 * each run, so a milestone that one run missed still gets a row, with a dash in that run's cell.
 * Tables show rounded times and shortened amounts, while the CSV functions write plain numbers,
 * one row per record. Each function returns its text and leaves writing it to the caller.
 */
#include "balance/MilestoneTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>

namespace corvanta {

namespace {

// Text at or over the width comes back whole: a long label pushes its row to the right rather than
// losing characters.
std::string Pad(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : text + std::string(width - text.size(), ' ');
}

std::string PadLeft(const std::string& text, std::size_t width) {
  return text.size() >= width ? text : std::string(width - text.size(), ' ') + text;
}

// The set drops keys that several runs share. The second sort is needed because plain string order
// would put "location10" before "location2".
std::vector<std::string> AllKeys(const std::vector<const std::vector<RunLog>*>& sets) {
  std::set<std::string> keys;
  for (const auto* runs : sets)
    for (const RunLog& run : *runs)
      for (const Milestone& m : run.milestones) keys.insert(m.key);
  std::vector<std::string> ordered(keys.begin(), keys.end());
  std::sort(ordered.begin(), ordered.end(), MilestoneKeyBefore);
  return ordered;
}

// Quotes a field only when it holds a comma, a quote or a line break, and doubles the quotes
// inside: 5" pipe, long becomes "5"" pipe, long".
std::string Csv(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

// Nine significant digits, without trailing zeros: 86400 stays 86400, and 12345678912 becomes
// 1.23456789e+10.
std::string Number(double value) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.9g", value);
  return buffer;
}

// A signed time difference: "+1:02:03", "-0:00:40".
std::string FormatDifference(double seconds) {
  // The sign is written apart because FormatGameTime turns a negative time into a bare dash.
  return (seconds < 0 ? "-" : "+") + FormatGameTime(std::fabs(seconds));
}

// The first run with this strategy wins when there are several. The pointer leads into `runs`, so
// it holds only while that vector is alive and unchanged.
const RunLog* RunOf(const std::vector<RunLog>& runs, const std::string& strategy) {
  for (const RunLog& run : runs)
    if (run.strategy == strategy) return &run;
  return nullptr;
}

constexpr std::size_t LabelWidth = 26;

}  // namespace

std::string FormatGameTime(double seconds) {
  // Written as a negation so that NaN, which fails every comparison, gets the dash as well.
  if (!(seconds >= 0)) return "-";
  // Rounding before the split lets the carry run through: 59.6 seconds become 60 and print as
  // 0:01:00, not 0:00:60.
  const long long total = std::llround(seconds);
  // 93784 seconds split into 1 day, 2 hours, 3 minutes and 4 seconds, printed as "1d 02:03:04".
  const long long days = total / 86400, h = total / 3600 % 24, m = total / 60 % 60, s = total % 60;
  char buffer[48];
  if (days > 0) {
    std::snprintf(buffer, sizeof buffer, "%lldd %02lld:%02lld:%02lld", days, h, m, s);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lld:%02lld:%02lld", h, m, s);
  }
  return buffer;
}

std::string FormatCash(double value) {
  const double a = std::fabs(value);
  char buffer[40];
  if (a < 1000) {
    std::snprintf(buffer, sizeof buffer, "%.3g", value);
    return buffer;
  }
  static const char* const Suffixes[] = {"K", "M", "B", "T"};
  // Tries the largest unit first. 2500000 is below the units of T and B, fits M, and prints as
  // "2.5M". The size is tested without its sign, but the signed value is divided, so a negative
  // amount keeps its minus.
  for (int i = 3; i >= 0; --i) {
    const double unit = std::pow(1000.0, i + 1);
    if (a >= unit && a < unit * 1000) {
      std::snprintf(buffer, sizeof buffer, "%.3g%s", value / unit, Suffixes[i]);
      return buffer;
    }
  }
  // Reached from 1000T upwards, where no suffix is left: 2e15 prints as "2e+15".
  std::snprintf(buffer, sizeof buffer, "%.3g", value);
  return buffer;
}

std::string MilestoneTable(const std::vector<RunLog>& runs) {
  constexpr std::size_t Time = 13, Cash = 10;
  std::string out = Pad("milestone", LabelWidth);
  for (const RunLog& run : runs) out += " | " + Pad(run.strategy, Time + 1 + Cash);
  out += "\n" + Pad("", LabelWidth);
  for (std::size_t i = 0; i < runs.size(); ++i) out += " | " + Pad("time", Time) + " " + Pad("cash", Cash);
  out += "\n";
  for (const std::string& key : AllKeys({&runs})) {
    out += Pad(MilestoneLabel(key), LabelWidth);
    for (const RunLog& run : runs) {
      // Null when this run did not reach the milestone; the dash is then padded to the width of
      // both columns and the space between them, 24 characters, so the next run stays aligned.
      const Milestone* m = run.Find(key);
      out += " | " + (m != nullptr ? Pad(FormatGameTime(m->time), Time) + " " + Pad(FormatCash(m->cash), Cash)
                                   : Pad("-", Time + 1 + Cash));
    }
    out += "\n";
  }
  return out;
}

std::string WaitsTable(const std::vector<RunLog>& runs) {
  constexpr std::size_t Width = 24;
  std::string out = Pad("waits and the run", LabelWidth);
  for (const RunLog& run : runs) out += " | " + Pad(run.strategy, Width);
  out += "\n";
  // Adds one row by calling `cell` on each run. The parameter is `auto` so every row can pass its
  // own lambda, which has to return a std::string for Pad.
  auto row = [&](const std::string& label, auto cell) {
    out += Pad(label, LabelWidth);
    for (const RunLog& run : runs) out += " | " + Pad(cell(run), Width);
    out += "\n";
  };
  row("time waited in all", [](const RunLog& r) { return FormatGameTime(r.TotalWait()); });
  row("longest wait", [](const RunLog& r) {
    // Stays null for a run without waits, which then shows a dash. Of equally long waits the first
    // is kept.
    const Wait* longest = nullptr;
    for (const Wait& w : r.waits)
      if (longest == nullptr || w.seconds > longest->seconds) longest = &w;
    return longest != nullptr ? FormatGameTime(longest->seconds) + " (" + longest->endedBy + ")" : std::string("-");
  });
  row("waits over 5 minutes", [](const RunLog& r) {
    std::size_t count = 0;
    double total = 0;
    // A wait of exactly 300 seconds is not counted. Waits of 200, 400 and 500 seconds give "2,
    // 0:15:00 in all".
    for (const Wait& w : r.waits)
      if (w.seconds > 300) {
        ++count;
        total += w.seconds;
      }
    return std::to_string(count) + (count > 0 ? ", " + FormatGameTime(total) + " in all" : std::string());
  });
  row("time played", [](const RunLog& r) { return FormatGameTime(r.played); });
  row("offline income collected", [](const RunLog& r) {
    return std::to_string(r.offlineCollections) + " times" + (r.offlineCollections > 0 ? ", " + FormatCash(r.offlineCollected) : "");
  });
  row("unlock timers skipped", [](const RunLog& r) {
    return std::to_string(r.timersSkipped) + (r.timersSkipped > 0 ? ", " + std::to_string(r.hardCashSpent) + " hard cash" : "");
  });
  row("hard cash held at the end", [](const RunLog& r) {
    // Taken from the last sample, so it is as old as that sample.
    return r.samples.empty() ? std::string("-") : std::to_string(r.samples.back().hardCash);
  });
  row("taps", [](const RunLog& r) { return std::to_string(r.taps); });
  row("purchases", [](const RunLog& r) { return std::to_string(r.purchases); });
  row("refused by the game", [](const RunLog& r) { return std::to_string(r.refusals); });
  row("cpu seconds", [](const RunLog& r) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.1f", r.cpuSeconds);
    return std::string(buffer);
  });
  return out;
}

std::string CompareTable(const std::vector<RunLog>& before, const std::vector<RunLog>& after) {
  constexpr std::size_t Time = 13;
  // Only strategies found in both sets get columns, in the order of `before`. The lookups below
  // rely on this when they use RunOf's result without a null test.
  std::vector<std::string> strategies;
  for (const RunLog& run : before)
    if (RunOf(after, run.strategy) != nullptr) strategies.push_back(run.strategy);
  std::string out = Pad("milestone", LabelWidth);
  for (const std::string& s : strategies) out += " | " + Pad(s + " A", Time) + " " + Pad(s + " B", Time) + " " + Pad("B - A", Time);
  out += "\n";
  for (const std::string& key : AllKeys({&before, &after})) {
    out += Pad(MilestoneLabel(key), LabelWidth);
    for (const std::string& s : strategies) {
      const Milestone* a = RunOf(before, s)->Find(key);
      const Milestone* b = RunOf(after, s)->Find(key);
      // Negative means the second set was faster: 100 seconds against 40 gives "-0:01:00". With
      // the milestone in one set only there is nothing to subtract, so a word says which side
      // lacks it.
      const std::string difference = a != nullptr && b != nullptr ? FormatDifference(b->time - a->time)
                                     : a != nullptr             ? std::string("not reached")
                                     : b != nullptr             ? std::string("new")
                                                                : std::string("-");
      out += " | " + Pad(a != nullptr ? FormatGameTime(a->time) : "-", Time) + " " +
             Pad(b != nullptr ? FormatGameTime(b->time) : "-", Time) + " " + PadLeft(difference, Time);
    }
    out += "\n";
  }
  return out;
}

std::string MilestonesCsv(const std::vector<RunLog>& runs) {
  // The columns here must keep the order in which the loop appends its fields. Times stay in
  // seconds so they can be sorted and calculated with.
  std::string out = "strategy,key,label,time,cash,hardCash,location\n";
  for (const RunLog& run : runs)
    for (const Milestone& m : run.milestones)
      out += Csv(run.strategy) + "," + Csv(m.key) + "," + Csv(MilestoneLabel(m.key)) + "," + Number(m.time) + "," +
             Number(m.cash) + "," + std::to_string(m.hardCash) + "," + std::to_string(m.location) + "\n";
  return out;
}

std::string SamplesCsv(const std::vector<RunLog>& runs) {
  // One row per sample, runs one after another, so the strategy column is what tells the curves
  // apart.
  std::string out = "strategy,time,location,cash,incomePerSecond,hardCash,lines\n";
  for (const RunLog& run : runs)
    for (const Sample& s : run.samples)
      out += Csv(run.strategy) + "," + Number(s.time) + "," + std::to_string(s.location) + "," + Number(s.cash) + "," +
             Number(s.incomePerSecond) + "," + std::to_string(s.hardCash) + "," + std::to_string(s.lines) + "\n";
  return out;
}

std::string WaitsCsv(const std::vector<RunLog>& runs) {
  // `endedBy` is free text, so it goes through Csv like the strategy name; the numeric fields
  // cannot hold a comma or a quote.
  std::string out = "strategy,start,seconds,location,linesBought,endedBy\n";
  for (const RunLog& run : runs)
    for (const Wait& w : run.waits)
      out += Csv(run.strategy) + "," + Number(w.start) + "," + Number(w.seconds) + "," + std::to_string(w.location) + "," +
             std::to_string(w.linesBought) + "," + Csv(w.endedBy) + "\n";
  return out;
}

}  // namespace corvanta
