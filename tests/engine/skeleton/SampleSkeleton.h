/*
 * Reads skeleton files from the source tree and parses them into data for the tests, which own the
 * result.
 */
#pragma once
#include "engine/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace SkeletonTest {

/// A file of the repository as text (tests run from the build folder).
inline std::string ReadSource(const std::string& relative)
{
    const char* root = std::getenv("ES_SOURCE_DIR");
    // An empty variable counts as unset and falls back to the compiled-in root.
    const std::string path = std::string(root && *root ? root : ES_SKELETON_TEST_ROOT) + "/" + relative;
    std::ifstream in(path, std::ios::binary);
    // An ASSERT would need a void function, so a missing file is reported and reading goes on with
    // empty text.
    EXPECT_TRUE(in.good()) << "cannot open " << path;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline std::unique_ptr<Engine::SkeletonData> LoadSample()
{
    // The second argument is the source name quoted in error messages.
    return Engine::SkeletonData::Parse(ReadSource("tests/engine/skeleton/sample.skel"), "tests/sample");
}

inline std::unique_ptr<Engine::SkeletonData> LoadRateHint()
{
    return Engine::SkeletonData::Parse(ReadSource("assets/Skeletons/rate-hint.skel"), "Skeletons/rate-hint");
}

} // namespace SkeletonTest
