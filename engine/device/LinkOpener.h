#pragma once
#include <filesystem>
#include <string>

namespace engine::device {

// Opens a link in the desktop's browser (SDL_OpenURL). Only http and https links, and
// files inside the application folder, are opened; nothing goes through a shell.
// Returns false when the link was refused or could not be handed over.
class LinkOpener {
public:
    explicit LinkOpener(std::filesystem::path applicationFolder) : _applicationFolder(std::move(applicationFolder)) {}

    bool open(const std::string& link) const;
    // The check alone: the address the browser would get (a file as a file:// address),
    // or empty when refused.
    std::string target(const std::string& link) const;

private:
    std::filesystem::path _applicationFolder;
};

}
