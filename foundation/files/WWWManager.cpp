/*
 * Sends requests to the game server and turns the replies into records that the callers watch.
 * GetWebRequestInstance hands out a record from a ring, a CR_WWWRequest overload wraps the request
 * in a factory, and CR_Send runs it, asking the player through a popup after each network error. A
 * reply goes through ProcessResults, DecodeResponse and HandleStatus, which either finish the
 * record or open a popup for the player. The popups go through the functions in s_ui, and their
 * answers return through m_tryAgain, which all requests of the manager share.
 */
#include "foundation/files/WWWManager.h"

#include "engine/core/Ref.h"
#include "engine/net/WebRequest.h"
#include "engine/platform/Debug.h"
#include "engine/reflect/TypeRegistry.h"
#include "foundation/files/ServerLocation.h"
#include "foundation/text/OmbrelLanguage.h"

#include <fmt/format.h>
#include <simdjson.h>

#include <exception>

using QuorvEngine::Debug;
using QuorvEngine::NextFrame;
using QuorvEngine::Ref;
using QuorvEngine::Routine;
using QuorvEngine::WebRequest;

QUORV_REGISTER_TYPE(WWWManager, "WWWManager", QuorvEngine::Component) {}

WWWManager* WWWManager::s_instance = nullptr;
bool WWWManager::isConnected = true;
WWWManager::UIService WWWManager::s_ui;

namespace {

// A query that was not supplied counts as "no", so the code runs without a UI.
bool Ask(const std::function<bool()>& query) { return query && query(); }

void OpenPopup(const std::string& title, const std::string& message, const std::string& button, std::function<void()> action)
{
    if (WWWManager::s_ui.EnablePopup) {
        WWWManager::s_ui.EnablePopup(title, message, button, std::move(action));
    } else {
        Debug::LogWarning("WWWManager: no popup service to show \"" + title + "\": " + message);
    }
}

void CloseWindow(const std::string& name)
{
    if (WWWManager::s_ui.CloseWindow) {
        WWWManager::s_ui.CloseWindow(name);
    }
}

// Gives the record back when the request's routine ends, however it ends (finished, left unfinished by a
// popup case, or stopped with its host). A record another routine took meanwhile has a new lease and is kept.
class RecordLease {
public:
    RecordLease(Ref<WWWManager> owner, WWWManager::WWWRequestInstance* record, uint64_t lease)
        : m_owner(std::move(owner)), m_record(record), m_lease(lease)
    {
    }
    ~RecordLease()
    {
        // The record lives in the manager's list, so it is touched only while the manager still
        // exists.
        if (m_owner && m_record != nullptr) {
            m_owner->ReleaseRecord(m_record, m_lease);
        }
    }
    // A copy would give the same lease back a second time, at the end of the wrong scope.
    RecordLease(const RecordLease&) = delete;
    RecordLease& operator=(const RecordLease&) = delete;

private:
    Ref<WWWManager> m_owner;
    WWWManager::WWWRequestInstance* m_record;
    uint64_t m_lease;
};

std::string StringOf(simdjson::dom::element element)
{
    // A value of another type gives empty text. The result is a copy, because the view points into
    // the parser's memory.
    std::string_view text;
    return element.get_string().get(text) == simdjson::SUCCESS ? std::string(text) : std::string();
}

int32_t IntOf(simdjson::dom::element element)
{
    int64_t value = 0;
    // Numbers outside 32 bits become 0 instead of wrapping: 3000000000 gives 0, and so does a
    // fraction or a text.
    if (element.get_int64().get(value) != simdjson::SUCCESS || value < INT32_MIN || value > INT32_MAX) {
        return 0;
    }
    return static_cast<int32_t>(value);
}

// {"status": <code>, "requiredVersion": <int>, "body": {...}}; null when the status is missing or unknown.
// A body with the server-location fields becomes a ServerLocation; any other body object a plain body.
std::unique_ptr<Response> DecodeResponse(simdjson::dom::object object)
{
    int64_t statusValue = 0;
    // simdjson carries an error along the chain, so a missing key and a value of the wrong type
    // both end up here.
    if (object["status"].get_int64().get(statusValue) != simdjson::SUCCESS) {
        return nullptr;
    }
    std::optional<ServerResults> status = ServerResultsFromValue(statusValue);
    if (!status) {
        return nullptr;
    }
    auto response = std::make_unique<Response>();
    response->status = *status;
    simdjson::dom::element field;
    if (object["requiredVersion"].get(field) == simdjson::SUCCESS) {
        response->requiredVersion = IntOf(field);
    }
    simdjson::dom::object body;
    if (object["body"].get_object().get(body) == simdjson::SUCCESS) {
        // The "location" key alone decides the type; the other fields are optional and keep their
        // defaults. {"location": "x"} gives a ServerLocation with globalVersion 0 and dev false.
        if (body["location"].get(field) == simdjson::SUCCESS) {
            auto location = std::make_unique<ServerLocation>();
            location->location = StringOf(field);
            if (body["globalVersion"].get(field) == simdjson::SUCCESS) {
                location->globalVersion = IntOf(field);
            }
            if (body["globalLocation"].get(field) == simdjson::SUCCESS) {
                location->globalLocation = StringOf(field);
            }
            if (body["bundleLocation"].get(field) == simdjson::SUCCESS) {
                location->bundleLocation = StringOf(field);
            }
            bool dev = false;
            if (body["dev"].get_bool().get(dev) == simdjson::SUCCESS) {
                location->dev = dev;
            }
            response->body = std::move(location);
        } else {
            response->body = std::make_unique<ResponseBody>();
        }
    }
    return response;
}

} // namespace

// ------------------------------------------------------------------------------------------- records

int32_t WWWManager::WWWRequestInstance::m_status() const
{
    // Without a decoded reply this is the number of Error_BadData, so callers can compare it like
    // any other status.
    return m_results ? static_cast<int32_t>(m_results->status) : -1000;
}

void WWWManager::WWWRequestInstance::Clear()
{
    // The lease is left alone: CR_Send sets it and ReleaseRecord takes it back.
    m_finished = false;
    m_success = false;
    m_json.clear();
    m_results.reset();
}

WWWManager::WWWManager()
{
    // The records are made once and reused in turn, so a finished reply stays readable until the
    // ring comes round to its record again.
    for (int32_t i = 0; i < c_numRequests; ++i) {
        m_list.AddLast(WWWRequestInstance());
    }
    m_list.Last->AddAfter(m_list.First);  // close the ring
    m_current = m_list.First;
}

WWWManager::~WWWManager()
{
    // A newer manager may have taken the place in Awake; it must not be cleared by the end of an
    // older one.
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void WWWManager::Awake() { s_instance = this; }

void WWWManager::OnDestroy()
{
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

WWWManager::WWWRequestInstance* WWWManager::GetWebRequestInstance()
{
    // Handing out a record that a running request still fills would mix two replies in one record.
    auto* node = m_current;
    // Stops at the first free record or after one full lap, when the next node would be the
    // starting one again.
    while (!node->Value.IsFree() && node->Next != m_current) {
        node = node->Next;
    }
    if (!node->Value.IsFree()) {
        Debug::LogWarning("WWWManager: all " + std::to_string(m_list.Count) + " request records are in use; adding one");
        // AddLast re-links the list's last node; give it back its ring neighbour, then splice the new
        // record in just before the current one.
        auto* lastNode = m_list.Last;
        // The last node's Next leads back into the ring, and AddLast would overwrite it, so it is
        // saved here and restored after the call.
        auto* lastNext = lastNode->Next;
        node = m_list.AddLast(WWWRequestInstance());
        lastNode->Next = lastNext;
        m_current->Previous->AddAfter(node);
        node->AddAfter(m_current);
    }
    // The next search starts behind this record, which puts off its reuse as long as possible.
    // After a splice this is the same current record as before.
    m_current = node->Next;
    node->Value.Clear();
    return &node->Value;
}

void WWWManager::ReleaseRecord(WWWRequestInstance* record, uint64_t lease)
{
    // If a routine with lease 3 ends after the record was taken again under lease 4, the numbers
    // differ and the newer request keeps it.
    if (record->m_lease == lease) {
        record->m_lease = 0;
    }
}

// ------------------------------------------------------------------------------------------ requests

Routine WWWManager::CR_WWWRequest(std::string url, QuorvEngine::WebForm form, WWWRequestInstance* ri)
{
    // A factory instead of a finished request, since each retry needs a new one. It copies the
    // url, which is moved into CR_Send only afterwards.
    RequestMaker make = [url, form] { return WebRequest::Post(url, form); };
    return CR_Send(std::move(url), std::move(make), true, ri);
}

Routine WWWManager::CR_WWWRequest(std::string url, std::vector<uint8_t> body, WWWRequestInstance* ri, std::optional<Header> header)
{
    // The lambda owns body and header, so every retry sends the same bytes and sets the same
    // headers on its new request.
    RequestMaker make = [url, body = std::move(body), header = std::move(header)] {
        auto request = WebRequest::Post(url, body, {});
        if (header) {
            for (const auto& [name, value] : *header) {
                request->SetRequestHeader(name, value);
            }
        }
        return request;
    };
    return CR_Send(std::move(url), std::move(make), true, ri);
}

Routine WWWManager::CR_WWWRequest(std::string url, WWWRequestInstance* ri)
{
    RequestMaker make = [url] { return WebRequest::Get(url); };
    return CR_Send(std::move(url), std::move(make), false, ri);
}

// Runs one request until it has a reply or the player gives up. Its arguments are taken by value
// because they must outlive the suspensions; ri is only pointed to and belongs to the manager's
// ring. After each wait self is tested before any member is used, as the manager may have been
// destroyed meanwhile.
Routine WWWManager::CR_Send(std::string url, RequestMaker make, bool posted, WWWRequestInstance* ri)
{
    if (ri == nullptr) {
        Debug::LogError("WWWManager: a request to " + url + " was given no record");
        co_return;
    }
    Ref<WWWManager> self(this);
    // A new number for each request marks the record as taken and lets the guard below tell its
    // own use from a later one.
    ri->m_lease = ++m_nextLease;
    RecordLease lease(self, ri, ri->m_lease);
    for (;;) {
        // Cleared before every try, so that the answer to an earlier popup is not taken for this
        // one.
        m_tryAgain = 0;
        std::shared_ptr<WebRequest> request = make();
        // The game server's requests carry its headers and form: they follow no redirect to another host.
        request->staysOnItsHost = true;
        co_await request->SendWebRequest();
        if (!self) {
            co_return;
        }
        if (request->error().empty()) {
            ProcessResults(request->text(), url, ri);
            co_return;
        }

        std::string message = "URL " + url + " had an error.\n" + request->error();
        if (posted) {
            message += "\n" + request->text();
        }
        Debug::LogError(message);
        if (posted) {
            // Posted data carries account tokens and passwords: its size is enough to tell what was sent.
            Debug::LogError("Form Data\n(" + std::to_string(request->uploadBytes().size()) + " bytes, not shown)");
        }
        // Stays false until some request gets a reply and ProcessResults sets it again.
        isConnected = false;

        // A popup that is already open is left to finish before this one asks its question.
        while (Ask(s_ui.IsPopupActive)) {
            co_await NextFrame{};
            if (!self) {
                co_return;
            }
        }
        // Noted before the retry popup opens, so that what was showing can be brought back after
        // the answer, whether yes or no.
        const bool loadingShown = Ask(s_ui.IsLoadingActive);
        const bool waitingShown = Ask(s_ui.IsWaitingActive);
        ShowRetryPopup(request->error());
        while (m_tryAgain == 0) {
            co_await NextFrame{};
            if (!self) {
                co_return;
            }
        }
        if (loadingShown && s_ui.EnableLoadingUI) {
            s_ui.EnableLoadingUI();
        }
        if (waitingShown && s_ui.EnableWaitingUI) {
            s_ui.EnableWaitingUI(true);
        }
        // -1 finishes the record as failed, with the reply's text but no decoded result, so
        // m_status() does not report success. With 1 the loop goes round and builds a new request.
        if (m_tryAgain == -1) {
            ri->m_success = false;
            ri->m_json = request->text();
            ri->m_finished = true;
            co_return;
        }
    }
}

void WWWManager::ShowRetryPopup(const std::string& error)
{
    std::string title = "Connection";
    std::string message = "There was a network error, please ensure that you have network connectivity before retrying";
    std::string button = "Retry";
    // The title key stands for all three texts: without it the English ones above are used
    // together.
    if (OmbrelLanguage::Has("wwwman.title")) {
        title = OmbrelLanguage::Get("wwwman.title");
        message = OmbrelLanguage::Get("wwwman.msg");
        try {
            // The pattern is known only at run time, so fmt checks it here and throws on a bad
            // one, before message is assigned. "Failed: {0}" with the error "timeout" gives
            // "Failed: timeout".
            message = fmt::format(fmt::runtime(message), error);
        } catch (const fmt::format_error&) {
            // A translation with stray braces is shown as it stands.
        }
        button = OmbrelLanguage::Get("wwwman.retry");
    }
    // The popup may outlast the manager, so its action holds a Ref and does nothing once the
    // manager is gone.
    Ref<WWWManager> self(this);
    OpenPopup(title, message, button, [self] {
        if (self) {
            self->CallbackYes();
        }
    });
}

void WWWManager::ShowKeyedPopup(const std::string& titleKey, const std::string& messageKey, const std::string& buttonKey,
                                void (WWWManager::*action)())
{
    Ref<WWWManager> self(this);
    OpenPopup(OmbrelLanguage::Get(titleKey), OmbrelLanguage::Get(messageKey), OmbrelLanguage::Get(buttonKey), [self, action] {
        if (self) {
            (self.get()->*action)();
        }
    });
}

// ------------------------------------------------------------------------------------------- replies

void WWWManager::ProcessResults(const std::string& json, const std::string& url, WWWRequestInstance* ri)
{
    if (ri == nullptr) {
        return;
    }
    // Any reply proves the connection, even one that cannot be parsed.
    isConnected = true;
    // Stored before parsing, so the raw text is there for the caller in the failure cases too.
    ri->m_json = json;
    try {
        // Parsed elements point into this parser's memory; DecodeResponse copies what it keeps, so
        // the results may outlive it.
        simdjson::dom::parser parser;
        simdjson::dom::element root;
        if (parser.parse(json).get(root) != simdjson::SUCCESS || !root.is_object()) {
            Debug::LogWarning("Unable to parse Json file: " + url);
            Debug::LogWarning(json);
            // Finished without m_success is how a failure shows; a caller waiting on m_finished
            // would otherwise wait on.
            ri->m_finished = true;
            return;
        }
        std::unique_ptr<Response> results = DecodeResponse(root.get_object().value_unsafe());
        if (!results) {
            Debug::LogError("UNHANDLED RESULTS");
            ri->m_finished = true;
            return;
        }
        ri->m_results = std::move(results);
        // Needs m_results in place, since the status is read from there.
        HandleStatus(ri);
    } catch (const std::exception& e) {
        // No stack trace is available here; the message has to do.
        Debug::LogError("Error in WWWManager.ProcessResults:");
        Debug::LogError(e.what());
        ri->m_finished = true;
    }
}

void WWWManager::HandleStatus(WWWRequestInstance* ri)
{
    const ServerResults status = ri->m_results->status;
    if (status == ServerResults::Success) {
        ri->m_finished = true;
        ri->m_success = true;
        return;
    }
    Debug::LogError("Error " + std::string(ServerResultsName(status)) + "\n" + ri->m_json);
    // The popup cases leave the request unfinished: the game cannot go on until the player acts.
    switch (status) {
    case ServerResults::Error_UpdateServer:
        CloseWindow("ScreenBlocker");
        ShowKeyedPopup("wwwman.supdate", "wwwman.server.msg", "wwwman.ok", &WWWManager::Restart);
        return;
    case ServerResults::Error_IncorrectVersion:
        CloseWindow("ScreenBlocker");
        ShowKeyedPopup("wwwman.version", "wwwman.version.msg", "wwwman.ok", &WWWManager::UpdateCallback);
        return;
    case ServerResults::Error_playerDBConnect:
    case ServerResults::Error_staticDBConnect:
        ShowKeyedPopup("wwwman.mant", "wwwman.mant.msg", "wwwman.ok", &WWWManager::Restart);
        return;
    case ServerResults::Error_Token:
        Debug::Log("Relog back in");
        CloseWindow("ScreenBlocker");
        ShowKeyedPopup("wwwman.tokenError", "wwwman.token.msg", "wwwman.ok", &WWWManager::Logout);
        return;
    default:
        // Other errors are left to the caller, which finds the record finished but not successful
        // and can read the code, such as -103 for Error_NoPlayer.
        ri->m_finished = true;
        return;
    }
}

// ------------------------------------------------------------------------------------------ answers

void WWWManager::CallbackYes() { m_tryAgain = 1; }

// Any value but 0 ends the wait in CR_Send; -1 there means give up, 1 means try again.
void WWWManager::CallbackNo() { m_tryAgain = -1; }

void WWWManager::Logout() { Debug::LogError("Logout undefined"); }

void WWWManager::Restart() { Debug::LogError("Restart undefined"); }

// Runs as the popup's action, so the notice is not reopened from inside it but by a routine some
// frames later.
void WWWManager::UpdateCallback() { StartCoroutine(CR_Keepup()); }

Routine WWWManager::CR_Keepup()
{
    Ref<WWWManager> self(this);
    // The loop uses only its own counter, so one test of self after it is enough before the popup
    // is opened.
    for (int32_t i = 0; i < 3; ++i) {
        co_await NextFrame{};
    }
    if (!self) {
        co_return;
    }
    // Its action brings the notice back each time it is dismissed.
    ShowKeyedPopup("wwwman.version", "wwwman.version.msg", "wwwman.ok", &WWWManager::UpdateCallback);
}
