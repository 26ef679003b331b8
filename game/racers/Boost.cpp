/*
 * Runs a light along a row of arrows by tweening the colour in each arrow's property block from
 * the resting to the active colour and back. OnCreate starts the effect through Animate, which
 * calls Reset first so that a reused element begins at the resting colour and without old tweens.
 * Times and colours are read from the settings when Animate runs, so a later change shows at the
 * next Animate.
 */
#include "game/racers/Boost.h"

#include "engine/serialize/FieldVisitor.h"
#include "game/core/settings/ApplicationSettingsManager.h"

namespace Vellox::Application::Entities {

float Boost::fullAnimTime() const { return Managers::SettingsManager::application().boostArrowsFullAnimTime; }
float Boost::arrowAnimTime() const { return Managers::SettingsManager::application().boostArrowsArrowAnimTime; }
glm::vec4 Boost::defaultColor() const { return Managers::SettingsManager::application().boostArrowsDefaultColor; }
glm::vec4 Boost::activeColor() const { return Managers::SettingsManager::application().boostArrowsActiveColor; }

void Boost::Fields(Engine::FieldVisitor& visitor)
{
    GenerationElement::Fields(visitor);
    visitor.Field("arrows", arrows);
}

void Boost::OnCreate()
{
    GenerationElement::OnCreate();
    Animate();
}

void Boost::Reset()
{
    const glm::vec4 resting = defaultColor();
    for (Entity* arrow : arrows) {
        if (!arrow) continue;
        // Tweens stop before the colour is written; a running one would paint over the resting
        // colour on its next step.
        arrow->StopTweens(false, false);
        arrow->SetMpBlockColor(resting, ColorTypes::Base);
    }
}

void Boost::Preload()
{
    // The arrows' property blocks, with the resting colour Reset gives them on every use.
    const glm::vec4 resting = defaultColor();
    for (Entity* arrow : arrows)
        if (arrow) arrow->SetMpBlockColor(resting, ColorTypes::Base);
}

void Boost::Animate()
{
    const float full = fullAnimTime();
    const float half = arrowAnimTime() * 0.5f;
    const glm::vec4 from = defaultColor();
    const glm::vec4 to = activeColor();
    const int count = static_cast<int>(arrows.size());
    Reset();
    for (int i = 0; i < count; ++i) {
        Entity* arrow = arrows[static_cast<std::size_t>(i)];
        if (!arrow) continue;
        // With full at 1.0 and 4 arrows the step is 0.25, so arrow 2 waits 0.5. A null arrow keeps
        // its slot and leaves a gap in the wave.
        const float step = count > 0 ? full / static_cast<float>(count) : 0.0f;
        arrow->Delay(step * static_cast<float>(i));
        arrow
            ->Value(half, 0.0f, 1.0f,
                    [arrow, from, to](float t) { arrow->SetMpBlockColor(from + (to - from) * t, ColorTypes::Base); })
            .SetEase(Engine::Ease::OutQuad);
        arrow
            ->Value(half, 0.0f, 1.0f,
                    [arrow, from, to](float t) { arrow->SetMpBlockColor(to + (from - to) * t, ColorTypes::Base); })
            .SetEase(Engine::Ease::InQuad);
        // Pads each sequence to the same length, step * (count - 1) + 2 * half, so the looping
        // arrows stay in phase.
        arrow->Delay(step * static_cast<float>(count - 1 - i));
        arrow->Loops();
        arrow->Sequence();
    }
}

} // namespace Vellox::Application::Entities
