/*
 * Makes a new folder under the system's temporary folder and makes it current for the object's
 * lifetime, so relative names in write and read land inside it.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

// A scratch folder that the test works in; removed, and the old folder restored, at the end.
class TempFolder {
public:
    // previous_ is taken in the initialiser list, before the current folder changes.
    TempFolder() : previous_(std::filesystem::current_path()) {
        std::random_device random;
        // create_directory gives false when the name already exists, so another random name is
        // tried.
        do {
            path_ = std::filesystem::temp_directory_path() / ("cadrelle-" + std::to_string(random()));
        } while (!std::filesystem::create_directory(path_));
        std::filesystem::current_path(path_);
    }
    ~TempFolder() {
        // The folder is left before it is removed; errors are ignored so the destructor cannot
        // throw.
        std::filesystem::current_path(previous_);
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    static void write(const std::string& name, const std::string& bytes) {
        std::ofstream(name, std::ios::binary) << bytes;
    }
    static std::string read(const std::string& name) {
        std::ifstream file(name, std::ios::binary);
        return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};
