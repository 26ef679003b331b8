#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace Vellox {

// Sharing text, the store link and pictures through the platform.
class Share {
public:
    enum class Result { None = 0, Succeed = 1, Failed = 2, Cancelled = 3 };
    using Callback = std::function<void(Result)>;

    static constexpr const char* className = "com.vellox.share.Share";
    static constexpr std::string_view pictureFileName = "share.picture.png";

    static inline std::function<void(const std::string& text)> shareText;
    static inline std::function<void(const std::string& fileName)> sharePicture;
    static inline std::function<void(const std::string& text, const std::string& fullPath)> sharePictureWithText;

    static void Initialize();

    static void ShareLink(Callback callback);
    static void ShareText(std::string_view text, Callback callback);
    static void ShareTextWithLink(std::string_view text, Callback callback);
    static void ShareTexture(std::string_view texturePath = "share", Callback callback = {});
    static void ShareTextureWithText(std::string_view text, std::string_view texturePath = "share", Callback callback = {});
    static void ShareTextureWithTextAndLink(std::string_view text, std::string_view texturePath = "share",
                                            Callback callback = {});
    static void ShareTextureWithLink(std::string_view texturePath = "share", Callback callback = {});

    // The full path of the picture in the persistent data folder.
    static std::string PicturePath();

    // The binding through the platform class "com.vellox.share.Share".
    class Native {
    public:
        static void AddDependenciesMethods();
        // What a platform's share binding reports back, as the native "OnShare" message.
        static void Report(bool succeeded);
    };

private:
    static bool Begin(const Callback& callback);
    // Writes the picture; false (the callback told) when it could not.
    static bool WritePicture(std::string_view texturePath);
    static std::string Link();
    static void OnResult(Result result);

    static inline bool initialized = false;
    static inline Callback pending;
};

} // namespace Vellox
