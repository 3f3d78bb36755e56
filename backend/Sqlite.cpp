/*
 * Turns SQLite result codes into SqliteError and ties cleanup to object lifetimes. Database owns
 * the connection and the prepared statements; a Statement only borrows one, so it must not outlive
 * its Database, and two live ones for the same SQL pointer would share their bindings and
 * position.
 */
#include "Sqlite.h"

namespace corvanta::backend {

namespace {
[[noreturn]] void Throw(sqlite3* db, int code, const std::string& what) {
  throw SqliteError(what + ": " + (db ? sqlite3_errmsg(db) : sqlite3_errstr(code)), code);
}
}  // namespace

Statement::~Statement() {
  sqlite3_reset(stmt_);
  sqlite3_clear_bindings(stmt_);
}

Statement& Statement::Bind(int index, std::string_view text) {
  // SQLITE_TRANSIENT makes SQLite copy the text at once, so the view need not live until Step.
  const int rc = sqlite3_bind_text64(stmt_, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
  if (rc != SQLITE_OK) Throw(db_, rc, "bind");
  return *this;
}

Statement& Statement::Bind(int index, std::int64_t value) {
  const int rc = sqlite3_bind_int64(stmt_, index, value);
  if (rc != SQLITE_OK) Throw(db_, rc, "bind");
  return *this;
}

Statement& Statement::BindNull(int index) {
  const int rc = sqlite3_bind_null(stmt_, index);
  if (rc != SQLITE_OK) Throw(db_, rc, "bind");
  return *this;
}

bool Statement::Step() {
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  Throw(db_, rc, "step");
}

void Statement::Run() {
  while (Step()) {
  }
}

std::string Statement::Text(int column) const {
  // The text is fetched before the byte count because this call may convert the value. NULL reads
  // as an empty string; IsNull tells them apart.
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
  const int bytes = sqlite3_column_bytes(stmt_, column);
  return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

Database::Database(const std::string& path, std::mutex* writers) : writers_(writers) {
  // NOMUTEX drops SQLite's own locking, so one connection must not be used by two threads at once.
  const int rc = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                                 nullptr);
  if (rc != SQLITE_OK) {
    std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    // A failed open can still leave a handle to close, and the destructor won't run after this
    // throw. The message is copied first because it belongs to the handle.
    sqlite3_close(db_);
    db_ = nullptr;
    throw SqliteError("cannot open " + path + ": " + message, rc);
  }
  sqlite3_busy_timeout(db_, 5000);
  sqlite3_extended_result_codes(db_, 1);
  Execute("PRAGMA journal_mode=WAL");
  Execute("PRAGMA synchronous=FULL");
  Execute("PRAGMA foreign_keys=ON");
}

Database::~Database() {
  // Statements go first, as sqlite3_close refuses to close a connection that still has some.
  for (auto& [sql, stmt] : cache_) sqlite3_finalize(stmt);
  sqlite3_close(db_);
}

Statement Database::Prepare(const char* sql) {
  auto it = cache_.find(sql);
  if (it == cache_.end()) {
    sqlite3_stmt* stmt = nullptr;
    const int rc = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) Throw(db_, rc, std::string("prepare ") + sql);
    it = cache_.emplace(sql, stmt).first;
  }
  return Statement(db_, it->second);
}

void Database::Execute(const char* sql) {
  char* message = nullptr;
  const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &message);
  if (rc != SQLITE_OK) {
    std::string text = message ? message : sqlite3_errstr(rc);
    sqlite3_free(message);
    throw SqliteError(std::string(sql) + ": " + text, rc);
  }
}

WriteTransaction::WriteTransaction(Database& db) : db_(db) {
  // The mutex is taken before BEGIN, so waiting writers queue here rather than in SQLite. It is
  // held until this object is destroyed, after any rollback and even after Commit.
  if (db_.Writers()) writer_ = std::unique_lock(*db_.Writers());
  db_.Execute("BEGIN IMMEDIATE");
}

WriteTransaction::~WriteTransaction() {
  if (done_) return;
  try {
    db_.Execute("ROLLBACK");
  } catch (const SqliteError&) {
    // Nothing more to undo: SQLite rolls back by itself when a statement fails badly.
  }
}

void WriteTransaction::Commit() {
  db_.Execute("COMMIT");
  // Set only once COMMIT has succeeded; if it throws, the destructor still tries to roll back.
  done_ = true;
}

}  // namespace corvanta::backend
