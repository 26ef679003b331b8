#pragma once

namespace Engine {

class Resources;
class Runtime;
class TypeRegistry;
class EventSystem;
class UiDrawList;

/// Sets up the interface for a runtime (once per runtime): installs the input module, then
/// registers an Input-phase step that feeds the frame's pointer actions to the event system and
/// refreshes enter / exit, and a Render-phase step that sizes every root canvas to the drawable,
/// builds the draw lists and hands their concatenation to the current RenderSystem. Call it
/// before the renderer installs its own Render step.
void InstallUi(Runtime& runtime);

/// The event system InstallUi created, or nullptr before.
EventSystem* UiEventSystem();

/// The quads of every root canvas of the last frame, in drawing order (what the renderer gets).
const UiDrawList& UiFrameDrawList();

/// Registers the interface's resource loaders: .ttf fonts.
void RegisterUiLoaders(Resources& store);

/// Registers the interface's components by their short names: RectTransform, Canvas,
/// CanvasGroup, Graphic, Image, RawImage, Text.
void RegisterUiTypes(TypeRegistry& registry);

} // namespace Engine
