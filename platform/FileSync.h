#pragma once

// Forcing what was written to a file onto the disk, for the program's own
// files (the journal of what waits, the durable files, the compacted copy):
// one place, so that a test sees every sync as a power cut would.
class FileSync {
public:
    virtual ~FileSync() = default;
    // fdatasync: the file's data and what reading it back needs. The error number, 0 when done.
    virtual int data(int fd) = 0;
    // fsync: the data and everything else of the file (of a folder: its names).
    virtual int all(int fd) = 0;
};

FileSync& fileSync();
// Installs a sync (not owned); nullptr restores the system's.
void setFileSync(FileSync* replacement);
