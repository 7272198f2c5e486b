// The settings store's values: the input fills a store file with rows of any key and any value
// (integers, floats, texts, blobs and nulls of any size, as a damaged or foreign file may hold),
// then the store opens it, reads every key as every type, writes some back and opens it again.
// What was written must read back the same.
#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzInput.h"
#include "platform/storage/Settings.h"

namespace {

void Bind(sqlite3_stmt* st, sdfuzz::FuzzBytes& in) {
  switch (in.Byte() % 5) {
    case 0:
      sqlite3_bind_int64(st, 2, in.Int64());
      break;
    case 1:
      sqlite3_bind_double(st, 2, in.Double());
      break;
    case 2: {
      std::string s = in.Text(64);
      sqlite3_bind_text(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
    case 3: {
      std::string s = in.Text(64);
      sqlite3_bind_blob(st, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
      break;
    }
    default:
      sqlite3_bind_null(st, 2);
  }
}

// Rows as a foreign writer might leave them; returns the keys.
std::vector<std::string> WriteRows(const std::string& file, sdfuzz::FuzzBytes& in) {
  std::vector<std::string> keys;
  sqlite3* db = nullptr;
  if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) {
    sqlite3_close(db);
    return keys;
  }
  sqlite3_exec(db, "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO settings (key, value) VALUES (?1, ?2)", -1, &st,
                     nullptr);
  for (int rows = in.Byte() % 13; rows > 0 && st; --rows) {
    keys.push_back(in.Text(32));
    sqlite3_bind_text(st, 1, keys.back().data(), static_cast<int>(keys.back().size()),
                      SQLITE_TRANSIENT);
    Bind(st, in);
    sqlite3_step(st);
    sqlite3_reset(st);
  }
  sqlite3_finalize(st);
  sqlite3_close(db);
  return keys;
}

void ReadAll(const sd::Settings& store, const std::vector<std::string>& keys) {
  for (const auto& k : keys) {
    store.GetInt(k, 7);
    store.GetFloat(k, 7);
    store.GetString(k, "seven");
    store.HasKey(k);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  sdfuzz::FuzzBytes in(data, size);
  std::string file = (sdfuzz::FreshFolder() / "settings.db").string();
  std::vector<std::string> keys = WriteRows(file, in);
  sd::Settings store;
  store.SetLogHandler([](bool, const std::string&) {});
  store.Open(file);
  ReadAll(store, keys);
  // Writes of every type, then the file again: each reads back as written.
  std::string key = in.Text(32);
  int i = in.Int32();
  float f = in.Float();
  std::string s = in.Text(64);
  if (!keys.empty()) store.DeleteKey(keys.front());
  store.SetInt(key + "i", i);
  store.SetFloat(key + "f", f);
  store.SetString(key + "s", s);
  store.Close();
  sd::Settings again;
  again.SetLogHandler([](bool, const std::string&) {});
  again.Open(file);
  ReadAll(again, keys);
  bool deletedStays = !keys.empty() && keys.front() != key + "i" && keys.front() != key + "f" &&
                      keys.front() != key + "s" && again.HasKey(keys.front());
  const char* wrong = again.GetInt(key + "i", ~i) != i               ? "int"
                      : again.GetString(key + "s", s + "x") != s     ? "text"
                      : f == f && again.GetFloat(key + "f", -f) != f ? "float"
                      : deletedStays                                 ? "deleted key"
                                                                     : nullptr;
  if (wrong) {
    std::fprintf(stderr, "SettingsFuzz: the %s written did not read back\n", wrong);
    std::abort();
  }
  return 0;
}
