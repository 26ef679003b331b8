// spritegen OUTPUT_DIR [--manifest FILE]
// Draws the interface sprites into OUTPUT_DIR/Sprites/<name>.png, each with <name>.sprite.yaml beside it
// holding its slice borders (left, bottom, right, top, in pixels) and pivot.
#include "SpriteSet.h"

#include <stb_image_write.h>

#include "tools/common/GeneratorArgs.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>

namespace fs = std::filesystem;

// Exits with 2 when the arguments don't parse and 1 when a std::exception is caught. The whole set
// is drawn in memory before the folder is made, then written sprite by sprite, so an error midway
// leaves the earlier files on disk.
int main(int argc, char** argv)
{
    ToolArgs::Generator args;
    if (!ToolArgs::Parse(argc, argv, "spritegen", args)) return 2;
    const std::string& out = args.out;
    const std::string& manifest = args.manifest;
    try {
        std::vector<SpriteGen::Sprite> sprites;
        SpriteGen::AddPanels(sprites);
        SpriteGen::AddIcons(sprites);
        SpriteGen::AddMarkers(sprites);
        SpriteGen::AddPoster(sprites);

        const fs::path dir = fs::path(out) / "Sprites";
        fs::create_directories(dir);
        std::ofstream list = ToolArgs::OpenManifest(manifest);
        // The name becomes the file name, so a repeat would overwrite the earlier sprite's PNG and
        // YAML.
        std::set<std::string> names;
        for (const auto& s : sprites) {
            if (!names.insert(s.name).second) throw std::runtime_error("two sprites named " + s.name);
            const auto& b = s.border;
            // At least one column and one row must remain: on a 64 pixel width, 31 + 32 passes but
            // 32 + 32 throws. With zero borders only an empty canvas fails.
            if (b[0] + b[2] >= s.canvas.Width() || b[1] + b[3] >= s.canvas.Height())
                throw std::runtime_error("slice borders of " + s.name + " leave no middle to stretch");
            const std::vector<std::uint8_t> rgba = s.canvas.ToRgba8();
            const fs::path png = dir / (s.name + ".png");
            // The last argument is the bytes per row, 4 per pixel without padding: 256 for a width
            // of 64.
            if (!stbi_write_png(png.string().c_str(), s.canvas.Width(), s.canvas.Height(), 4, rgba.data(),
                                s.canvas.Width() * 4))
                throw std::runtime_error("cannot write sprite " + png.string());
            const fs::path yaml = dir / (s.name + ".sprite.yaml");
            std::ofstream meta(yaml, std::ios::trunc);
            meta << "border: [" << b[0] << ", " << b[1] << ", " << b[2] << ", " << b[3] << "]\n"
                 << "pivot: [0.5, 0.5]\n";
            // Flushing here brings out a failed write, which the destructor would drop silently.
            if (!meta.flush()) throw std::runtime_error("cannot write sprite data " + yaml.string());
            if (list) list << "Sprites/" << s.name << ".png\n";
        }
        if (list && !list.flush()) throw std::runtime_error("cannot write manifest " + manifest);
    } catch (const std::exception& e) {
        std::cerr << "spritegen: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
