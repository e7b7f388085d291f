/*
 * Records, for each regular file of one folder, what it held at its last successful sync. Two
 * paths feed it: a SQLite VFS made the default, which forwards every call to the "unix" VFS and
 * snapshots a watched file after each xSync, and the FileSync hooks data() and all(), which
 * snapshot after fdatasync or fsync. The C callbacks reach the live PowerCut through `current`.
 * Snapshots are keyed by device, inode and birth time under m_mutex, and image() and synced() read
 * them back for the files the folder holds now.
 */
#include "tests/support/PowerCut.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sqlite3.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The PowerCut alive now, or null; with null the VFS callbacks only forward and record nothing.
std::atomic<PowerCut*> current{nullptr};

// Looked up by name on each call, so it still finds the unix VFS after the power cut's VFS has
// been made the default.
sqlite3_vfs* unixVfs()
{
    return sqlite3_vfs_find("unix");
}

// A file SQLite opened through the power cut's file system: the unix one's
// file follows it in the same block.
struct CutFile {
    sqlite3_file base;
    // Points just past this struct, inside the same block of szOsFile bytes, where the unix VFS
    // keeps its own file state; cutOpen sets it.
    sqlite3_file* real;
    // Owned here: allocated in cutOpen for a watched name and deleted in cutClose; null means the
    // file's syncs are not recorded.
    std::string* path; // only for a file of the folder
};

sqlite3_file* realOf(sqlite3_file* file)
{
    return reinterpret_cast<CutFile*>(file)->real;
}

// Reads the whole file from offset 0 in one read through the unix layer; a failure in either step
// gives an empty array, so the file is recorded as empty.
QByteArray contentOf(sqlite3_file* real)
{
    sqlite3_int64 size = 0;
    if (real->pMethods->xFileSize(real, &size) != SQLITE_OK)
        return {};
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (size > 0 && real->pMethods->xRead(real, bytes.data(), static_cast<int>(size), 0) != SQLITE_OK)
        return {};
    return bytes;
}

int cutClose(sqlite3_file* file)
{
    auto* f = reinterpret_cast<CutFile*>(file);
    const int rc = f->real->pMethods->xClose(f->real);
    delete f->path;
    f->path = nullptr;
    return rc;
}

int cutRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xRead(realOf(file), buffer, amount, offset);
}

int cutWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    return realOf(file)->pMethods->xWrite(realOf(file), buffer, amount, offset);
}

int cutTruncate(sqlite3_file* file, sqlite3_int64 size)
{
    return realOf(file)->pMethods->xTruncate(realOf(file), size);
}

// Only a successful sync of a watched file counts, and the content is read back right after the
// unix sync returns. Without a live PowerCut, or for a file outside the folder, the sync is only
// passed on.
int cutSync(sqlite3_file* file, int flags)
{
    auto* f = reinterpret_cast<CutFile*>(file);
    const int rc = f->real->pMethods->xSync(f->real, flags);
    PowerCut* cut = current.load();
    if (rc == SQLITE_OK && cut && f->path)
        cut->keep(QString::fromStdString(*f->path), contentOf(f->real));
    return rc;
}

int cutFileSize(sqlite3_file* file, sqlite3_int64* size)
{
    return realOf(file)->pMethods->xFileSize(realOf(file), size);
}

int cutLock(sqlite3_file* file, int lock)
{
    return realOf(file)->pMethods->xLock(realOf(file), lock);
}

int cutUnlock(sqlite3_file* file, int lock)
{
    return realOf(file)->pMethods->xUnlock(realOf(file), lock);
}

int cutCheckReservedLock(sqlite3_file* file, int* out)
{
    return realOf(file)->pMethods->xCheckReservedLock(realOf(file), out);
}

int cutFileControl(sqlite3_file* file, int op, void* arg)
{
    return realOf(file)->pMethods->xFileControl(realOf(file), op, arg);
}

int cutSectorSize(sqlite3_file* file)
{
    return realOf(file)->pMethods->xSectorSize(realOf(file));
}

int cutDeviceCharacteristics(sqlite3_file* file)
{
    return realOf(file)->pMethods->xDeviceCharacteristics(realOf(file));
}

// Shared-memory entries exist only from version 2 of the io methods; an older unix file reports an
// I/O error instead.
int cutShmMap(sqlite3_file* file, int page, int size, int extend, void volatile** out)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 2)
        return SQLITE_IOERR;
    return real->pMethods->xShmMap(real, page, size, extend, out);
}

int cutShmLock(sqlite3_file* file, int offset, int n, int flags)
{
    return realOf(file)->pMethods->xShmLock(realOf(file), offset, n, flags);
}

void cutShmBarrier(sqlite3_file* file)
{
    realOf(file)->pMethods->xShmBarrier(realOf(file));
}

int cutShmUnmap(sqlite3_file* file, int deleteFlag)
{
    return realOf(file)->pMethods->xShmUnmap(realOf(file), deleteFlag);
}

// Memory-mapped reads need version 3; below that a null page with SQLITE_OK makes SQLite read the
// page the ordinary way.
int cutFetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return real->pMethods->xFetch(real, offset, amount, out);
}

int cutUnfetch(sqlite3_file* file, sqlite3_int64 offset, void* page)
{
    sqlite3_file* real = realOf(file);
    if (real->pMethods->iVersion < 3)
        return SQLITE_OK;
    return real->pMethods->xUnfetch(real, offset, page);
}

// Declares version 3 so SQLite may use the shared-memory and fetch entries; the functions above
// fall back when the wrapped file's version is lower.
const sqlite3_io_methods cutMethods = {
    3,
    cutClose,
    cutRead,
    cutWrite,
    cutTruncate,
    cutSync,
    cutFileSize,
    cutLock,
    cutUnlock,
    cutCheckReservedLock,
    cutFileControl,
    cutSectorSize,
    cutDeviceCharacteristics,
    cutShmMap,
    cutShmLock,
    cutShmBarrier,
    cutShmUnmap,
    cutFetch,
    cutUnfetch,
};

// pMethods stays null until the unix open succeeds, so a failed open leaves no methods for SQLite
// to call on a half-built file. Any file opened in the folder is watched, including files SQLite
// creates beside a database there; a null name never is.
int cutOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    auto* f = reinterpret_cast<CutFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(CutFile));
    f->path = nullptr;
    f->base.pMethods = nullptr;
    sqlite3_vfs* plain = unixVfs();
    const int rc = plain->xOpen(plain, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK)
        return rc;
    PowerCut* cut = current.load();
    if (name && cut && cut->isWatched(QString::fromUtf8(name)))
        f->path = new std::string(name);
    f->base.pMethods = &cutMethods;
    return SQLITE_OK;
}

// The snapshot is dropped before the unix delete because idOf needs the file still on disk to find
// its id.
int cutDelete(sqlite3_vfs*, const char* name, int syncDir)
{
    if (PowerCut* cut = current.load(); cut && cut->isWatched(QString::fromUtf8(name)))
        cut->forget(QString::fromUtf8(name));
    sqlite3_vfs* plain = unixVfs();
    return plain->xDelete(plain, name, syncDir);
}

// The remaining VFS entries pass straight to the unix VFS; only open, delete and the files' sync
// add anything.
int cutAccess(sqlite3_vfs*, const char* name, int flags, int* out)
{
    return unixVfs()->xAccess(unixVfs(), name, flags, out);
}

int cutFullPathname(sqlite3_vfs*, const char* name, int size, char* out)
{
    return unixVfs()->xFullPathname(unixVfs(), name, size, out);
}

void* cutDlOpen(sqlite3_vfs*, const char* name)
{
    return unixVfs()->xDlOpen(unixVfs(), name);
}

void cutDlError(sqlite3_vfs*, int size, char* out)
{
    unixVfs()->xDlError(unixVfs(), size, out);
}

void (*cutDlSym(sqlite3_vfs*, void* handle, const char* symbol))(void)
{
    return unixVfs()->xDlSym(unixVfs(), handle, symbol);
}

void cutDlClose(sqlite3_vfs*, void* handle)
{
    unixVfs()->xDlClose(unixVfs(), handle);
}

int cutRandomness(sqlite3_vfs*, int size, char* out)
{
    return unixVfs()->xRandomness(unixVfs(), size, out);
}

int cutSleep(sqlite3_vfs*, int microseconds)
{
    return unixVfs()->xSleep(unixVfs(), microseconds);
}

int cutCurrentTime(sqlite3_vfs*, double* out)
{
    return unixVfs()->xCurrentTime(unixVfs(), out);
}

int cutGetLastError(sqlite3_vfs*, int size, char* out)
{
    return unixVfs()->xGetLastError(unixVfs(), size, out);
}

int cutCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out)
{
    return unixVfs()->xCurrentTimeInt64(unixVfs(), out);
}

// Built once, on first use. Each file block is a CutFile header with room for the unix file behind
// it, which is the layout realOf relies on. Version 2 offers xCurrentTimeInt64.
sqlite3_vfs& cutVfs()
{
    static sqlite3_vfs vfs = [] {
        sqlite3_vfs v{};
        v.iVersion = 2;
        v.szOsFile = static_cast<int>(sizeof(CutFile)) + unixVfs()->szOsFile;
        v.mxPathname = unixVfs()->mxPathname;
        v.zName = "gt430-power-cut";
        v.xOpen = cutOpen;
        v.xDelete = cutDelete;
        v.xAccess = cutAccess;
        v.xFullPathname = cutFullPathname;
        v.xDlOpen = cutDlOpen;
        v.xDlError = cutDlError;
        v.xDlSym = cutDlSym;
        v.xDlClose = cutDlClose;
        v.xRandomness = cutRandomness;
        v.xSleep = cutSleep;
        v.xCurrentTime = cutCurrentTime;
        v.xGetLastError = cutGetLastError;
        v.xCurrentTimeInt64 = cutCurrentTimeInt64;
        return v;
    }();
    return vfs;
}

// Files ending in "-shm" are left out of both the initial snapshot and image().
bool isSharedMemory(const QString& name)
{
    return name.endsWith(QLatin1String("-shm"));
}

QByteArray readWhole(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}

// Every regular file already in the folder counts as synced with its present content. The
// canonical path is kept for isWatched's comparison. `current` is published before the VFS becomes
// the default, so files opened through the new VFS are watched.
PowerCut::PowerCut(const QString& folder) : m_folder(QDir(folder).canonicalPath())
{
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        FileId id;
        if (!isSharedMemory(name) && idOf(dir.filePath(name), id))
            m_synced[id] = readWhole(dir.filePath(name));
    }
    current.store(this);
    sqlite3_vfs_register(&cutVfs(), 1);
    setFileSync(this);
}

// The reverse of the constructor: the program's syncs stop arriving first, and the unix VFS is the
// default again before the power cut's VFS is unregistered and `current` cleared.
PowerCut::~PowerCut()
{
    setFileSync(nullptr);
    sqlite3_vfs_register(unixVfs(), 1);
    sqlite3_vfs_unregister(&cutVfs());
    current.store(nullptr);
}

// Fails for anything but a regular file, a symbolic link included since it is not followed. The
// device packs major into the high 32 bits and minor into the low; without a reported birth time
// both birth fields are 0 and the id rests on device and inode.
bool PowerCut::idOf(const QString& path, FileId& id)
{
    struct statx info {};
    if (::statx(AT_FDCWD, QFile::encodeName(path).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_TYPE | STATX_INO | STATX_BTIME, &info) != 0 ||
        !S_ISREG(info.stx_mode))
        return false;
    const bool born = (info.stx_mask & STATX_BTIME) != 0;
    id = FileId{(quint64(info.stx_dev_major) << 32) | info.stx_dev_minor, info.stx_ino,
                born ? info.stx_btime.tv_sec : 0, born ? info.stx_btime.tv_nsec : 0};
    return true;
}

// Only the file's own folder is compared, so files in subfolders are not watched.
bool PowerCut::isWatched(const QString& path) const
{
    return QFileInfo(path).absolutePath() == m_folder;
}

// m_synced keeps the latest content per file identity, m_syncs counts syncs per file name; a file
// that cannot be stat'ed is neither kept nor counted.
void PowerCut::keep(const QString& path, const QByteArray& content)
{
    FileId id;
    if (!idOf(path, id))
        return;
    const std::lock_guard lock(m_mutex);
    m_synced[id] = content;
    ++m_syncs[QFileInfo(path).fileName()];
}

void PowerCut::forget(const QString& path)
{
    FileId id;
    if (!idOf(path, id))
        return;
    const std::lock_guard lock(m_mutex);
    m_synced.erase(id);
}

// Descriptors whose link cannot be read, or whose file lies elsewhere, are ignored.
void PowerCut::keepOpenFile(int fd)
{
    // Read through a descriptor of its own: the program's may be open for writing only.
    const QString link = QStringLiteral("/proc/self/fd/%1").arg(fd);
    const QString path = QFile::symLinkTarget(link);
    if (path.isEmpty() || !isWatched(path))
        return;
    keep(path, readWhole(link));
}

// Returns 0 or fdatasync's errno; the content is kept only after a successful sync.
int PowerCut::data(int fd)
{
    const int error = ::fdatasync(fd) == 0 ? 0 : errno;
    if (error == 0)
        keepOpenFile(fd);
    return error;
}

int PowerCut::all(int fd)
{
    const int error = ::fsync(fd) == 0 ? 0 : errno;
    if (error == 0)
        keepOpenFile(fd);
    return error;
}

// Walks the files present now, so a file renamed after its sync appears under its new name with
// the synced content; unsynced files and targets that cannot be opened are skipped.
void PowerCut::image(const QString& into) const
{
    const QDir dir(m_folder);
    const std::lock_guard lock(m_mutex);
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) {
        FileId id;
        if (isSharedMemory(name) || !idOf(dir.filePath(name), id))
            continue;
        const auto synced = m_synced.find(id);
        if (synced == m_synced.end())
            continue;
        QFile file(QDir(into).filePath(name));
        if (file.open(QIODevice::WriteOnly))
            file.write(synced->second);
    }
}

// An empty array means no such file, never synced, or synced while empty.
QByteArray PowerCut::synced(const QString& name) const
{
    FileId id;
    if (!idOf(QDir(m_folder).filePath(name), id))
        return {};
    const std::lock_guard lock(m_mutex);
    const auto found = m_synced.find(id);
    return found == m_synced.end() ? QByteArray() : found->second;
}

// A name never synced gives 0.
int PowerCut::syncs(const QString& name) const
{
    const std::lock_guard lock(m_mutex);
    return m_syncs.value(name);
}
