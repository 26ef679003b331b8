// contactsheet models|sprites ASSET_DIR OUTPUT.png [--font FILE] [--only TEXT] [--software]
// models: every Models/*.glb drawn by the game's renderer (offscreen GL; --software: a small built-in
// rasteriser instead) on a neutral ground under a sun and sky light, in a labelled grid (racer skins also
// from behind, as the chase camera sees them). sprites: every Sprites/*.png on a chequered backdrop, sliced
// sprites also stretched through their borders. --only keeps the files whose name contains TEXT.
#include "EngineModelRenderer.h"
#include "ModelScene.h"
#include "SheetImage.h"

#include <algorithm>
#include <array>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace ContactSheet;

namespace {

// Pixel sizes of the grid: each cell is a 300 square picture with a 44 pixel label strip below,
// which must hold the 20 pixel title and the 13 pixel detail line that Grid places at offsets 2
// and 24.
constexpr int kCell = 300;
constexpr int kLabel = 44;
constexpr int kColumns = 8;
const glm::vec4 kInk(0.15f, 0.16f, 0.2f, 1.0f);
const glm::vec4 kFaint(0.4f, 0.42f, 0.48f, 1.0f);

// Set from the command line before a sheet is built. Left empty it matches every name, since an
// empty string is found in any string.
std::string g_only;      // keeps only files whose name contains this text
bool g_software = false; // draws models with the built-in rasteriser

// Returns the regular files directly inside dir whose extension equals ext exactly, so case
// counts. A missing folder throws, while one with no matches gives an empty list.
std::vector<fs::path> Listed(const fs::path& dir, const std::string& ext)
{
    std::vector<fs::path> out;
    if (!fs::is_directory(dir)) throw std::runtime_error("no folder " + dir.string());
    for (const auto& e : fs::directory_iterator(dir))
        if (e.is_regular_file() && e.path().extension() == ext &&
            e.path().filename().string().find(g_only) != std::string::npos)
            out.push_back(e.path());
    // Directory order is unspecified; sorting keeps the grid in the same order from run to run.
    std::sort(out.begin(), out.end());
    return out;
}

// One grid entry. The picture may have any size because Grid shrinks it to fit; title and detail
// are cut to the cell's width.
struct Cell {
    SheetImage picture;
    std::string title;
    std::string detail;
};

SheetImage Grid(const std::vector<Cell>& cells, const TextPainter& text, const std::string& heading)
{
    // Rounds up so a partly filled last row gets its space: 17 cells give (17 + 7) / 8 = 3 rows.
    // No cells give 0 rows and a sheet with just the heading.
    const int rows = static_cast<int>((cells.size() + kColumns - 1) / kColumns);
    const int top = 60;
    SheetImage sheet(kColumns * kCell, top + rows * (kCell + kLabel), glm::vec4(1.0f));
    text.Draw(sheet, heading, 16, 14, 30.0f, kInk);
    for (size_t i = 0; i < cells.size(); ++i) {
        // Cells fill left to right, then down. Cell 9 is column 1, row 1, so x = 300 and y = 60 +
        // 344 = 404.
        const int x = static_cast<int>(i % kColumns) * kCell, y = top + static_cast<int>(i / kColumns) * (kCell + kLabel);
        sheet.DrawFitted(cells[i].picture, x + 2, y + 2, kCell - 4, kCell - 4);
        text.Draw(sheet, cells[i].title, x + 8, y + kCell + 2, 20.0f, kInk, kCell - 12);
        text.Draw(sheet, cells[i].detail, x + 8, y + kCell + 24, 13.0f, kFaint, kCell - 12);
    }
    return sheet;
}

SheetImage ModelSheet(const fs::path& assets, const TextPainter& text)
{
    // Caches body textures by path, so meshes sharing one load it once. The scenes' triangles keep
    // pointers into this map, so it must outlive them, and it must stay a container whose entries
    // don't move when others are added.
    std::map<std::string, SheetImage> textures;
    // Maps a mesh name to its body texture: "FoxMiddle" gives Textures/FoxBody.png. Names without
    // the suffix, or with nothing before it, get null and so vertex colours only. A matching mesh
    // whose file can't be read throws and ends the run.
    auto lookup = [&](const std::string& mesh) -> const SheetImage* {
        const std::string suffix = "Middle";
        if (mesh.size() <= suffix.size() || mesh.compare(mesh.size() - suffix.size(), suffix.size(), suffix) != 0)
            return nullptr;
        const fs::path p = assets / "Textures" / (mesh.substr(0, mesh.size() - suffix.size()) + "Body.png");
        auto it = textures.find(p.string());
        if (it == textures.end()) it = textures.emplace(p.string(), SheetImage::Load(p.string())).first;
        return &it->second;
    };
    const SceneLight light;
    // Racers carry their eyes on marker nodes; draw the eye model there so faces can be judged.
    std::unique_ptr<ModelScene> eye;
    if (fs::exists(assets / "Models" / "Eye.glb"))
        eye = std::make_unique<ModelScene>(LoadModelScene((assets / "Models" / "Eye.glb").string(), nullptr));
    // Returns null for the eye nodes too when there is no Eye.glb, because eye is then still
    // empty.
    auto attach = [&eye](const std::string& node) -> const ModelScene* {
        return (node == "EyeLeft" || node == "EyeRight") ? eye.get() : nullptr;
    };
    // Stays null in software mode; the code below tests this pointer, not g_software, to choose
    // between the two renderers.
    std::unique_ptr<EngineModelRenderer> engine;
    if (!g_software) engine = std::make_unique<EngineModelRenderer>(kCell, light);
    // Both renderers give a picture for the same angles and light, so the loop below needn't know
    // which is in use. The engine is also given the model file and the texture folder.
    auto draw = [&](const fs::path& file, const ModelScene& scene, float az, float el) {
        return engine ? engine->Render(file, scene, assets / "Textures", az, el) : RenderModel(scene, kCell, az, el, light);
    };
    std::vector<Cell> cells;
    for (const fs::path& file : Listed(assets / "Models", ".glb")) {
        // The engine path passes an empty lookup, so the body textures are loaded here just for
        // the software rasteriser.
        const ModelScene scene = LoadModelScene(file.string(), engine ? TextureLookup() : TextureLookup(lookup), attach);
        std::string meshes;
        for (const auto& m : scene.meshNames) meshes += (meshes.empty() ? "" : " ") + m;
        const std::string stem = file.stem().string();
        const glm::vec3 size = scene.max - scene.min;
        std::ostringstream dims;
        // Together with std::fixed this means two decimals, as in "1.50 x 0.80 x 2.00".
        dims.precision(2);
        dims << std::fixed << size.x << " x " << size.y << " x " << size.z << "  " << meshes;
        cells.push_back({draw(file, scene, 35.0f, 24.0f), stem, dims.str()});
        // rfind with position 0 can match only at the start, so this tests for a "Skin" prefix.
        // Such a file yields two cells, which is why the heading counts views rather than files.
        if (stem.rfind("Skin", 0) == 0)
            cells.push_back({draw(file, scene, 200.0f, 22.0f), stem + " (behind)", "as the chase camera sees it"});
    }
    return Grid(cells, text,
                std::string("Models (") + std::to_string(cells.size()) + " views, " +
                    (engine ? "game renderer" : "software rasteriser") + ")");
}

// Reads `border: [l, b, r, t]` from a sprite's slice file; all zero when it has none.
std::array<int, 4> ReadBorder(const fs::path& yaml)
{
    std::array<int, 4> b{0, 0, 0, 0};
    // A sprite without a slice file needs no special case: the stream fails to open, the loop
    // doesn't run and the zeros stay.
    std::ifstream in(yaml);
    std::string line;
    while (std::getline(in, line)) {
        const auto pos = line.find("border:");
        if (pos == std::string::npos) continue;
        // Skips the 7 characters of "border:". Turning brackets and commas into spaces lets the
        // stream read the four numbers, so "[4, 8, 4, 8]" becomes 4, 8, 4 and 8.
        std::string list = line.substr(pos + 7);
        for (char& c : list)
            if (c == '[' || c == ']' || c == ',') c = ' ';
        std::istringstream s(list);
        s >> b[0] >> b[1] >> b[2] >> b[3];
    }
    return b;
}

// Stretches a sprite to w x h keeping its borders (left, bottom, right, top) unscaled.
SheetImage NineSlice(const SheetImage& src, const std::array<int, 4>& b, int w, int h)
{
    SheetImage out(w, h);
    // Finds the source pixel for output pixel d along one axis. With size 64, borders of 16 and
    // dsize 280, d = 5 stays 5, d = 270 counts from the far end to 64 - 10 = 54, and d = 140
    // scales through the middle to 16 + 124 * 32 / 248 = 32.
    auto map = [](int d, int size, int lo, int hi, int dsize) {
        if (d < lo) return d;
        if (d >= dsize - hi) return size - (dsize - d);
        const int mid = std::max(1, size - lo - hi), dmid = std::max(1, dsize - lo - hi);
        return lo + (d - lo) * mid / dmid;
    };
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.At(x, y) = src.At(std::clamp(map(x, src.Width(), b[0], b[2], w), 0, src.Width() - 1),
                                  std::clamp(map(y, src.Height(), b[3], b[1], h), 0, src.Height() - 1));
    return out;
}

// Fills an opaque picture with 12 pixel squares in two greys, so that clear and half-clear parts
// of a sprite drawn over it can be seen.
SheetImage Backdrop(int w, int h)
{
    SheetImage img(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            img.At(x, y) =
                ((x / 12 + y / 12) % 2 == 0) ? glm::vec4(0.78f, 0.8f, 0.84f, 1.0f) : glm::vec4(0.62f, 0.65f, 0.7f, 1.0f);
    return img;
}

SheetImage SpriteSheet(const fs::path& assets, const TextPainter& text)
{
    std::vector<Cell> cells;
    for (const fs::path& file : Listed(assets / "Sprites", ".png")) {
        const SheetImage sprite = SheetImage::Load(file.string());
        fs::path yaml = file;
        // Replaces the whole ".png", so Button.png is paired with Button.sprite.yaml in the same
        // folder.
        yaml.replace_extension(".sprite.yaml");
        const auto border = ReadBorder(yaml);
        const bool sliced = border[0] + border[1] + border[2] + border[3] > 0;
        SheetImage pic = Backdrop(kCell, kCell);
        if (sliced) {
            // The upper half shows the sprite as it is, the lower half the stretched copy, so the
            // two can be compared.
            pic.DrawFitted(sprite, 0, 0, kCell, kCell / 2);
            const SheetImage stretched =
                NineSlice(sprite, border, std::max(sprite.Width() * 2, 280), std::max(sprite.Height(), 90));
            pic.DrawFitted(stretched, 0, kCell / 2, kCell, kCell / 2);
        } else {
            pic.DrawFitted(sprite, 0, 0, kCell, kCell);
        }
        std::ostringstream d;
        d << sprite.Width() << " x " << sprite.Height();
        if (sliced) d << "  border [" << border[0] << ", " << border[1] << ", " << border[2] << ", " << border[3] << "]";
        cells.push_back({std::move(pic), file.stem().string(), d.str()});
    }
    return Grid(cells, text, "Sprites (" + std::to_string(cells.size()) + ")");
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args;
    std::string font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Options may stand anywhere among the arguments; what isn't taken as an option is collected
    // in order as mode, asset folder and output path.
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--font" && i + 1 < argc)
            font = argv[++i];
        else if (a == "--only" && i + 1 < argc)
            g_only = argv[++i];
        else if (a == "--software")
            g_software = true;
        else
            args.push_back(a);
    }
    if (args.size() != 3 || (args[0] != "models" && args[0] != "sprites")) {
        std::cerr << "usage: contactsheet models|sprites ASSET_DIR OUTPUT.png [--font FILE] [--only TEXT] [--software]\n";
        // Exit code 2 means wrong usage, 1 a failure while working, and 0 that the sheet was
        // written.
        return 2;
    }
    try {
        // Built before the sheet, so an unreadable font stops the run before any model or sprite
        // is loaded.
        const TextPainter text(font);
        const SheetImage sheet = args[0] == "models" ? ModelSheet(args[1], text) : SpriteSheet(args[1], text);
        // A bare file name has an empty parent path, which create_directories can't take, so the
        // current folder stands in for it.
        fs::create_directories(fs::path(args[2]).parent_path().empty() ? "." : fs::path(args[2]).parent_path());
        sheet.Save(args[2]);
    } catch (const std::exception& e) {
        std::cerr << "contactsheet: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
