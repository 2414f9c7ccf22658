#include "frontend/ChoicesWindow.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/Entity.h"
#include "engine/core/PrintableText.h"
#include "engine/core/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/TweenPosition.h"
#include "engine/ui/UICamera.h"
#include "engine/ui/UIPanel.h"
#include "engine/ui/UIRawImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/UITable.h"
#include "foundation/output/Output.h"
#include "foundation/text/OmbrelLanguage.h"
#include "game/catalogue/GameDataManager.h"
#include "game/master/GameMaster.h"
#include "game/master/GameModeManager.h"
#include "online/AnalyticFunctions.h"
#include "online/OLSManager.h"
#include "online/client/AuthenticationManager.h"
#include "online/client/IPlayerAccount.h"
#include "online/client/ZereroRuror.h"
#include "save/OmbrelUserManager.h"
#include "story/EpisodePlaythroughModel.h"
#include "story/GameStateManager.h"
#include "story/GameStateModel.h"
#include "storydata/EpisodeObject.h"
#include "ui/hub/BrimorUI.h"
#include "ui/text/OmbrelUiLabel.h"
#include "ui/widgets/BottomRightButtons.h"
#include "ui/widgets/ButtonTweener.h"
#include "ui/widgets/CTweenResetter.h"
#include "ui/widgets/TickerScroll.h"
#include "ui/widgets/ChoiceUI.h"
#include "ui/windows/CUIManager.h"
#include "ui/windows/CWindowManager.h"

using QuorvEngine::Ref;

QUORV_REGISTER_TYPE(ChoiceResultsUI, "ChoiceResultsUI", QuorvEngine::Component)
{
    type.Field("m_texture", &ChoiceResultsUI::m_texture);
    type.Field("m_options", &ChoiceResultsUI::m_options);
    type.Field("m_optionsTable", &ChoiceResultsUI::m_optionsTable);
    type.Field("m_variables", &ChoiceResultsUI::m_variables);
}

QUORV_REGISTER_TYPE(ChoicesResultsUI, "ChoicesResultsUI", QuorvEngine::Component)
{
    type.Field("m_choices", &ChoicesResultsUI::m_choices);
}

QUORV_REGISTER_TYPE(ChoicesWindow, "ChoicesWindow", CModalWindow)
{
    type.Field("m_majorChoices", &ChoicesWindow::m_majorChoices);
    type.Field("m_minorChoices", &ChoicesWindow::m_minorChoices);
    type.Field("m_refreshing", &ChoicesWindow::m_refreshing);
    type.Field("m_worldIcon", &ChoicesWindow::m_worldIcon);
    type.Field("m_friendsIcon", &ChoicesWindow::m_friendsIcon);
    type.Field("m_episodeTitle", &ChoicesWindow::m_episodeTitle);
    type.Field("m_options", &ChoicesWindow::m_options);
    type.Field("m_tabLeftButton", &ChoicesWindow::m_tabLeftButton);
    type.Field("m_tabRightButton", &ChoicesWindow::m_tabRightButton);
    type.Field("m_pcLeft", &ChoicesWindow::m_pcLeft);
    type.Field("m_pcRight", &ChoicesWindow::m_pcRight);
    type.Field("m_scrollingPanel", &ChoicesWindow::m_scrollingPanel);
    type.Field("m_scrollingTweenReset", &ChoicesWindow::m_scrollingTweenReset);
    type.Field("m_scrollingTween", &ChoicesWindow::m_scrollingTween);
    type.Field("m_scrollingLabel", &ChoicesWindow::m_scrollingLabel);
    type.Field("m_scrollSpeed", &ChoicesWindow::m_scrollSpeed);
    type.Message("MajorChoicesPressed", &ChoicesWindow::MajorChoicesPressed);
    type.Message("MinorChoicesPressed", &ChoicesWindow::MinorChoicesPressed);
    type.Message("WorldStatsPressed", &ChoicesWindow::WorldStatsPressed);
    type.Message("FriendsStatsPressed", &ChoicesWindow::FriendsStatsPressed);
    type.Message("PreviousEpisodePressed", &ChoicesWindow::PreviousEpisodePressed);
    type.Message("NextEpisodePressed", &ChoicesWindow::NextEpisodePressed);
    type.Message("RefreshPressed", &ChoicesWindow::RefreshPressed);
    type.Message("BackPressed", &ChoicesWindow::BackPressed);
    type.Message("ExitPressed", &ChoicesWindow::ExitPressed);
    type.Message("FacebookPressed", &ChoicesWindow::FacebookPressed);
    type.Message("TwitterPressed", &ChoicesWindow::TwitterPressed);
    type.Message("OnScrollMessageFinished", &ChoicesWindow::OnScrollMessageFinished);
}

namespace {

GameMaster* Master() { return GameMaster::Instance(); }

const NetworkManager* Network()
{
    const GameMaster* master = Master();
    return master != nullptr ? master->m_networkManager.get() : nullptr;
}

bool Online(NetworkManager::NetworkState state)
{
    return state == NetworkManager::NetworkState::Online || state == NetworkManager::NetworkState::OnlineMobileCarrier;
}

// A rate as the invariant culture reads it: optional blanks around, an optional sign.
bool ParseRate(std::string_view text, double& value)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void ShowPopup(const std::string& message)
{
    if (CUIManager* ui = CUIManager::Instance())
        ui->EnablePopup(std::string(), message, OmbrelLanguage::Get("GLOBAL_CODE_CONTINUE"), nullptr, eGameInput::kMenuSelect);
}

}  // namespace

// ---------------------------------------------------------------------------------- ChoiceResultsUI

void ChoiceResultsUI::Setup(bool showWorld)
{
    const GameMaster* master = Master();
    const GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    int32_t values[8] = {};
    const size_t variableCount = std::min<size_t>(m_variables.size(), std::size(values));
    for (size_t j = 0; j < variableCount; ++j)
        values[j] = model != nullptr ? model->GetVal(m_variables[j]) : 0;

    int32_t sum = 0;
    ChoiceOptionUI* largest = nullptr;
    int32_t largestShare = 0;
    for (const Ref<ChoiceOptionUI>& ref : m_options)
    {
        ChoiceOptionUI* row = ref.get();
        if (row == nullptr)
            continue;
        bool chosen = true;
        for (size_t j = 0; j < variableCount && j < row->m_choiceValues.size(); ++j)
            if (row->m_choiceValues[j] >= 0)
                chosen = std::find(row->m_choiceValues.begin(), row->m_choiceValues.end(), values[j]) != row->m_choiceValues.end();
        row->Setup(chosen, showWorld);
        const int32_t share = showWorld ? row->m_worldPercent : row->m_friendPercent;
        sum += share;
        if (largest == nullptr || share > largestShare)
        {
            largest = row;
            largestShare = share;
        }
    }
    if (largest != nullptr && ((sum >= 1 && sum <= 99) || sum > 100))
    {
        int32_t& share = showWorld ? largest->m_worldPercent : largest->m_friendPercent;
        // Inconsistent shares (more than 100 in all) could push the largest below zero.
        share = std::max(0, share + 100 - sum);
        largest->ShowStats(showWorld);
    }
    if (QuorvEngine::UITable* table = m_optionsTable.get())
        table->Reposition();
}

void ChoiceResultsUI::ShowStats(bool showWorld)
{
    for (const Ref<ChoiceOptionUI>& row : m_options)
        if (row)
            row->ShowStats(showWorld);
}

void ChoiceResultsUI::HidePercent()
{
    for (const Ref<ChoiceOptionUI>& row : m_options)
        if (row)
            row->HidePercent();
}

void ChoiceResultsUI::ShowPercent()
{
    for (const Ref<ChoiceOptionUI>& row : m_options)
        if (row)
            row->ShowPercent();
}

// --------------------------------------------------------------------------------- ChoicesResultsUI

void ChoicesResultsUI::Setup(bool showWorld)
{
    for (const Ref<ChoiceResultsUI>& block : m_choices)
        if (block)
            block->Setup(showWorld);
    entity()->SetActive(true);
}

void ChoicesResultsUI::ShowStats(bool showWorld)
{
    for (const Ref<ChoiceResultsUI>& block : m_choices)
        if (block)
            block->ShowStats(showWorld);
}

void ChoicesResultsUI::HidePercent()
{
    for (const Ref<ChoiceResultsUI>& block : m_choices)
        if (block)
            block->HidePercent();
}

void ChoicesResultsUI::ShowPercent()
{
    for (const Ref<ChoiceResultsUI>& block : m_choices)
        if (block)
            block->ShowPercent();
}

bool ChoicesResultsUI::SetWorldPercent(std::string_view factId, std::string_view rate) { return SetPercent(factId, rate, true); }

bool ChoicesResultsUI::SetFriendPercent(std::string_view factId, std::string_view rate) { return SetPercent(factId, rate, false); }

bool ChoicesResultsUI::SetPercent(std::string_view factId, std::string_view rate, bool world)
{
    for (const Ref<ChoiceResultsUI>& block : m_choices)
    {
        if (!block)
            continue;
        for (const Ref<ChoiceOptionUI>& row : block->m_options)
        {
            if (!row || row->m_tag != factId)
                continue;
            double x = 0;
            if (!ParseRate(rate, x))
                return false;
            // The service reports fractions: a rate above 1 is as wrong as one of 100 or more.
            const float fraction = x > 0 && x <= 1 ? static_cast<float>(x) : 0.0f;
            if (world)
                row->SetWorldPercent(fraction);
            else
                row->SetFriendPercent(fraction);
        }
    }
    return true;
}

// ------------------------------------------------------------------------------------ ChoicesWindow

ChoicesWindow* ChoicesWindow::Find()
{
    const CWindowManager* windows = CWindowManager::Singleton();
    return windows != nullptr ? windows->GetWindow<ChoicesWindow>(c_windowName) : nullptr;
}

Kelvane::ResponseCallback ChoicesWindow::Callback(void (ChoicesWindow::*method)(const Kelvane::ResponseContextPtr&))
{
    Ref<ChoicesWindow> self(this);
    return [self, method](const Kelvane::ResponseContextPtr& response) {
        if (ChoicesWindow* window = self.get())
            (window->*method)(response);
    };
}

void ChoicesWindow::Awake()
{
    CModalWindow::Awake();
    m_blockPause = true;
    m_refreshRequests.reserve(c_maxRefreshRequests + 1);
    QuorvEngine::UICamera::onSchemeChange.Subscribe(this, &ChoicesWindow::SetControlType);
    SetControlType();
}

void ChoicesWindow::Start()
{
    CModalWindow::Start();
    if (GameMaster* master = Master(); master != nullptr && master->m_networkManager)
        master->m_networkManager->AddConnectionStateChangedDelegate(
            this, [self = Ref<ChoicesWindow>(this)](NetworkManager::NetworkState state) {
                if (ChoicesWindow* window = self.get())
                    window->HandleConnectionStateChanged(state);
            });
}

void ChoicesWindow::OnDestroy()
{
    QuorvEngine::UICamera::onSchemeChange.Unsubscribe(this, &ChoicesWindow::SetControlType);
    CModalWindow::OnDestroy();
}

void ChoicesWindow::Update()
{
    m_canRequestNewRefresh = static_cast<int32_t>(m_refreshRequests.size()) < c_maxRefreshRequests;
    const float now = QuorvEngine::Time::realtimeSinceStartup();
    for (size_t i = m_refreshRequests.size(); i-- > 0;)
        if (now - m_refreshRequests[i] > c_maxRefreshRequestsRollingDuration)
            m_refreshRequests.erase(m_refreshRequests.begin() + static_cast<std::ptrdiff_t>(i));
}

void ChoicesWindow::OnOpen()
{
    CModalWindow::OnOpen();
    if (const NetworkManager* network = Network(); network != nullptr && Online(network->CurrentNetworkState()))
        SetScrollingActive(false);
    m_currentEpisode = 0;
    const GameMaster* master = Master();
    const GameStateModel* model = master != nullptr && master->m_gameStateManager ? master->m_gameStateManager->GetCurrentModel() : nullptr;
    if (master != nullptr && master->m_gameDataManager && model != nullptr)
    {
        const auto& episodes = master->m_gameDataManager->episodes();
        for (size_t i = 0; i < episodes.size(); ++i)
        {
            if (episodes[i] == nullptr ||
                model->GetEpisodeStateByName(episodes[i]->nodeName) != EpisodePlaythroughModel::eEpisodePlayState::kFinished)
                break;
            m_currentEpisode = static_cast<int32_t>(i);
            m_currentMax = static_cast<int32_t>(i);
        }
    }
    const int32_t last = std::max(0, static_cast<int32_t>(m_majorChoices.size()) - 1);
    m_currentEpisode = std::min(m_currentEpisode, last);
    m_currentMax = std::min(m_currentMax, last);
    m_showArrows = m_currentMax != 0;
    SetControlType();
    m_inMajorChoices = true;
    Setup();
    WorldStatsPressed();
    OmbrelUserManager::UpdateFriendsListExternal();
}

void ChoicesWindow::ResetWindow()
{
    CModalWindow::ResetWindow();
    for (const auto* panels : {&m_majorChoices, &m_minorChoices})
        for (const Ref<ChoicesResultsUI>& panel : *panels)
            if (panel)
                panel->entity()->SetActive(false);
}

void ChoicesWindow::_Close()
{
    CModalWindow::_Close();
    OnExitWindow.Clear();
}

void ChoicesWindow::UpdateAcceptingInput()
{
    CModalWindow::UpdateAcceptingInput();
    if (m_tabLeftButton)
        m_tabLeftButton->SetAcceptingInput(AcceptingInput());
    if (m_tabRightButton)
        m_tabRightButton->SetAcceptingInput(AcceptingInput());
    if (m_options)
        m_options->UpdateAcceptingInput(AcceptingInput());
}

ChoicesResultsUI* ChoicesWindow::Panel(const std::vector<Ref<ChoicesResultsUI>>& panels) const
{
    if (m_currentEpisode < 0 || m_currentEpisode >= static_cast<int32_t>(panels.size()))
        return nullptr;
    return panels[static_cast<size_t>(m_currentEpisode)].get();
}

void ChoicesWindow::Setup()
{
    const GameMaster* master = Master();
    const bool mainMenu = master != nullptr && master->m_gameModeManager && master->m_gameModeManager->CurrentMode() == eGameMode::kMainMenu;
    if (m_options)
    {
        m_options->SetVisible(4, mainMenu, true);
        m_options->SetVisible(5, !mainMenu, true);
    }
    if (m_inMajorChoices)
        ShowMajorChoices();
    else
        ShowMinorChoices();
    if (OmbrelUiLabel* title = m_episodeTitle.get())
    {
        title->SetText(std::string());
        if (master != nullptr && master->m_gameDataManager)
            for (const BrimorData::EpisodeObject* episode : master->m_gameDataManager->episodes())
                if (episode != nullptr && episode->episodeNumber() == m_currentEpisode + 1)
                {
                    title->SetTextKey(episode->nameKey);
                    break;
                }
        std::string text = title->text();
        const size_t colon = text.find(':');
        const size_t dash = text.find('-');
        if (colon != std::string::npos && colon > 0)
            text = colon + 2 <= text.size() ? text.substr(colon + 2) : std::string();
        else if (dash != std::string::npos && dash > 0)
            text = dash + 2 <= text.size() ? text.substr(dash + 2) : std::string();
        if (text.empty())
            text = "Episode " + std::to_string(m_currentEpisode + 1);
        if (text != title->text())
        {
            title->SetTextKey(std::string());
            title->SetText(text);
        }
    }
    if (m_refreshing)
        m_refreshing->SetActive(false);
}

void ChoicesWindow::ShowPanel(bool major)
{
    ResetWindow();
    m_inMajorChoices = major;
    if (m_options)
    {
        m_options->SetVisible(1, major, true);
        m_options->SetVisible(0, !major, true);
    }
    if (ChoicesResultsUI* panel = Panel(major ? m_majorChoices : m_minorChoices))
        panel->Setup(m_inWorldStats);
}

void ChoicesWindow::ShowMajorChoices() { ShowPanel(true); }

void ChoicesWindow::ShowMinorChoices() { ShowPanel(false); }

void ChoicesWindow::WorldStatsPressed()
{
    if (m_worldIcon)
        m_worldIcon->SetEnabled(true);
    if (m_friendsIcon)
        m_friendsIcon->SetEnabled(false);
    if (m_options)
    {
        m_options->SetVisible(2, false, true);
        m_options->SetVisible(3, true, true);
    }
    m_inWorldStats = true;
    if (ChoicesResultsUI* panel = Panel(m_inMajorChoices ? m_majorChoices : m_minorChoices))
        panel->ShowStats(true);
    UpdateStats(false);
}

void ChoicesWindow::FriendsStatsPressed()
{
    if (m_worldIcon)
        m_worldIcon->SetEnabled(false);
    if (m_friendsIcon)
        m_friendsIcon->SetEnabled(true);
    if (m_options)
    {
        m_options->SetVisible(2, true, true);
        m_options->SetVisible(3, false, true);
    }
    m_inWorldStats = false;
    UpdateStats(false);
}

void ChoicesWindow::PreviousEpisodePressed()
{
    --m_currentEpisode;
    if (m_currentEpisode < 0)
        m_currentEpisode = m_currentMax;
    Setup();
    UpdateStats(false);
}

void ChoicesWindow::NextEpisodePressed()
{
    m_currentEpisode = (m_currentEpisode + 1) % (m_currentMax + 1);
    Setup();
    UpdateStats(false);
}

void ChoicesWindow::ChangeEpisode(int32_t index)
{
    m_currentEpisode = index;
    Setup();
}

void ChoicesWindow::ExitPressed()
{
    if (!OnExitWindow.Empty())
        OnExitWindow.Invoke();
}

void ChoicesWindow::UpdateStats(bool /*refresh*/)
{
    // The friends' statistics need a social-network user id, which nothing here provides.
    if (m_inWorldStats)
        AnalyticFunctions::GetWorldChoices(Callback(&ChoicesWindow::OnGetWorldChoices), m_currentEpisode + 1);
}

void ChoicesWindow::RefreshPressed()
{
    const float now = QuorvEngine::Time::realtimeSinceStartup();
    if (!m_canRequestNewRefresh)
    {
        const float wait = m_refreshRequests.empty() ? c_maxRefreshRequestsRollingDuration
                                                     : m_refreshRequests.front() + c_maxRefreshRequestsRollingDuration - now;
        std::string message = OmbrelLanguage::Get("GLOBAL_CODE_TOOMANYREFRESHREQUESTS");
        const std::string seconds = std::to_string(static_cast<int32_t>(wait));
        for (size_t at = message.find("[TimeRemaining]"); at != std::string::npos; at = message.find("[TimeRemaining]", at + seconds.size()))
            message.replace(at, 15, seconds);
        if (CUIManager* ui = CUIManager::Instance())
            ui->EnablePopup(std::string(), message, OmbrelLanguage::Get("GLOBAL_CODE_OKAY"), [] {}, eGameInput::kMenuSelect);
        return;
    }
    m_refreshRequests.insert(std::upper_bound(m_refreshRequests.begin(), m_refreshRequests.end(), now), now);
    CheckConnection(false);
    UpdateStats(true);
    if (ChoicesResultsUI* major = Panel(m_majorChoices))
        major->HidePercent();
    if (ChoicesResultsUI* minor = Panel(m_minorChoices))
        minor->HidePercent();
}

void ChoicesWindow::CheckConnection(bool showRefreshing)
{
    if (showRefreshing && m_refreshing)
        m_refreshing->SetActive(true);
    const NetworkManager* network = Network();
    if (network == nullptr)
        ConnectionCallback(Kelvane::ZereroRuror::Instance().IsInitialized(), false);
    else if (!Online(network->CurrentNetworkState()))
        ConnectionCallback(false, false);
    else
        CheckHXServer();
}

void ChoicesWindow::CheckHXServer()
{
    if (m_checkingHXServer)
        return;
    m_checkingHXServer = true;
    m_waitingOnHXREsponse = true;
    OLSManager::ServerOnline(Callback(&ChoicesWindow::HXServerOnlineCB));
}

void ChoicesWindow::HXServerOnlineCB(const Kelvane::ResponseContextPtr& response)
{
    m_checkingHXServer = false;
    if (m_waitingOnHXREsponse)
    {
        const bool ok = OLSManager::ProcessServerOnlineResponse(response);
        ConnectionCallback(ok, !ok);
    }
}

void ChoicesWindow::HandleConnectionStateChanged(NetworkManager::NetworkState state)
{
    if (state == NetworkManager::NetworkState::Online)
        CheckHXServer();
    else
        ConnectionCallback(false, false);
}

void ChoicesWindow::ConnectionCallback(bool success, bool serverFailure)
{
    m_waitingOnHXREsponse = false;
    const CWindowManager* windows = CWindowManager::Singleton();
    if (windows == nullptr || !windows->IsWindowOpen(this))
        return;
    if (!success)
    {
        const std::string message =
            OmbrelLanguage::Get(serverFailure ? "GLOBAL_CODE_HX_SERVERS_DISCONNECTED" : "GLOBAL_CODE_MOBILE_UNABLE_TO_CONNECT");
        ShowPopup(message);
        if (m_scrollingLabel)
            m_scrollingLabel->SetText(message);
        SetScrollingActive(true);
        return;
    }
    if ((m_refreshing && m_refreshing->activeSelf()) || (m_scrollingLabel && m_scrollingLabel->entity()->activeInHierarchy()))
    {
        SetScrollingActive(false);
        Setup();
    }
}

void ChoicesWindow::CheckLoggedIn(bool refresh)
{
    if (refresh && m_refreshing)
        m_refreshing->SetActive(true);
    const bool signedIn = Kelvane::ZereroRuror::Instance().IsInitialized() && OmbrelUserManager::HasValidUser();
    if (signedIn)
    {
        if (m_refreshing && m_refreshing->activeSelf())
            Setup();
        return;
    }
    const CUIManager* ui = CUIManager::Instance();
    if (!OmbrelUserManager::HasValidUser() && (ui == nullptr || !ui->PopupEnabled()))
    {
        std::string message = OmbrelLanguage::Get("CHOICES_CODE_NOTLOGGEDIN");
        const std::string network(BrimorUI::GetNetworkString());
        for (size_t at = message.find("[Network]"); at != std::string::npos; at = message.find("[Network]", at + network.size()))
            message.replace(at, 9, network);
        ShowPopup(message);
    }
}

void ChoicesWindow::SetScrollingActive(bool active)
{
    RestartTickerScroll(m_scrollingPanel.get(), active ? m_scrollingLabel.get() : nullptr, m_scrollingTween.get(), m_scrollingTweenReset.get(),
                        m_scrollSpeed, 50.0f);
}

void ChoicesWindow::OnScrollMessageFinished()
{
    if (const NetworkManager* network = Network(); network != nullptr && network->CurrentNetworkState() == NetworkManager::NetworkState::Offline)
        SetScrollingActive(true);
}

void ChoicesWindow::SetControlType()
{
    const auto scheme = QuorvEngine::UICamera::currentScheme();
    for (ButtonTweener* button : {m_tabLeftButton.get(), m_tabRightButton.get()})
        if (button != nullptr && scheme != QuorvEngine::UICamera::ControlScheme::Touch)
            button->SetControlType();
    for (QuorvEngine::UISprite* hint : {m_pcLeft.get(), m_pcRight.get()})
    {
        if (hint == nullptr)
            continue;
        if (scheme == QuorvEngine::UICamera::ControlScheme::Controller)
            hint->entity()->SetActive(false);
        else if (scheme == QuorvEngine::UICamera::ControlScheme::Mouse)
            hint->entity()->SetActive(m_showArrows);
    }
    for (ButtonTweener* button : {m_tabLeftButton.get(), m_tabRightButton.get()})
        if (button != nullptr)
            button->entity()->SetActive(m_showArrows);
}

void ChoicesWindow::OnGetWorldChoices(const Kelvane::ResponseContextPtr& response) { OnStatistics(response, true); }

void ChoicesWindow::OnGetFriendChoices(const Kelvane::ResponseContextPtr& response) { OnStatistics(response, false); }

void ChoicesWindow::OnStatistics(const Kelvane::ResponseContextPtr& response, bool world)
{
    const std::string handler = world ? "OnGetWorldChoices" : "OnGetFriendChoices";
    std::string error;
    if (response && !response->BodyRaw().empty())
    {
        const simdjson::dom::element* body = response->Body();
        simdjson::dom::array results;
        if (body == nullptr)
            error = "the reply is not JSON";
        else if ((*body)["d"]["results"].get_array().get(results) != simdjson::SUCCESS)
            error = "the reply has no \"d\".\"results\" array";
        else
        {
            ChoicesResultsUI* major = Panel(m_majorChoices);
            ChoicesResultsUI* minor = Panel(m_minorChoices);
            for (simdjson::dom::element entry : results)
            {
                std::string factId, rate;
                std::string_view text;
                if (entry["s_factID"].get_string().get(text) == simdjson::SUCCESS)
                    factId = text;
                simdjson::dom::element value;
                if (entry["f_rate"].get(value) == simdjson::SUCCESS)
                {
                    if (value.get_string().get(text) == simdjson::SUCCESS)
                        rate = text;
                    else if (value.is_number())
                        rate = simdjson::to_string(value);
                }
                if (factId.empty() || rate.empty())
                    continue;
                if (!world)
                    CommonTools::Output::Msg("{0}: {1}", QuorvEngine::PrintableText(factId), QuorvEngine::PrintableText(rate));
                bool parsed = true;
                for (ChoicesResultsUI* panel : {major, minor})
                    if (panel != nullptr)
                        parsed = (world ? panel->SetWorldPercent(factId, rate) : panel->SetFriendPercent(factId, rate)) && parsed;
                if (!parsed)
                {
                    error = "the rate \"" + QuorvEngine::PrintableText(rate) + "\" of " + QuorvEngine::PrintableText(factId) +
                            " is not a number";
                    break;
                }
            }
            if (error.empty())
            {
                if (ChoicesResultsUI* shown = Panel(m_inMajorChoices ? m_majorChoices : m_minorChoices))
                    shown->Setup(m_inWorldStats);
                if (major != nullptr)
                    major->ShowPercent();
                if (minor != nullptr)
                    minor->ShowPercent();
                m_retryAttempts = c_retryAttempts;
                return;
            }
        }
        CommonTools::Output::ErrorMsg("Handled exception in " + handler + ": " + error);
        CommonTools::Output::ErrorMsg(error);
        CommonTools::Output::ErrorMsg("(no stack trace)");
    }
    if (m_retryAttempts <= 0)
    {
        m_retryAttempts = c_retryAttempts;
        return;
    }
    CommonTools::Output::Msg(world ? "World Choices: Recieved null context, retrying: " + std::to_string(m_retryAttempts) + " attempts left"
                                   : "Friend Choices: Recieved null context, retrying: " + std::to_string(m_retryAttempts) + " attempts left.");
    if (const auto& account = Kelvane::AuthenticationManager::Instance().PlayerAccount())
        CommonTools::Output::Msg(std::string("PlayerAccount.IsSignedIn() == ") + (account->IsSignedIn() ? "True" : "False"));
    if (world)
        AnalyticFunctions::GetWorldChoices(Callback(&ChoicesWindow::OnGetWorldChoices), m_currentEpisode + 1);
    else
        AnalyticFunctions::GetFriendChoices(Callback(&ChoicesWindow::OnGetFriendChoices), m_currentEpisode + 1);
    --m_retryAttempts;
}
