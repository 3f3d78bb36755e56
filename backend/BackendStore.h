#pragma once
// The backend's state in one SQLite file (WAL mode, full syncs: an answered write survives a crash
// or a kill): identities of the local provider and their friends, players and their sign-in links,
// sessions (only a hash of each ticket is kept), user data, display names and statistics.
// Connections are pooled, one per request at a time. Every value goes in as a bound parameter.

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Sqlite.h"

namespace corvanta::backend {

struct Identity {
  std::string userId;
  std::string name;
};

struct Session {
  std::string playerId;
  std::string titleId;
};

struct UserDataRow {
  std::string key;
  std::string value;
  std::string permission;
  std::int64_t updatedMs = 0;
};

struct BoardRow {
  std::string playerId;
  std::optional<std::string> displayName;
  std::int32_t value = 0;
  std::int32_t position = 0;
};

struct LoginOutcome {
  std::string playerId;
  bool newlyCreated = false;
  std::optional<std::int64_t> previousLoginMs;
};

enum class DisplayNameOutcome { Set, Taken };

class BackendStore {
 public:
  BackendStore(const std::string& path, int connections);

  class Lease {
   public:
    Lease(BackendStore& store, std::unique_ptr<Database> db) : store_(store), db_(std::move(db)) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    Database& Db() { return *db_; }

   private:
    BackendStore& store_;
    std::unique_ptr<Database> db_;
  };
  Lease Acquire();

  // ---- secrets (the identity key when none is configured)
  std::optional<std::string> Secret(Database& db, const char* name);
  // Stores `value` unless a value exists; returns the stored one.
  std::string SecretOrPut(Database& db, const char* name, const std::string& value);

  // ---- identity provider
  Identity FindOrCreateIdentity(Database& db, const std::string& name, std::int64_t nowMs);
  std::optional<Identity> IdentityById(Database& db, const std::string& userId);
  std::optional<Identity> IdentityByName(Database& db, const std::string& name);
  void Befriend(Database& db, const std::string& a, const std::string& b);
  std::vector<Identity> Friends(Database& db, const std::string& userId);

  // ---- players and sessions
  // The player linked to (title, kind, externalId); created when missing and `create`; nullopt when
  // missing and not created.
  std::optional<LoginOutcome> SignIn(Database& db, const std::string& titleId, const std::string& kind,
                                     const std::string& externalId, bool create, std::int64_t nowMs);
  void CreateSession(Database& db, const std::string& ticketHash, const std::string& playerId, std::int64_t expiresMs,
                     std::int64_t nowMs);
  std::optional<Session> FindSession(Database& db, const std::string& ticketHash, std::int64_t nowMs);
  // The title of a player, or nullopt when there is none with that id.
  std::optional<std::string> PlayerTitle(Database& db, const std::string& playerId);

  // ---- user data
  std::int64_t DataVersion(Database& db, const std::string& playerId);
  std::vector<UserDataRow> UserData(Database& db, const std::string& playerId, bool publicOnly);
  std::int64_t UpdateUserData(Database& db, const std::string& playerId,
                              const std::vector<std::pair<std::string, std::string>>& set,
                              const std::vector<std::string>& remove, const std::string& permission, std::int64_t nowMs);

  // ---- display names and statistics
  DisplayNameOutcome SetDisplayName(Database& db, const std::string& playerId, const std::string& name);
  void SetStatistics(Database& db, const std::string& titleId, const std::string& playerId,
                     const std::vector<std::pair<std::string, std::int32_t>>& values, std::int64_t nowUs);
  std::vector<BoardRow> Board(Database& db, const std::string& titleId, const std::string& statistic, std::int32_t start,
                              std::int32_t count);
  std::int32_t BoardSize(Database& db, const std::string& titleId, const std::string& statistic);
  // The player's position from 0, or nullopt without a value.
  std::optional<std::int32_t> Position(Database& db, const std::string& titleId, const std::string& statistic,
                                       const std::string& playerId);
  std::optional<std::string> DisplayName(Database& db, const std::string& playerId);
  // The player and the players of the same title whose provider identities are the player's friends.
  std::vector<BoardRow> FriendBoard(Database& db, const std::string& titleId, const std::string& statistic,
                                    const std::string& playerId, bool includeFriends, std::int32_t start,
                                    std::int32_t count);

 private:
  void Release(std::unique_ptr<Database> db);
  std::string path_;
  std::mutex writers_;  // one write transaction at a time (SQLite allows no more)
  std::mutex mutex_;
  std::condition_variable available_;
  std::vector<std::unique_ptr<Database>> idle_;
};

}  // namespace corvanta::backend
