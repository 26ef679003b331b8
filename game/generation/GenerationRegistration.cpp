/*
 * Ties the classes of level content to fixed strings in the engine's type registry. Each string
 * repeats the class's C++ namespace and name but is written out by hand, so renaming or moving a
 * class does not change it. Data classes come first, then the road's elements, then the cyclers,
 * the scene light and the ground. The last step works on the scene manager instead of the registry
 * and tells it which class serves as the light.
 */
#include "game/generation/GenerationRegistration.h"

#include "engine/serialize/TypeRegistry.h"
#include "game/core/SceneManager.h"
#include "game/generation/BlockData.h"
#include "game/generation/BlockInfo.h"
#include "game/generation/Coin.h"
#include "game/generation/Cycler.h"
#include "game/generation/GroundTint.h"
#include "game/generation/DynamicTestElement.h"
#include "game/generation/LevelData.h"
#include "game/generation/Road.h"
#include "game/generation/SceneLight.h"
#include "game/generation/Scheme.h"
#include "game/generation/CubeObstacles2.h"
#include "game/generation/CubeObstacles3.h"
#include "game/generation/CubeObstacles4.h"
#include "game/generation/CubeObstacles5.h"
#include "game/generation/Guillotine.h"
#include "game/generation/GuillotineScale.h"
#include "game/generation/GuillotineScaleBig.h"
#include "game/generation/MovingCube.h"
#include "game/generation/RotatingPlaneBig.h"
#include "game/generation/RotatingPlaneBig2.h"
#include "game/generation/RotatingPlanes.h"
#include "game/generation/BigTree1Forest.h"
#include "game/generation/BigTree2Forest.h"
#include "game/generation/BigTree3Forest.h"
#include "game/generation/Bush1Forest.h"
#include "game/generation/Bush2Forest.h"
#include "game/generation/Bush3Forest.h"
#include "game/generation/Coral1Forest.h"
#include "game/generation/Coral2Forest.h"
#include "game/generation/Coral3Forest.h"
#include "game/generation/Coral4Forest.h"
#include "game/generation/Coral5Forest.h"
#include "game/generation/Coral6Forest.h"
#include "game/generation/Fern1Forest.h"
#include "game/generation/Fern2Forest.h"
#include "game/generation/Fern3Forest.h"
#include "game/generation/Floret1Forest.h"
#include "game/generation/Floret2Forest.h"
#include "game/generation/Floret3Forest.h"
#include "game/generation/Flower1Forest.h"
#include "game/generation/Flower2Forest.h"
#include "game/generation/Flower3Forest.h"
#include "game/generation/Tree1Forest.h"
#include "game/generation/Tree2Forest.h"

namespace Vellox::Application {

// The registry belongs to the caller and is only filled here. A new road element needs its
// declaration among the includes and one Register line with its full name.
void RegisterGenerationTypes(Engine::TypeRegistry& registry)
{
    using namespace Generation;
    // LevelData and Scheme name their fields in their own Fields methods; the strings here name
    // the classes themselves. A level's data list points to BlockData objects, so those two
    // classes belong together.
    registry.Register<LevelData>("Vellox.Application.Generation.LevelData");
    registry.Register<BlockData>("Vellox.Application.Generation.BlockData");
    registry.Register<BlockInfo>("Vellox.Application.Generation.BlockInfo");
    registry.Register<Scheme>("Vellox.Application.Generation.Scheme");

    // The base class gets a name of its own beside its subclasses. Generator casts what a pool
    // hands out to GenerationElement and throws when the cast fails, so a class that a block
    // record leads to has to derive from it.
    registry.Register<GenerationElement>("Vellox.Application.Generation.GenerationElement");
    // Road adds no members, yet being a type of its own matters: pools are looked up by
    // std::type_index, so road pieces do not share a pool with plain elements. It lives in
    // Entities, and its string says so.
    registry.Register<Entities::Road>("Vellox.Application.Entities.Road");
    registry.Register<Entities::DynamicTestElement>("Vellox.Application.Entities.DynamicTestElement");
    // Obstacle, like RandomRotationEnvironment further down, has no include of its own in this
    // list. Both declarations arrive through the headers of other classes, so dropping an include
    // that seems unneeded can break these lines.
    registry.Register<Obstacle>("Vellox.Application.Generation.Obstacle");
    registry.Register<CubeObstacles2>("Vellox.Application.Generation.CubeObstacles2");
    registry.Register<CubeObstacles3>("Vellox.Application.Generation.CubeObstacles3");
    registry.Register<CubeObstacles4>("Vellox.Application.Generation.CubeObstacles4");
    registry.Register<CubeObstacles5>("Vellox.Application.Generation.CubeObstacles5");
    registry.Register<Guillotine>("Vellox.Application.Generation.Guillotine");
    registry.Register<GuillotineScale>("Vellox.Application.Generation.GuillotineScale");
    registry.Register<GuillotineScaleBig>("Vellox.Application.Generation.GuillotineScaleBig");
    registry.Register<MovingCube>("Vellox.Application.Generation.MovingCube");
    // Nothing compares the template argument with the string. Swapping the names of
    // RotatingPlaneBig and RotatingPlaneBig2 would still compile and would register each class
    // under the other's name.
    registry.Register<RotatingPlaneBig>("Vellox.Application.Generation.RotatingPlaneBig");
    registry.Register<RotatingPlaneBig2>("Vellox.Application.Generation.RotatingPlaneBig2");
    registry.Register<RotatingPlanes>("Vellox.Application.Generation.RotatingPlanes");
    registry.Register<RandomRotationEnvironment>("Vellox.Application.Generation.RandomRotationEnvironment");
    // The numbered variants are separate classes, not one class with a number, so each has its own
    // type index. Three elements of BigTree1Forest and two of BigTree2Forest in a level give
    // PrewarmPools two counts, 3 and 2, for two pools.
    registry.Register<BigTree1Forest>("Vellox.Application.Generation.BigTree1Forest");
    registry.Register<BigTree2Forest>("Vellox.Application.Generation.BigTree2Forest");
    registry.Register<BigTree3Forest>("Vellox.Application.Generation.BigTree3Forest");
    registry.Register<Bush1Forest>("Vellox.Application.Generation.Bush1Forest");
    registry.Register<Bush2Forest>("Vellox.Application.Generation.Bush2Forest");
    registry.Register<Bush3Forest>("Vellox.Application.Generation.Bush3Forest");
    registry.Register<Coral1Forest>("Vellox.Application.Generation.Coral1Forest");
    registry.Register<Coral2Forest>("Vellox.Application.Generation.Coral2Forest");
    registry.Register<Coral3Forest>("Vellox.Application.Generation.Coral3Forest");
    registry.Register<Coral4Forest>("Vellox.Application.Generation.Coral4Forest");
    registry.Register<Coral5Forest>("Vellox.Application.Generation.Coral5Forest");
    registry.Register<Coral6Forest>("Vellox.Application.Generation.Coral6Forest");
    registry.Register<Fern1Forest>("Vellox.Application.Generation.Fern1Forest");
    registry.Register<Fern2Forest>("Vellox.Application.Generation.Fern2Forest");
    registry.Register<Fern3Forest>("Vellox.Application.Generation.Fern3Forest");
    registry.Register<Floret1Forest>("Vellox.Application.Generation.Floret1Forest");
    registry.Register<Floret2Forest>("Vellox.Application.Generation.Floret2Forest");
    registry.Register<Floret3Forest>("Vellox.Application.Generation.Floret3Forest");
    registry.Register<Flower1Forest>("Vellox.Application.Generation.Flower1Forest");
    registry.Register<Flower2Forest>("Vellox.Application.Generation.Flower2Forest");
    registry.Register<Flower3Forest>("Vellox.Application.Generation.Flower3Forest");
    registry.Register<Tree1Forest>("Vellox.Application.Generation.Tree1Forest");
    registry.Register<Tree2Forest>("Vellox.Application.Generation.Tree2Forest");
    registry.Register<Coin>("Vellox.Application.Generation.Coin");

    // The using directive above covers only Generation, so classes from Entities keep their
    // qualifier here.
    registry.Register<Entities::Cycler>("Vellox.Application.Entities.Cycler");
    registry.Register<Entities::PositionCycler>("Vellox.Application.Entities.PositionCycler");
    registry.Register<Entities::RotationCycler>("Vellox.Application.Entities.RotationCycler");
    registry.Register<Entities::ScaleCycler>("Vellox.Application.Entities.ScaleCycler");
    // The same class goes to UseLight below; to make another class the light, change that call and
    // register the new class as well.
    registry.Register<Entities::SceneLight>("Vellox.Application.Entities.SceneLight");
    // The land under the road takes the scheme's colours; the camera rig carries it.
    registry.Register<Entities::GroundTint>("Vellox.Application.Entities.GroundTint");

    // The scene manager creates the first template of this class as the scene's light.
    Managers::SceneManager::UseLight<Entities::SceneLight>();
}

} // namespace Vellox::Application
