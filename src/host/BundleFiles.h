#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The records of the version files. The scripts read those files themselves.

namespace host {

struct VersionElement {
    std::string file;
    std::string md5;
    std::int64_t length = 0;
};

struct VersionElementData {
    std::string resVersion;
    std::string dynamicResVersion;
    std::vector<VersionElement> data;
    std::vector<std::string> exclude;
};

struct DynamicVersionElementData {
    std::string dynamicResVersion;
    std::vector<VersionElement> data;
};

struct ActivityConfig {
    std::string checkVersion;
    bool isRelease = false;
};

} // namespace host
