/*
 * Checks the camera's mapping between world and screen, and the parsing of window sizes such as
 * 540x960. The camera tests project known points with WorldToScreenPoint, and one sends a pixel
 * out through ScreenPointToRay and back again. Screen x grows to the right and y upwards, both in
 * pixels, and z is the depth in front of the camera.
 */
#include "engine/render/Camera.h"
#include "engine/render/WindowSize.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

using namespace Engine;

namespace {

class CameraView : public ::testing::Test {
protected:
    Scene scene;
    // Declared after the scene, since its initialiser creates the camera in it; members are built
    // in order of declaration.
    Camera& camera = scene.CreateObject("Camera").AddComponent<Camera>();
};

} // namespace

TEST_F(CameraView, LooksAlongForwardWithPlusXToTheRight)
{
    // A point straight ahead lands in the middle of the window, 540 / 2 = 270 and 960 / 2 = 480,
    // with its depth of 10 in z.
    const glm::vec3 ahead = camera.WorldToScreenPoint({0, 0, 10}, 540, 960);
    EXPECT_NEAR(ahead.x, 270.0f, 1e-3f);
    EXPECT_NEAR(ahead.y, 480.0f, 1e-3f);
    EXPECT_NEAR(ahead.z, 10.0f, 1e-4f);
    EXPECT_GT(camera.WorldToScreenPoint({1, 0, 10}, 540, 960).x, 270.0f);
    EXPECT_GT(camera.WorldToScreenPoint({0, 1, 10}, 540, 960).y, 480.0f);
    // Turned right by 90 degrees it looks along +x.
    camera.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_NEAR(camera.WorldToScreenPoint({10, 0, 0}, 540, 960).x, 270.0f, 1e-3f);
    // After the turn the camera's right is -z, so a smaller z moves the point to the right.
    EXPECT_GT(camera.WorldToScreenPoint({10, 0, -1}, 540, 960).x, 270.0f);
}

TEST_F(CameraView, KeepsItsVerticalFieldOfViewWhenTheWindowChangesShape)
{
    // The angle is the full vertical one, so the top edge at depth 10 lies 10 * tan(30°), about
    // 5.77, above the centre.
    camera.SetFieldOfView(60.0f);
    // A point on the top edge of the view stays on the top edge for any aspect.
    const glm::vec3 top(0.0f, std::tan(glm::radians(30.0f)) * 10.0f, 10.0f);
    for (const auto& [w, h] : {std::pair{540, 960}, std::pair{960, 540}, std::pair{1080, 1080}})
        EXPECT_NEAR(camera.WorldToScreenPoint(top, w, h).y, static_cast<float>(h), 1e-2f) << w << "x" << h;
    // The horizontal extent follows the aspect.
    const glm::vec3 side(std::tan(glm::radians(30.0f)) * 10.0f, 0.0f, 10.0f);
    EXPECT_NEAR(camera.WorldToScreenPoint(side, 1000, 1000).x, 1000.0f, 1e-2f);
    // At twice the width the same point is only half way from the centre to the edge: 1000 + 500 =
    // 1500.
    EXPECT_NEAR(camera.WorldToScreenPoint(side, 2000, 1000).x, 1500.0f, 1e-2f);
}

TEST_F(CameraView, ARayThroughAPixelPassesThroughWhatThatPixelShows)
{
    camera.GetTransform().SetLocalPosition({1, 2, -3});
    camera.GetTransform().SetLocalEulerAngles({20, -15, 0});
    glm::vec3 origin, direction;
    camera.ScreenPointToRay({100, 700}, 540, 960, origin, direction);
    // The distance 7 is arbitrary: each point along the ray in front of the camera projects to the
    // same pixel.
    const glm::vec3 point = origin + direction * 7.0f;
    const glm::vec3 back = camera.WorldToScreenPoint(point, 540, 960);
    EXPECT_NEAR(back.x, 100.0f, 1e-2f);
    EXPECT_NEAR(back.y, 700.0f, 1e-2f);
}

TEST(WindowSizeOption, ParsesWidthByHeight)
{
    struct Row {
        const char* text;
        bool ok;
        int w, h;
    };
    const Row rows[] = {{"540x960", true, 540, 960}, {"1080X1920", true, 1080, 1920}, {"540", false, 0, 0},
                        {"x960", false, 0, 0},       {"540x", false, 0, 0},           {"0x960", false, 0, 0},
                        {"-5x10", false, 0, 0},      {"54ax960", false, 0, 0},        {"20000x10", false, 0, 0}};
    for (const Row& row : rows) {
        // Starting from -1 shows that a refused text leaves the caller's width alone.
        int w = -1, h = -1;
        EXPECT_EQ(ParseWindowSize(row.text, w, h), row.ok) << row.text;
        if (row.ok) {
            EXPECT_EQ(w, row.w) << row.text;
            EXPECT_EQ(h, row.h) << row.text;
        } else {
            EXPECT_EQ(w, -1) << row.text;
        }
    }
}
