/*
 * Provides the program's one FileSync: by default fdatasync and fsync, each returning errno on
 * failure or 0; a replacement installed through the seam takes their place.
 */
#include "platform/FileSync.h"

#include "platform/Seam.h"

#include <cerrno>
#include <unistd.h>

namespace {

class SystemSync final : public FileSync {
public:
    int data(int fd) override { return ::fdatasync(fd) == 0 ? 0 : errno; }
    int all(int fd) override { return ::fsync(fd) == 0 ? 0 : errno; }
};

}

FileSync& fileSync()
{
    return Seam<FileSync, SystemSync>::get();
}

void setFileSync(FileSync* replacement)
{
    Seam<FileSync, SystemSync>::install(replacement);
}
