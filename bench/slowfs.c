// slowfs: a passthrough file system over a local folder that makes every metadata request
// (lookup, getattr, readdir, unlink, rename and the other changes of a name) wait a fixed
// time first, as a round trip to a file server would. Requests are served by many threads,
// so requests issued at once overlap as they do on a server.
//
//   slowfs [--delay-us N] [--counts FILE] FOLDER MOUNTPOINT [FUSE options]
//
// The default delay is 500 us. Stops when unmounted (fusermount3 -u MOUNTPOINT); with
// --counts it then writes how many requests of each kind it served to FILE, one
// "KIND COUNT" line each, so a benchmark can tell what a tool asked of the server.
#define FUSE_USE_VERSION 31
#define _GNU_SOURCE

#include <dirent.h>
#include <errno.h>
#include <fcntl.h>
#include <fuse.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <time.h>
#include <unistd.h>

static int g_base = -1;           // the folder served, opened before mounting
static long g_delayNs = 500000;   // the wait before every metadata request
static const char* g_countsPath;  // where the counts go at unmount, if anywhere

// The requests that wait, by kind. The kernel's LOOKUP of a name and its GETATTR of a
// known file both arrive as getattr in this interface (run with -d to tell them apart).
enum Request { kGetAttr, kReadDir, kUnlink, kRename, kOther, kRequestKinds };
static const char* const kRequestNames[kRequestKinds] = {"lookup+getattr", "readdir", "unlink",
                                                         "rename", "other"};
static atomic_ulong g_counts[kRequestKinds];

static void Wait(enum Request request) {
    atomic_fetch_add_explicit(&g_counts[request], 1, memory_order_relaxed);
    struct timespec delay = {g_delayNs / 1000000000L, g_delayNs % 1000000000L};
    while (nanosleep(&delay, &delay) != 0 && errno == EINTR) {
    }
}

// The path below the served folder: FUSE hands "/a/b", openat wants "a/b" ("." for the top).
static const char* Relative(const char* path) {
    while (*path == '/') ++path;
    return *path != '\0' ? path : ".";
}

static int Result(int status) { return status == 0 ? 0 : -errno; }

static void* Init(struct fuse_conn_info* connection, struct fuse_config* config) {
    (void)connection;
    config->use_ino = 1;
    config->nullpath_ok = 0;
    return NULL;
}

static int GetAttr(const char* path, struct stat* info, struct fuse_file_info* file) {
    Wait(kGetAttr);
    if (file != NULL) return Result(fstat((int)file->fh, info));
    return Result(fstatat(g_base, Relative(path), info, AT_SYMLINK_NOFOLLOW));
}

static int OpenDir(const char* path, struct fuse_file_info* file) {
    const int fd = openat(g_base, Relative(path), O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
    if (fd < 0) return -errno;
    file->fh = (uint64_t)fd;
    return 0;
}

static int ReadDir(const char* path, void* buffer, fuse_fill_dir_t fill, off_t offset,
                   struct fuse_file_info* file, enum fuse_readdir_flags flags) {
    (void)path, (void)offset, (void)flags;
    Wait(kReadDir);
    const int fd = dup((int)file->fh);
    if (fd < 0) return -errno;
    DIR* stream = fdopendir(fd);
    if (stream == NULL) {
        const int error = errno;
        close(fd);
        return -error;
    }
    rewinddir(stream);
    // The whole listing at once (offset 0): FUSE then serves it in pages without asking again.
    for (struct dirent* item; (item = readdir(stream)) != NULL;) {
        struct stat info = {0};
        info.st_ino = item->d_ino;
        info.st_mode = (mode_t)DTTOIF(item->d_type);
        if (fill(buffer, item->d_name, &info, 0, 0) != 0) break;
    }
    closedir(stream);
    return 0;
}

static int ReleaseDir(const char* path, struct fuse_file_info* file) {
    (void)path;
    close((int)file->fh);
    return 0;
}

static int Unlink(const char* path) {
    Wait(kUnlink);
    return Result(unlinkat(g_base, Relative(path), 0));
}

static int Rmdir(const char* path) {
    Wait(kOther);
    return Result(unlinkat(g_base, Relative(path), AT_REMOVEDIR));
}

static int Mkdir(const char* path, mode_t mode) {
    Wait(kOther);
    return Result(mkdirat(g_base, Relative(path), mode));
}

static int Rename(const char* from, const char* to, unsigned int flags) {
    Wait(kRename);
    return Result(renameat2(g_base, Relative(from), g_base, Relative(to), flags));
}

static int Symlink(const char* target, const char* path) {
    Wait(kOther);
    return Result(symlinkat(target, g_base, Relative(path)));
}

static int ReadLink(const char* path, char* buffer, size_t size) {
    Wait(kOther);
    const ssize_t length = readlinkat(g_base, Relative(path), buffer, size - 1);
    if (length < 0) return -errno;
    buffer[length] = '\0';
    return 0;
}

static int Link(const char* from, const char* to) {
    Wait(kOther);
    return Result(linkat(g_base, Relative(from), g_base, Relative(to), 0));
}

static int Chmod(const char* path, mode_t mode, struct fuse_file_info* file) {
    (void)file;
    Wait(kOther);
    return Result(fchmodat(g_base, Relative(path), mode, 0));
}

static int Chown(const char* path, uid_t uid, gid_t gid, struct fuse_file_info* file) {
    (void)file;
    Wait(kOther);
    return Result(fchownat(g_base, Relative(path), uid, gid, AT_SYMLINK_NOFOLLOW));
}

static int Utimens(const char* path, const struct timespec times[2], struct fuse_file_info* file) {
    (void)file;
    Wait(kOther);
    return Result(utimensat(g_base, Relative(path), times, AT_SYMLINK_NOFOLLOW));
}

static int Truncate(const char* path, off_t size, struct fuse_file_info* file) {
    Wait(kOther);
    if (file != NULL) return Result(ftruncate((int)file->fh, size));
    const int fd = openat(g_base, Relative(path), O_WRONLY | O_NOFOLLOW);
    if (fd < 0) return -errno;
    const int status = Result(ftruncate(fd, size));
    close(fd);
    return status;
}

static int Create(const char* path, mode_t mode, struct fuse_file_info* file) {
    Wait(kOther);
    const int fd = openat(g_base, Relative(path), file->flags | O_NOFOLLOW, mode);
    if (fd < 0) return -errno;
    file->fh = (uint64_t)fd;
    return 0;
}

static int Open(const char* path, struct fuse_file_info* file) {
    const int fd = openat(g_base, Relative(path), file->flags | O_NOFOLLOW);
    if (fd < 0) return -errno;
    file->fh = (uint64_t)fd;
    return 0;
}

static int Read(const char* path, char* buffer, size_t size, off_t offset,
                struct fuse_file_info* file) {
    (void)path;
    const ssize_t count = pread((int)file->fh, buffer, size, offset);
    return count < 0 ? -errno : (int)count;
}

static int Write(const char* path, const char* buffer, size_t size, off_t offset,
                 struct fuse_file_info* file) {
    (void)path;
    const ssize_t count = pwrite((int)file->fh, buffer, size, offset);
    return count < 0 ? -errno : (int)count;
}

static int Release(const char* path, struct fuse_file_info* file) {
    (void)path;
    close((int)file->fh);
    return 0;
}

static void Destroy(void* data) {
    (void)data;
    if (g_countsPath == NULL) return;
    FILE* file = fopen(g_countsPath, "w");
    if (file == NULL) return;
    for (int kind = 0; kind < kRequestKinds; ++kind) {
        fprintf(file, "%s %lu\n", kRequestNames[kind], atomic_load(&g_counts[kind]));
    }
    fclose(file);
}

static int StatFs(const char* path, struct statvfs* info) {
    (void)path;
    return Result(fstatvfs(g_base, info));
}

static const struct fuse_operations kOperations = {
    .init = Init,
    .destroy = Destroy,
    .getattr = GetAttr,
    .opendir = OpenDir,
    .readdir = ReadDir,
    .releasedir = ReleaseDir,
    .unlink = Unlink,
    .rmdir = Rmdir,
    .mkdir = Mkdir,
    .rename = Rename,
    .symlink = Symlink,
    .readlink = ReadLink,
    .link = Link,
    .chmod = Chmod,
    .chown = Chown,
    .utimens = Utimens,
    .truncate = Truncate,
    .create = Create,
    .open = Open,
    .read = Read,
    .write = Write,
    .release = Release,
    .statfs = StatFs,
};

int main(int argc, char** argv) {
    int next = 1;
    for (; next + 1 < argc && strncmp(argv[next], "--", 2) == 0; next += 2) {
        if (strcmp(argv[next], "--delay-us") == 0) {
            char* end = NULL;
            const long micros = strtol(argv[next + 1], &end, 10);
            if (*end != '\0' || micros < 0) {
                fprintf(stderr, "slowfs: bad delay %s\n", argv[next + 1]);
                return 2;
            }
            g_delayNs = micros * 1000L;
        } else if (strcmp(argv[next], "--counts") == 0) {
            // The file system goes on in the background, from the root folder.
            if (argv[next + 1][0] != '/') {
                fprintf(stderr, "slowfs: --counts wants an absolute path\n");
                return 2;
            }
            g_countsPath = argv[next + 1];
        } else {
            break;
        }
    }
    if (next + 1 >= argc) {
        fprintf(stderr,
                "usage: slowfs [--delay-us N] [--counts FILE] FOLDER MOUNTPOINT "
                "[FUSE options]\n");
        return 2;
    }
    const char* folder = argv[next++];
    g_base = open(folder, O_RDONLY | O_DIRECTORY);
    if (g_base < 0) {
        fprintf(stderr, "slowfs: cannot open %s: %s\n", folder, strerror(errno));
        return 1;
    }
    // The mount point and the options go to FUSE as they came.
    argv[next - 1] = argv[0];
    return fuse_main(argc - next + 1, argv + next - 1, &kOperations, NULL);
}
