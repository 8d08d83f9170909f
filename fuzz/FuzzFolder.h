#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

/// A private temporary folder for the run of a fuzz target, removed when the process ends.
/// The parsers under test read files, so each input is written here first.
class FuzzFolder {
public:
    static const std::filesystem::path& path();
    /// Writes `size` bytes to `name` inside the folder; its full path.
    static std::string write(const std::string& name, const std::uint8_t* data, std::size_t size);
};
