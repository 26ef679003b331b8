#pragma once
#include "game/interface/ScreenTour.h"

#include <filesystem>
#include <vector>

namespace Vellox::Application::Interface {

// The tour's page of the race on every colour scheme: while the race runs, each scheme is drawn in
// turn and kept, halved, as a cell of one contact sheet (sheets/race-schemes.png in the tour's folder); the
// race's own scheme comes back after.
class TourSchemeSheet {
public:
    static void AppendSteps(std::vector<ScreenTour::Step>& steps, const std::filesystem::path& folder);
    // Sheet cells per row.
    static constexpr int columns = 4;

private:
    // Keeps the last drawn frame, halved, as cell `index` of the sheet.
    static void Capture(int index);
    static void WriteSheet(const std::filesystem::path& file);

    static inline std::vector<std::vector<std::uint8_t>> cells;
    static inline int cellWidth = 0;
    static inline int cellHeight = 0;
};

} // namespace Vellox::Application::Interface
