// The compact number format of the count texts against writing the same amounts as plain integers,
// measured in the same run. The amounts are shaped like a worker's load during its work step: a
// spread over every suffix step up to 1e30, half of them below 1e6, with the ties and near-ties the
// rounding has to decide. Counters:
//   text_ns     one ToMyString, the text kept in a reused string as a count text keeps it
//   plain_ns    one std::to_chars of the amount's whole part into the same kind of string
//   text_to_plain = text_ns / plain_ns (goal: 4 or less)

#include <benchmark/benchmark.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "core/MyMath.h"
#include "core/Settings.h"
#include "engine/Runtime.h"
#include "remote/SettingsSO.h"

namespace corvanta {
namespace {

std::vector<double> Amounts() {
  std::vector<double> values;
  std::uint64_t state = 0x9E3779B97F4A7C15ULL;
  for (int i = 0; i < 4096; ++i) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    const double unit = static_cast<double>(state >> 11) / 9007199254740992.0;
    const double exponent = i % 2 == 0 ? unit * 6 : unit * 30;
    double v = std::pow(10.0, exponent);
    if (i % 8 == 1) v = std::round(v / 50) * 50 + 0.0;  // ties of the kept decimal: 2050, 1150
    if (i % 8 == 3) v = std::nextafter(v, 0.0);
    values.push_back(v);
  }
  return values;
}

void BM_CountTextVsPlainInteger(benchmark::State& state) {
  Runtime runtime;
  RuntimeScope scope(runtime);
  Settings::CopyPostfixesOnce(SettingsSO());
  const std::vector<double> values = Amounts();
  std::string text;
  std::string plain;
  using Clock = std::chrono::steady_clock;
  double textSeconds = 0, plainSeconds = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (double v : values) {
      text = MyMath::ToMyString(v);
      benchmark::DoNotOptimize(text.data());
    }
    auto t1 = Clock::now();
    for (double v : values) {
      char digits[32];
      const auto whole = static_cast<std::uint64_t>(v < 1.8e19 ? v : 1.8e19);
      plain.assign(digits, std::to_chars(digits, digits + sizeof digits, whole).ptr);
      benchmark::DoNotOptimize(plain.data());
    }
    auto t2 = Clock::now();
    textSeconds += std::chrono::duration<double>(t1 - t0).count();
    plainSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations()) * static_cast<double>(values.size());
  state.counters["text_ns"] = 1e9 * textSeconds / n;
  state.counters["plain_ns"] = 1e9 * plainSeconds / n;
  state.counters["text_to_plain"] = plainSeconds > 0 ? textSeconds / plainSeconds : 0;
}
BENCHMARK(BM_CountTextVsPlainInteger)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace corvanta

BENCHMARK_MAIN();
