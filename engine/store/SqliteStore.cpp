#include "engine/store/SqliteStore.h"

#include <sqlite3.h>

#include <limits>
#include <system_error>
#include <utility>

#include "engine/store/StoreError.h"

namespace eng {

namespace {

// How a row's value is to be read back; stored next to it so an int and the same digits as text
// stay different values.
enum class Kind : int { Int = 0, Text = 1 };

constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind INTEGER NOT NULL,"
    " value) WITHOUT ROWID";
constexpr const char* kUpsert =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"
    " ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteAll = "DELETE FROM entries";
constexpr const char* kSelectAll = "SELECT key, kind, value FROM entries";
constexpr const char* kBegin = "BEGIN IMMEDIATE";
constexpr const char* kCommit = "COMMIT";
constexpr const char* kRollback = "ROLLBACK";

// A log restarted after a checkpoint is cut back to this size instead of keeping its peak.
constexpr const char* kWalSizeLimit = "PRAGMA journal_size_limit = 1048576";

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    const int size = sqlite3_column_bytes(statement, column);
    return text != nullptr ? std::string(text, static_cast<std::size_t>(size)) : std::string();
}

// Binds a text parameter by length, so keys and values are stored byte for byte.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_STATIC,
                               SQLITE_UTF8);
}

}  // namespace

void SqliteStore::CloseDatabase::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

void SqliteStore::FinalizeStatement::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

SqliteStore::SqliteStore(std::filesystem::path file, int checkpointAfterPages)
    : file_(std::move(file)), checkpointAfterPages_(checkpointAfterPages) {
    Open();
    Configure();
    CheckIntact();
    Execute(kCreateTable);
    Load();
    upsert_ = Prepare(kUpsert);
    deleteAll_ = Prepare(kDeleteAll);
}

SqliteStore::~SqliteStore() {
    upsert_.reset();
    deleteAll_.reset();
    // Fold the whole log into the database so the next start reads one file. A failure here
    // loses nothing: the log still holds every write and is replayed at the next open.
    sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

void SqliteStore::Open() {
    const std::filesystem::path folder = file_.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            throw StoreError(file_,
                             "cannot create folder '" + folder.string() + "': " + error.message());
        }
    }
    sqlite3* raw = nullptr;
    // The store is used from the main thread only, so SQLite's own locking is not needed.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    const int result = sqlite3_open_v2(file_.c_str(), &raw, flags, nullptr);
    db_.reset(raw);
    if (db_ == nullptr) {
        throw StoreError(file_, "cannot open: out of memory");
    }
    if (result != SQLITE_OK) {
        Fail("cannot open: " + LastError());
    }
    sqlite3_extended_result_codes(db_.get(), 1);
}

void SqliteStore::Configure() {
    // Another process holding the file (a save inspector, say) is waited for briefly.
    sqlite3_busy_timeout(db_.get(), 1000);
    const std::string mode = QueryText("PRAGMA journal_mode = WAL");
    if (mode != "wal") {
        throw StoreError(file_, "cannot use a write-ahead log (journal mode stays '" + mode + "')");
    }
    // In WAL mode, NORMAL appends each commit to the log with a plain write before the set
    // returns; the log is synced only at checkpoints. A killed process cannot lose what the
    // kernel already holds, and the log's checksums mean a torn tail is discarded, never
    // replayed, so the file stays consistent. Only a power cut may drop the last few commits,
    // which FULL would prevent at the price of an fsync on every set, inside a frame.
    Execute("PRAGMA synchronous = NORMAL");
    Execute(kWalSizeLimit);
    // Checkpoints run from Maintain() between frames, never inside a set: no automatic ones.
    // The hook only counts the pages the log holds.
    sqlite3_wal_autocheckpoint(db_.get(), 0);
    sqlite3_wal_hook(db_.get(), &SqliteStore::OnWalCommit, this);
}

void SqliteStore::CheckIntact() {
    const std::string verdict = QueryText("PRAGMA quick_check");
    if (verdict != "ok") {
        throw StoreError(file_, "database is damaged: " + verdict, StoreFault::Damaged);
    }
}

void SqliteStore::Load() {
    const Statement select = Prepare(kSelectAll);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(select.get())) == SQLITE_ROW) {
        std::string key = ColumnText(select.get(), 0);
        const auto kind = static_cast<Kind>(sqlite3_column_int(select.get(), 1));
        const int type = sqlite3_column_type(select.get(), 2);
        // One odd row (a hand edit, another tool) costs that key only, never the whole store.
        if (kind == Kind::Int && type == SQLITE_INTEGER) {
            const sqlite3_int64 number = sqlite3_column_int64(select.get(), 2);
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max()) {
                droppedRows_.push_back("key '" + key + "' holds an integer out of range");
                continue;
            }
            cache_.Set(key, static_cast<std::int32_t>(number));
        } else if (kind == Kind::Text && type == SQLITE_TEXT) {
            cache_.Set(key, ColumnText(select.get(), 2));
        } else {
            droppedRows_.push_back("key '" + key + "' holds a value of unknown kind");
        }
    }
    if (result != SQLITE_DONE) {
        Fail("cannot read the values: " + LastError());
    }
}

bool SqliteStore::HasKey(const std::string& key) const {
    return cache_.HasKey(key);
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return cache_.GetInt(key, defaultValue);
}

std::string SqliteStore::GetString(const std::string& key, const std::string& defaultValue) const {
    return cache_.GetString(key, defaultValue);
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
    Write(key, value);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
    Write(key, value);
}

std::map<std::string, KeyValueStore::Value> SqliteStore::All() const {
    return cache_.All();
}

void SqliteStore::Write(const std::string& key, Value value) {
    // The game rewrites some keys with the value they already hold; that costs no disk write.
    const Value* current = cache_.Find(key);
    if (current != nullptr && *current == value) {
        return;
    }
    sqlite3_stmt* statement = upsert_.get();
    int bound = BindText(statement, 1, key);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        bound = bound == SQLITE_OK ? sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Int))
                                   : bound;
        bound = bound == SQLITE_OK ? sqlite3_bind_int(statement, 3, *number) : bound;
    } else {
        bound = bound == SQLITE_OK ? sqlite3_bind_int(statement, 2, static_cast<int>(Kind::Text))
                                   : bound;
        bound = bound == SQLITE_OK ? BindText(statement, 3, std::get<std::string>(value)) : bound;
    }
    // A single statement outside BEGIN is its own transaction, committed when step returns.
    const int result = bound == SQLITE_OK ? sqlite3_step(statement) : bound;
    const std::string error = result == SQLITE_DONE ? std::string() : LastError();
    const StoreFault fault = result == SQLITE_DONE ? StoreFault::Unavailable : LastFault();
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    if (result != SQLITE_DONE) {
        throw StoreError(file_, "cannot save key '" + key + "': " + error, fault);
    }
    cache_.Set(key, std::move(value));
}

void SqliteStore::DeleteAll() {
    // One statement, one transaction: either every key goes or none does.
    const int result = sqlite3_step(deleteAll_.get());
    const std::string error = result == SQLITE_DONE ? std::string() : LastError();
    const StoreFault fault = result == SQLITE_DONE ? StoreFault::Unavailable : LastFault();
    sqlite3_reset(deleteAll_.get());
    if (result != SQLITE_DONE) {
        throw StoreError(file_, "cannot delete the keys: " + error, fault);
    }
    cache_.DeleteAll();
}

void SqliteStore::Maintain() {
    if (walPages_ < checkpointAfterPages_) {
        return;
    }
    int logPages = 0;
    int copiedPages = 0;
    // Passive: copies what it can without waiting for anyone, so it never stalls the frame loop.
    const int result = sqlite3_wal_checkpoint_v2(db_.get(), nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                                 &logPages, &copiedPages);
    if (result != SQLITE_OK) {
        // Try again only once the log has grown by another threshold, not on every frame.
        walPages_ = 0;
        Fail("checkpoint failed: " + LastError());
    }
    if (copiedPages >= logPages) {
        // Everything is in the database; the next commit starts the log afresh.
        walPages_ = 0;
    }
}

SqliteStore::Statement SqliteStore::Prepare(const char* sql) const {
    sqlite3_stmt* raw = nullptr;
    const int result =
        sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    Statement statement(raw);
    if (result != SQLITE_OK) {
        Fail(LastError());
    }
    return statement;
}

void SqliteStore::Execute(const char* sql) const {
    const Statement statement = Prepare(sql);
    int result = SQLITE_ROW;
    while ((result = sqlite3_step(statement.get())) == SQLITE_ROW) {
    }
    if (result != SQLITE_DONE) {
        Fail(LastError());
    }
}

std::string SqliteStore::QueryText(const char* sql) const {
    const Statement statement = Prepare(sql);
    const int result = sqlite3_step(statement.get());
    if (result == SQLITE_ROW) {
        return ColumnText(statement.get(), 0);
    }
    if (result != SQLITE_DONE) {
        Fail(LastError());
    }
    return {};
}

std::string SqliteStore::LastError() const {
    std::string message = sqlite3_errmsg(db_.get());
    // SQLite's own words for a failed open or write are vague; the system's say why.
    const int systemError = sqlite3_system_errno(db_.get());
    const int primary = sqlite3_extended_errcode(db_.get()) & 0xff;
    if (systemError != 0 && (primary == SQLITE_CANTOPEN || primary == SQLITE_IOERR ||
                             primary == SQLITE_FULL || primary == SQLITE_READONLY)) {
        message += " (" + std::generic_category().message(systemError) + ")";
    }
    return message;
}

StoreFault SqliteStore::LastFault() const {
    const int primary = sqlite3_extended_errcode(db_.get()) & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? StoreFault::Damaged
                                                                 : StoreFault::Unavailable;
}

void SqliteStore::Fail(const std::string& problem) const {
    throw StoreError(file_, problem, LastFault());
}

void SqliteStore::WriteTogether(const std::function<void()>& writes) {
    if (groupDepth_ > 0) {
        writes();
        return;
    }
    // Taking the write lock first means a busy file fails here, before anything changed.
    Execute(kBegin);
    MemoryStore before = cache_;
    ++groupDepth_;
    try {
        writes();
        Execute(kCommit);
    } catch (...) {
        --groupDepth_;
        // Rolling back a transaction SQLite already ended on its own fails harmlessly.
        sqlite3_exec(db_.get(), kRollback, nullptr, nullptr, nullptr);
        cache_ = std::move(before);
        throw;
    }
    --groupDepth_;
}

int SqliteStore::OnWalCommit(void* self, sqlite3* /*db*/, const char* /*name*/, int pages) {
    static_cast<SqliteStore*>(self)->walPages_ = pages;
    return SQLITE_OK;
}

}  // namespace eng
