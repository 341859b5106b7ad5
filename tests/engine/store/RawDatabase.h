/*
 * Runs SQL on a database file through its own SQLite connection, opened by the constructor and
 * closed by the destructor. Execute throws when a statement fails, while QueryText returns the
 * error message as its result, so a caller comparing that result sees the reason.
 */
#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <stdexcept>
#include <string>

// A plain SQLite connection, for looking at and tampering with a store's file from outside.
class RawDatabase {
  public:
    explicit RawDatabase(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) {
            const std::string error = sqlite3_errmsg(db_);
            // A failed open usually still yields a handle. It is closed here, after its message is
            // copied, because the destructor does not run when a constructor throws.
            sqlite3_close(db_);
            throw std::runtime_error("cannot open " + file.string() + ": " + error);
        }
    }
    ~RawDatabase() { sqlite3_close(db_); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    void Execute(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            const std::string message = error != nullptr ? error : "unknown error";
            sqlite3_free(error);
            throw std::runtime_error(sql + ": " + message);
        }
    }

    // The first column of the first row, or the error message when the query fails.
    std::string QueryText(const std::string& sql) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
            return sqlite3_errmsg(db_);
        }
        std::string text;
        if (sqlite3_step(statement) == SQLITE_ROW) {
            const auto* column = sqlite3_column_text(statement, 0);
            // A NULL column becomes an empty string. The text belongs to the statement, so it is
            // copied before the finalize below.
            text = column != nullptr ? reinterpret_cast<const char*>(column) : "";
        } else {
            text = sqlite3_errmsg(db_);
        }
        sqlite3_finalize(statement);
        return text;
    }

  private:
    sqlite3* db_ = nullptr;
};
