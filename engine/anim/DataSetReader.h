#pragma once
#include "engine/anim/DataSet.h"

#include <string>
#include <vector>

namespace engine::anim {

// Reads the data set format of README.md. A bad entry (an unknown bone, a key out of
// order, a movement without duration) is reported with its file and line and skipped,
// and reading goes on, so one pass lists every problem of a file.
class DataSetReader {
public:
    // `source` names the text in problem lines (usually its path).
    static DataSet parse(const std::string& xml, const std::string& source, std::vector<std::string>& problems);
    // Reads a file; a file that cannot be read gives an empty set and a problem.
    static DataSet readFile(const std::string& path, std::vector<std::string>& problems);
};

}
