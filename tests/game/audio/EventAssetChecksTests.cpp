// Event assets are checked when they are read: a node's values the game cannot play stop the load with
// the file, the key and the line.
#include "engine/resources/Resources.h"
#include "engine/serialize/TypeRegistry.h"
#include "game/audio/AudioSetup.h"
#include "game/audio/SoundEventAsset.h"
#include "game/audio/VibrationEventAsset.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

using TestSupport::TempFolder;

// Writes small event asset files into a temporary folder and loads them through the resource
// store, to see which node values are refused and how the error names the place. Each row pairs a
// broken text with the key and the line that the exception message must contain. The fixture
// registers the audio types before a load and closes the store afterwards, so the next test can
// open it on its own folder. A valid asset goes the same way, which shows that the checks let good
// nodes through.
struct EventAssetRow {
    const char* name;
    const char* text;
    const char* key;
    int line;
};
// Found by googletest through the argument type, so a failing case is reported by its name instead
// of as raw bytes.
void PrintTo(const EventAssetRow& r, std::ostream* os) { *os << r.name; }

class EventAssetChecks : public ::testing::TestWithParam<EventAssetRow> {
protected:
    void SetUp() override { Vellox::Audio::RegisterAudioTypes(Engine::TypeRegistry::Instance()); }
    void TearDown() override { Engine::Resources::Close(); }
    TempFolder assets_;
};

TEST_P(EventAssetChecks, AValueTheGameCannotPlayIsRefusedWithFileKeyAndLine)
{
    const EventAssetRow& row = GetParam();
    TempFolder::Write(assets_ / "Audio/Events/bad.asset", row.text);
    Engine::Resources& store = Engine::Resources::Open(assets_.Path());
    // The load has to throw. The failure after it is reached only when the asset was accepted, and
    // being non-fatal it throws nothing into the handler.
    try {
        store.Load<Engine::DataAsset>("Audio/Events/bad");
        ADD_FAILURE() << "loaded";
    } catch (const std::exception& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("Audio/Events/bad.asset:" + std::to_string(row.line) + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(row.key), std::string::npos) << message;
    }
}

// A plain TEST_F on a parameterised fixture runs once and has no row, so GetParam() must not be
// called here or in SetUp.
TEST_F(EventAssetChecks, GoodNodesLoad)
{
    TempFolder::Write(assets_ / "Audio/Events/good.asset",
                      "type: Vellox.Settings.VibrationEventAsset\nnodes:\n"
                      "  - events:\n      - {eventID: 0, name: ButtonDown, validated: true}\n"
                      "    style: Heavy\n");
    Engine::Resources& store = Engine::Resources::Open(assets_.Path());
    const auto* asset = store.Load<Vellox::Settings::VibrationEventAsset>("Audio/Events/good");
    ASSERT_NE(asset, nullptr);
    ASSERT_EQ(asset->nodes.size(), 1u);
    EXPECT_EQ(asset->nodes[0].style, Vellox::Vibration::Style::Heavy);
}

// Lines count from 1 in the written text: type is 1, nodes 2, events 3, the event record 4 and
// style 5. Adding or removing a "\n" in a text means changing its expected line too.
INSTANTIATE_TEST_SUITE_P(
    Nodes, EventAssetChecks,
    ::testing::Values(EventAssetRow{"VibrationStyleOutOfRange",
                                    "type: Vellox.Settings.VibrationEventAsset\nnodes:\n"
                                    "  - events:\n      - {eventID: 0, name: ButtonDown, validated: true}\n    style: 7\n",
                                    "nodes[0].style", 5},
                      EventAssetRow{"VibrationEventWithoutAName",
                                    "type: Vellox.Settings.VibrationEventAsset\nnodes:\n"
                                    "  - events:\n      - {eventID: 0, name: \"\", validated: true}\n    style: Light\n",
                                    "nodes[0].events[0].name", 4},
                      EventAssetRow{"SoundEventWithoutAName",
                                    "type: Vellox.Settings.SoundEventAsset\nnodes:\n"
                                    "  - events:\n      - {eventID: 0, name: \"\", validated: true}\n    references: []\n",
                                    "nodes[0].events[0].name", 4}));

} // namespace
