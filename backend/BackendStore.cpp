/*
 * Keeps the backend's state in one SQLite file, reached through a fixed pool of connections. A
 * caller takes a Lease from Acquire, passes its Database to the other methods, and the lease's
 * destructor puts the connection back. Methods that change rows do so inside a WriteTransaction
 * and call Commit at the end, while plain lookups are single statements. Sign-in identities and
 * players are separate: player_links ties an outside id to a player within a title, and
 * FriendBoard follows those links from an identity's friends to their scores.
 */
#include "BackendStore.h"

#include <sys/stat.h>

#include "Crypto.h"

namespace corvanta::backend {

namespace {

// Runs on each start, so each table and index is created only if missing. That also means an edit
// to a column here does not reach a table that already exists. The display name index is partial:
// players without a name are exempt, and a name is unique within its title regardless of ASCII
// case, so two titles may both have an "Ann". Statistics are keyed by player and name alone, since
// a player row belongs to one title; title_id is repeated there for the board index.
constexpr const char* Schema = R"sql(
CREATE TABLE IF NOT EXISTS secrets (
  name TEXT PRIMARY KEY,
  value BLOB NOT NULL);
CREATE TABLE IF NOT EXISTS identities (
  user_id TEXT PRIMARY KEY,
  name TEXT NOT NULL UNIQUE COLLATE NOCASE,
  created INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS identity_friends (
  user_id TEXT NOT NULL REFERENCES identities(user_id),
  friend_id TEXT NOT NULL REFERENCES identities(user_id),
  PRIMARY KEY (user_id, friend_id));
CREATE TABLE IF NOT EXISTS players (
  player_id TEXT PRIMARY KEY,
  title_id TEXT NOT NULL,
  display_name TEXT,
  created INTEGER NOT NULL,
  last_login INTEGER,
  data_version INTEGER NOT NULL DEFAULT 0);
CREATE UNIQUE INDEX IF NOT EXISTS players_display_name
  ON players(title_id, display_name COLLATE NOCASE) WHERE display_name IS NOT NULL;
CREATE TABLE IF NOT EXISTS player_links (
  title_id TEXT NOT NULL,
  kind TEXT NOT NULL,
  external_id TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  PRIMARY KEY (title_id, kind, external_id));
CREATE INDEX IF NOT EXISTS player_links_player ON player_links(player_id);
CREATE TABLE IF NOT EXISTS sessions (
  ticket_hash TEXT PRIMARY KEY,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  expires INTEGER NOT NULL);
CREATE INDEX IF NOT EXISTS sessions_expiry ON sessions(expires);
CREATE TABLE IF NOT EXISTS user_data (
  player_id TEXT NOT NULL REFERENCES players(player_id),
  key TEXT NOT NULL,
  value TEXT NOT NULL,
  permission TEXT NOT NULL,
  updated INTEGER NOT NULL,
  PRIMARY KEY (player_id, key));
CREATE TABLE IF NOT EXISTS statistics (
  title_id TEXT NOT NULL,
  player_id TEXT NOT NULL REFERENCES players(player_id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  reached INTEGER NOT NULL,
  PRIMARY KEY (player_id, name));
CREATE INDEX IF NOT EXISTS statistics_board ON statistics(title_id, name, value DESC, reached, player_id);
PRAGMA user_version = 1;
)sql";

// Ties on the board go to whoever reached the value first, then by id, so positions are stable.
constexpr const char* BoardSql =
    "SELECT s.player_id, p.display_name, s.value FROM statistics s JOIN players p ON p.player_id = s.player_id "
    "WHERE s.title_id = ?1 AND s.name = ?2 ORDER BY s.value DESC, s.reached, s.player_id LIMIT ?3 OFFSET ?4";

// Positions are zero-based and counted from the requested offset: with start 10, the third row
// read gets 10 + 2 = 12. The size is taken before the row is added. A player without a display
// name leaves that field unset.
std::vector<BoardRow> ReadBoard(Statement& q, std::int32_t start) {
  std::vector<BoardRow> rows;
  while (q.Step()) {
    BoardRow row;
    row.playerId = q.Text(0);
    if (!q.IsNull(1)) row.displayName = q.Text(1);
    row.value = static_cast<std::int32_t>(q.Int(2));
    row.position = start + static_cast<std::int32_t>(rows.size());
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace

BackendStore::BackendStore(const std::string& path, int connections) : path_(path) {
  // The file holds the provider's key and the players' data: only its owner reads it.
  const mode_t previous = ::umask(077);
  auto first = std::make_unique<Database>(path, &writers_);
  ::umask(previous);
  // The tables have to exist before further connections are opened and handed out.
  first->Execute(Schema);
  idle_.push_back(std::move(first));
  // Counting starts at 1 because the first connection is already in the pool; a count of 0 or less
  // still leaves that one.
  for (int i = 1; i < connections; ++i) idle_.push_back(std::make_unique<Database>(path, &writers_));
}

// Runs on each way out of the caller's scope, exceptions included, so a connection is not lost to
// the pool. The lease refers to the store and must not outlive it.
BackendStore::Lease::~Lease() { store_.Release(std::move(db_)); }

// Waits without a time limit until a connection is idle. A thread that asks for a second lease
// while holding one can therefore end up waiting for itself once the pool is empty. The condition
// is checked again after each wake, which covers spurious ones.
BackendStore::Lease BackendStore::Acquire() {
  std::unique_lock lock(mutex_);
  available_.wait(lock, [&] { return !idle_.empty(); });
  std::unique_ptr<Database> db = std::move(idle_.back());
  idle_.pop_back();
  return Lease(*this, std::move(db));
}

void BackendStore::Release(std::unique_ptr<Database> db) {
  {
    std::lock_guard lock(mutex_);
    idle_.push_back(std::move(db));
  }
  // Notifies after the lock is dropped, so the woken thread does not run straight into a held
  // mutex.
  available_.notify_one();
}

std::optional<std::string> BackendStore::Secret(Database& db, const char* name) {
  auto q = db.Prepare("SELECT value FROM secrets WHERE name = ?1");
  q.Bind(1, name);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

// The first stored value wins: if the name exists, the insert is ignored and the given value
// dropped. Reading the row back gives callers the value that is really kept, which matters for a
// signing key that two starts might create at once.
std::string BackendStore::SecretOrPut(Database& db, const char* name, const std::string& value) {
  WriteTransaction tx(db);
  {
    auto put = db.Prepare("INSERT OR IGNORE INTO secrets(name, value) VALUES (?1, ?2)");
    put.Bind(1, name).Bind(2, value).Run();
  }
  tx.Commit();
  return Secret(db, name).value_or(value);
}

// Lookup and insert share one transaction, so the decision that a name is free belongs to the same
// unit as the row that takes it. A new identity gets 8 random bytes as its id, written as 16
// hexadecimal digits.
Identity BackendStore::FindOrCreateIdentity(Database& db, const std::string& name, std::int64_t nowMs) {
  WriteTransaction tx(db);
  if (auto found = IdentityByName(db, name)) {
    tx.Commit();
    return *found;
  }
  Identity created{ToHex(RandomBytes(8)), name};
  {
    auto put = db.Prepare("INSERT INTO identities(user_id, name, created) VALUES (?1, ?2, ?3)");
    put.Bind(1, created.userId).Bind(2, created.name).Bind(3, nowMs).Run();
  }
  tx.Commit();
  return created;
}

std::optional<Identity> BackendStore::IdentityById(Database& db, const std::string& userId) {
  auto q = db.Prepare("SELECT user_id, name FROM identities WHERE user_id = ?1");
  q.Bind(1, userId);
  if (!q.Step()) return std::nullopt;
  return Identity{q.Text(0), q.Text(1)};
}

// The name column compares without ASCII case, so "ann" finds "Ann", and the result carries the
// spelling that was stored first.
std::optional<Identity> BackendStore::IdentityByName(Database& db, const std::string& name) {
  auto q = db.Prepare("SELECT user_id, name FROM identities WHERE name = ?1");
  q.Bind(1, name);
  if (!q.Step()) return std::nullopt;
  return Identity{q.Text(0), q.Text(1)};
}

// Friendship is stored as two rows, one in each direction, so Friends can look from either side by
// user_id alone. Pairs that already exist are ignored, which makes a repeated call harmless.
void BackendStore::Befriend(Database& db, const std::string& a, const std::string& b) {
  WriteTransaction tx(db);
  {
    auto put = db.Prepare("INSERT OR IGNORE INTO identity_friends(user_id, friend_id) VALUES (?1, ?2), (?2, ?1)");
    put.Bind(1, a).Bind(2, b).Run();
  }
  tx.Commit();
}

std::vector<Identity> BackendStore::Friends(Database& db, const std::string& userId) {
  auto q = db.Prepare(
      "SELECT i.user_id, i.name FROM identity_friends f JOIN identities i ON i.user_id = f.friend_id "
      "WHERE f.user_id = ?1 ORDER BY i.name");
  q.Bind(1, userId);
  std::vector<Identity> friends;
  while (q.Step()) friends.push_back(Identity{q.Text(0), q.Text(1)});
  return friends;
}

// Finds the player linked to an outside id within a title, or makes one when create is set. The
// same outside id in another title leads to a different player. Returns nullopt, with nothing
// written, when there is no link and create is false.
std::optional<LoginOutcome> BackendStore::SignIn(Database& db, const std::string& titleId, const std::string& kind,
                                                 const std::string& externalId, bool create, std::int64_t nowMs) {
  WriteTransaction tx(db);
  LoginOutcome outcome;
  {
    auto q = db.Prepare(
        "SELECT l.player_id, p.last_login FROM player_links l JOIN players p ON p.player_id = l.player_id "
        "WHERE l.title_id = ?1 AND l.kind = ?2 AND l.external_id = ?3");
    q.Bind(1, titleId).Bind(2, kind).Bind(3, externalId);
    if (q.Step()) {
      outcome.playerId = q.Text(0);
      // Read before last_login is overwritten further down, so the caller gets the time of the
      // sign-in before this one. It stays unset for a player just created.
      if (!q.IsNull(1)) outcome.previousLoginMs = q.Int(1);
    }
  }
  // An empty id is the sign that the query found no link.
  if (outcome.playerId.empty()) {
    if (!create) return std::nullopt;
    // 64 random bits: a clash is practically impossible, and the primary key would refuse one.
    outcome.playerId = ToHex(RandomBytes(8), true);
    outcome.newlyCreated = true;
    {
      // The player row goes in before the link, because the link references it.
      auto put = db.Prepare("INSERT INTO players(player_id, title_id, created) VALUES (?1, ?2, ?3)");
      put.Bind(1, outcome.playerId).Bind(2, titleId).Bind(3, nowMs).Run();
    }
    {
      auto link = db.Prepare("INSERT INTO player_links(title_id, kind, external_id, player_id) VALUES (?1, ?2, ?3, ?4)");
      link.Bind(1, titleId).Bind(2, kind).Bind(3, externalId).Bind(4, outcome.playerId).Run();
    }
  }
  {
    auto seen = db.Prepare("UPDATE players SET last_login = ?2 WHERE player_id = ?1");
    seen.Bind(1, outcome.playerId).Bind(2, nowMs).Run();
  }
  tx.Commit();
  return outcome;
}

// Each new session also clears out expired ones, so the table does not need a separate cleaning
// job.
void BackendStore::CreateSession(Database& db, const std::string& ticketHash, const std::string& playerId,
                                 std::int64_t expiresMs, std::int64_t nowMs) {
  WriteTransaction tx(db);
  {
    auto purge = db.Prepare("DELETE FROM sessions WHERE expires <= ?1");
    purge.Bind(1, nowMs).Run();
  }
  {
    auto put = db.Prepare("INSERT INTO sessions(ticket_hash, player_id, expires) VALUES (?1, ?2, ?3)");
    put.Bind(1, ticketHash).Bind(2, playerId).Bind(3, expiresMs).Run();
  }
  tx.Commit();
}

// The test is the exact opposite of the purge in CreateSession: a session expiring at 5000 is
// found at 4999 and not at 5000. Expired rows can remain until the next sign-in, so the time check
// is needed here as well. The title comes from the player row, not from the session.
std::optional<Session> BackendStore::FindSession(Database& db, const std::string& ticketHash, std::int64_t nowMs) {
  auto q = db.Prepare(
      "SELECT s.player_id, p.title_id FROM sessions s JOIN players p ON p.player_id = s.player_id "
      "WHERE s.ticket_hash = ?1 AND s.expires > ?2");
  q.Bind(1, ticketHash).Bind(2, nowMs);
  if (!q.Step()) return std::nullopt;
  return Session{q.Text(0), q.Text(1)};
}

// Gives nullopt for an unknown player, so it also serves to test whether an id exists.
std::optional<std::string> BackendStore::PlayerTitle(Database& db, const std::string& playerId) {
  auto q = db.Prepare("SELECT title_id FROM players WHERE player_id = ?1");
  q.Bind(1, playerId);
  if (!q.Step()) return std::nullopt;
  return q.Text(0);
}

// An unknown player and one whose data has never been updated both give 0.
std::int64_t BackendStore::DataVersion(Database& db, const std::string& playerId) {
  auto q = db.Prepare("SELECT data_version FROM players WHERE player_id = ?1");
  q.Bind(1, playerId);
  return q.Step() ? q.Int(0) : 0;
}

// With publicOnly the permission must be exactly 'Public', case included; any other text counts as
// not public. Without it, the first half of the OR lets all of the player's rows through.
std::vector<UserDataRow> BackendStore::UserData(Database& db, const std::string& playerId, bool publicOnly) {
  auto q = db.Prepare(
      "SELECT key, value, permission, updated FROM user_data WHERE player_id = ?1 AND (?2 = 0 OR permission = 'Public') "
      "ORDER BY key");
  q.Bind(1, playerId).Bind(2, publicOnly ? 1 : 0);
  std::vector<UserDataRow> rows;
  while (q.Step()) rows.push_back(UserDataRow{q.Text(0), q.Text(1), q.Text(2), q.Int(3)});
  return rows;
}

// Applies the writes first and the removals second, so a key in both lists ends up deleted, and a
// key given twice in set keeps its last value. The permission applies to each key written in this
// call, replacing the one it had before.
std::int64_t BackendStore::UpdateUserData(Database& db, const std::string& playerId,
                                          const std::vector<std::pair<std::string, std::string>>& set,
                                          const std::vector<std::string>& remove, const std::string& permission,
                                          std::int64_t nowMs) {
  WriteTransaction tx(db);
  for (const auto& [key, value] : set) {
    auto put = db.Prepare(
        "INSERT INTO user_data(player_id, key, value, permission, updated) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT(player_id, key) DO UPDATE SET value = excluded.value, permission = excluded.permission, "
        "updated = excluded.updated");
    put.Bind(1, playerId).Bind(2, key).Bind(3, value).Bind(4, permission).Bind(5, nowMs).Run();
  }
  for (const std::string& key : remove) {
    auto drop = db.Prepare("DELETE FROM user_data WHERE player_id = ?1 AND key = ?2");
    drop.Bind(1, playerId).Bind(2, key).Run();
  }
  {
    // Goes up by one per call, not per key, and also when both lists are empty. A new player
    // starts at 0, so a first call with three keys returns 1.
    auto bump = db.Prepare("UPDATE players SET data_version = data_version + 1 WHERE player_id = ?1");
    bump.Bind(1, playerId).Run();
  }
  // Read before the commit, so the number returned is the one this transaction produced and not
  // that of a later writer.
  const std::int64_t version = DataVersion(db, playerId);
  tx.Commit();
  return version;
}

// Looks for another player of the same title with this name, ignoring ASCII case. The player's own
// row is left out, so changing "ann" to "Ann" is allowed. The check turns a clash into Taken;
// without it the unique index would refuse the update as a database error.
DisplayNameOutcome BackendStore::SetDisplayName(Database& db, const std::string& playerId, const std::string& name) {
  WriteTransaction tx(db);
  {
    auto taken = db.Prepare(
        "SELECT 1 FROM players WHERE title_id = (SELECT title_id FROM players WHERE player_id = ?1) "
        "AND display_name = ?2 COLLATE NOCASE AND player_id != ?1");
    taken.Bind(1, playerId).Bind(2, name);
    if (taken.Step()) return DisplayNameOutcome::Taken;
  }
  {
    auto put = db.Prepare("UPDATE players SET display_name = ?2 WHERE player_id = ?1");
    put.Bind(1, playerId).Bind(2, name).Run();
  }
  tx.Commit();
  return DisplayNameOutcome::Set;
}

// The new value replaces the old one even when it is lower; no best score is kept here. The names
// value and reached on the right side mean the row before the update. For example, 50 reached at
// 1000 and sent again at 2000 keeps 1000, so repeating a score does not cost the player a tie,
// while 60 at 3000 stores 3000.
void BackendStore::SetStatistics(Database& db, const std::string& titleId, const std::string& playerId,
                                 const std::vector<std::pair<std::string, std::int32_t>>& values, std::int64_t nowUs) {
  WriteTransaction tx(db);
  for (const auto& [name, value] : values) {
    auto put = db.Prepare(
        "INSERT INTO statistics(title_id, player_id, name, value, reached) VALUES (?1, ?2, ?3, ?4, ?5) "
        "ON CONFLICT(player_id, name) DO UPDATE SET reached = CASE WHEN value = excluded.value THEN reached "
        "ELSE excluded.reached END, value = excluded.value");
    put.Bind(1, titleId).Bind(2, playerId).Bind(3, name).Bind(4, static_cast<std::int64_t>(value)).Bind(5, nowUs).Run();
  }
  tx.Commit();
}

// Returns at most count rows from the zero-based offset start; an offset past the end gives an
// empty list.
std::vector<BoardRow> BackendStore::Board(Database& db, const std::string& titleId, const std::string& statistic,
                                          std::int32_t start, std::int32_t count) {
  auto q = db.Prepare(BoardSql);
  q.Bind(1, titleId).Bind(2, statistic).Bind(3, count).Bind(4, start);
  return ReadBoard(q, start);
}

std::int32_t BackendStore::BoardSize(Database& db, const std::string& titleId, const std::string& statistic) {
  auto q = db.Prepare("SELECT COUNT(*) FROM statistics WHERE title_id = ?1 AND name = ?2");
  q.Bind(1, titleId).Bind(2, statistic);
  return q.Step() ? static_cast<std::int32_t>(q.Int(0)) : 0;
}

// Counts the rows ahead of the player, which is the zero-based position. The comparison spells out
// the ORDER BY of BoardSql, and the two must change together or positions will disagree with the
// board. With 50 reached at 10, 50 reached at 20 and 40, the second player has one row ahead and
// gets 1. A player without this statistic gives nullopt.
std::optional<std::int32_t> BackendStore::Position(Database& db, const std::string& titleId, const std::string& statistic,
                                                   const std::string& playerId) {
  auto q = db.Prepare(
      "SELECT (SELECT COUNT(*) FROM statistics o WHERE o.title_id = s.title_id AND o.name = s.name AND "
      "(o.value > s.value OR (o.value = s.value AND (o.reached < s.reached OR "
      "(o.reached = s.reached AND o.player_id < s.player_id))))) "
      "FROM statistics s WHERE s.title_id = ?1 AND s.name = ?2 AND s.player_id = ?3");
  q.Bind(1, titleId).Bind(2, statistic).Bind(3, playerId);
  if (!q.Step()) return std::nullopt;
  return static_cast<std::int32_t>(q.Int(0));
}

// An unknown player and a player without a name both give nullopt.
std::optional<std::string> BackendStore::DisplayName(Database& db, const std::string& playerId) {
  auto q = db.Prepare("SELECT display_name FROM players WHERE player_id = ?1");
  q.Bind(1, playerId);
  if (!q.Step() || q.IsNull(0)) return std::nullopt;
  return q.Text(0);
}

// Ranks the player among friends only, so positions count within that circle and not on the whole
// board. The circle starts with the player; when includeFriends is set, it adds the players whose
// 'facebook' link in the same title holds a friend's identity id. UNION drops duplicates, so
// nobody is listed twice. Members without this statistic have no row, and that includes the
// player.
std::vector<BoardRow> BackendStore::FriendBoard(Database& db, const std::string& titleId, const std::string& statistic,
                                                const std::string& playerId, bool includeFriends, std::int32_t start,
                                                std::int32_t count) {
  auto q = db.Prepare(
      "WITH circle(player_id) AS ("
      "  SELECT ?3 UNION "
      "  SELECT mine.player_id FROM player_links me "
      "    JOIN identity_friends f ON f.user_id = me.external_id "
      "    JOIN player_links mine ON mine.kind = 'facebook' AND mine.external_id = f.friend_id AND mine.title_id = me.title_id "
      "  WHERE ?6 != 0 AND me.player_id = ?3 AND me.kind = 'facebook' AND me.title_id = ?1) "
      "SELECT s.player_id, p.display_name, s.value FROM statistics s "
      "  JOIN circle c ON c.player_id = s.player_id JOIN players p ON p.player_id = s.player_id "
      "WHERE s.title_id = ?1 AND s.name = ?2 ORDER BY s.value DESC, s.reached, s.player_id LIMIT ?4 OFFSET ?5");
  q.Bind(1, titleId).Bind(2, statistic).Bind(3, playerId).Bind(4, count).Bind(5, start).Bind(6, includeFriends ? 1 : 0);
  return ReadBoard(q, start);
}

}  // namespace corvanta::backend
