#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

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

    // Files of different kinds come with different tables; each gets its own wrapped copy.
    struct Tables {
        const sqlite3_io_methods* real;
        sqlite3_io_methods wrapped;
    };
    static Tables* WrapperOf(const sqlite3_io_methods* real) {
        for (auto& tables : tables_) {
            if (tables->real == real) {
                return tables.get();
            }
        }
        auto tables = std::make_unique<Tables>(Tables{real, *real});
        tables->wrapped.xClose = &Close;
        tables->wrapped.xRead = &Read;
        tables->wrapped.xWrite = &Write;
        tables->wrapped.xTruncate = &Truncate;
        tables->wrapped.xShmMap = real->iVersion >= 2 && real->xShmMap ? &ShmMap : nullptr;
        tables_.push_back(std::move(tables));
        return tables_.back().get();
    }
    static const sqlite3_io_methods& RealOf(sqlite3_file* f) {
        for (auto& tables : tables_) {
            if (&tables->wrapped == f->pMethods) {
                return *tables->real;
            }
        }
        return *f->pMethods;
    }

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
        file->pMethods = &WrapperOf(file->pMethods)->wrapped;
        return SQLITE_OK;
    }
    static int Delete(sqlite3_vfs*, const char* name, int syncDir) {
        if (fault_ == Fault::ReadOnly) {
            return SQLITE_IOERR_DELETE;
        }
        return real_->xDelete(real_, name, syncDir);
    }
    static int Close(sqlite3_file* f) { return RealOf(f).xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
        if (fault_ == Fault::ReadError) {
            return SQLITE_IOERR_READ;
        }
        return RealOf(f).xRead(Real(f), buffer, amount, offset);
    }
    static int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
        if (fault_ == Fault::DiskFull) {
            return SQLITE_FULL;
        }
        if (fault_ == Fault::ReadOnly) {
            return SQLITE_READONLY;
        }
        return RealOf(f).xWrite(Real(f), buffer, amount, offset);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (fault_ != Fault::None) {
            return SQLITE_IOERR_TRUNCATE;
        }
        return RealOf(f).xTruncate(Real(f), size);
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        if (fault_ == Fault::DiskFull) {
            return SQLITE_IOERR_SHMSIZE;  // the index file cannot grow on a full disk
        }
        if (fault_ == Fault::ReadOnly) {
            return SQLITE_READONLY_CANTINIT;
        }
        return RealOf(f).xShmMap(Real(f), page, size, extend, out);
    }

    static inline Fault fault_ = Fault::None;
    static inline sqlite3_vfs* real_ = nullptr;
    static inline std::vector<std::unique_ptr<Tables>> tables_;
    sqlite3_vfs vfs_{};
};
