// Laying the road block by block ahead of the camera and giving elements back behind the player.
#include "tests/game/generation/GenerationFixture.h"

#include "game/core/ApplicationEvents.h"
#include "game/core/FrameworkEvents.h"
#include "game/core/PoolsManager.h"
#include "game/flow/StatesManager.h"
#include "game/generation/DynamicTestElement.h"
#include "game/generation/ElementTypes.h"
#include "game/generation/GenerationElement.h"
#include "game/generation/Guillotine.h"
#include "game/racers/Player.h"
#include "game/racers/PlayerManager.h"

#include <string>

namespace GenerationTest {
namespace {

using Vellox::Application::Generation::GenerationElement;
using Vellox::Application::Managers::GenerationManager;

// Hand-made blocks are laid through the generation manager, and the result is read from the
// controller's block index and next position and from the generator's list of elements. The order
// matters: the blocks are made the current level, the camera and distances are set, a reset starts
// again at the first block, and only then is the road generated. Other tests move the player to
// have elements given back, or spoil a record to see which error laying it raises. The last one
// checks the game's full reset.
std::vector<float> ElementZs(const Generator& generator)
{
    std::vector<float> zs;
    for (const GenerationElement* e : generator.GetElements()) zs.push_back(e->GetTransform().Position().z);
    return zs;
}

// The next start is the number of laid blocks times 20. Generation ends for a different reason in
// each case: with 50 the level has no blocks left, with 30 the third block begins too far ahead.
struct LayingCase {
    const char* name;
    float generationDistance;
    int blocksLaid;
    float nextStart;
    bool canGenerateAfter;
};
void PrintTo(const LayingCase& c, std::ostream* os) { *os << c.name; }

class Laying : public GameFixture, public ::testing::WithParamInterface<LayingCase> {};

// Three blocks of 20 with the camera at z = 0: how many are laid at once depends on the distance ahead.
TEST_P(Laying, ThreeBlocksOfTwentyOnReset)
{
    const LayingCase& c = GetParam();
    // One element at the very start of each block makes the list of element positions show which
    // blocks were laid.
    AddBlock(20, {0});
    AddBlock(20, {0});
    AddBlock(20, {0});
    UseAllBlocks();
    // A block is laid while its start lies below the camera's z plus this distance. Starts of 0,
    // 20 and 40 all pass with 50; with 30 the block at 40 waits.
    Settings().generationDistance = c.generationDistance;
    MoveCamera(0.0f);
    // The reset has to follow the choice of level, so that the block index counts from the first
    // of the new blocks.
    GenerationManager::Reset();
    GenerationManager::Generate();

    EXPECT_EQ(TheController().GetCurrentBlockIndex(), c.blocksLaid);
    EXPECT_FLOAT_EQ(TheController().GetCurrentGenerationPosition().z, c.nextStart);
    EXPECT_EQ(TheController().IsCanGenerate(), c.canGenerateAfter);
    std::vector<float> expected;
    for (int i = 0; i < c.blocksLaid; ++i) expected.push_back(20.0f * static_cast<float>(i));
    EXPECT_EQ(ElementZs(TheGenerator()), expected);
}

INSTANTIATE_TEST_SUITE_P(Distances, Laying,
                         ::testing::Values(LayingCase{"AllThreeWithin50", 50.0f, 3, 60.0f, false},
                                           LayingCase{"TwoWithin30", 30.0f, 2, 40.0f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, TheThirdBlockFollowsOnceTheCameraPassesTen)
{
    AddBlock(20, {0});
    AddBlock(20, {0});
    AddBlock(20, {0});
    UseAllBlocks();
    Settings().generationDistance = 30.0f;
    MoveCamera(0.0f);
    GenerationManager::Reset();
    GenerationManager::Generate();
    ASSERT_EQ(TheController().GetCurrentBlockIndex(), 2);

    MoveCamera(10.0f);
    GenerationManager::Generate();
    EXPECT_EQ(TheController().GetCurrentBlockIndex(), 2) << "40 is not below 10 + 30";
    // Now 10.5 + 30 gives 40.5, and the start at 40 falls below it.
    MoveCamera(10.5f);
    GenerationManager::Generate();
    EXPECT_EQ(TheController().GetCurrentBlockIndex(), 3);
    // The first two elements are still listed: laying a new block takes nothing away, which is
    // left to the clearing step.
    EXPECT_EQ(ElementZs(TheGenerator()), (std::vector<float>{0.0f, 20.0f, 40.0f}));
}

// Outside the Game state nothing is laid or given back; in it the per-frame step does both.
TEST_F(GameFixture, OnlyTheGameStateDrivesTheGenerator)
{
    AddBlock(20, {0});
    AddBlock(20, {0});
    AddBlock(20, {0});
    UseAllBlocks();
    Settings().generationDistance = 30.0f;
    MoveCamera(0.0f);
    GenerationManager::Reset();
    GenerationManager::Generate();
    // From 50 the window reaches 80, so the third block at 40 is due; if the index stays at 2, the
    // state is what held it back.
    MoveCamera(50.0f);

    auto& states = Vellox::Application::Managers::StatesManager::globalStateMachine();
    ASSERT_FALSE(states.IsState<Vellox::Application::Controllers::GameStateMachine::Game>());
    // The update event is called by hand, so the generator's step runs without a whole harness
    // frame.
    Vellox::Events::Update.Call();
    EXPECT_EQ(TheController().GetCurrentBlockIndex(), 2);

    states.ChangeState("Game");
    // The camera is placed again after the state change, so the check does not depend on where
    // that change leaves it.
    MoveCamera(50.0f);
    Vellox::Events::Update.Call();
    EXPECT_EQ(TheController().GetCurrentBlockIndex(), 3);
}

struct BlockCountCase {
    const char* name;
    int blocks;
    bool fails;
};
void PrintTo(const BlockCountCase& c, std::ostream* os) { *os << c.name; }
class BlockLimit : public GameFixture, public ::testing::WithParamInterface<BlockCountCase> {};

// Blocks of zero length all fit the window: a hundred are laid cleanly, a 101st is laid and then fails.
TEST_P(BlockLimit, OneCallLaysAtMostAHundredBlocks)
{
    // A block of zero length leaves the next start where it was, so the distance never ends the
    // laying; it stops when the blocks run out or the limit is passed.
    for (int i = 0; i < GetParam().blocks; ++i) AddBlock(0.0f);
    UseAllBlocks();
    MoveCamera(0.0f);
    GenerationManager::Reset();
    if (GetParam().fails) {
        try {
            GenerationManager::Generate();
            // This records the failure and returns from the test, so the handler below only sees
            // errors thrown by the generation.
            FAIL() << "no error";
        } catch (const std::exception& e) {
            EXPECT_STREQ(e.what(), "Generation error.");
        }
    } else {
        EXPECT_NO_THROW(GenerationManager::Generate());
    }
    // In the failing case the index is 101, not 100: the block over the limit is already counted
    // when the error is thrown.
    EXPECT_EQ(TheController().GetCurrentBlockIndex(), GetParam().blocks);
}

INSTANTIATE_TEST_SUITE_P(Counts, BlockLimit,
                         ::testing::Values(BlockCountCase{"Hundred", 100, false},
                                           BlockCountCase{"HundredAndOne", 101, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFixture, AnElementStandsAtItsBlocksStartPlusItsRecord)
{
    // The empty first block moves the start of the second to 100, so the element recorded at 5 has
    // to stand at 105. Its own z alone would give 5.
    AddBlock(100.0f);
    AddBlock(20.0f, {5.0f});
    UseAllBlocks();
    // The distance exceeds the start of the second block, so one call lays both.
    Settings().generationDistance = 200.0f;
    MoveCamera(0.0f);
    GenerationManager::Reset();
    GenerationManager::Generate();
    ASSERT_EQ(TheGenerator().GetElements().size(), 1u);
    EXPECT_FLOAT_EQ(TheGenerator().GetElements().front()->GetTransform().Position().z, 105.0f);
}

TEST_F(GameFixture, AnEmptyBlockAdvancesAndAnnouncesAnEmptyList)
{
    AddBlock(20.0f);
    AddBlock(20.0f, {3.0f});
    UseAllBlocks();
    Settings().generationDistance = 100.0f;
    MoveCamera(0.0f);
    // Only the sizes are kept, since the announced list is passed by reference and need not
    // outlive the call.
    std::vector<std::size_t> announced;
    const int key = 0;
    // The subscription comes before the generation, because the blocks are announced while they
    // are laid.
    Vellox::Application::Events::BlockGenerated +=
        Vellox::Event<const std::vector<GenerationElement*>&>::Subscriber::Callable(
            &key, [&](const std::vector<GenerationElement*>& elements) { announced.push_back(elements.size()); });
    GenerationManager::Reset();
    GenerationManager::Generate();
    // The handler writes to a local vector, so it is removed by the same key before the test ends.
    Vellox::Application::Events::BlockGenerated -=
        Vellox::Event<const std::vector<GenerationElement*>&>::Subscriber::Key(&key);
    EXPECT_EQ(announced, (std::vector<std::size_t>{0u, 1u}));
    // Both blocks advance the position, the empty one included: 20 + 20 gives 40, and the element
    // stands at 20 + 3.
    EXPECT_FLOAT_EQ(TheController().GetCurrentGenerationPosition().z, 40.0f);
    EXPECT_FLOAT_EQ(TheGenerator().GetElements().front()->GetTransform().Position().z, 23.0f);
}

// Cleaning tests each element's origin against the player's z minus the cleaning distance.
TEST_F(GameFixture, ConsecutiveElementsBehindTheLineGoBackTogether)
{
    AddBlock(60.0f, {1.0f, 2.0f, 6.0f, 50.0f});
    UseAllBlocks();
    Settings().generationDistance = 100.0f;
    Settings().cleaningDistance = 20.0f;
    MoveCamera(0.0f);
    GenerationManager::Reset();
    GenerationManager::Generate();
    ASSERT_EQ(TheGenerator().GetElements().size(), 4u);
    // The pointers are taken before the clearing, which removes these two from the list.
    GenerationElement* first = TheGenerator().GetElements()[0];
    GenerationElement* second = TheGenerator().GetElements()[1];

    auto* player = Vellox::Application::Managers::PlayerManager::GetPlayer();
    ASSERT_NE(player, nullptr);
    // The line lies at 25.5 - 20 = 5.5, so the elements at 1 and 2 are behind it and the one at 6
    // is just ahead.
    player->GetTransform().SetPosition({0.0f, 0.0f, 25.5f});
    GenerationManager::Clear();

    EXPECT_EQ(ElementZs(TheGenerator()), (std::vector<float>{6.0f, 50.0f}));
    EXPECT_FALSE(first->IsCreated());
    EXPECT_FALSE(second->IsCreated());
}

TEST_F(GameFixture, ResetGivesEveryElementBack)
{
    AddBlock(20.0f, {1.0f, 2.0f});
    UseAllBlocks();
    MoveCamera(0.0f);
    GenerationManager::Reset();
    GenerationManager::Generate();
    // This is a copy of the list, because the reset empties the generator's own. The elements can
    // still be asked afterwards, as they are given back and not destroyed.
    std::vector<GenerationElement*> laid = TheGenerator().GetElements();
    ASSERT_EQ(laid.size(), 2u);
    GenerationManager::Reset();
    EXPECT_TRUE(TheGenerator().GetElements().empty());
    for (GenerationElement* e : laid) EXPECT_FALSE(e->IsCreated());
}

TEST_F(GameFixture, ARecordNamesItsElementClass)
{
    BlockData& block = AddBlock(20.0f, {4.0f});
    // The helper leaves the class name at its default, which gives a plain element; the name has
    // to be set before the block is laid.
    block.Elements()[0].objectTypeString = "Vellox.Application.Generation.Guillotine";
    UseAllBlocks();
    MoveCamera(0.0f);
    GenerationManager::Reset();
    GenerationManager::Generate();
    ASSERT_EQ(TheGenerator().GetElements().size(), 1u);
    EXPECT_NE(dynamic_cast<Vellox::Application::Generation::Guillotine*>(TheGenerator().GetElements()[0]), nullptr);
}

TEST_F(GameFixture, AnUnknownClassNameFailsNamingIt)
{
    BlockData& block = AddBlock(20.0f, {4.0f});
    block.Elements()[0].objectTypeString = "Vellox.Application.Generation.Trampoline";
    UseAllBlocks();
    MoveCamera(0.0f);
    // The reset stands outside the try block, so an unknown name has to pass it unnoticed and fail
    // when the element is laid.
    GenerationManager::Reset();
    try {
        GenerationManager::Generate();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("<b>Vellox.Application.Generation.Trampoline</b>"), std::string::npos)
            << e.what();
    }
}

TEST_F(GameFixture, AClassWithoutAPoolFailsWithThePoolMessage)
{
    BlockData& block = AddBlock(20.0f, {4.0f});
    // This name is recognised as a class but has no pool, so the error differs from that of an
    // unknown name; the whole message is compared here.
    block.Elements()[0].objectTypeString = "Vellox.Application.Generation.Obstacle";
    UseAllBlocks();
    MoveCamera(0.0f);
    GenerationManager::Reset();
    try {
        GenerationManager::Generate();
        FAIL() << "no error";
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Pool of type <b>Vellox.Application.Generation.Obstacle</b> is not found.");
    }
}

} // namespace
} // namespace GenerationTest

namespace GenerationTest {
namespace {

// The reset empties every element pool first, so elements taken outside the generator go back too.
TEST_F(GameFixture, AResetGivesBackElementsTheGeneratorNeverLaid)
{
    // No shipped block names the test element, so the new road cannot take it again.
    auto& stray = Vellox::Managers::PoolsManager::CreateElement<Vellox::Application::Entities::DynamicTestElement>();
    // This is checked first, so that the later false can only mean that the element was given
    // back.
    ASSERT_TRUE(stray.IsCreated());
    // The whole game is reset here, not just the generation manager. The road is laid again within
    // this call, since the test never asks for it.
    Vellox::Events::RequestReset();
    EXPECT_FALSE(stray.IsCreated());
    EXPECT_FALSE(TheGenerator().GetElements().empty()) << "the level is laid again after the pools were emptied";
}

} // namespace
} // namespace GenerationTest
