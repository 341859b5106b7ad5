#pragma once

#include <sqlite3.h>

#include <cstring>
#include <string>

// While it lives, every SQLite connection opened in this process goes through a file layer that
// fails the way a full disk, a read-only folder or a failing disk does.
class FaultVfs {
  public:
    enum class Fault { None, DiskFull, ReadOnly, ReadError };

    explicit FaultVfs(Fault fault) {
        fault_ = fault;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "snugglefill-fault";
        vfs_.xOpen = &Open;
        vfs_.xDelete = &Delete;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
    }
    // Connections opened while it lives fail from now on (or recover, with None).
    void Set(Fault fault) { fault_ = fault; }

    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

  private:
    // The real file keeps its own state; only its table of operations is swapped for one that
    // can fail, which passes everything else straight through.
    static sqlite3_file* Real(sqlite3_file* f) { return f; }

    static int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        if (fault_ == Fault::ReadOnly && (flags & SQLITE_OPEN_MAIN_DB) == 0) {
            return SQLITE_CANTOPEN;  // no new file can be made in a read-only folder
        }
        if (fault_ == Fault::ReadOnly) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int result = real_->xOpen(real_, name, file, flags, outFlags);
        if (result != SQLITE_OK || file->pMethods == nullptr) {
            return result;
        }
        realMethods_ = *file->pMethods;
        methods_ = realMethods_;
        methods_.xClose = &Close;
        methods_.xRead = &Read;
        methods_.xWrite = &Write;
        methods_.xTruncate = &Truncate;
        methods_.xShmMap = realMethods_.iVersion >= 2 ? &ShmMap : nullptr;
        file->pMethods = &methods_;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (fault_ == Fault::ReadOnly) {
            return SQLITE_IOERR_DELETE;
        }
        return real_->xDelete(real_, name, syncDir);
    }
    static int Close(sqlite3_file* f) { return realMethods_.xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        if (fault_ == Fault::ReadError) {
            return SQLITE_IOERR_READ;
        }
        return realMethods_.xRead(Real(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        if (fault_ == Fault::DiskFull) {
            return SQLITE_FULL;
        }
        if (fault_ == Fault::ReadOnly) {
            return SQLITE_READONLY;
        }
        return realMethods_.xWrite(Real(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (fault_ != Fault::None) {
            return SQLITE_IOERR_TRUNCATE;
        }
        return realMethods_.xTruncate(Real(f), size);
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        if (fault_ == Fault::DiskFull) {
            return SQLITE_IOERR_SHMSIZE;  // the index file cannot grow on a full disk
        }
        if (fault_ == Fault::ReadOnly) {
            return SQLITE_READONLY_CANTINIT;
        }
        return realMethods_.xShmMap(Real(f), page, size, extend, out);
    }

    static inline Fault fault_ = Fault::None;
    static inline sqlite3_vfs* real_ = nullptr;
    static inline sqlite3_io_methods methods_{};
    static inline sqlite3_io_methods realMethods_{};
    sqlite3_vfs vfs_{};
};
