// Settings on SQLite: a mirror of every value in memory for reads, one durable statement per
// write. Key and value text reach SQLite only as bound parameters.
#include "platform/storage/Settings.h"

#include <sqlite3.h>

#include <cstdio>
#include <ctime>
#include <system_error>

#include "platform/core/Log.h"

namespace sd {
namespace fs = std::filesystem;
namespace {

const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

std::string TimestampForFileName() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
  return buf;
}

// Codes that mean the file itself is not a usable store (as opposed to "busy right now").
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_CANTOPEN:
    case SQLITE_IOERR:
    case SQLITE_PERM:
    case SQLITE_READONLY:
    case SQLITE_FORMAT:
    case SQLITE_ERROR:  // e.g. a settings table of another shape
      return true;
    default:
      return false;
  }
}

Settings*& CurrentSlot() {
  static Settings* current = nullptr;
  return current;
}

}  // namespace

Settings::Settings() = default;

Settings::~Settings() {
  CloseDb();
}

void Settings::Report(bool isError, const std::string& line) const {
  if (log_) {
    log_(isError, line);
  } else if (isError) {
    Log::Error(line);
  } else {
    Log::Warning(line);
  }
}

void Settings::CloseDb() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(remove_);
  upsert_ = remove_ = nullptr;
  if (db_) sqlite3_close_v2(db_);
  db_ = nullptr;
}

void Settings::Close() {
  CloseDb();
  values_.clear();
  file_.clear();
}

bool Settings::Open(const fs::path& file) {
  Close();
  file_ = file;
  setAside_.clear();
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);

  std::string why;
  int code = OpenFile(why);
  if (code == SQLITE_OK) return true;
  CloseDb();
  values_.clear();
  if (!fs::exists(file_, ec) || !IsDamage(code)) {
    Report(true, "SETTINGS: cannot open " + file_.string() + " (" + why +
                     "); settings last for this run only");
    return false;
  }
  SetAside(why);
  if (OpenFile(why) == SQLITE_OK) return true;
  CloseDb();
  values_.clear();
  Report(true, "SETTINGS: cannot create " + file_.string() + " (" + why +
                   "); settings last for this run only");
  return false;
}

int Settings::OpenFile(std::string& why) {
  if (Prepare()) return SQLITE_OK;
  int code = db_ ? sqlite3_extended_errcode(db_) : SQLITE_CANTOPEN;
  if (code == SQLITE_OK) {
    // Opened and answered, but its pages did not pass the check.
    why = "integrity check failed";
    return SQLITE_CORRUPT;
  }
  why = db_ ? sqlite3_errmsg(db_) : "cannot open";
  return code;
}

bool Settings::Prepare() {
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
  if (sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr) != SQLITE_OK) return false;
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, 2000);
  // WAL with synchronous=FULL: each commit is fsynced before sqlite3_step returns, so a write
  // that returned survives a killed process and a power cut.
  if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  if (sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
    return false;
  // A page-level check catches a file that opens but is damaged inside.
  bool ok = false;
  auto onRow = [](void* okPtr, int, char** cols, char**) {
    *static_cast<bool*>(okPtr) = cols[0] && std::string_view(cols[0]) == "ok";
    return 0;
  };
  if (sqlite3_exec(db_, "PRAGMA quick_check(1)", onRow, &ok, nullptr) != SQLITE_OK) return false;
  if (!ok) return false;
  if (sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) return false;
  if (sqlite3_prepare_v2(db_, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1,
                         &upsert_, nullptr) != SQLITE_OK)
    return false;
  if (sqlite3_prepare_v2(db_, "DELETE FROM settings WHERE key = ?1", -1, &remove_, nullptr) !=
      SQLITE_OK)
    return false;
  return LoadAll();
}

bool Settings::LoadAll() {
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &st, nullptr) != SQLITE_OK)
    return false;
  values_.clear();
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const char* k = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
    if (!k) continue;
    std::string key(k, sqlite3_column_bytes(st, 0));
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER:
        values_[key] = static_cast<int64_t>(sqlite3_column_int64(st, 1));
        break;
      case SQLITE_FLOAT:
        values_[key] = sqlite3_column_double(st, 1);
        break;
      case SQLITE_TEXT: {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        values_[key] = std::string(t ? t : "", sqlite3_column_bytes(st, 1));
        break;
      }
      default:
        break;  // NULL or BLOB: not a value this store writes; ignore it
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE;
}

void Settings::SetAside(const std::string& why) {
  fs::path target = file_;
  target += ".corrupt-" + TimestampForFileName();
  std::error_code ec;
  for (int n = 2; fs::exists(target, ec); ++n) {
    target = file_;
    target += ".corrupt-" + TimestampForFileName() + "-" + std::to_string(n);
  }
  fs::rename(file_, target, ec);
  if (ec) {
    // Cannot move it: remove it so that a fresh store can start in its place.
    fs::remove(file_, ec);
  }
  // The journal files belong to the damaged store; keep them beside it.
  for (const char* suffix : {"-wal", "-shm"}) {
    fs::path side = file_;
    side += suffix;
    if (!fs::exists(side, ec)) continue;
    fs::path sideTarget = target;
    sideTarget += suffix;
    fs::rename(side, sideTarget, ec);
    if (ec) fs::remove(side, ec);
  }
  setAside_ = target;
  Report(true, "SETTINGS: " + file_.string() + " is damaged or unreadable (" + why +
                   "); moved to " + target.string() + ", starting a fresh store");
}

void Settings::Recover(const std::string& why) {
  auto keep = values_;
  CloseDb();
  SetAside(why);
  std::string whyNot;
  if (OpenFile(whyNot) != SQLITE_OK) {
    CloseDb();
    values_ = std::move(keep);
    Report(true, "SETTINGS: cannot create " + file_.string() + "; settings last for this run only");
    return;
  }
  // Nothing the game wrote this session is lost: write the mirror into the fresh file.
  values_.clear();
  sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
  for (auto& [k, v] : keep) {
    values_[k] = v;
    Write(k, &v);
  }
  sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
}

bool Settings::Write(std::string_view key, const Value* value) {
  if (!db_) return false;
  sqlite3_stmt* st = value ? upsert_ : remove_;
  sqlite3_reset(st);
  sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (value) {
    if (auto* i = std::get_if<int64_t>(value)) {
      sqlite3_bind_int64(st, 2, *i);
    } else if (auto* d = std::get_if<double>(value)) {
      sqlite3_bind_double(st, 2, *d);
    } else {
      const std::string& s = std::get<std::string>(*value);
      sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
  }
  int rc = sqlite3_step(st);
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  return rc == SQLITE_DONE;
}

namespace {
template <class T>
const T* Find(const std::unordered_map<std::string, std::variant<int64_t, double, std::string>>& m,
              std::string_view key) {
  auto it = m.find(std::string(key));
  return it == m.end() ? nullptr : std::get_if<T>(&it->second);
}
}  // namespace

int Settings::GetInt(std::string_view key, int fallback) const {
  const int64_t* v = Find<int64_t>(values_, key);
  return v ? static_cast<int>(*v) : fallback;
}

float Settings::GetFloat(std::string_view key, float fallback) const {
  const double* v = Find<double>(values_, key);
  return v ? static_cast<float>(*v) : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
  const std::string* v = Find<std::string>(values_, key);
  return v ? *v : std::string(fallback);
}

bool Settings::HasKey(std::string_view key) const {
  return values_.count(std::string(key)) != 0;
}

void Settings::Persist(std::string_view key, const Value* value) {
  if (!db_ || Write(key, value)) return;
  int code = sqlite3_extended_errcode(db_);
  std::string why = sqlite3_errmsg(db_);
  // The file went bad under us: set it aside and carry on with the values in memory. A full or
  // read-only disk is not damage: the file stays and the value lives on in memory.
  if ((code & 0xff) == SQLITE_CORRUPT || (code & 0xff) == SQLITE_NOTADB) {
    Recover(why);
    return;
  }
  Report(true, "SETTINGS: could not save \"" + std::string(key) + "\": " + why);
}

void Settings::SetInt(std::string_view key, int value) {
  Value& v = values_[std::string(key)] = static_cast<int64_t>(value);
  Persist(key, &v);
}

void Settings::SetFloat(std::string_view key, float value) {
  Value& v = values_[std::string(key)] = static_cast<double>(value);
  Persist(key, &v);
}

void Settings::SetString(std::string_view key, std::string_view value) {
  Value& v = values_[std::string(key)] = std::string(value);
  Persist(key, &v);
}

void Settings::DeleteKey(std::string_view key) {
  values_.erase(std::string(key));
  Persist(key, nullptr);
}

void Settings::DeleteAll() {
  values_.clear();
  if (!db_) return;
  if (sqlite3_exec(db_, "DELETE FROM settings", nullptr, nullptr, nullptr) != SQLITE_OK)
    Report(true, std::string("SETTINGS: could not delete all: ") + sqlite3_errmsg(db_));
}

Settings& Settings::Current() {
  static Settings inMemory;
  Settings* s = CurrentSlot();
  return s ? *s : inMemory;
}

Settings* Settings::SetCurrent(Settings* store) {
  Settings* previous = &Current();
  CurrentSlot() = store;
  return previous;
}

fs::path Settings::DefaultFile(const fs::path& dataDir) {
  return dataDir / "settings.sqlite";
}

}  // namespace sd
