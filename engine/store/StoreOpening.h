#pragma once

#include <filesystem>
#include <memory>

#include "engine/store/SqliteStore.h"

namespace eng {

class Log;

// Opens the progress store at the start of the game. Only a file SQLite reports as damaged (or
// as not a database) is moved aside under a name that never overwrites an earlier copy, and the
// game starts afresh; any other failure (locked, full, read-only, an I/O error) throws
// StoreError and leaves the file untouched, since it may pass. Rows of an odd kind are logged.
std::unique_ptr<SqliteStore> OpenStoreOrSetAside(const std::filesystem::path& file, Log& log);

// Moves a damaged store and its log files to the first free "<name>.damaged[-N]" and returns
// where it went; throws StoreError when the file cannot be moved.
std::filesystem::path SetStoreAside(const std::filesystem::path& file);

}  // namespace eng
