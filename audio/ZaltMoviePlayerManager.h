#pragma once

#include <array>
#include <cstdint>

#include "engine/assets/AssetObjects.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace QuorvEngine {
class MeshRenderer;
class TweenAlpha;
class UIWidget;
}  // namespace QuorvEngine
class ZaltMovieManager;

// The pool of movie managers: filled once the UI scene has loaded, on its own node, each wired to the
// pieces of the movie display that the movie window handed over; hands them out in turn. The pool must
// exist before the UI scene's notice, or it is never filled.
class ZaltMoviePlayerManager : public QuorvEngine::Component
{
    QUORV_TYPE(ZaltMoviePlayerManager, QuorvEngine::Component)

public:
    static constexpr size_t c_managerCount = 1;
    static constexpr const char* c_managerIdentifier = "movieManager";

    ZaltMoviePlayerManager() = default;
    // A copy (of a template) is an empty pool.
    ZaltMoviePlayerManager(const ZaltMoviePlayerManager& other);

    // The pool last created; none before.
    static ZaltMoviePlayerManager* Instance() { return s_instance; }
    // The next manager in turn becomes the current one.
    static void GetFreeManager();
    // The manager handed out last; none before the first hand-out.
    static ZaltMovieManager* Current();
    // Resets every manager of the pool, first to last.
    static void ResetManager();

    // Makes and wires the managers; runs once, on the UI scene's notice. A notice that comes before
    // any movie window was created (the headless game tells the UI is in on the hub's first step,
    // before the bundle holding the window is in) leaves the pool waiting for the window instead.
    void Init();
    void InitManager(ZaltMovieManager* manager);
    // The movie window has handed its pieces over: a pool waiting for them fills now.
    static void MovieWindowCreated();
    bool waitingForMovieWindow() const { return m_waitingForWindow; }

    // Written by the movie window when it is created.
    static inline QuorvEngine::Ref<QuorvEngine::Material> s_movieMaterial;
    static inline QuorvEngine::Ref<QuorvEngine::MeshRenderer> s_renderer;
    static inline QuorvEngine::Ref<QuorvEngine::TweenAlpha> s_foregroundTween;
    static inline QuorvEngine::Ref<QuorvEngine::UIWidget> s_moviePlayerParent;

    const std::array<QuorvEngine::Ref<ZaltMovieManager>, c_managerCount>& moviePlayers() const { return m_moviePlayers; }
    size_t freeIndex() const { return m_freeIndex; }

    // Forgets the pool and the window's pieces.
    static void ResetForTests();

protected:
    void Awake() override;
    void OnDestroy() override;
    bool TakesFrameSteps() const override { return false; }

private:
    std::array<QuorvEngine::Ref<ZaltMovieManager>, c_managerCount> m_moviePlayers;
    size_t m_freeIndex = 0;
    QuorvEngine::Ref<ZaltMovieManager> m_currentPlayer;
    bool m_waitingForWindow = false;

    static inline ZaltMoviePlayerManager* s_instance = nullptr;
};
