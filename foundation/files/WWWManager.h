#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/net/WebForm.h"
#include "foundation/files/Response.h"
#include "foundation/util/LinkedListEx.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace QuorvEngine {
class WebRequest;
}

// Simple web requests to a game server: hands out reusable request records from a ring, runs a request
// as a routine (form post, raw post, GET), asks the player whether to retry when the network fails, and
// decodes the reply into the record. Popup texts come from the localisation service. Everything it says
// goes to the engine's log.
class WWWManager : public QuorvEngine::Component {
    QUORV_TYPE(WWWManager, QuorvEngine::Component)

public:
    // One request's outcome; records are reused.
    class WWWRequestInstance {
    public:
        bool m_finished = false;
        bool m_success = false;
        std::string m_json;
        std::unique_ptr<Response> m_results;

        // The decoded reply's status, or -1000 when there is none.
        int32_t m_status() const;
        void Clear();

    private:
        friend class WWWManager;
        // Non-zero while a request routine fills the record; it is free again once the request finished
        // or its routine ended.
        uint64_t m_lease = 0;
        bool IsFree() const { return m_lease == 0 || m_finished; }
    };

    // The popup and window calls this component makes. The UI root is not part of the game yet; until it
    // is, whoever owns the screens sets these. An unset query answers false; an unset command is skipped
    // (a popup that cannot be shown is logged as a warning).
    struct UIService {
        std::function<bool()> IsPopupActive;
        std::function<bool()> IsLoadingActive;
        std::function<bool()> IsWaitingActive;
        std::function<void()> EnableLoadingUI;
        std::function<void(bool showSpinner)> EnableWaitingUI;
        // The shared one-button popup (selected with the menu-select input); the action runs on the press.
        std::function<void(const std::string& title, const std::string& message, const std::string& button,
                           std::function<void()> action)>
            EnablePopup;
        std::function<void(const std::string& windowName)> CloseWindow;
    };
    static UIService s_ui;

    using Header = std::unordered_map<std::string, std::string>;

    static constexpr int32_t c_numRequests = 10;

    static WWWManager* s_instance;
    static WWWManager* Singleton() { return s_instance; }
    static bool isConnected;

    // The player's answer to the retry popup: 0 none yet, 1 try again, -1 give up.
    int32_t m_tryAgain = 0;
    LinkedListEx<WWWRequestInstance> m_list;
    LinkedListEx<WWWRequestInstance>::Node* m_current = nullptr;

    WWWManager();
    WWWManager(const WWWManager&) = delete;
    ~WWWManager() override;

    // The next record of the ring, cleared. A record a running request still fills is skipped, so two
    // replies never meet in one record; when every record is taken, the ring grows by one.
    WWWRequestInstance* GetWebRequestInstance();

    // Posts the form's fields.
    QuorvEngine::Routine CR_WWWRequest(std::string url, QuorvEngine::WebForm form, WWWRequestInstance* ri);
    // Posts the bytes as they are, with the header entries as request headers when given.
    QuorvEngine::Routine CR_WWWRequest(std::string url, std::vector<uint8_t> body, WWWRequestInstance* ri,
                                       std::optional<Header> header = std::nullopt);
    QuorvEngine::Routine CR_WWWRequest(std::string url, WWWRequestInstance* ri);

    void ProcessResults(const std::string& json, const std::string& url, WWWRequestInstance* ri);

    void CallbackYes();
    void CallbackNo();
    void Logout();
    void Restart();
    void UpdateCallback();
    QuorvEngine::Routine CR_Keepup();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    using RequestMaker = std::function<std::shared_ptr<QuorvEngine::WebRequest>()>;

    QuorvEngine::Routine CR_Send(std::string url, RequestMaker make, bool posted, WWWRequestInstance* ri);
    void HandleStatus(WWWRequestInstance* ri);
    void ShowRetryPopup(const std::string& error);
    void ShowKeyedPopup(const std::string& titleKey, const std::string& messageKey, const std::string& buttonKey,
                        void (WWWManager::*action)());

    uint64_t m_nextLease = 0;

public:
    // The routine holding a record gives it back as it ends (see GetWebRequestInstance).
    void ReleaseRecord(WWWRequestInstance* record, uint64_t lease);
};
