#pragma once
// The command line every content generator shares: TOOL OUTPUT_DIR [--manifest FILE].
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace ToolArgs {

struct Generator {
    std::string out;      // the asset folder to write into
    std::string manifest; // where to list the written files (the build's stamp), or empty
};

// False (after printing why and the usage) when the arguments do not fit.
inline bool Parse(int argc, char** argv, const char* tool, Generator& args)
{
    const std::string usage = std::string("usage: ") + tool + " OUTPUT_DIR [--manifest FILE]\n";
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--manifest" && i + 1 < argc) {
            args.manifest = argv[++i];
        } else if (args.out.empty() && arg.rfind("--", 0) != 0) {
            args.out = arg;
        } else {
            std::cerr << tool << ": unexpected argument '" << arg << "'\n" << usage;
            return false;
        }
    }
    if (args.out.empty()) std::cerr << usage;
    return !args.out.empty();
}

// The manifest stream, closed when none was asked for; throws when it cannot be written.
inline std::ofstream OpenManifest(const std::string& path)
{
    std::ofstream list;
    if (path.empty()) return list;
    list.open(path, std::ios::trunc);
    if (!list) throw std::runtime_error("cannot write manifest " + path);
    return list;
}

} // namespace ToolArgs
