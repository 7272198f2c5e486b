// Database: see Database.h.
#include "server/Database.h"

#include <sqlite3.h>

#include <algorithm>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <map>

namespace sdserver {

const char* AggregationName(Aggregation a) {
  switch (a) {
    case Aggregation::Sum:
      return "sum";
    case Aggregation::Best:
      return "best";
    case Aggregation::Last:
      return "last";
  }
  // Reached for a value outside the enumerators; StoreValue falls back to the sum in the same way.
  return "sum";
}

// The match is exact and case-sensitive. "max" is a second spelling of "best", which
// AggregationName writes back as "best". On false, *out is left as it was.
bool ParseAggregation(const std::string& text, Aggregation* out) {
  if (text == "sum") {
    *out = Aggregation::Sum;
    return true;
  }
  if (text == "best" || text == "max") {
    *out = Aggregation::Best;
    return true;
  }
  if (text == "last") {
    *out = Aggregation::Last;
    return true;
  }
  return false;
}

// One SQLite connection and its prepared statements, reused across requests.
struct Database::Connection {
  sqlite3* db = nullptr;
  std::map<const char*, sqlite3_stmt*> cache;  // keyed by the SQL literal's address

  ~Connection() {
    // Statements go first: sqlite3_close refuses to close a connection that still has unfinalized
    // ones.
    for (auto& [sql, stmt] : cache) sqlite3_finalize(stmt);
    if (db) sqlite3_close(db);
  }
  // The map compares pointers, not text, so sql must point to text that stays in place unchanged,
  // such as a literal; a reused buffer would get the statement of its earlier contents. The cache
  // owns the result. A failed prepare is not cached, so the next call tries again.
  sqlite3_stmt* Prepare(const char* sql) {
    auto it = cache.find(sql);
    if (it != cache.end()) return it->second;
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
      std::fprintf(stderr, "SERVER: SQL prepare failed: %s\n", sqlite3_errmsg(db));
      return nullptr;
    }
    cache.emplace(sql, stmt);
    return stmt;
  }
  // Runs every statement in sql, which is how kSchema is applied in one call. Rows are discarded.
  bool Exec(const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
      std::fprintf(stderr, "SERVER: SQL failed: %s\n", err ? err : "?");
      sqlite3_free(err);
      return false;
    }
    return true;
  }
};

namespace {

// A prepared statement in use: binds by position, resets on scope exit.
class Stmt {
 public:
  // s_ stays null when the prepare failed, so users test the object before binding. The statement
  // is shared through the cache: two live Stmt objects with the same SQL on one connection would
  // disturb each other.
  Stmt(Database::Connection* c, const char* sql) : s_(c->Prepare(sql)) {}
  ~Stmt() {
    if (s_) {
      // The reset ends a statement that was left in the middle of its rows, so it holds no lock
      // after this scope; clearing the bindings frees the copied texts.
      sqlite3_reset(s_);
      sqlite3_clear_bindings(s_);
    }
  }
  explicit operator bool() const { return s_ != nullptr; }
  Stmt& Bind(int i, std::int64_t v) {
    sqlite3_bind_int64(s_, i, v);
    return *this;
  }
  Stmt& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so temporaries may be bound even though
    // Step() runs after they are gone.
    sqlite3_bind_text(s_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  int Step() { return sqlite3_step(s_); }
  std::int64_t Int(int col) { return sqlite3_column_int64(s_, col); }
  std::string Text(int col) {
    const auto* p = sqlite3_column_text(s_, col);
    // SQLite's pointer is valid only until the next step or reset, hence the copy. The explicit
    // length keeps embedded zero bytes, and NULL becomes an empty string.
    return p ? std::string(reinterpret_cast<const char*>(p), sqlite3_column_bytes(s_, col)) : "";
  }

 private:
  sqlite3_stmt* s_;
};

// Applied on every Open(), so each statement leaves existing tables, rows and the stat_seq counter
// alone. The index statistics_rank has the order that Leaderboard() sorts by.
const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS players(
  id INTEGER PRIMARY KEY,
  public_id TEXT NOT NULL UNIQUE,
  email TEXT NOT NULL UNIQUE,
  display_name TEXT NOT NULL,
  password_hash TEXT NOT NULL,
  created_at INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS sessions(
  token_digest TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  expires_at INTEGER NOT NULL) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS sessions_by_player ON sessions(player_id);
CREATE TABLE IF NOT EXISTS statistics(
  player_id INTEGER NOT NULL REFERENCES players(id),
  name TEXT NOT NULL,
  value INTEGER NOT NULL,
  reached_seq INTEGER NOT NULL,
  PRIMARY KEY(player_id, name)) WITHOUT ROWID;
CREATE INDEX IF NOT EXISTS statistics_rank ON statistics(name, value DESC, reached_seq ASC);
CREATE TABLE IF NOT EXISTS recovery_tokens(
  token_digest TEXT PRIMARY KEY,
  player_id INTEGER NOT NULL REFERENCES players(id),
  expires_at INTEGER NOT NULL,
  used INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS award_windows(
  player_id INTEGER NOT NULL REFERENCES players(id),
  statistic TEXT NOT NULL,
  kind TEXT NOT NULL,
  window_end INTEGER NOT NULL,
  used INTEGER NOT NULL,
  levels TEXT NOT NULL,
  PRIMARY KEY(player_id, statistic, kind)) WITHOUT ROWID;
CREATE TABLE IF NOT EXISTS counters(name TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
INSERT OR IGNORE INTO counters(name, value) VALUES('stat_seq', 0);
)sql";

// Used for created_at only; the methods that compare expiry times get now from their caller, so
// that those follow the caller's clock.
std::int64_t NowSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

}  // namespace

// Scoped pool checkout.
class Database::Lease {
 public:
  // Waits until a connection is free. Declare the lease before any WriteTxn or Stmt: destruction
  // runs in reverse, so statements are reset and the transaction is ended before the connection
  // goes back to the pool.
  explicit Lease(Database* d) : d_(d), c_(d->Acquire()) {}
  ~Lease() { d_->Release(c_); }
  Connection* operator->() const { return c_; }
  Connection* get() const { return c_; }

 private:
  Database* d_;
  Connection* c_;
};

// Serialises in-process writers and wraps BEGIN IMMEDIATE/COMMIT (ROLLBACK unless committed).
class WriteTxn {
 public:
  // The mutex is taken before BEGIN, so writers of this process queue here instead of running into
  // SQLite's busy timeout. IMMEDIATE takes the database's write lock at the start, so a conflict
  // with another process shows up before any work is done.
  WriteTxn(std::mutex& m, Database::Connection* c) : lock_(m), c_(c) {
    ok_ = c_->Exec("BEGIN IMMEDIATE");
  }
  ~WriteTxn() {
    // Also runs after a failed COMMIT, which can leave the transaction open; the next user of the
    // connection could not begin one then. The mutex is still held, as members are destroyed after
    // this body.
    if (ok_ && !committed_) c_->Exec("ROLLBACK");
  }
  bool ok() const { return ok_; }
  bool Commit() {
    committed_ = c_->Exec("COMMIT");
    return committed_;
  }

 private:
  std::lock_guard<std::mutex> lock_;
  Database::Connection* c_;
  bool ok_ = false;
  bool committed_ = false;
};

// Defined here because destroying the pooled connections needs the full definition of Connection.
Database::~Database() = default;

// Opens poolSize connections to one file. On any failure the connections opened so far are closed
// by their owners and null is returned; the message is built before that, while the connection
// still exists.
std::unique_ptr<Database> Database::Open(const std::string& path, int poolSize,
                                         std::string* error) {
  std::unique_ptr<Database> d(new Database());
  // With an empty pool, Acquire() would wait forever.
  if (poolSize < 1) poolSize = 1;
  for (int i = 0; i < poolSize; ++i) {
    auto c = std::make_unique<Connection>();
    // NOMUTEX drops SQLite's own lock per connection. This relies on the pool lending a connection
    // to one lease at a time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &c->db, flags, nullptr) != SQLITE_OK) {
      if (error) *error = "cannot open database " + path + ": " + sqlite3_errmsg(c->db);
      return nullptr;
    }
    // Waits up to 5 seconds for a lock held elsewhere before a statement fails as busy.
    sqlite3_busy_timeout(c->db, 5000);
    // WAL lets readers go on while one connection writes. The synchronous and foreign_keys
    // settings belong to a connection, not to the file, so each member of the pool needs them.
    if (!c->Exec("PRAGMA journal_mode=WAL") || !c->Exec("PRAGMA synchronous=NORMAL") ||
        !c->Exec("PRAGMA foreign_keys=ON")) {
      if (error) *error = "cannot configure database " + path + ": " + sqlite3_errmsg(c->db);
      return nullptr;
    }
    // Once is enough, since the other connections open the same path.
    if (i == 0 && !c->Exec(kSchema)) {
      if (error) *error = "cannot create the schema in " + path + ": " + sqlite3_errmsg(c->db);
      return nullptr;
    }
    // free_ only borrows the pointer; all_ owns the connection and keeps it alive while it is lent
    // out.
    d->free_.push_back(c.get());
    d->all_.push_back(std::move(c));
  }
  return d;
}

// Blocks without a time limit. A thread that already holds a lease must not ask for another, since
// with a pool of one it would wait for itself; ApplyLimit and StoreValue therefore take their
// caller's connection.
Database::Connection* Database::Acquire() {
  std::unique_lock<std::mutex> lock(poolMutex_);
  poolCv_.wait(lock, [&] { return !free_.empty(); });
  // The connection returned last is lent first, so its statement cache is likely to be filled
  // already.
  Connection* c = free_.back();
  free_.pop_back();
  return c;
}

void Database::Release(Connection* c) {
  {
    std::lock_guard<std::mutex> lock(poolMutex_);
    free_.push_back(c);
  }
  // Notified after the lock is released, so the woken thread need not wait for it. One connection
  // came back, so one waiter is enough.
  poolCv_.notify_one();
}

DbStatus Database::InsertPlayer(const std::string& email, const std::string& displayName,
                                const std::string& passwordHash, const std::string& publicId,
                                std::int64_t* outId) {
  Lease c(this);
  WriteTxn txn(writeMutex_, c.get());
  if (!txn.ok()) return DbStatus::Error;
  // A taken email inserts nothing and returns no row, which makes Step() answer SQLITE_DONE. A
  // clash of public_id is not covered by the conflict clause and ends as Error.
  Stmt s(c.get(),
         "INSERT INTO players(public_id, email, display_name, password_hash, created_at) "
         "VALUES(?1, ?2, ?3, ?4, ?5) ON CONFLICT(email) DO NOTHING RETURNING id");
  if (!s) return DbStatus::Error;
  s.Bind(1, publicId)
      .Bind(2, email)
      .Bind(3, displayName)
      .Bind(4, passwordHash)
      .Bind(5, NowSeconds());
  const int rc = s.Step();
  if (rc == SQLITE_DONE) return DbStatus::Duplicate;
  if (rc != SQLITE_ROW) return DbStatus::Error;
  if (outId) *outId = s.Int(0);
  // Runs the RETURNING statement to its end; COMMIT fails while a writing statement is still
  // pending.
  while (s.Step() == SQLITE_ROW) {
  }
  return txn.Commit() ? DbStatus::Ok : DbStatus::Error;
}

// Fills *out only on Ok. The comparison is case-sensitive, so the address must be spelled as it
// was when InsertPlayer stored it.
DbStatus Database::FindPlayerByEmail(const std::string& email, PlayerRecord* out) {
  Lease c(this);
  Stmt s(c.get(),
         "SELECT id, public_id, email, display_name, password_hash FROM players WHERE email = ?1");
  if (!s) return DbStatus::Error;
  s.Bind(1, email);
  const int rc = s.Step();
  if (rc == SQLITE_DONE) return DbStatus::NotFound;
  if (rc != SQLITE_ROW) return DbStatus::Error;
  out->id = s.Int(0);
  out->publicId = s.Text(1);
  out->email = s.Text(2);
  out->displayName = s.Text(3);
  out->passwordHash = s.Text(4);
  return DbStatus::Ok;
}

// The purge and the insert commit together. An unknown playerId breaks the foreign key and a
// repeated digest the primary key; both give Error and bring the purged rows back.
DbStatus Database::CreateSession(std::int64_t playerId, const std::string& tokenDigest,
                                 std::int64_t now, std::int64_t expiresAt) {
  Lease c(this);
  WriteTxn txn(writeMutex_, c.get());
  if (!txn.ok()) return DbStatus::Error;
  {
    // Expired sessions of this player go when a new one starts, so the table stays small.
    Stmt purge(c.get(), "DELETE FROM sessions WHERE player_id = ?1 AND expires_at <= ?2");
    if (!purge) return DbStatus::Error;
    purge.Bind(1, playerId).Bind(2, now);
    if (purge.Step() != SQLITE_DONE) return DbStatus::Error;
  }
  Stmt s(c.get(), "INSERT INTO sessions(token_digest, player_id, expires_at) VALUES(?1, ?2, ?3)");
  if (!s) return DbStatus::Error;
  s.Bind(1, tokenDigest).Bind(2, playerId).Bind(3, expiresAt);
  if (s.Step() != SQLITE_DONE) return DbStatus::Error;
  return txn.Commit() ? DbStatus::Ok : DbStatus::Error;
}

// An expired session gives NotFound even while its row still exists. With expires_at 1000 it is
// found at 999 and no longer at 1000, the moment from which the purges may delete it.
DbStatus Database::FindSession(const std::string& tokenDigest, std::int64_t now, SessionInfo* out) {
  Lease c(this);
  Stmt s(c.get(),
         "SELECT s.player_id, p.public_id, p.display_name FROM sessions s "
         "JOIN players p ON p.id = s.player_id WHERE s.token_digest = ?1 AND s.expires_at > ?2");
  if (!s) return DbStatus::Error;
  s.Bind(1, tokenDigest).Bind(2, now);
  const int rc = s.Step();
  if (rc == SQLITE_DONE) return DbStatus::NotFound;
  if (rc != SQLITE_ROW) return DbStatus::Error;
  out->playerId = s.Int(0);
  out->publicId = s.Text(1);
  out->displayName = s.Text(2);
  return DbStatus::Ok;
}

namespace {
// One upsert per aggregation. On conflict, bare column names are the stored row and
// "excluded" the submission; every SET expression sees the stored values.
const char* kUpsertSum =
    "INSERT INTO statistics(player_id, name, value, reached_seq) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(player_id, name) DO UPDATE SET "
    "value = MAX(-2147483648, MIN(2147483647, value + excluded.value)), "
    "reached_seq = CASE WHEN MAX(-2147483648, MIN(2147483647, value + excluded.value)) <> value "
    "THEN excluded.reached_seq ELSE reached_seq END";
// An equal score keeps its old reached_seq, so a tie goes to whoever got there first: with 50
// stored at sequence 4, another 50 at 9 leaves 4, while 60 at 9 stores both.
const char* kUpsertBest =
    "INSERT INTO statistics(player_id, name, value, reached_seq) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(player_id, name) DO UPDATE SET "
    "value = MAX(value, excluded.value), "
    "reached_seq = CASE WHEN excluded.value > value THEN excluded.reached_seq ELSE reached_seq END";
// The value may also fall. Sending the stored value again keeps the player's place among ties.
const char* kUpsertLast =
    "INSERT INTO statistics(player_id, name, value, reached_seq) VALUES(?1, ?2, ?3, ?4) "
    "ON CONFLICT(player_id, name) DO UPDATE SET "
    "value = excluded.value, "
    "reached_seq = CASE WHEN excluded.value <> value THEN excluded.reached_seq ELSE reached_seq "
    "END";
}  // namespace

// All updates are stored or none is: the first failure rolls back the ones before it. The taken
// and remaining fields already set in updates are not undone, so they mean something only on Ok.
DbStatus Database::UpdateStatistics(std::int64_t playerId, std::vector<StatUpdate>& updates,
                                    std::int64_t now) {
  Lease c(this);
  WriteTxn txn(writeMutex_, c.get());
  if (!txn.ok()) return DbStatus::Error;
  for (StatUpdate& u : updates) {
    u.taken = u.value;
    // -1 tells the caller that no limit applied; ApplyLimit replaces it with 0 or more.
    u.remaining = -1;
    if (u.limit && !ApplyLimit(c.get(), playerId, now, &u)) return DbStatus::Error;
    // A reward cut to nothing leaves the stored value as it is.
    if (u.limit && u.taken == 0) continue;
    if (!StoreValue(c.get(), playerId, u, u.taken)) return DbStatus::Error;
  }
  return txn.Commit() ? DbStatus::Ok : DbStatus::Error;
}

// Sets u->taken and u->remaining and records the use. It reads the window and writes it back, so
// it must run inside the caller's write transaction, or two submissions could spend the same
// tokens. False means an SQL failure; a reward cut to 0 still returns true.
bool Database::ApplyLimit(Connection* c, std::int64_t playerId, std::int64_t now, StatUpdate* u) {
  const AwardLimit& limit = *u->limit;
  // Without a stored row windowEnd stays 0, which counts as ended below, so a first submission
  // opens a window.
  std::int64_t windowEnd = 0, used = 0;
  std::string levels;
  {
    Stmt s(c,
           "SELECT window_end, used, levels FROM award_windows "
           "WHERE player_id = ?1 AND statistic = ?2 AND kind = ?3");
    if (!s) return false;
    s.Bind(1, playerId).Bind(2, u->name).Bind(3, limit.kind);
    const int rc = s.Step();
    if (rc == SQLITE_ROW) {
      windowEnd = s.Int(0);
      used = s.Int(1);
      levels = s.Text(2);
    } else if (rc != SQLITE_DONE) {
      return false;
    }
  }
  // A window that ended, or one that a clock set back would stretch, starts afresh.
  if (windowEnd <= now || windowEnd > now + limit.windowSeconds) {
    // The window runs from this submission, not from a fixed hour. With now 1000 and 3600 seconds
    // it ends at 4600; should the clock go back to 500, 4600 lies beyond 4100 and the window
    // restarts.
    windowEnd = now + limit.windowSeconds;
    used = 0;
    // The list starts with a comma and each level adds one after itself, so every entry has a
    // comma on both sides.
    levels.assign(1, ',');
  }
  const std::string levelText = std::to_string(limit.level);
  // Searching with both commas keeps levels apart: in ",12,30," the mark ",2," is not found, but
  // ",12," is.
  std::string levelMark = ",";
  levelMark.append(levelText).push_back(',');
  const bool rewarded = limit.level > 0 && levels.find(levelMark) != std::string::npos;
  // Stays at 0 when the allowance was lowered below what is already used.
  const std::int64_t left = std::max<std::int64_t>(0, limit.tokens - used);
  // The part that still fits is granted: with 4000 tokens, 3900 used and a value of 250, taken is
  // 100 and remaining becomes 0.
  u->taken = rewarded ? 0 : static_cast<std::int32_t>(std::min<std::int64_t>(u->value, left));
  used += u->taken;
  // The level is noted even if no tokens were left for it, so it brings nothing more until the
  // next window.
  if (limit.level > 0 && !rewarded) levels.append(levelText).push_back(',');
  u->remaining = static_cast<std::int32_t>(std::max<std::int64_t>(0, limit.tokens - used));
  // The key includes the kind, so each kind has its own window and budget for the same statistic.
  Stmt w(c,
         "INSERT INTO award_windows(player_id, statistic, kind, window_end, used, levels) "
         "VALUES(?1, ?2, ?3, ?4, ?5, ?6) ON CONFLICT(player_id, statistic, kind) DO UPDATE SET "
         "window_end = excluded.window_end, used = excluded.used, levels = excluded.levels");
  if (!w) return false;
  w.Bind(1, playerId).Bind(2, u->name).Bind(3, limit.kind).Bind(4, windowEnd).Bind(5, used);
  w.Bind(6, levels);
  return w.Step() == SQLITE_DONE;
}

// Draws the next number from the stat_seq counter and hands it to the upsert, which uses it only
// if the stored value changes; gaps are therefore normal. The caller's transaction covers both
// steps, so a rollback takes the number back too.
bool Database::StoreValue(Connection* c, std::int64_t playerId, const StatUpdate& u,
                          std::int32_t value) {
  std::int64_t seq = 0;
  {
    Stmt next(c, "UPDATE counters SET value = value + 1 WHERE name = 'stat_seq' RETURNING value");
    if (!next || next.Step() != SQLITE_ROW) return false;
    seq = next.Int(0);
    while (next.Step() == SQLITE_ROW) {
    }
  }
  // The sum is held within 32 bits: 2147483600 plus 100 is stored as 2147483647. A further reward
  // at that bound changes nothing and keeps reached_seq.
  const char* sql = u.aggregation == Aggregation::Best   ? kUpsertBest
                    : u.aggregation == Aggregation::Last ? kUpsertLast
                                                         : kUpsertSum;
  Stmt s(c, sql);
  if (!s) return false;
  s.Bind(1, playerId).Bind(2, u.name).Bind(3, static_cast<std::int64_t>(value)).Bind(4, seq);
  return s.Step() == SQLITE_DONE;
}

// start counts from 0, and equal values are ordered by the lower reached_seq. *out is emptied
// first and may hold part of the rows on Error.
DbStatus Database::Leaderboard(const std::string& statistic, std::int64_t start, std::int64_t count,
                               std::vector<LeaderboardRow>* out) {
  Lease c(this);
  Stmt s(c.get(),
         "SELECT p.public_id, p.display_name, s.value FROM statistics s "
         "JOIN players p ON p.id = s.player_id WHERE s.name = ?1 "
         "ORDER BY s.value DESC, s.reached_seq ASC LIMIT ?2 OFFSET ?3");
  if (!s) return DbStatus::Error;
  s.Bind(1, statistic).Bind(2, count).Bind(3, start);
  out->clear();
  int rc;
  while ((rc = s.Step()) == SQLITE_ROW) {
    out->push_back({s.Text(0), s.Text(1), static_cast<std::int32_t>(s.Int(2))});
  }
  return rc == SQLITE_DONE ? DbStatus::Ok : DbStatus::Error;
}

// No names means all of the player's statistics, sorted by name. Otherwise rows follow the order
// of names, a repeated name gives a repeated row, and a statistic without a value is left out.
DbStatus Database::PlayerStatistics(std::int64_t playerId, const std::vector<std::string>& names,
                                    std::vector<StatRow>* out) {
  Lease c(this);
  out->clear();
  if (names.empty()) {
    Stmt s(c.get(), "SELECT name, value FROM statistics WHERE player_id = ?1 ORDER BY name");
    if (!s) return DbStatus::Error;
    s.Bind(1, playerId);
    int rc;
    while ((rc = s.Step()) == SQLITE_ROW) {
      out->push_back({s.Text(0), static_cast<std::int32_t>(s.Int(1))});
    }
    return rc == SQLITE_DONE ? DbStatus::Ok : DbStatus::Error;
  }
  for (const std::string& name : names) {
    // Each round gets the same cached statement; the destructor of s resets it before the next
    // name is bound.
    Stmt s(c.get(), "SELECT value FROM statistics WHERE player_id = ?1 AND name = ?2");
    if (!s) return DbStatus::Error;
    s.Bind(1, playerId).Bind(2, name);
    const int rc = s.Step();
    if (rc == SQLITE_ROW)
      out->push_back({name, static_cast<std::int32_t>(s.Int(0))});
    else if (rc != SQLITE_DONE)
      return DbStatus::Error;
  }
  return DbStatus::Ok;
}

// Earlier tokens of the player stay usable until one of them is spent in ResetPassword or expires.
DbStatus Database::CreateRecoveryToken(std::int64_t playerId, const std::string& tokenDigest,
                                       std::int64_t expiresAt) {
  Lease c(this);
  WriteTxn txn(writeMutex_, c.get());
  if (!txn.ok()) return DbStatus::Error;
  Stmt s(c.get(),
         "INSERT INTO recovery_tokens(token_digest, player_id, expires_at) VALUES(?1, ?2, ?3)");
  if (!s) return DbStatus::Error;
  s.Bind(1, tokenDigest).Bind(2, playerId).Bind(3, expiresAt);
  if (s.Step() != SQLITE_DONE) return DbStatus::Error;
  return txn.Commit() ? DbStatus::Ok : DbStatus::Error;
}

// Only looks and does not spend the token, so ResetPassword checks it again. Unknown, used and
// expired tokens all give NotFound.
DbStatus Database::CheckRecoveryToken(const std::string& tokenDigest, std::int64_t now) {
  Lease c(this);
  Stmt s(c.get(),
         "SELECT 1 FROM recovery_tokens WHERE token_digest = ?1 AND used = 0 AND expires_at > ?2");
  if (!s) return DbStatus::Error;
  s.Bind(1, tokenDigest).Bind(2, now);
  const int rc = s.Step();
  if (rc == SQLITE_ROW) return DbStatus::Ok;
  return rc == SQLITE_DONE ? DbStatus::NotFound : DbStatus::Error;
}

// Spending the token, changing the password, ending the sessions and voiding the other tokens
// commit as one. If a later step fails, the rollback makes the token usable again.
DbStatus Database::ResetPassword(const std::string& tokenDigest, std::int64_t now,
                                 const std::string& newPasswordHash) {
  Lease c(this);
  WriteTxn txn(writeMutex_, c.get());
  if (!txn.ok()) return DbStatus::Error;
  std::int64_t playerId = 0;
  {
    // Checking and marking happen in one statement, so of two requests with the same token the
    // second matches no row and gets NotFound.
    Stmt use(c.get(),
             "UPDATE recovery_tokens SET used = 1 WHERE token_digest = ?1 AND used = 0 "
             "AND expires_at > ?2 RETURNING player_id");
    if (!use) return DbStatus::Error;
    use.Bind(1, tokenDigest).Bind(2, now);
    const int rc = use.Step();
    if (rc == SQLITE_DONE) return DbStatus::NotFound;
    if (rc != SQLITE_ROW) return DbStatus::Error;
    playerId = use.Int(0);
    while (use.Step() == SQLITE_ROW) {
    }
  }
  {
    Stmt set(c.get(), "UPDATE players SET password_hash = ?1 WHERE id = ?2");
    if (!set) return DbStatus::Error;
    set.Bind(1, newPasswordHash).Bind(2, playerId);
    if (set.Step() != SQLITE_DONE) return DbStatus::Error;
  }
  {
    // Whoever is logged in with the old password has to log in again.
    Stmt end(c.get(), "DELETE FROM sessions WHERE player_id = ?1");
    if (!end) return DbStatus::Error;
    end.Bind(1, playerId);
    if (end.Step() != SQLITE_DONE) return DbStatus::Error;
  }
  {
    // The other links of this player die with the one used.
    Stmt others(c.get(), "UPDATE recovery_tokens SET used = 1 WHERE player_id = ?1");
    if (!others) return DbStatus::Error;
    others.Bind(1, playerId);
    if (others.Step() != SQLITE_DONE) return DbStatus::Error;
  }
  return txn.Commit() ? DbStatus::Ok : DbStatus::Error;
}

// Cleanup without a result: a statement that cannot be prepared is skipped and the others still
// run. The lookups check expiry themselves, so they do not depend on this having run.
void Database::PurgeExpired(std::int64_t now) {
  Lease c(this);
  WriteTxn txn(writeMutex_, c.get());
  if (!txn.ok()) return;
  {
    Stmt s(c.get(), "DELETE FROM sessions WHERE expires_at <= ?1");
    if (s) s.Bind(1, now).Step();
  }
  {
    Stmt s(c.get(), "DELETE FROM recovery_tokens WHERE expires_at <= ?1 OR used = 1");
    if (s) s.Bind(1, now).Step();
  }
  {
    // Removing an ended window loses nothing, as ApplyLimit would restart it anyway.
    Stmt s(c.get(), "DELETE FROM award_windows WHERE window_end <= ?1");
    if (s) s.Bind(1, now).Step();
  }
  txn.Commit();
}

// Adds count numbered players with one value each, all sharing passwordHash. The identifiers
// depend only on i, so a second run on the same database hits the unique columns, returns Error
// and rolls back.
DbStatus Database::SeedPlayers(int count, const std::string& passwordHash,
                               const std::string& statistic) {
  Lease c(this);
  WriteTxn txn(writeMutex_, c.get());
  if (!txn.ok()) return DbStatus::Error;
  for (int i = 0; i < count; ++i) {
    std::int64_t id = 0;
    {
      Stmt s(c.get(),
             "INSERT INTO players(public_id, email, display_name, password_hash, created_at) "
             "VALUES(?1, ?2, ?3, ?4, ?5) RETURNING id");
      if (!s) return DbStatus::Error;
      char pid[32];
      // Pads to 16 characters: 42 becomes L000000000000042.
      std::snprintf(pid, sizeof pid, "L%015d", i);
      s.Bind(1, std::string(pid))
          .Bind(2, "load" + std::to_string(i) + "@example.test")
          .Bind(3, "Load player " + std::to_string(i))
          .Bind(4, passwordHash)
          .Bind(5, NowSeconds());
      if (s.Step() != SQLITE_ROW) return DbStatus::Error;
      id = s.Int(0);
      while (s.Step() == SQLITE_ROW) {
      }
    }
    Stmt st(c.get(),
            "INSERT INTO statistics(player_id, name, value, reached_seq) VALUES(?1, ?2, ?3, ?4)");
    if (!st) return DbStatus::Error;
    // Values run from 0 to 100002 and wrap: player 14286 gets 100002, player 14287 gets 6. The
    // sequence goes from -count up to -1, below those StoreValue draws, which start at 1, so
    // seeded rows come first in ties.
    st.Bind(1, id)
        .Bind(2, statistic)
        .Bind(3, static_cast<std::int64_t>(i) * 7 % 100003)
        .Bind(4, -count + i);
    if (st.Step() != SQLITE_DONE) return DbStatus::Error;
  }
  return txn.Commit() ? DbStatus::Ok : DbStatus::Error;
}

// -1 means the query failed; an empty table gives 0.
std::int64_t Database::CountPlayers() {
  Lease c(this);
  Stmt s(c.get(), "SELECT COUNT(*) FROM players");
  if (!s || s.Step() != SQLITE_ROW) return -1;
  return s.Int(0);
}

}  // namespace sdserver
