/*
 * Turns a run's log into a JSON object and back, field by field under the same key names.
 * Milestones and waits travel as arrays of objects, samples as bare rows whose columns are known
 * by position alone. Writer and reader must change together, since the reader requires each key it
 * asks for and has no defaults for older documents.
 */
#include "balance/RunLogJson.h"

namespace corvanta {

using nlohmann::json;

json RunLogToJson(const RunLog& log) {
  json out;
  out["strategy"] = log.strategy;
  out["assets"] = log.assets;
  out["span"] = log.span;
  out["ended"] = log.ended;
  out["played"] = log.played;
  out["frameSeconds"] = log.frameSeconds;
  out["seed"] = log.seed;
  out["firstTimer"] = log.firstTimer;
  out["blockedLines"] = log.blockedLines;
  out["lineCount"] = log.lineCount;
  out["cpuSeconds"] = log.cpuSeconds;
  out["taps"] = log.taps;
  out["purchases"] = log.purchases;
  out["refusals"] = log.refusals;
  out["offlineCollections"] = log.offlineCollections;
  out["offlineCollected"] = log.offlineCollected;
  out["spendsGems"] = log.spendsGems;
  out["timersSkipped"] = log.timersSkipped;
  out["hardCashSpent"] = log.hardCashSpent;
  // Assigning an empty array first makes a run without milestones write [] instead of null. The
  // reference stays valid while more keys are added, because the default json object is a
  // std::map.
  json& milestones = out["milestones"] = json::array();
  for (const Milestone& m : log.milestones)
    milestones.push_back({{"key", m.key}, {"time", m.time}, {"cash", m.cash}, {"hardCash", m.hardCash}, {"location", m.location}});
  json& waits = out["waits"] = json::array();
  for (const Wait& w : log.waits)
    waits.push_back({{"start", w.start}, {"seconds", w.seconds}, {"location", w.location}, {"linesBought", w.linesBought},
                     {"endedBy", w.endedBy}});
  // Samples as rows of numbers: a two-week run holds thousands.
  json& samples = out["samples"] = json::array();
  // The column order is the format: time, location, cash, incomePerSecond, hardCash, lines. The
  // reader picks them up again as 0 to 5.
  for (const Sample& s : log.samples) samples.push_back({s.time, s.location, s.cash, s.incomePerSecond, s.hardCash, s.lines});
  return out;
}

RunLog RunLogFromJson(const json& in) {
  RunLog log;
  // at() throws on a missing key and get() on a wrong type, both as json::exception, so no
  // half-filled log is returned. Extra keys are ignored.
  log.strategy = in.at("strategy").get<std::string>();
  log.assets = in.at("assets").get<std::string>();
  log.span = in.at("span").get<double>();
  log.ended = in.at("ended").get<double>();
  log.played = in.at("played").get<double>();
  log.frameSeconds = in.at("frameSeconds").get<double>();
  log.seed = in.at("seed").get<std::uint64_t>();
  log.firstTimer = in.at("firstTimer").get<double>();
  log.blockedLines = in.at("blockedLines").get<std::vector<int>>();
  log.lineCount = in.at("lineCount").get<int>();
  log.cpuSeconds = in.at("cpuSeconds").get<double>();
  log.taps = in.at("taps").get<std::uint64_t>();
  log.purchases = in.at("purchases").get<std::uint64_t>();
  log.refusals = in.at("refusals").get<std::uint64_t>();
  log.offlineCollections = in.at("offlineCollections").get<std::uint64_t>();
  log.offlineCollected = in.at("offlineCollected").get<double>();
  log.spendsGems = in.at("spendsGems").get<bool>();
  log.timersSkipped = in.at("timersSkipped").get<std::uint64_t>();
  log.hardCashSpent = in.at("hardCashSpent").get<std::uint64_t>();
  // These braces fill the structs by position, so the values must follow the order in which
  // RunLog.h declares the fields; swapping two fields of one type there would still compile.
  for (const json& m : in.at("milestones"))
    log.milestones.push_back({m.at("key").get<std::string>(), m.at("time").get<double>(), m.at("cash").get<double>(),
                              m.at("hardCash").get<int>(), m.at("location").get<int>()});
  for (const json& w : in.at("waits"))
    log.waits.push_back({w.at("start").get<double>(), w.at("seconds").get<double>(), w.at("location").get<int>(),
                         w.at("linesBought").get<int>(), w.at("endedBy").get<std::string>()});
  for (const json& s : in.at("samples"))
    log.samples.push_back({s.at(0).get<double>(), s.at(1).get<int>(), s.at(2).get<double>(), s.at(3).get<double>(),
                           s.at(4).get<int>(), s.at(5).get<int>()});
  return log;
}

}  // namespace corvanta
