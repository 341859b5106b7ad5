/*
 * Opens the settings database and, if it proves damaged, moves it away and opens a new one at the
 * same path. OpenStoreOrSetAside sorts failures by IsDamage(): damage leads to SetStoreAside and a
 * second open, anything else is logged and thrown on. Both ways to an open store end by logging
 * the rows it skipped.
 */
#include "engine/store/StoreOpening.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/store/StoreError.h"

namespace eng {

std::filesystem::path SetStoreAside(const std::filesystem::path& file) {
    auto nameFor = [&](int n) {
        auto aside = file;
        aside += n == 1 ? ".damaged" : ".damaged-" + std::to_string(n);
        return aside;
    };
    auto taken = [](const std::filesystem::path& p) {
        std::error_code ec;
        return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
    };
    int n = 1;
    // One number must be free for the database and both side files: if only "save.db.damaged-wal"
    // exists, n goes on to 2 and everything is named after "save.db.damaged-2".
    while (taken(nameFor(n)) || taken(nameFor(n).string() + "-wal") ||
           taken(nameFor(n).string() + "-shm")) {
        ++n;
    }
    const auto aside = nameFor(n);
    std::error_code ec;
    // The database moves first, so if this fails nothing has moved and its log still lies beside
    // it.
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        throw StoreError(file, "is damaged and cannot be moved to " + aside.string() + ": " +
                                   ec.message() + " (the file is left as it is)");
    }
    // The log belongs to the damaged file; left behind it would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm"}) {
        const auto from = file.string() + suffix;
        if (taken(from)) {
            std::filesystem::rename(from, aside.string() + suffix, ec);
        }
    }
    return aside;
}

std::unique_ptr<SqliteStore> OpenStoreOrSetAside(const std::filesystem::path& file, Log& log) {
    std::unique_ptr<SqliteStore> store;
    try {
        store = std::make_unique<SqliteStore>(file);
    } catch (const StoreError& e) {
        if (!e.IsDamage()) {
            // Locked, full, read-only, an I/O error: it may pass, and the progress in the file
            // is worth more than this start.
            log.Error(std::string(e.what()) + "; the game stops and leaves the file as it is");
            throw StoreError(file, e.Problem() +
                                       " (the file is left as it is; start again once this "
                                       "is fixed)");
        }
        // The failed constructor has already destroyed its members, so the database is closed
        // before its file is renamed.
        const auto aside = SetStoreAside(file);
        log.Error(std::string(e.what()) + "; it was moved to " + aside.string() +
                  " and the game starts with fresh progress");
        // A failure of this second open is not caught here; it goes to the caller.
        store = std::make_unique<SqliteStore>(file);
    }
    for (const auto& row : store->DroppedRows()) {
        log.Error("settings store '" + file.string() + "': " + row +
                  "; it is skipped and reads as missing");
    }
    return store;
}

}  // namespace eng
