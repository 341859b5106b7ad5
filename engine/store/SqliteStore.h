#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/KeyValueStore.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreError.h"

struct sqlite3;
struct sqlite3_stmt;

namespace eng {

// The settings store on disk: one SQLite database with a write-ahead log. Every value is read
// into memory when the store opens, so reads never touch the disk; every set is written through
// in its own transaction before it returns, so it survives the process being killed.
//
// Opening a file that is not a settings database, or a damaged one, throws StoreError naming
// the file and marked as damage; a file that cannot be opened for any other reason (locked,
// read-only, full, an I/O error) throws StoreError marked unavailable and is left as it was. A
// write the database refuses throws too, and the value in memory then stays as it was. A row of
// a kind the store does not know is skipped alone: it reads as missing and DroppedRows() says so.
class SqliteStore final : public KeyValueStore {
  public:
    // Write-ahead log pages after which Maintain() folds the log back into the database.
    static constexpr int kDefaultCheckpointPages = 1000;

    // Opens the database, creating it and its parent folders when missing.
    explicit SqliteStore(std::filesystem::path file,
                         int checkpointAfterPages = kDefaultCheckpointPages);
    ~SqliteStore() override;

    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(const std::string& key) const override;
    std::int32_t GetInt(const std::string& key, std::int32_t defaultValue = 0) const override;
    std::string GetString(const std::string& key,
                          const std::string& defaultValue = {}) const override;
    void SetInt(const std::string& key, std::int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    void DeleteAll() override;
    std::map<std::string, Value> All() const override;

    // A passive checkpoint, only once the log has grown past the threshold.
    void Maintain() override;
    // One transaction around the group; a failure rolls back the file and the values in memory.
    void WriteTogether(const std::function<void()>& writes) override;

    // Rows skipped at open, each as "key 'K': what was wrong with it".
    const std::vector<std::string>& DroppedRows() const { return droppedRows_; }

    const std::filesystem::path& File() const { return file_; }

  private:
    struct CloseDatabase {
        void operator()(sqlite3* db) const;
    };
    struct FinalizeStatement {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Database = std::unique_ptr<sqlite3, CloseDatabase>;
    using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

    void Open();
    void Configure();
    void CheckIntact();
    void Load();
    void Write(const std::string& key, Value value);
    Statement Prepare(const char* sql) const;
    void Execute(const char* sql) const;
    std::string QueryText(const char* sql) const;
    std::string LastError() const;
    StoreFault LastFault() const;
    [[noreturn]] void Fail(const std::string& problem) const;
    static int OnWalCommit(void* self, sqlite3* db, const char* name, int pages);

    std::filesystem::path file_;
    int checkpointAfterPages_;
    int walPages_ = 0;
    // Declared before the statements: they are finalized first, then the database closes.
    Database db_;
    Statement upsert_;
    Statement deleteAll_;
    MemoryStore cache_;
    std::vector<std::string> droppedRows_;
    int groupDepth_ = 0;
};

}  // namespace eng
