#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip;
class AudioSource;
class AudioListener;
class Runtime;
class AudioBackend;

/// Advances every enabled audio source once per frame and feeds the output backend:
/// OpenAL Soft in a window, a silent backend when headless or when no device opens.
class AudioSystem {
public:
    enum class Backend { Silent, OpenAL };

    /// Opens the backend and registers the per-frame step in the Audio phase.
    static void Install(Runtime& runtime, Backend preferred);
    /// Opens a backend without a runtime (tests); Silent never fails.
    static void Open(Backend preferred);
    static void Close();
    /// The backend actually in use.
    static Backend Current();

    /// One frame of `realSeconds`.
    static void Step(float realSeconds);

    /// Uploads a clip to the open device now (the store does it for every clip it loads), so its
    /// first play allocates nothing; clips never prepared are uploaded at their first play.
    static void Prepare(const AudioClip& clip);

    /// Sources currently playing or waiting for their delay.
    static std::size_t PlayingCount();

    static void Track(AudioSource& source);
    static void SetListener(AudioListener* listener, bool active);
    static AudioListener*& Listener();
    static void Untrack(AudioSource& source);

private:
    static std::vector<AudioSource*>& Sources();
    static std::unique_ptr<AudioBackend>& Output();
};

} // namespace Engine
