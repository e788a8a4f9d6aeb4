// The file the file-reading harnesses read: the input's bytes written to one
// file per process in a folder mapped as drive C:, so that the readers run
// through the same file layer as the program.
#pragma once

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "host/Drives.h"
#include "host/Host.h"

namespace fuzz {

// Writes the bytes and answers the file's drive-letter name.
inline std::string WriteImageInput(const std::uint8_t* data, std::size_t size)
{
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("skyloom-img-fuzz-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        auto drives = std::make_unique<host::Drives>();
        drives->MapDrive('C', path);
        host::InstallDrives(std::move(drives));
        return path;
    }();
    std::ofstream out(folder / "input.bin", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return "C:\\input.bin";
}

}  // namespace fuzz
