#include "engine/io/Folders.h"

#include "engine/core/Error.h"

#include <cstdlib>
#include <string_view>
#include <system_error>

namespace engine::io {

namespace {

std::filesystem::path fromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

std::filesystem::path executableFolder()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : exe.parent_path();
}

std::filesystem::path dataHome()
{
    auto xdg = fromEnvironment("XDG_DATA_HOME");
    if (!xdg.empty() && xdg.is_absolute())
        return xdg;
    auto home = fromEnvironment("HOME");
    return (home.empty() ? std::filesystem::path("/tmp") : home) / ".local" / "share";
}

}

Folders& Folders::instance()
{
    static Folders folders;
    return folders;
}

Folders::Folders()
{
    _application = defaultApplication();
    _storage = defaultStorage();
    _external = defaultStorage() / "external";
    if (auto p = fromEnvironment("ZARKWELL_APP_DIR"); !p.empty())
        _application = p;
    if (auto p = fromEnvironment("ZARKWELL_STORAGE_DIR"); !p.empty())
        _storage = p;
    if (auto p = fromEnvironment("ZARKWELL_EXTERNAL_DIR"); !p.empty())
        _external = p;
}

std::filesystem::path Folders::defaultApplication()
{
    return executableFolder() / "app";
}

std::filesystem::path Folders::defaultStorage()
{
    return dataHome() / "zarkwell";
}

void Folders::configure(int argc, const char* const* argv)
{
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
        take("--app-dir", _application) || take("--storage-dir", _storage) || take("--external-dir", _external);
    }
}

void Folders::set(const std::filesystem::path& application, const std::filesystem::path& storage,
    const std::filesystem::path& external)
{
    if (!application.empty())
        _application = application;
    if (!storage.empty())
        _storage = storage;
    if (!external.empty())
        _external = external;
}

std::filesystem::path resolveUnder(const std::filesystem::path& base, const std::string& relative)
{
    std::filesystem::path rel(relative);
    if (rel.is_absolute() || rel.has_root_name())
        throw Error("path outside its folder: " + relative);
    for (const auto& part : rel) {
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

std::filesystem::path Folders::inExternal(const std::string& relative) const
{
    return resolveUnder(_external, relative);
}

}
