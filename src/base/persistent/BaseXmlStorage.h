#pragma once
#include "base/persistent/FieldTable.h"

#include <cstdint>
#include <filesystem>
#include <string>

// A small state file of the installation in the storage folder: every field of the
// subclass's table is one child element of the root "userSettings", in name order,
// read back by the field's type. UserSettings and AppData are its two subclasses.
//
// A missing, unreadable or broken file counts as absent: the fields keep their
// values, one line goes to the remote log, and load() reports that nothing was read.
// The base load keeps a broken file's bytes aside as "NAME.<time>.bad" (the last five).
class BaseXmlStorage : public persistent::Reflectable {
public:
    explicit BaseXmlStorage(const std::string& fileName);
    virtual ~BaseXmlStorage() = default;

    virtual void load();
    // Replaces the file atomically; a file that cannot be written throws engine::Error.
    virtual void save();

    const std::filesystem::path& filePath() const { return _filePath; }
    static constexpr const char* rootName = "userSettings";
    // The game writes a few hundred bytes here; a larger file is refused unread.
    static constexpr std::uintmax_t maxFileBytes = 1 << 20;

protected:
    // The base load; true when a well-formed file was read.
    bool loadFile();
    enum class LoadResult { Missing, Read, Damaged };
    // The base load, telling a missing file from a damaged one; the bytes read (when
    // there were any within the limit) go to `bytes`. A damaged file is kept aside
    // when `keepDamaged`.
    LoadResult loadFileReporting(std::string* bytes, bool keepDamaged);

private:
    void applyElements(const pugi::xml_node& root);
    std::string _fileName;
    std::filesystem::path _filePath;
};
