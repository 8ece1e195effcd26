/*
 * Puts a layer over SQLite's default VFS that makes chosen file operations fail on demand. While a
 * FaultyVfs lives, its layer is the default, so connections opened without naming a VFS go through
 * it. Files opened there carry the layer's method table, which asks the active object before
 * writes, truncates and syncs, and passes the other calls straight on. The layer and the active
 * pointer are shared by the whole process, so only one FaultyVfs should exist at a time.
 */
#include "support/FaultyVfs.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>

namespace testsupport {

namespace {

FaultyVfs* active = nullptr;
sqlite3_vfs* real = nullptr;
sqlite3_vfs layer;

// One block of memory, allocated by SQLite, holds this struct followed by the real VFS's own file
// object. SQLite passes around a pointer to base, which self() casts back to the whole struct.
struct File {
    sqlite3_file base;    // must come first: SQLite sees this
    sqlite3_file* inner;  // the real file, allocated right after
};

File* self(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
// With no active object nothing fails, so a file still open after the FaultyVfs is gone simply
// forwards its calls.
bool fail(int op) { return active && active->shouldFail(op); }

int xClose(sqlite3_file* f) {
    int rc = self(f)->inner->pMethods ? self(f)->inner->pMethods->xClose(self(f)->inner) : SQLITE_OK;
    return rc;
}
int xRead(sqlite3_file* f, void* p, int n, sqlite3_int64 o) {
    return self(f)->inner->pMethods->xRead(self(f)->inner, p, n, o);
}
int xWrite(sqlite3_file* f, const void* p, int n, sqlite3_int64 o) {
    // The error is returned before the real file is touched, so none of the failed write's bytes
    // reach it.
    if (fail(FaultyVfs::Write)) return SQLITE_IOERR_WRITE;
    return self(f)->inner->pMethods->xWrite(self(f)->inner, p, n, o);
}
int xTruncate(sqlite3_file* f, sqlite3_int64 size) {
    if (fail(FaultyVfs::Truncate)) return SQLITE_IOERR_TRUNCATE;
    return self(f)->inner->pMethods->xTruncate(self(f)->inner, size);
}
int xSync(sqlite3_file* f, int flags) {
    if (fail(FaultyVfs::Sync)) return SQLITE_IOERR_FSYNC;
    return self(f)->inner->pMethods->xSync(self(f)->inner, flags);
}
int xFileSize(sqlite3_file* f, sqlite3_int64* s) {
    return self(f)->inner->pMethods->xFileSize(self(f)->inner, s);
}
int xLock(sqlite3_file* f, int l) { return self(f)->inner->pMethods->xLock(self(f)->inner, l); }
int xUnlock(sqlite3_file* f, int l) { return self(f)->inner->pMethods->xUnlock(self(f)->inner, l); }
int xCheckReservedLock(sqlite3_file* f, int* r) {
    return self(f)->inner->pMethods->xCheckReservedLock(self(f)->inner, r);
}
int xFileControl(sqlite3_file* f, int op, void* a) {
    return self(f)->inner->pMethods->xFileControl(self(f)->inner, op, a);
}
int xSectorSize(sqlite3_file* f) { return self(f)->inner->pMethods->xSectorSize(self(f)->inner); }
int xDeviceCharacteristics(sqlite3_file* f) {
    return self(f)->inner->pMethods->xDeviceCharacteristics(self(f)->inner);
}
int xShmMap(sqlite3_file* f, int i, int sz, int e, void volatile** p) {
    return self(f)->inner->pMethods->xShmMap(self(f)->inner, i, sz, e, p);
}
int xShmLock(sqlite3_file* f, int o, int n, int fl) {
    return self(f)->inner->pMethods->xShmLock(self(f)->inner, o, n, fl);
}
void xShmBarrier(sqlite3_file* f) { self(f)->inner->pMethods->xShmBarrier(self(f)->inner); }
int xShmUnmap(sqlite3_file* f, int d) { return self(f)->inner->pMethods->xShmUnmap(self(f)->inner, d); }

// Version 2 covers the methods up to xShmUnmap. The two null entries are the version 3
// memory-mapping calls, which SQLite does not use at this version.
const sqlite3_io_methods kMethods = {
    2,
    xClose,
    xRead,
    xWrite,
    xTruncate,
    xSync,
    xFileSize,
    xLock,
    xUnlock,
    xCheckReservedLock,
    xFileControl,
    xSectorSize,
    xDeviceCharacteristics,
    xShmMap,
    xShmLock,
    xShmBarrier,
    xShmUnmap,
    nullptr,
    nullptr,
};

int xOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = self(f);
    // Null methods tell SQLite that there is nothing to close if the open fails; the table is set
    // only once the real open has succeeded.
    file->base.pMethods = nullptr;
    // file + 1 is the first byte after the struct. With 8-byte pointers File takes 16 bytes, so
    // the real file object starts at offset 16.
    file->inner = reinterpret_cast<sqlite3_file*>(file + 1);
    std::memset(file->inner, 0, size_t(real->szOsFile));
    // Refuses only to create a rollback journal or WAL file. Opening an existing one without the
    // create flag, or opening the main database, still goes through.
    if (active && active->refusesJournals() && (flags & (SQLITE_OPEN_MAIN_JOURNAL | SQLITE_OPEN_WAL)) &&
        (flags & SQLITE_OPEN_CREATE))
        return SQLITE_CANTOPEN;
    int rc = real->xOpen(real, name, file->inner, flags, outFlags);
    if (rc == SQLITE_OK) file->base.pMethods = &kMethods;
    return rc;
}

// These forwards pass real instead of the layer they were called with, since the real VFS may read
// its own data through that pointer.
int xDelete(sqlite3_vfs*, const char* n, int s) { return real->xDelete(real, n, s); }
int xAccess(sqlite3_vfs*, const char* n, int f, int* r) { return real->xAccess(real, n, f, r); }
int xFullPathname(sqlite3_vfs*, const char* n, int sz, char* out) {
    return real->xFullPathname(real, n, sz, out);
}
void* xDlOpen(sqlite3_vfs*, const char* n) { return real->xDlOpen(real, n); }
void xDlError(sqlite3_vfs*, int n, char* m) { real->xDlError(real, n, m); }
void (*xDlSym(sqlite3_vfs*, void* h, const char* s))(void) { return real->xDlSym(real, h, s); }
void xDlClose(sqlite3_vfs*, void* h) { real->xDlClose(real, h); }
int xRandomness(sqlite3_vfs*, int n, char* o) { return real->xRandomness(real, n, o); }
int xSleep(sqlite3_vfs*, int us) { return real->xSleep(real, us); }
int xCurrentTime(sqlite3_vfs*, double* t) { return real->xCurrentTime(real, t); }
int xGetLastError(sqlite3_vfs*, int n, char* m) {
    return real->xGetLastError ? real->xGetLastError(real, n, m) : 0;
}
int xCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* t) { return real->xCurrentTimeInt64(real, t); }

}  // namespace

FaultyVfs::FaultyVfs() {
    sqlite3_initialize();
    // Looked up only once, while the layer is not yet registered; finding the layer itself here
    // would make it forward to itself endlessly.
    if (!real) real = sqlite3_vfs_find(nullptr);
    layer = {};
    layer.iVersion = 2;
    // SQLite allocates this many bytes per file, so it must cover both the struct and the real
    // file object behind it.
    layer.szOsFile = int(sizeof(File)) + real->szOsFile;
    layer.mxPathname = real->mxPathname;
    layer.zName = "bowduel-faulty";
    layer.xOpen = xOpen;
    layer.xDelete = xDelete;
    layer.xAccess = xAccess;
    layer.xFullPathname = xFullPathname;
    layer.xDlOpen = xDlOpen;
    layer.xDlError = xDlError;
    layer.xDlSym = xDlSym;
    layer.xDlClose = xDlClose;
    layer.xRandomness = xRandomness;
    layer.xSleep = xSleep;
    layer.xCurrentTime = xCurrentTime;
    layer.xGetLastError = xGetLastError;
    layer.xCurrentTimeInt64 = xCurrentTimeInt64;
    active = this;
    // The 1 makes the layer the default VFS. Its fields and the active pointer are filled in
    // first, as connections may use it from here on.
    sqlite3_vfs_register(&layer, 1);
}

FaultyVfs::~FaultyVfs() {
    sqlite3_vfs_unregister(&layer);
    // Registering the real VFS again with 1 makes it the default once more.
    sqlite3_vfs_register(real, 1);
    active = nullptr;
}

// Starts a new count, so n is relative to this call and begins at 1; zero or less switches
// failures off. The mask ops selects which operations count.
void FaultyVfs::failAt(int n, int ops, bool sticky) {
    failAt_ = n;
    ops_ = ops;
    sticky_ = sticky;
    counted_ = 0;
    injected_ = 0;
}

bool FaultyVfs::shouldFail(int op) {
    if (!(op & ops_) || failAt_ <= 0) return false;
    ++counted_;
    // With n = 3, the first two matching operations pass and the third fails. The fourth passes
    // again unless sticky is set, in which case it and later ones fail too. Operations outside the
    // mask do not advance the count.
    if (counted_ == failAt_ || (sticky_ && counted_ > failAt_)) {
        ++injected_;
        return true;
    }
    return false;
}

}  // namespace testsupport
