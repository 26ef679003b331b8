#pragma once
// A throw-away asset folder for one test.
#include "tests/support/TempFolder.h"

#include <filesystem>
#include <string>

namespace ResourcesTest {

class TempAssets {
public:
    /// Writes `text` to `relative` (with extension) below the root, creating folders.
    void Write(const std::string& relative, const std::string& text) const
    {
        TestSupport::TempFolder::Write(folder_ / relative, text);
    }
    const std::filesystem::path& Root() const { return folder_.Path(); }

private:
    TestSupport::TempFolder folder_;
};

} // namespace ResourcesTest
