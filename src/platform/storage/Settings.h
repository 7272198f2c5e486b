// The persisted key-value settings: integers, floats and texts by key, read with a default.
// Depends on: SQLite (private), sd_core's Log. One SQLite file, WAL journal, full synchronous:
// every Set/Delete is its own transaction and is on disk before the call returns.
// A damaged or unreadable file is moved aside to "<name>.corrupt-<timestamp>" with one error
// line and a fresh store starts; no call ever throws or crashes on bad data.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

struct sqlite3;
struct sqlite3_stmt;

namespace sd {

class Settings {
 public:
  // Receives the store's error and warning lines ("SETTINGS: ..."). Default: the engine log.
  using LogHandler = std::function<void(bool isError, const std::string& line)>;

  Settings();  // in memory until Open succeeds; never touches the disk
  ~Settings();
  Settings(const Settings&) = delete;
  Settings& operator=(const Settings&) = delete;

  // Opens (or creates) the store file. A damaged file is set aside and a fresh one made; if even
  // that fails the store keeps working in memory (values then last for the process only).
  // Returns true when the values are backed by the file.
  bool Open(const std::filesystem::path& file);
  // Writes nothing more (every write is already on disk) and returns to an empty in-memory store.
  void Close();
  bool isOpen() const { return db_ != nullptr; }
  const std::filesystem::path& file() const { return file_; }
  // The file a damaged store was moved to by the last Open, or empty.
  const std::filesystem::path& setAsideFile() const { return setAside_; }

  // Reads return `fallback` when the key is missing or holds another type.
  int GetInt(std::string_view key, int fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0.0f) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  bool HasKey(std::string_view key) const;

  // Writes replace whatever the key held, of any type.
  void SetInt(std::string_view key, int value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  void DeleteKey(std::string_view key);
  void DeleteAll();

  void SetLogHandler(LogHandler handler) { log_ = std::move(handler); }

  // The store that game code uses. Never null: before any SetCurrent it is a process-wide
  // in-memory store.
  static Settings& Current();
  // Makes `store` current (nullptr restores the in-memory default); the caller owns it.
  // Returns the previous one.
  static Settings* SetCurrent(Settings* store);

  // The file the game uses in its data folder (found by ResolveDataFolder, in the app module).
  static std::filesystem::path DefaultFile(const std::filesystem::path& dataDir);

 private:
  using Value = std::variant<int64_t, double, std::string>;

  int OpenFile(std::string& why);  // an SQLite result code
  bool Prepare();
  bool LoadAll();
  void SetAside(const std::string& why);
  bool Write(std::string_view key, const Value* value);    // null value: delete the key
  void Persist(std::string_view key, const Value* value);  // Write, recovering from damage
  void Recover(const std::string& why);
  void CloseDb();
  void Report(bool isError, const std::string& line) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* remove_ = nullptr;
  std::filesystem::path file_;
  std::filesystem::path setAside_;
  // Every value, mirrored from the file so that reads never touch the disk.
  std::unordered_map<std::string, Value> values_;
  LogHandler log_;
};

}  // namespace sd
