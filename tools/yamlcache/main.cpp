// yamlcache ASSET_DIR
// Writes beside every data asset, template and YAML file of ASSET_DIR its parsed tree (".<file>.ycache"),
// which start-up reads in place of parsing the file while the file is unchanged. A file that does not
// parse gets no cache (the game reports it when it loads it); caches whose file is gone are removed.
#include "engine/serialize/YamlCache.h"
#include "engine/serialize/YamlError.h"
#include "engine/serialize/YamlNode.h"

#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

bool Read(const fs::path& file, std::string& text)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

bool Cached(const fs::path& file)
{
    const std::string ext = file.extension().string();
    return ext == ".asset" || ext == ".prefab" || ext == ".yaml";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: yamlcache ASSET_DIR\n";
        return 2;
    }
    const fs::path root = argv[1];
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        std::cerr << "yamlcache: " << root.string() << " is not a folder\n";
        return 1;
    }
    int written = 0, failed = 0;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::path& path = it->path();
        const std::string name = path.filename().string();
        if (!it->is_regular_file(ec)) continue;
        if (name.front() == '.') {
            // A cache of a file that is gone.
            const std::string suffix = ".ycache";
            if (name.size() > suffix.size() + 1 && name.ends_with(suffix) &&
                !fs::exists(path.parent_path() / name.substr(1, name.size() - 1 - suffix.size()), ec))
                fs::remove(path, ec);
            continue;
        }
        if (!Cached(path)) continue;
        const fs::path cachePath = Engine::YamlCache::PathFor(path);
        std::string text;
        if (!Read(path, text)) {
            std::cerr << "yamlcache: cannot read " << path.string() << '\n';
            return 1;
        }
        std::string cache;
        try {
            cache = Engine::YamlCache::Encode(Engine::YamlNode::Parse(text, path.string()), text);
        } catch (const Engine::YamlError& e) {
            std::cerr << "yamlcache: no cache for " << e.what() << '\n';
            fs::remove(cachePath, ec);
            ++failed;
            continue;
        }
        std::string old;
        if (Read(cachePath, old) && old == cache) continue;
        const fs::path temporary = cachePath.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out.write(cache.data(), static_cast<std::streamsize>(cache.size())) || !out.flush()) {
                std::cerr << "yamlcache: cannot write " << temporary.string() << '\n';
                return 1;
            }
        }
        fs::rename(temporary, cachePath, ec);
        if (ec) {
            std::cerr << "yamlcache: cannot write " << cachePath.string() << ": " << ec.message() << '\n';
            return 1;
        }
        ++written;
    }
    if (ec) {
        std::cerr << "yamlcache: cannot list " << root.string() << ": " << ec.message() << '\n';
        return 1;
    }
    if (written || failed) std::cout << "yamlcache: " << written << " written, " << failed << " without a cache\n";
    return 0;
}
