/*
 * Keeps the channels, the notifications still to come and those in the tray as lists in memory,
 * and mirrors them to one JSON file. The constructor reads the file back and at once moves what is
 * overdue to the tray; from then on Tick makes the same move and tells the presenter and the
 * listeners. scheduled_ must stay sorted by fire time, since Tick and MoveDue look for due entries
 * only from its front. Registering, sending, cancelling and tapping rewrite the whole file through
 * Save, while Parse replaces the lists only once the entire text has proved readable.
 */
#include "platform/LocalNotificationSchedule.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include <nlohmann/json.hpp>

#include "base/AtomicFile.h"
#include "engine/CustomDebug.h"
#include "engine/Runtime.h"
#include "engine/Time.h"
#include "platform/DataDirectory.h"

namespace corvanta {

namespace {

using nlohmann::json;

// Parse accepts this version alone, so after raising it the constructor sets files of the earlier
// version aside and starts empty.
constexpr int FileVersion = 1;
constexpr std::size_t MaxText = 4096;

// Wall-clock time without a zone: what the player's clock reads, whatever the offset then.
std::string WallClock(DateTime time) { return DateTime::SpecifyKind(time, DateTimeKind::Unspecified).ToIsoString(); }

// Marks the name of a damaged file that is set aside: 2 March 2025, 09:05:07 gives
// "20250302-090507".
std::string Stamp(DateTime now) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(), now.Day(), now.Hour(),
                now.Minute(), now.Second());
  return buf;
}

// Typed reads of one object; the first problem is kept.
class Reader {
 public:
  // Holds a reference to the object and the pointer to the problem text, so both must outlive the
  // reader. `where` leads each message, as in "channels[2].importance is out of range".
  Reader(const json& object, std::string where, std::string* problem)
      : object_(object), where_(std::move(where)), problem_(problem) {}

  bool Text(const char* name, std::string& out) {
    const json* value = Find(name);
    if (value == nullptr) return false;
    if (!value->is_string() || value->get_ref<const std::string&>().size() > MaxText) return Fail(name, "must be a text");
    out = value->get<std::string>();
    return true;
  }
  bool Bool(const char* name, bool& out) {
    const json* value = Find(name);
    if (value == nullptr) return false;
    if (!value->is_boolean()) return Fail(name, "must be true or false");
    out = value->get<bool>();
    return true;
  }
  // The value is read as 64 bits and compared with both inclusive bounds before the cast, so a
  // number too large for int is refused instead of being cut to one that looks valid.
  bool Int(const char* name, int& out, int lowest, int highest) {
    const json* value = Find(name);
    if (value == nullptr) return false;
    if (!value->is_number_integer()) return Fail(name, "must be an integer");
    const auto v = value->get<std::int64_t>();
    if (v < lowest || v > highest) return Fail(name, "is out of range");
    out = static_cast<int>(v);
    return true;
  }
  // The file holds no zone, so whatever kind the parser gave is replaced with Local: 11:00 in the
  // file means 11:00 on the player's clock.
  bool Time(const char* name, DateTime& out) {
    std::string text;
    if (!Text(name, text)) return false;
    std::optional<DateTime> parsed = DateTime::TryParseIso(text);
    if (!parsed) return Fail(name, "is not a date-time");
    out = DateTime::SpecifyKind(*parsed, DateTimeKind::Local);
    return true;
  }
  // An empty array is valid and gives an empty list. `out` is filled while the entries are
  // checked, so after a failure it may hold the first few; Parse drops the whole channel then.
  bool Ints(const char* name, std::vector<int>& out) {
    const json* value = Find(name);
    if (value == nullptr) return false;
    if (!value->is_array() || value->size() > 64) return Fail(name, "must be a short list of integers");
    out.clear();
    for (const json& v : *value) {
      if (!v.is_number_integer() || v.get<std::int64_t>() < 0 || v.get<std::int64_t>() > 60000) {
        return Fail(name, "must hold milliseconds from 0 to 60000");
      }
      out.push_back(static_cast<int>(v.get<std::int64_t>()));
    }
    return true;
  }

 private:
  const json* Find(const char* name) {
    auto it = object_.find(name);
    if (it == object_.end()) {
      Fail(name, "is missing");
      return nullptr;
    }
    return &*it;
  }
  bool Fail(const char* name, const char* what) {
    if (problem_->empty()) *problem_ = where_ + "." + name + " " + what;
    return false;
  }
  const json& object_;
  std::string where_;
  std::string* problem_;
};

bool ReadNotification(const json& item, const std::string& where, ScheduledNotification& out, std::string* problem) {
  if (!item.is_object()) {
    *problem = where + " must be an object";
    return false;
  }
  Reader r(item, where, problem);
  return r.Int("id", out.id, 1, 1'000'000'000) && r.Text("channel", out.channelId) && r.Text("title", out.notification.title) &&
         r.Text("text", out.notification.text) && r.Text("smallIcon", out.notification.smallIcon) &&
         r.Text("largeIcon", out.notification.largeIcon) && r.Time("fireTime", out.notification.fireTime);
}

// The sort is stable, so two reminders set for 11:00 fall due in the order they were sent.
void SortByFireTime(std::vector<ScheduledNotification>& list) {
  std::stable_sort(list.begin(), list.end(), [](const ScheduledNotification& a, const ScheduledNotification& b) {
    return a.notification.fireTime < b.notification.fireTime;
  });
}

}  // namespace

// Parse requires each of these keys with the matching type, so a key renamed or dropped here alone
// makes the written file unreadable at the next start.
json LocalNotificationSchedule::ChannelJson(const NotificationChannel& c) {
  return json{{"id", c.id},
              {"name", c.name},
              {"description", c.description},
              {"importance", c.importance},
              {"canBypassDnd", c.canBypassDnd},
              {"canShowBadge", c.canShowBadge},
              {"enableLights", c.enableLights},
              {"enableVibration", c.enableVibration},
              {"vibrationPattern", c.vibrationPattern},
              {"lockScreenVisibility", c.lockScreenVisibility}};
}

json LocalNotificationSchedule::NotificationJson(const ScheduledNotification& n) {
  return json{{"id", n.id},
              {"channel", n.channelId},
              {"title", n.notification.title},
              {"text", n.notification.text},
              {"smallIcon", n.notification.smallIcon},
              {"largeIcon", n.notification.largeIcon},
              {"fireTime", WallClock(n.notification.fireTime)}};
}

LocalNotificationSchedule::LocalNotificationSchedule(std::filesystem::path file, DateTime localNow)
    : file_(std::move(file)) {
  std::error_code ec;
  if (!file_.empty() && std::filesystem::exists(file_, ec)) {
    std::string error;
    std::optional<std::string> text = ReadWholeFile(file_, &error);
    if (!text || !Parse(*text, &error)) {
      channels_.clear();
      scheduled_.clear();
      displayed_.clear();
      nextId_ = 1;
      loadProblem_ = file_.filename().string() + ": " + error;
      // Only a file that was read but not understood is set aside; one that could not be read
      // stays under its own name.
      if (text) {
        if (std::optional<std::filesystem::path> kept = KeepDamagedFileAside(file_, Stamp(localNow))) {
          loadProblem_ += "; kept as " + kept->filename().string();
        }
      }
    }
  }
  // What fell due while the game was closed waits in the tray; the game was not there to hear it.
  MoveDue(localNow, nullptr);
}

// Registering an unchanged channel again costs no file write, so the game may do it at every
// start. A changed channel is replaced in place and keeps its position.
void LocalNotificationSchedule::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto it = std::find_if(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it != channels_.end()) {
    if (*it == channel) return;
    *it = channel;
  } else {
    channels_.push_back(channel);
  }
  Save();
}

// A fire time already past is accepted: the entry sorts to the front and falls due at the next
// Tick. A refusal uses up no id and writes nothing.
std::optional<int> LocalNotificationSchedule::SendNotification(const GameNotification& notification,
                                                               std::string_view channelId, std::string* error) {
  const bool known = std::any_of(channels_.begin(), channels_.end(), [&](const NotificationChannel& c) { return c.id == channelId; });
  if (!known) {
    if (error) *error = "no notification channel \"" + std::string(channelId) + "\" is registered";
    return std::nullopt;
  }
  if (scheduled_.size() >= MaxScheduled) {
    if (error) *error = "too many notifications are scheduled";
    return std::nullopt;
  }
  ScheduledNotification item;
  item.id = nextId_;
  // Ids wrap from 1'000'000'000 to 1, which keeps nextId_ inside the range that Parse accepts.
  nextId_ = nextId_ >= 1'000'000'000 ? 1 : nextId_ + 1;
  item.channelId = std::string(channelId);
  item.notification = notification;
  item.notification.fireTime = DateTime::SpecifyKind(notification.fireTime, DateTimeKind::Local);
  const int id = item.id;
  scheduled_.push_back(std::move(item));
  SortByFireTime(scheduled_);
  Save();
  return id;
}

void LocalNotificationSchedule::CancelAllScheduledNotifications() {
  if (scheduled_.empty()) return;
  scheduled_.clear();
  Save();
}

void LocalNotificationSchedule::CancelAllDisplayedNotifications() {
  if (displayed_.empty()) return;
  displayed_.clear();
  Save();
}

// Moving from an optional leaves it engaged with a moved-from value, so the reset is what makes
// the next call return nullopt.
std::optional<ScheduledNotification> LocalNotificationSchedule::GetLastNotificationIntent() {
  std::optional<ScheduledNotification> intent = std::move(intent_);
  intent_.reset();
  return intent;
}

// The entry is copied into intent_ before erase invalidates the iterator. A second tap before the
// game asks replaces the first, and since intent_ is not written to the file, an unread tap ends
// with the process.
bool LocalNotificationSchedule::TapDisplayed(int id) {
  auto it = std::find_if(displayed_.begin(), displayed_.end(), [&](const ScheduledNotification& n) { return n.id == id; });
  if (it == displayed_.end()) return false;
  intent_ = *it;
  displayed_.erase(it);
  Save();
  return true;
}

// Relies on scheduled_ being sorted: the due entries form a prefix, which is counted, copied to
// the tray in fire order and then erased in one step. A fire time equal to localNow is due.
void LocalNotificationSchedule::MoveDue(DateTime localNow, std::vector<ScheduledNotification>* fired) {
  std::size_t due = 0;
  while (due < scheduled_.size() && scheduled_[due].notification.fireTime <= localNow) ++due;
  if (due == 0) return;
  for (std::size_t i = 0; i < due; ++i) {
    displayed_.push_back(scheduled_[i]);
    if (fired != nullptr) fired->push_back(scheduled_[i]);
  }
  scheduled_.erase(scheduled_.begin(), scheduled_.begin() + static_cast<std::ptrdiff_t>(due));
  // New entries are at the back, so the surplus goes from the front, oldest first. With 48 in the
  // tray and 5 due, the 53 entries lose the first 3 and 50 stay.
  if (displayed_.size() > MaxDisplayed) {
    displayed_.erase(displayed_.begin(), displayed_.begin() + static_cast<std::ptrdiff_t>(displayed_.size() - MaxDisplayed));
  }
  Save();
}

void LocalNotificationSchedule::Tick(DateTime localNow, bool foreground) {
  if (scheduled_.empty() || scheduled_.front().notification.fireTime > localNow) return;
  std::vector<ScheduledNotification> fired;
  // The move and the save come before any callback, and the loop below walks its own copies, so a
  // presenter or listener may schedule or cancel notifications without upsetting it.
  MoveDue(localNow, &fired);
  for (const ScheduledNotification& item : fired) {
    if (presenter_) presenter_(item);
    if (foreground) onNotificationReceived.Raise(item);
  }
}

std::string LocalNotificationSchedule::Serialize() const {
  json root = json::object();
  root["version"] = FileVersion;
  root["nextId"] = nextId_;
  json channels = json::array();
  for (const NotificationChannel& c : channels_) channels.push_back(ChannelJson(c));
  root["channels"] = std::move(channels);
  json scheduled = json::array();
  for (const ScheduledNotification& n : scheduled_) scheduled.push_back(NotificationJson(n));
  root["scheduled"] = std::move(scheduled);
  json displayed = json::array();
  for (const ScheduledNotification& n : displayed_) displayed.push_back(NotificationJson(n));
  root["displayed"] = std::move(displayed);
  // Bad UTF-8 in a text is written as the replacement character; with its default handler dump()
  // would throw instead.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// All or nothing: the members are assigned after the last check, so a failure leaves the present
// schedule as it was. Unknown keys are ignored. Moving due entries and saving are left to the
// caller.
bool LocalNotificationSchedule::Parse(std::string_view text, std::string* error) {
  std::string problem;
  json root = json::parse(text.begin(), text.end(), nullptr, false);
  if (root.is_discarded() || !root.is_object()) {
    if (error) *error = "not a JSON object";
    return false;
  }
  int version = 0;
  int nextId = 1;
  Reader top(root, "schedule", &problem);
  if (!top.Int("version", version, FileVersion, FileVersion) || !top.Int("nextId", nextId, 1, 1'000'000'000)) {
    if (error) *error = problem;
    return false;
  }
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> lists[2];
  const char* names[2] = {"scheduled", "displayed"};
  auto channelsIt = root.find("channels");
  if (channelsIt == root.end() || !channelsIt->is_array() || channelsIt->size() > 100) {
    if (error) *error = "schedule.channels must be a list";
    return false;
  }
  for (std::size_t i = 0; i < channelsIt->size(); ++i) {
    const json& item = (*channelsIt)[i];
    const std::string where = "channels[" + std::to_string(i) + "]";
    if (!item.is_object()) {
      if (error) *error = where + " must be an object";
      return false;
    }
    NotificationChannel c;
    Reader r(item, where, &problem);
    if (!(r.Text("id", c.id) && r.Text("name", c.name) && r.Text("description", c.description) &&
          r.Int("importance", c.importance, 0, 5) && r.Bool("canBypassDnd", c.canBypassDnd) &&
          r.Bool("canShowBadge", c.canShowBadge) && r.Bool("enableLights", c.enableLights) &&
          r.Bool("enableVibration", c.enableVibration) && r.Ints("vibrationPattern", c.vibrationPattern) &&
          r.Text("lockScreenVisibility", c.lockScreenVisibility))) {
      if (error) *error = problem;
      return false;
    }
    channels.push_back(std::move(c));
  }
  for (int k = 0; k < 2; ++k) {
    auto it = root.find(names[k]);
    const std::size_t limit = k == 0 ? MaxScheduled : MaxDisplayed;
    if (it == root.end() || !it->is_array() || it->size() > limit) {
      if (error) *error = std::string("schedule.") + names[k] + " must be a list of at most " + std::to_string(limit);
      return false;
    }
    for (std::size_t i = 0; i < it->size(); ++i) {
      ScheduledNotification n;
      if (!ReadNotification((*it)[i], std::string(names[k]) + "[" + std::to_string(i) + "]", n, &problem)) {
        if (error) *error = problem;
        return false;
      }
      lists[k].push_back(std::move(n));
    }
  }
  channels_ = std::move(channels);
  scheduled_ = std::move(lists[0]);
  // Nothing in the file guarantees an order, and MoveDue needs the soonest first.
  SortByFireTime(scheduled_);
  displayed_ = std::move(lists[1]);
  nextId_ = nextId;
  return true;
}

// An empty path means memory only. A failed write is not passed on to the caller: the change stays
// in memory, and the next change writes the whole file again.
void LocalNotificationSchedule::Save() {
  if (file_.empty()) return;
  // No flush to disk: the schedule is rebuilt at every start, and a rename is atomic all the same.
  FileResult result = WriteFileAtomically(file_, std::string_view(Serialize()), false);
  if (!result) {
    // Logged only when the message differs from the last one, so a full disk does not repeat it at
    // each change. A successful write clears it, and the failure is then reported anew.
    if (writeError_ != result.error) CustomDebug::Error("Notifications: cannot write " + file_.string() + ": " + result.error);
    writeError_ = result.error;
  } else {
    writeError_.clear();
  }
}

namespace {
struct LocalNotificationsState {
  std::unique_ptr<LocalNotifications> service;
};
}  // namespace

LocalNotifications& CurrentLocalNotifications() {
  auto& state = Runtime::Current().State<LocalNotificationsState>();
  if (!state.service) {
    std::filesystem::path file;
    if (const DataDirectory* directory = DataDirectory::Current()) {
      file = directory->File(LocalNotificationSchedule::FileName).value_or(file);
    }
    auto schedule = std::make_unique<LocalNotificationSchedule>(file, Time::Now());
    if (!schedule->LoadProblem().empty()) {
      CustomDebug::Error("Notifications: " + schedule->LoadProblem() + "; starting with an empty schedule");
    }
    state.service = std::move(schedule);
  }
  return *state.service;
}

// Destroys the service in use, so references from CurrentLocalNotifications end here. After a
// null, the next call there builds the default one again.
void SetCurrentLocalNotifications(std::unique_ptr<LocalNotifications> notifications) {
  Runtime::Current().State<LocalNotificationsState>().service = std::move(notifications);
}

}  // namespace corvanta
