#pragma once
// Files a test makes for itself: a scratch folder per test and process, and a file's bytes read
// back whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>

namespace testsupport {

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Writes `lines`, each ended by a newline, as the whole of the file at `p`.
inline void writeLines(const std::filesystem::path& p, std::initializer_list<std::string_view> lines) {
    std::ofstream out(p, std::ios::binary | std::ios::trunc);
    for (std::string_view l : lines) out << l << '\n';
}

// An empty folder named after the prefix, this process and the running test, so that cases
// running side by side never share files.
inline std::filesystem::path scratchDir(const std::string& prefix) {
    auto dir = std::filesystem::path(::testing::TempDir()) /
               (prefix + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

}  // namespace testsupport
