/*
 * Makes folders private to the user and checks who owns them and who may use them. MakeOwnFolder
 * and CheckOwnFolder share the same stat and the same checks, so both judge a folder alike; they
 * differ in that the first creates what is missing and the second lets it pass. An existing
 * folder's mode is judged but not changed.
 */
#include "host/OwnFolder.h"

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace host {

std::string QuotedPath(const std::filesystem::path& path)
{
    return "'" + path.string() + "'";
}

namespace {

// The checks on what stat found there.
bool Check(const struct stat& info, const std::filesystem::path& folder, const std::string& what,
           FolderAccess access, std::string& reason)
{
    if (!S_ISDIR(info.st_mode)) {
        reason = what + " " + QuotedPath(folder) + " is not a folder";
        return false;
    }
    if (info.st_uid != geteuid()) {
        reason = what + " " + QuotedPath(folder) + " belongs to another user";
        return false;
    }
    // 077 covers all group and other bits, so 0700 passes and 0750 fails. The test below looks at
    // the write bits alone: 0755 passes there and 0775 fails.
    if (access == FolderAccess::UserOnly && (info.st_mode & 077) != 0) {
        reason = what + " " + QuotedPath(folder) + " is open to other users (it must be mode 0700)";
        return false;
    }
    if (access == FolderAccess::ReadByOthers && (info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
        reason = what + " " + QuotedPath(folder) + " can be written by other users";
        return false;
    }
    return true;
}

// stat, or lstat where a link in the folder's place is not followed.
int StatOf(const std::filesystem::path& folder, FolderAccess access, struct stat& info)
{
    // lstat describes the link itself, so with UserOnly a link fails the folder test in Check even
    // when it leads to a good folder.
    return access == FolderAccess::UserOnly ? ::lstat(folder.c_str(), &info) : ::stat(folder.c_str(), &info);
}

}  // namespace

bool MakeOwnFolder(const std::filesystem::path& folder, const std::string& what, FolderAccess access,
                   std::string& reason)
{
    // Each missing folder from the top down, so that none is ever made with
    // more than the user's own access.
    std::filesystem::path made;
    // For "/a/b" this tries "/", "/a" and "/a/b". EEXIST is passed over whatever stands there: a
    // plain file in the middle makes the next mkdir fail, and one at the end is found by Check.
    for (const std::filesystem::path& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST) {
            reason = "cannot make " + what + " " + QuotedPath(made) + ": " + std::strerror(errno);
            return false;
        }
    }
    struct stat info {};
    if (StatOf(folder, access, info) != 0) {
        reason = "cannot read " + what + " " + QuotedPath(folder) + ": " + std::strerror(errno);
        return false;
    }
    return Check(info, folder, what, access, reason);
}

bool CheckOwnFolder(const std::filesystem::path& folder, const std::string& what, FolderAccess access,
                    std::string& reason)
{
    struct stat info {};
    if (StatOf(folder, access, info) != 0) {
        // Only a missing folder passes; another failure, such as a parent that may not be
        // searched, is reported.
        if (errno == ENOENT)
            return true;
        reason = "cannot read " + what + " " + QuotedPath(folder) + ": " + std::strerror(errno);
        return false;
    }
    return Check(info, folder, what, access, reason);
}

}  // namespace host
