#include "engine/io/Folders.h"

#include "engine/core/Error.h"

#include "engine/io/File.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>
#include <system_error>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::io {

namespace {

// A variable that is set but empty counts as unset; both give an empty path.
std::filesystem::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path executableFolder()
{
    std::error_code ec;
    // On Linux this link names the running program, so the result does not depend on the working
    // folder. Only when it cannot be read does the working folder stand in.
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

// The desktop's rule: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share,
// the home folder from $HOME or, without it, from the password database. Without any
// home there is none: never a shared folder such as /tmp.
std::filesystem::path dataHome()
{
    auto xdg = fromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute())
        return xdg;
    auto home = fromEnvironment("HOME");
    // A relative $HOME is thrown away like a missing one, as it would point somewhere else from
    // each working folder.
    if (home.empty() || !home.is_absolute()) {
        home.clear();
        // getpwuid gives null when the user has no entry, and an entry may have an empty folder;
        // both leave `home` empty.
        if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
            home = entry->pw_dir;
    }
    if (home.empty() || !home.is_absolute())
        return {};
    return home / ".local" / "share";
}

// Makes `folder` and the missing folders above it, each new one private (0700).
void makePrivateFolders(const std::filesystem::path& folder)
{
    std::filesystem::path made;
    // Walks down from the root: for /home/u/data it tries /, /home, /home/u and /home/u/data.
    // Folders that exist answer EEXIST and keep their mode. EEXIST also comes for a plain file or
    // a link, which is why checkOwnFolder has to follow.
    for (const auto& part : folder) {
        made /= part;
        if (::mkdir(made.c_str(), 0700) != 0 && errno != EEXIST)
            throw Error("cannot make the storage folder " + made.string() + ": " + std::strerror(errno));
    }
}

// A storage folder must be a real folder of this user: never a link, never another's.
void checkOwnFolder(const std::filesystem::path& folder)
{
    struct stat info {};
    // lstat describes the entry itself; stat would follow a link and hide it from the next test.
    if (::lstat(folder.c_str(), &info) != 0)
        throw Error("cannot use the storage folder " + folder.string() + ": " + std::strerror(errno));
    if (S_ISLNK(info.st_mode))
        throw Error("the storage folder " + folder.string() + " is a link; refusing to follow it");
    if (!S_ISDIR(info.st_mode))
        throw Error("the storage folder " + folder.string() + " is not a folder");
    if (info.st_uid != ::geteuid())
        throw Error("the storage folder " + folder.string() + " belongs to another user; refusing to use it");
    // Any right for group or others triggers the change: 0755 & 077 leaves 055, so the mode
    // becomes 0700. A folder already at 0700 is left alone.
    if ((info.st_mode & 077) != 0 && ::chmod(folder.c_str(), 0700) != 0)
        throw Error("cannot make the storage folder " + folder.string() + " private: " + std::strerror(errno));
}

// Only this user can write in a group's name when it is the user's own group with no
// other members.
bool isOwnGroupAlone(gid_t gid)
{
    if (gid != ::getegid())
        return false;
    const struct group* entry = ::getgrgid(gid);
    return entry && (!entry->gr_mem || !entry->gr_mem[0]);
}

// Whoever may write in the folder that holds the storage folder may rename it and put
// another in its place between two starts, or in the middle of one. A sticky folder
// (such as /tmp) lets nobody but the owner rename what lies in it.
void checkParentFolder(const std::filesystem::path& folder)
{
    const auto parent = folder.parent_path();
    struct stat info {};
    if (::stat(parent.c_str(), &info) != 0)
        throw Error("cannot use the storage folder " + folder.string() + ": " + std::strerror(errno));
    const bool ownerIsTrusted = info.st_uid == ::geteuid() || info.st_uid == 0;
    const bool othersWrite = (info.st_mode & S_IWOTH) != 0 || ((info.st_mode & S_IWGRP) != 0 && !isOwnGroupAlone(info.st_gid));
    if (!ownerIsTrusted || (othersWrite && (info.st_mode & S_ISVTX) == 0))
        throw Error("the storage folder " + folder.string() + " lies in " + parent.string()
            + ", which other users can change; refusing to use it (choose a folder in one that only you can write)");
}

bool isPathEnd(char c)
{
    return c == '/' || c == ' ' || c == '"' || c == '\'' || c == ':' || c == ';' || c == ',' || c == ')' || c == '\n';
}

// Replaces `folder` where it stands as a whole path (at its end or before a "/"):
// "folder/x" becomes `relative` + "x", "folder" alone `alone`.
void replaceFolder(std::string& text, const std::string& folder, const std::string& relative, const std::string& alone)
{
    if (folder.size() < 2)
        return;
    for (std::size_t at = text.find(folder); at != std::string::npos; at = text.find(folder, at)) {
        const std::size_t end = at + folder.size();
        if (end < text.size() && !isPathEnd(text[end])) {
            at = end;
            continue;
        }
        const bool inside = end < text.size() && text[end] == '/';
        const std::string& by = inside ? relative : alone;
        text.replace(at, folder.size() + (inside ? 1 : 0), by);
        at += by.size();
    }
}

}

Folders& Folders::instance()
{
    // Built on the first call, so the environment is read then and later changes to it are not
    // seen.
    static Folders folders;
    return folders;
}

Folders::Folders()
{
    _application = defaultApplication();
    _storage = defaultStorage();
    if (!_storage.empty())
        _external = _storage / "external";
    if (auto p = fromEnvironment("ZARKWELL_APP_DIR"); !p.empty())
        _application = p;
    if (auto p = fromEnvironment("ZARKWELL_STORAGE_DIR"); !p.empty()) {
        _storage = p;
        _external = _storage / "external";
    }
    if (auto p = fromEnvironment("ZARKWELL_EXTERNAL_DIR"); !p.empty()) {
        _external = p;
        _externalGiven = true;
    }
}

std::filesystem::path Folders::defaultApplication()
{
    return executableFolder() / "app";
}

std::filesystem::path Folders::defaultStorage()
{
    auto home = dataHome();
    // An empty home must stay empty; appending to it would give the relative path "zarkwell".
    return home.empty() ? home : home / "zarkwell";
}

void Folders::prepareStorage() const
{
    if (_storage.empty())
        throw Error("no storage folder: neither $XDG_DATA_HOME nor a home folder is set; "
                    "give one with --storage-dir or ZARKWELL_STORAGE_DIR");
    if (!_storage.is_absolute())
        throw Error("the storage folder " + _storage.string() + " is not an absolute path");
    for (const auto& folder : {_storage, _storage / "save"}) {
        // Nothing is made in a folder that others can change.
        makePrivateFolders(folder.parent_path());
        checkParentFolder(folder);
        makePrivateFolders(folder);
        checkOwnFolder(folder);
    }
    for (const auto& folder : {_storage, _storage / "save"})
        anchorFolder(folder);
}

std::size_t Folders::removeStaleTemporaries() const
{
    std::size_t removed = 0;
    for (const auto& folder : {_storage, _storage / "save"}) {
        // With no storage folder the second path would be a plain "save" in the working folder, so
        // the empty test guards both rounds.
        std::error_code ec;
        // Never through a link: a linked folder is not ours to tidy.
        if (!_storage.empty() && std::filesystem::symlink_status(folder, ec).type() == std::filesystem::file_type::directory)
            removed += io::removeStaleTemporaries(folder);
    }
    return removed;
}

void Folders::configure(int argc, const char* const* argv)
{
    bool storageGiven = false;
    _externalGiven = !fromEnvironment("ZARKWELL_EXTERNAL_DIR").empty();
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        auto take = [&](std::string_view option, std::filesystem::path& target) {
            if (arg == option && i + 1 < argc) {
                target = argv[++i];
                return true;
            }
            std::string prefix = std::string(option) + "=";
            if (arg.substr(0, prefix.size()) == prefix) {
                target = std::string(arg.substr(prefix.size()));
                return true;
            }
            return false;
        };
        if (take("--storage-dir", _storage))
            storageGiven = true;
        else if (take("--external-dir", _external))
            _externalGiven = true;
        else
            take("--app-dir", _application);
    }
    // The default profile's external folder is not this storage folder's.
    if (storageGiven && !_externalGiven)
        _external = _storage / "external";
    // A folder given on the command line or in the environment is taken from where the
    // program was started, once, so it cannot drift with the working folder.
    std::error_code ec;
    for (auto* folder : {&_application, &_storage, &_external}) {
        if (!folder->empty() && folder->is_relative())
            *folder = std::filesystem::absolute(*folder, ec);
    }
}

void Folders::set(const std::filesystem::path& application, const std::filesystem::path& storage,
    const std::filesystem::path& external)
{
    if (!application.empty())
        _application = application;
    if (!storage.empty() && storage != _storage) {
        // The folders kept open were the old storage folder's.
        releaseAnchoredFolders();
        _storage = storage;
    }
    if (!external.empty())
        _external = external;
}

std::string Folders::withRelativeNames(std::string text) const
{
    struct Root {
        std::string folder, relative, alone;
    };
    std::vector<Root> roots;
    for (const auto* folder : {&_storage, &_application, &_external}) {
        if (!folder->empty())
            roots.push_back({folder->lexically_normal().string(), "", "."});
    }
    if (const auto home = fromEnvironment("HOME"); !home.empty() && home.is_absolute())
        roots.push_back({home.lexically_normal().string(), "~/", "~"});
    for (Root& root : roots) {
        while (root.folder.size() > 1 && root.folder.back() == '/')
            root.folder.pop_back();
    }
    // The longest first: the external root may lie in the storage folder.
    std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) { return a.folder.size() > b.folder.size(); });
    for (const Root& root : roots)
        replaceFolder(text, root.folder, root.relative, root.alone);
    return text;
}

std::string Folders::nameForLog(const std::filesystem::path& path) const
{
    return withRelativeNames(path.string());
}

std::filesystem::path resolveUnder(const std::filesystem::path& base, const std::string& relative)
{
    std::filesystem::path rel(relative);
    // Joining an absolute path with `/` would discard `base` altogether, so it has to be refused
    // before the join.
    if (rel.is_absolute() || rel.has_root_name())
        throw Error("path outside its folder: " + relative);
    for (const auto& part : rel) {
        // Compares whole steps: "a..b" is an ordinary name, while "a/../b" is refused although it
        // would end up inside. Nothing is looked up on disk, so the path need not exist.
        if (part == "..")
            throw Error("path outside its folder: " + relative);
    }
    return base / rel;
}

std::filesystem::path Folders::inApplication(const std::string& relative) const
{
    return resolveUnder(_application, relative);
}

std::filesystem::path Folders::inStorage(const std::string& relative) const
{
    return resolveUnder(_storage, relative);
}

}
