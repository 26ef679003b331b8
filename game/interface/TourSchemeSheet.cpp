/*
 * Adds one tour step that shows the race in each colour scheme in turn and joins the frames into
 * one sheet. The step's ready function works as a small state machine: it counts frames, calls
 * Capture for the current scheme and sets the next, and after the last it calls WriteSheet and
 * puts the race's own scheme back. The half-size frames wait in the shared cells between these
 * calls.
 */
#include "game/interface/TourSchemeSheet.h"

#include "engine/platform/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/RenderSystem.h"
#include "game/generation/ColorSchemesManager.h"
#include "game/generation/Scheme.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

namespace Vellox::Application::Interface {

namespace {
using Managers::ColorSchemesManager;
// Frames each scheme is drawn before it is kept.
constexpr int settleFrames = 3;
} // namespace

void TourSchemeSheet::Capture(int index)
{
    std::vector<std::uint8_t> frame;
    int w = 0, h = 0;
    // When no frame can be read nothing is stored. If a later capture then grows the list past
    // this index, the cell is empty and stays white in the sheet.
    if (index < 0 || !Engine::RenderSystem::Current() || !Engine::RenderSystem::Current()->ReadLastFrame(frame, w, h))
        return;
    // An odd last row or column is dropped: a frame 5 pixels wide gives 2 cell pixels. One size
    // serves all cells, so the frame size must not change during a walk.
    cellWidth = w / 2;
    cellHeight = h / 2;
    if (cells.size() <= static_cast<std::size_t>(index)) cells.resize(index + 1);
    auto& cell = cells[index];
    cell.assign(static_cast<std::size_t>(cellWidth) * cellHeight * 4, 0);
    // Each cell pixel is the mean of four frame pixels (top row first, as read back).
    for (int y = 0; y < cellHeight; ++y)
        for (int x = 0; x < cellWidth; ++x)
            for (int k = 0; k < 4; ++k) {
                int sum = 0;
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        sum += frame[(static_cast<std::size_t>(2 * y + dy) * w + (2 * x + dx)) * 4 + k];
                cell[(static_cast<std::size_t>(y) * cellWidth + x) * 4 + k] = static_cast<std::uint8_t>(sum / 4);
            }
}

void TourSchemeSheet::WriteSheet(const std::filesystem::path& file)
{
    if (cells.empty() || cellWidth == 0) return;
    const int count = static_cast<int>(cells.size());
    // Rows round up: if columns were 4, 10 cells would take 3 rows, and cell 5 would sit in column
    // 1 of row 1, counting from 0. Fewer cells than columns make a narrower sheet.
    const int cols = std::min(columns, count), rows = (count + columns - 1) / columns;
    const int width = cols * cellWidth, height = rows * cellHeight;
    std::vector<std::uint8_t> sheet(static_cast<std::size_t>(width) * height * 4, 255);
    for (int i = 0; i < count; ++i) {
        if (cells[i].empty()) continue;
        const int cx = (i % columns) * cellWidth, cy = (i / columns) * cellHeight;
        for (int y = 0; y < cellHeight; ++y) {
            // The sheet is written bottom row first.
            const std::size_t to = (static_cast<std::size_t>(height - 1 - (cy + y)) * width + cx) * 4;
            std::copy_n(cells[i].begin() + static_cast<std::ptrdiff_t>(y) * cellWidth * 4, cellWidth * 4,
                        sheet.begin() + to);
        }
    }
    Engine::ImageFile::WritePng(file, width, height, sheet);
    Engine::Log::Info("Screen tour: {} colour schemes on {}", count, file.string());
}

void TourSchemeSheet::AppendSteps(std::vector<ScreenTour::Step>& steps, const std::filesystem::path& folder)
{
    // The schemes load while the game starts, after the tour's steps are laid out: the step walks them
    // itself, a few frames each.
    struct Walk {
        int index = 0;
        int frames = 0;
    };
    // Shared because begin and ready use the same counters and outlive this call inside the Step.
    auto walk = std::make_shared<Walk>();
    steps.push_back({"race-schemes",
                     "The race back in its own colours after every scheme (sheets/race-schemes.png shows them side by side)",
                     [walk] {
                         *walk = {};
                         cells.clear();
                         if (!ColorSchemesManager::schemes.empty())
                             ColorSchemesManager::SetScheme(ColorSchemesManager::schemes[0]);
                     },
                     {},
                     [walk, folder] {
                         const auto& all = ColorSchemesManager::schemes;
                         // With no schemes the step is ready at once and no sheet is written.
                         if (all.empty()) return true;
                         // Gives a new scheme time to reach the frame that is read back. With 3
                         // schemes the captures fall on calls 3, 6 and 9.
                         if (++walk->frames < settleFrames) return false;
                         walk->frames = 0;
                         Capture(walk->index);
                         if (++walk->index < static_cast<int>(all.size())) {
                             ColorSchemesManager::SetScheme(all[walk->index]);
                             return false;
                         }
                         // Reached only after the last capture, so the frame budget below must
                         // cover 3 frames a scheme: 1800 is enough for 600.
                         std::filesystem::create_directories(folder / "sheets");
                         WriteSheet(folder / "sheets" / "race-schemes.png");
                         // Relies on currentSchemeIndex still naming the race's own scheme after
                         // the SetScheme calls above. If it is out of range, the last scheme stays
                         // on.
                         const int own = ColorSchemesManager::currentSchemeIndex;
                         if (own >= 0 && own < static_cast<int>(all.size())) ColorSchemesManager::SetScheme(all[own]);
                         return true;
                     },
                     4,
                     60 * 30});
}

} // namespace Vellox::Application::Interface
