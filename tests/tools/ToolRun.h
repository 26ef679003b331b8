#pragma once

// Helpers for the content generator tests: run a tool into a fresh temporary folder and read back what it wrote.

#include "tests/support/TempFolder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace ToolTest {

namespace fs = std::filesystem;

inline std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += (c == '\'') ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// Runs a tool and returns its exit status.
inline int Run(const std::string& exe, const std::vector<std::string>& args)
{
    std::string cmd = Quote(exe);
    for (const auto& a : args) cmd += " " + Quote(a);
    const int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

inline std::vector<char> ReadBytes(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + p.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The file as text; throws when it cannot be read, so a missing file never compares equal to another.
inline std::string ReadText(const fs::path& p)
{
    const auto bytes = ReadBytes(p);
    return {bytes.begin(), bytes.end()};
}

// Every file below `root`, by path relative to it.
inline std::map<std::string, std::vector<char>> ReadTree(const fs::path& root)
{
    std::map<std::string, std::vector<char>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files[fs::relative(e.path(), root).string()] = ReadBytes(e.path());
    return files;
}

// Paths that differ between two trees: missing on one side or with other bytes. Empty when identical.
inline std::vector<std::string> DifferingPaths(const fs::path& first, const fs::path& second)
{
    const auto a = ReadTree(first), b = ReadTree(second);
    std::vector<std::string> differing;
    for (const auto& [path, bytes] : a) {
        const auto it = b.find(path);
        if (it == b.end() || it->second != bytes) differing.push_back(path);
    }
    for (const auto& [path, bytes] : b)
        if (!a.count(path)) differing.push_back(path);
    return differing;
}

// Names (without extension) of the files in `dir` ending in `ext`.
inline std::vector<std::string> Stems(const fs::path& dir, const std::string& ext)
{
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) {
        const std::string name = e.path().filename().string();
        if (name.size() > ext.size() && name.compare(name.size() - ext.size(), ext.size(), ext) == 0)
            out.push_back(name.substr(0, name.size() - ext.size()));
    }
    return out;
}

} // namespace ToolTest
