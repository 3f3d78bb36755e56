#pragma once
// The hiring stack of a location: managers waiting to be hired, kept in the location record as a
// regular count and a count granted by prestige. The total is what the player sees ("3/5"); the
// stack refills by itself up to 5, one manager every 31 ticks of one second, and an advert raises
// it to 10.

namespace corvanta {

class LevelData;

class ManagersStack {
 public:
  static constexpr int DefaultCapacity = 5;         // refill stops here; shown as "/5"
  static constexpr int DefaultMaxStored = 10;       // the advert refill goes up to here
  static constexpr int DefaultSecondsPerManager = 30;

  explicit ManagersStack(LevelData* record = nullptr) : record_(record) {}
  void Bind(LevelData* record) { record_ = record; }
  bool IsBound() const { return record_ != nullptr; }

  int Capacity() const { return capacity_; }
  int MaxStored() const { return maxStored_; }
  int SecondsPerManager() const { return secondsPerManager_; }
  void Configure(int capacity, int maxStored, int secondsPerManager);

  // Regular + after-prestige count.
  int Total() const;
  // Sets the wanted total. Lowering spends the after-prestige managers first; raising adds to the
  // regular count. The regular count stays within 0..MaxStored.
  void SetTotal(int value);

  // Managers that arrived while the game was away: one per SecondsPerManager, up to the capacity.
  static int ArrivalsWhileAway(int total, double awaySeconds, int capacity, int secondsPerManager);
  // Adds ArrivalsWhileAway to the total (nothing at or above the capacity).
  void RefillAfterAway(double awaySeconds);

  // The once-a-second refill. Below the capacity the counter climbs to SecondsPerManager and the
  // tick after that brings a manager and starts it again at 0; at the capacity it stays at 0.
  // True when a manager arrived.
  bool Tick();
  int NextTickCounter() const { return nextTickCounter_; }

 private:
  LevelData* record_ = nullptr;
  int capacity_ = DefaultCapacity;
  int maxStored_ = DefaultMaxStored;
  int secondsPerManager_ = DefaultSecondsPerManager;
  int nextTickCounter_ = 0;  // not saved: every load starts at 0
};

}  // namespace corvanta
