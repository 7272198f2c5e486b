// Database: the backend service's storage on SQLite (WAL journal, busy timeout, a pool of
// connections so reads run in parallel, one in-process writer at a time so writes never wait on
// each other inside SQLite). Every statement is prepared with bound parameters; no SQL text is
// ever built from request data.
// Depends on: SQLite 3.35+ (RETURNING, upsert).
#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace sdserver {

// How the values submitted for one statistic combine.
enum class Aggregation {
  Sum,   // add every submission (the game submits earned tokens); saturates at the int32 range
  Best,  // keep the highest
  Last,  // keep the most recent
};
const char* AggregationName(Aggregation a);
bool ParseAggregation(const std::string& text, Aggregation* out);

struct PlayerRecord {
  std::int64_t id = 0;
  std::string publicId;  // the player's identifier on the wire (PlayerId)
  std::string email;     // normalised (lower case)
  std::string displayName;
  std::string passwordHash;
};

struct SessionInfo {
  std::int64_t playerId = 0;
  std::string publicId;
  std::string displayName;
};

// A cap on what one player earns of a statistic per window. Each kind has its own window; a
// level (1 or more) is rewarded once per window of its kind.
struct AwardLimit {
  std::string kind;  // "run", "level"
  int tokens = 0;
  std::int64_t windowSeconds = 0;
  int level = 0;  // 0 = not a level reward
};

struct StatUpdate {
  std::string name;
  std::int32_t value = 0;
  Aggregation aggregation = Aggregation::Sum;
  std::optional<AwardLimit> limit;
  // Filled in by UpdateStatistics: the part of value the limit let through, and what the limit
  // leaves in its window (-1 without a limit).
  std::int32_t taken = 0;
  std::int32_t remaining = -1;
};

struct StatRow {
  std::string name;
  std::int32_t value = 0;
};

struct LeaderboardRow {
  std::string publicId;
  std::string displayName;
  std::int32_t value = 0;
};

enum class DbStatus { Ok, NotFound, Duplicate, Error };

class Database {
 public:
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Opens (creating if needed) the file at path with poolSize connections and the schema.
  static std::unique_ptr<Database> Open(const std::string& path, int poolSize, std::string* error);

  DbStatus InsertPlayer(const std::string& email, const std::string& displayName,
                        const std::string& passwordHash, const std::string& publicId,
                        std::int64_t* outId);
  DbStatus FindPlayerByEmail(const std::string& email, PlayerRecord* out);
  DbStatus CreateSession(std::int64_t playerId, const std::string& tokenDigest, std::int64_t now,
                         std::int64_t expiresAt);
  DbStatus FindSession(const std::string& tokenDigest, std::int64_t now, SessionInfo* out);
  // All updates in one transaction, in order; an update with a limit is first cut to what its
  // window still allows at `now`. Each update advances the tie-break sequence when it changes
  // the stored value, so equal values rank by who reached them first.
  DbStatus UpdateStatistics(std::int64_t playerId, std::vector<StatUpdate>& updates,
                            std::int64_t now);
  DbStatus Leaderboard(const std::string& statistic, std::int64_t start, std::int64_t count,
                       std::vector<LeaderboardRow>* out);
  // names empty: every statistic of the player.
  DbStatus PlayerStatistics(std::int64_t playerId, const std::vector<std::string>& names,
                            std::vector<StatRow>* out);
  DbStatus CreateRecoveryToken(std::int64_t playerId, const std::string& tokenDigest,
                               std::int64_t expiresAt);
  DbStatus CheckRecoveryToken(const std::string& tokenDigest, std::int64_t now);
  // Marks the token used, stores the new hash and ends every session of the player, atomically.
  DbStatus ResetPassword(const std::string& tokenDigest, std::int64_t now,
                         const std::string& newPasswordHash);
  void PurgeExpired(std::int64_t now);

  // Bulk seeding for benchmarks: count players "load<i>@example.test" with the given hash and a
  // value of statistic for each (value = i * 7 % 100003). One transaction.
  DbStatus SeedPlayers(int count, const std::string& passwordHash, const std::string& statistic);
  std::int64_t CountPlayers();

  struct Connection;

 private:
  Database() = default;
  class Lease;
  Connection* Acquire();
  void Release(Connection* c);
  bool ApplyLimit(Connection* c, std::int64_t playerId, std::int64_t now, StatUpdate* u);
  bool StoreValue(Connection* c, std::int64_t playerId, const StatUpdate& u, std::int32_t value);

  std::vector<std::unique_ptr<Connection>> all_;
  std::vector<Connection*> free_;
  std::mutex poolMutex_;
  std::condition_variable poolCv_;
  std::mutex writeMutex_;
};

}  // namespace sdserver
