// A scratch folder, removed with everything in it when its owner goes; for tests and benchmarks.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

// Tests and benchmarks both make scratch folders, and benchmarks use no code from tests/, so the
// one helper lives here among the tools' shared code.
class TempFolder {
public:
    // A new folder "<prefix>-XXXXXX" in `parent` (the system's temporary folder when empty);
    // path() is empty when it could not be made.
    explicit TempFolder(const std::string& prefix = "tobirando",
                        const std::filesystem::path& parent = {}) {
        std::error_code ignored;
        const std::filesystem::path base =
            parent.empty() ? std::filesystem::temp_directory_path(ignored) : parent;
        std::string pattern = (base / (prefix + "-XXXXXX")).string();
        path_ = ::mkdtemp(pattern.data()) ? pattern : "";
    }
    ~TempFolder() {
        std::error_code ignored;
        if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }

    // Writes a file below the folder, creating the folders on the way.
    std::string write(const std::string& relative, const std::string& content) const {
        std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full.parent_path());
        std::ofstream(full, std::ios::binary) << content;
        return full.string();
    }

    std::string mkdir(const std::string& relative) const {
        std::filesystem::path full = std::filesystem::path(path_) / relative;
        std::filesystem::create_directories(full);
        return full.string();
    }

private:
    std::string path_;
};
