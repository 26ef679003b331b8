/*
 * Owns the list of tracked sources, the current listener and the output backend, and drives them
 * once per frame. Step first advances every source's clock and then, if a device is open, passes
 * on the listener's pose and syncs each source with it. Without a device the clocks still run, so
 * game code sees sounds end as usual. Sources and listeners come and go through Track, Untrack and
 * SetListener, called from their enable and disable hooks.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioSource.h"
#include "engine/platform/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

namespace Engine {

namespace {
// Must equal the initial value of AudioSource::systemIndex_, or a new source would look tracked
// already.
constexpr std::size_t kUntracked = ~std::size_t{0};
AudioSystem::Backend currentBackend = AudioSystem::Backend::Silent;
} // namespace

std::vector<AudioSource*>& AudioSystem::Sources()
{
    static std::vector<AudioSource*> sources = [] {
        std::vector<AudioSource*> v;
        v.reserve(128);
        return v;
    }();
    return sources;
}

std::unique_ptr<AudioBackend>& AudioSystem::Output()
{
    static std::unique_ptr<AudioBackend> output;
    return output;
}

void AudioSystem::Open(Backend preferred)
{
    Close();
    currentBackend = Backend::Silent;
    if (preferred == Backend::OpenAL) {
        Output() = MakeOpenAlBackend();
        if (Output())
            currentBackend = Backend::OpenAL;
        else
            Log::Warn("No audio device could be opened; the game runs silent");
    }
}

void AudioSystem::Close()
{
    // Voices are given back while the backend still exists, which clears the sources' backend
    // fields. A source still playing can then get a new voice from the next backend.
    if (Output())
        for (AudioSource* s : Sources()) Output()->Release(*s);
    Output().reset();
    currentBackend = Backend::Silent;
}

AudioSystem::Backend AudioSystem::Current() { return currentBackend; }

void AudioSystem::Install(Runtime& runtime, Backend preferred)
{
    Open(preferred);
    runtime.AddSystem(FramePhase::Audio, [] { Step(Time::UnscaledDeltaTime()); });
    runtime.AddApplicationListener([](ApplicationEvent e) {
        if (e == ApplicationEvent::Quit) Close();
    });
}

void AudioSystem::Step(float realSeconds)
{
    auto& sources = Sources();
    // All clocks move before any Sync, so a sound that ends in this frame loses its voice in the
    // same step.
    for (std::size_t i = 0; i < sources.size(); ++i) sources[i]->Advance(realSeconds);
    AudioBackend* out = Output().get();
    if (!out) return;
    if (AudioListener* listener = Listener())
        out->SetListener(listener->GetTransform().Position(), listener->GetTransform().Rotation());
    for (AudioSource* s : sources) out->Sync(*s, s->GetTransform().Position());
}

void AudioSystem::Prepare(const AudioClip& clip)
{
    if (AudioBackend* out = Output().get()) out->Prepare(clip);
}

AudioListener*& AudioSystem::Listener()
{
    static AudioListener* listener = nullptr;
    return listener;
}

void AudioSystem::SetListener(AudioListener* listener, bool active)
{
    // The first listener keeps the place: a second one enabled meanwhile is ignored, and disabling
    // that second one changes nothing.
    if (active && !Listener()) Listener() = listener;
    if (!active && Listener() == listener) Listener() = nullptr;
}

std::size_t AudioSystem::PlayingCount()
{
    std::size_t n = 0;
    for (AudioSource* s : Sources()) n += s->IsPlaying() ? 1 : 0;
    return n;
}

void AudioSystem::Track(AudioSource& source)
{
    if (source.systemIndex_ != kUntracked) return;
    source.systemIndex_ = Sources().size();
    Sources().push_back(&source);
}

void AudioSystem::Untrack(AudioSource& source)
{
    if (source.systemIndex_ == kUntracked) return;
    // The voice goes back before the source leaves the list, since Close releases only listed
    // sources.
    if (Output()) Output()->Release(source);
    auto& sources = Sources();
    // Removal in constant time: the last source fills the gap. Removing index 1 of 5 moves the
    // source at 4 to 1, so list order is not kept.
    AudioSource* last = sources.back();
    sources[source.systemIndex_] = last;
    last->systemIndex_ = source.systemIndex_;
    sources.pop_back();
    // Comes last because the source may itself be the last entry, whose index was just written
    // above.
    source.systemIndex_ = kUntracked;
}

} // namespace Engine
