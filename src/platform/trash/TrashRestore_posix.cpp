#include "platform/trash/TrashRestore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

#include "platform/files/FileDescriptor.h"
#include "platform/files/MoveNoReplace.h"
#include "platform/process/UncutStep.h"
#include "platform/trash/TrashRecordPath.h"

namespace kelvex {
namespace {

constexpr int kFolderFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC;
// Far more than any record holds: a longer one is no record of ours to trust.
constexpr std::size_t kLongestRecord = 1 << 16;

RestoreResult Refused(RestoreFailure failure, std::string path = {}) {
    return RestoreResult{failure, Failure::None, std::move(path), false};
}

RestoreResult SystemFailure(int error, std::string path) {
    return RestoreResult{RestoreFailure::Failed, FailureOfErrno(error), std::move(path), false};
}

bool IsPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

std::string_view LastName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view ParentOf(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return slash == 0 ? std::string_view("/") : path.substr(0, slash);
}

// The names of a path's parts, without empty ones and "."; nothing when one is "..".
std::optional<std::vector<std::string>> PartsOf(std::string_view path) {
    std::vector<std::string> parts;
    for (std::size_t start = 0; start <= path.size();) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(start, end - start);
        if (part == "..") return std::nullopt;
        if (!part.empty() && part != ".") parts.emplace_back(part);
        start = end + 1;
    }
    return parts;
}

// The folder below which a trash's relative paths start: $topdir of $topdir/.Trash-$uid and
// $topdir/.Trash/$uid; nothing for the home trash, whose paths are absolute.
std::optional<std::string> TopDirectoryOf(std::string_view trash) {
    const std::string_view name = LastName(trash);
    const std::string_view parent = ParentOf(trash);
    if (name.starts_with(".Trash-") && name.size() > 7) return std::string(parent);
    if (LastName(parent) == ".Trash" && parent != "/") return std::string(ParentOf(parent));
    return std::nullopt;
}

// The open trash: the folder itself and its files/ and info/, none a link, all this user's.
struct OpenTrash {
    FileDescriptor files;
    FileDescriptor info;
};

bool OpenOwnFolder(int parent, const char* name, FileDescriptor& folder) {
    folder = FileDescriptor(::openat(parent, name, kFolderFlags));
    struct stat status {};
    return folder.IsOpen() && ::fstat(folder.Get(), &status) == 0 && status.st_uid == ::geteuid();
}

bool OpenTrashFolders(const std::string& trash, OpenTrash& open) {
    // The folders above the trash may be links the user made, as for the home trash.
    const FileDescriptor above(
        ::open(std::string(ParentOf(trash)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    FileDescriptor folder;
    return above.IsOpen() &&
           OpenOwnFolder(above.Get(), std::string(LastName(trash)).c_str(), folder) &&
           OpenOwnFolder(folder.Get(), "files", open.files) &&
           OpenOwnFolder(folder.Get(), "info", open.info);
}

// The record's text; nothing when it is not a regular file that can be read whole.
std::optional<std::string> ReadRecord(int info, const std::string& name, int& error) {
    const FileDescriptor fd(
        ::openat(info, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    struct stat status {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &status) != 0) {
        error = errno;
        return std::nullopt;
    }
    error = 0;
    if (!S_ISREG(status.st_mode) || static_cast<std::size_t>(status.st_size) > kLongestRecord) {
        return std::nullopt;
    }
    std::string text(kLongestRecord + 1, '\0');
    std::size_t got = 0;
    while (got < text.size()) {
        const ssize_t step = ::read(fd.Get(), text.data() + got, text.size() - got);
        if (step < 0 && errno == EINTR) continue;
        if (step < 0) return std::nullopt;
        if (step == 0) break;
        got += static_cast<std::size_t>(step);
    }
    if (got > kLongestRecord) return std::nullopt;
    text.resize(got);
    return text;
}

// The folders of the path made again on the way; removed again when the move fails.
class MadeFolders {
public:
    ~MadeFolders() {
        for (auto made = m_made.rbegin(); made != m_made.rend(); ++made) {
            ::unlinkat(made->first, made->second.c_str(), AT_REMOVEDIR);
        }
    }
    void Add(int parent, const std::string& name) { m_made.emplace_back(parent, name); }
    void Keep() { m_made.clear(); }

private:
    std::vector<std::pair<int, std::string>> m_made;  // the parents stay open meanwhile
};

// The parts of the path a trash's record holds, from the root; nothing when it holds none, or
// one its trash may not hold: a top directory's trash holds paths inside its top directory,
// the home trash absolute ones.
std::optional<std::vector<std::string>> RecordedParts(const std::string& trash,
                                                      std::string_view record) {
    const std::optional<std::string> recorded = PathInTrashRecord(record);
    const std::optional<std::string> top = TopDirectoryOf(trash);
    if (!recorded || recorded->starts_with('/') == top.has_value()) return std::nullopt;
    std::optional<std::vector<std::string>> parts =
        PartsOf(top ? *top + "/" + *recorded : *recorded);
    if (!parts || parts->empty()) return std::nullopt;
    return parts;
}

std::string JoinedPath(const std::vector<std::string>& parts) {
    std::string path;
    for (const std::string& part : parts) path += "/" + part;
    return path;
}

// Opens the folders that hold the last of `parts`, from the root down and never through a
// link, making the missing ones. None, or why the entry cannot go back there.
RestoreResult OpenWayDown(const std::vector<std::string>& parts,
                          std::vector<FileDescriptor>& folders, MadeFolders& made) {
    folders.emplace_back(::open("/", kFolderFlags));
    for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
        const int parent = folders.back().Get();
        const char* name = parts[i].c_str();
        FileDescriptor next(::openat(parent, name, kFolderFlags));
        if (!next.IsOpen() && errno == ENOENT) {
            if (::mkdirat(parent, name, 0777) != 0) return SystemFailure(errno, {});
            made.Add(parent, name);
            next = FileDescriptor(::openat(parent, name, kFolderFlags));
        }
        if (!next.IsOpen()) {
            const int failed = errno;
            struct stat status {};
            if (::fstatat(parent, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
                return SystemFailure(failed, {});
            }
            return Refused(S_ISLNK(status.st_mode) ? RestoreFailure::FolderIsLink
                                                   : RestoreFailure::PathTaken);
        }
        folders.push_back(std::move(next));
    }
    return {};
}

}  // namespace

RestoreResult RestoreFromTrash(const std::string& trash, std::string_view storedName,
                               const std::optional<std::string>& expectedPath) {
    OpenTrash open;
    if (!trash.starts_with('/') || !OpenTrashFolders(trash, open)) {
        return Refused(RestoreFailure::TrashRefused);
    }
    if (!IsPlainName(storedName)) return Refused(RestoreFailure::GoneFromTrash);
    const std::string stored(storedName);
    const std::string recordName = stored + ".trashinfo";

    int error = 0;
    const std::optional<std::string> record = ReadRecord(open.info.Get(), recordName, error);
    if (!record) {
        return Refused(error == ENOENT ? RestoreFailure::RecordMissing
                                       : RestoreFailure::RecordUnreadable);
    }
    const std::optional<std::vector<std::string>> parts = RecordedParts(trash, *record);
    if (!parts) return Refused(RestoreFailure::RecordUnreadable);
    const std::string path = JoinedPath(*parts);
    if (expectedPath && *expectedPath != path) return Refused(RestoreFailure::NotThePath, path);

    struct stat entry {};
    if (::fstatat(open.files.Get(), stored.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
        return errno == ENOENT ? Refused(RestoreFailure::GoneFromTrash, path)
                               : SystemFailure(errno, path);
    }
    std::vector<FileDescriptor> folders;
    MadeFolders made;  // after `folders`: its folders' parents are closed after it
    RestoreResult result = OpenWayDown(*parts, folders, made);
    result.path = path;
    if (result.failure != RestoreFailure::None) return result;

    // The move and the record's removal are one step that a stop signal never cuts in two.
    const UncutStep uncut;
    const int moved = MoveNoReplace(open.files.Get(), stored.c_str(), folders.back().Get(),
                                    parts->back().c_str());
    if (moved == EEXIST) return Refused(RestoreFailure::PathTaken, path);
    if (moved == EXDEV) return Refused(RestoreFailure::OtherFileSystem, path);
    if (moved != 0) return SystemFailure(moved, path);
    made.Keep();
    result.recordLeft = ::unlinkat(open.info.Get(), recordName.c_str(), 0) != 0;
    return result;
}

}  // namespace kelvex
