#pragma once
// A thin RAII layer over SQLite: a connection with its own cache of prepared statements, statements
// whose values are always bound (never spliced into the SQL text), and a transaction guard.

#include <sqlite3.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace corvanta::backend {

// A failed SQLite call; `busy` when the database stayed locked past the busy timeout.
class SqliteError : public std::runtime_error {
 public:
  SqliteError(const std::string& what, int code) : std::runtime_error(what), code_(code) {}
  int Code() const { return code_; }
  bool Busy() const { return (code_ & 0xff) == SQLITE_BUSY || (code_ & 0xff) == SQLITE_LOCKED; }

 private:
  int code_;
};

class Statement {
 public:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  ~Statement();  // resets and clears the bindings for the next use
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, std::string_view text);
  Statement& Bind(int index, std::int64_t value);
  Statement& Bind(int index, int value) { return Bind(index, static_cast<std::int64_t>(value)); }
  Statement& BindNull(int index);

  // True while a row is there to read.
  bool Step();
  // Runs a statement that returns no rows.
  void Run();

  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) const;
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_;
};

class Database {
 public:
  // Opens (creating when missing) in WAL mode with full syncs: a committed write survives a crash.
  // Connections of one process that share `writers` queue their write transactions on it, which
  // hands the write lock over at once instead of SQLite's sleeping retries.
  explicit Database(const std::string& path, std::mutex* writers = nullptr);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // The statement for `sql`, prepared once per connection. `sql` must be a string literal (its
  // address is the cache key).
  Statement Prepare(const char* sql);
  void Execute(const char* sql);  // for fixed statements without values (pragmas, schema, BEGIN)
  std::int64_t Changes() const { return sqlite3_changes64(db_); }
  std::mutex* Writers() const { return writers_; }

 private:
  sqlite3* db_ = nullptr;
  std::mutex* writers_ = nullptr;
  std::map<const char*, sqlite3_stmt*> cache_;
};

// BEGIN IMMEDIATE ... COMMIT, rolled back unless committed.
class WriteTransaction {
 public:
  explicit WriteTransaction(Database& db);
  ~WriteTransaction();
  WriteTransaction(const WriteTransaction&) = delete;
  WriteTransaction& operator=(const WriteTransaction&) = delete;
  void Commit();

 private:
  Database& db_;
  std::unique_lock<std::mutex> writer_;
  bool done_ = false;
};

}  // namespace corvanta::backend
