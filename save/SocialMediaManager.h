#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QuorvEngine {
class Camera;
class Texture2D;
}  // namespace QuorvEngine

// The shared social state and the capture of the screen for a post. Posting itself (signing in to a
// network, sending the picture) is not part of the game; the confirmation panel is ConfirmPostUI.
class SocialMediaManager : public QuorvEngine::Component
{
    QUORV_TYPE(SocialMediaManager, QuorvEngine::Component)

public:
    enum class eSocialMediaAction : int32_t
    {
        kShare = 0,
        kInvite = 1,
        kNone = 2,
    };
    QUORV_DECLARE_NESTED_TYPE(eSocialMediaAction)

    static constexpr int32_t c_captureWidth = 1280;
    static constexpr int32_t c_captureHeight = 720;

    // The player's id on the social network; nothing sets it, and the online statistics skip their
    // friend requests while it is none.
    static inline std::optional<std::string> s_facebookUserID;
    static inline std::vector<std::string> m_fbPermissions = {"publish_actions"};
    static inline eSocialMediaAction m_currentAction = eSocialMediaAction::kShare;
    static inline QuorvEngine::Ref<QuorvEngine::Texture2D> m_imagePreview;
    static inline QuorvEngine::Ref<QuorvEngine::Camera> m_uiCam;
    static inline std::vector<std::string> m_ids;

    // The posting interface's application key and secret: settings, empty unless configured, never
    // logged; nothing uses them while posting stays outside the game.
    static const std::string& CONSUMER_KEY();
    static const std::string& CONSUMER_SECRET();
    static void SetConsumerCredentials(std::string key, std::string secret);

    // The UI layer alone at 1280 by 720 (alpha, red, green, blue): the UI camera drawn once into an
    // off-screen target and read back. An empty (all-zero) picture without a UI camera.
    static QuorvEngine::Texture2D* ScreenshotCurrentUI();
    // Closes the shared popup and drops the picture awaiting confirmation.
    static void CancelPost();

    static void ResetForTests();

protected:
    bool TakesFrameSteps() const override { return false; }
};
