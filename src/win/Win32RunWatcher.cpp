#include "win/Win32RunWatcher.h"

#include <chrono>
#include <memory>
#include <optional>

#include "app/ProgressTexts.h"
#include "dialogs/BackgroundRun.h"
#include "engine/CPurgeEngine.h"
#include "win/Win32ProgressWindow.h"

namespace kelvex {
namespace {

// How soon the end of a run is seen, so that a short run ends with hardly a wait.
constexpr DWORD kPollMilliseconds = 20;

// Clicks, wheel turns and keys; moving the mouse, and the frame's own buttons (move, close),
// are no command.
bool IsCommandInput(UINT message) {
    return (message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
           (message > WM_MOUSEMOVE && message <= WM_MOUSELAST);
}

}  // namespace

void Win32RunWatcher::Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) {
    BackgroundRun run;
    m_run = &run;
    std::unique_ptr<Win32ProgressWindow> window;
    std::optional<int> quitCode;  // the program was asked to quit meanwhile
    const auto started = std::chrono::steady_clock::now();
    // Read before the run starts: the engine is the worker's from then on.
    const RunEffect effect = EffectOf(engine);
    run.Start(engine, work);
    while (!run.Finished()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kPollMilliseconds, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_QUIT) {
                quitCode = static_cast<int>(message.wParam);
                run.RequestStop();
                continue;
            }
            // A click on Purge now would start a second run once this one had ended.
            const bool inWindow = window && window->Holds(message.hwnd);
            if (IsCommandInput(message.message) && !inWindow) continue;
            if (inWindow && ::IsDialogMessageW(window->Window(), &message)) continue;
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        if (!window && ProgressWindowLogic::ShouldShow(std::chrono::steady_clock::now() - started,
                                                       run.Finished())) {
            window = std::make_unique<Win32ProgressWindow>(
                kind, [&run] { return run.Figures(); }, [&run] { run.RequestStop(); }, effect);
            window->Show(m_owner);
        }
    }
    run.Wait();
    window.reset();
    // The engine outlives this run's watch.
    engine.options.progress = nullptr;
    engine.options.stopRequest = nullptr;
    m_run = nullptr;
    if (quitCode) ::PostQuitMessage(*quitCode);
}

void Win32RunWatcher::RequestStop() {
    if (m_run != nullptr) m_run->RequestStop();
}

}  // namespace kelvex
