#pragma once

#include "platform/FileSync.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <map>
#include <mutex>
#include <tuple>

// A power cut seen, not assumed. While it lives, SQLite opens every file
// through a file system of its own (a VFS over the default unix one, made the
// default), and the program's own syncs (platform/FileSync.h) come to it as
// well: of each file in `folder` it keeps what the file held at its last
// sync, the files already there counting as synced. image() lays down in
// another folder what a power cut now would leave of `folder`: each file as
// it was at its last sync, a file never synced not at all (names as they
// stand; SQLite's shared-memory index, never synced and made anew at the
// next opening, stays out). A file is told from another by its inode and its
// birth, so a name taken over by a rename keeps what was synced under the
// old name. The program that writes the folder goes before the power cut
// does: a sync on its way when this goes would find it gone.
class PowerCut final : public FileSync {
public:
    explicit PowerCut(const QString& folder);
    ~PowerCut() override;
    PowerCut(const PowerCut&) = delete;
    PowerCut& operator=(const PowerCut&) = delete;

    // Into an empty folder `into`.
    void image(const QString& into) const;
    // How often a file of this name was synced.
    int syncs(const QString& name) const;
    // What the file of this name held at its last sync (what the image would hold).
    QByteArray synced(const QString& name) const;

    int data(int fd) override;
    int all(int fd) override;

    // For the file system's files.
    bool isWatched(const QString& path) const;
    void keep(const QString& path, const QByteArray& content);
    void forget(const QString& path);

private:
    // Device, inode, birth (seconds, nanoseconds).
    using FileId = std::tuple<quint64, quint64, qint64, quint32>;
    static bool idOf(const QString& path, FileId& id);
    void keepOpenFile(int fd);

    QString m_folder;
    mutable std::mutex m_mutex;
    std::map<FileId, QByteArray> m_synced;
    QHash<QString, int> m_syncs;
};
