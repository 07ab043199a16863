#include "qt/QtRunWatcher.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <memory>

#include "app/ProgressTexts.h"
#include "dialogs/BackgroundRun.h"
#include "engine/CPurgeEngine.h"
#include "qt/CProgressDialog.h"

namespace kelvex {
namespace {

// Drops the user's input to every window but the progress window while a run goes on: a
// click on Purge now would start a second run once the first had ended.
class InputBlocker final : public QObject {
public:
    InputBlocker() { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

    QWidget* allowed = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
                break;
            default:
                return false;
        }
        return !IsAllowed(watched);
    }

private:
    // Input reaches a window first, then the widget under it.
    bool IsAllowed(QObject* receiver) const {
        if (allowed == nullptr) return false;
        if (const auto* widget = qobject_cast<QWidget*>(receiver))
            return widget->window() == allowed;
        return receiver == allowed->windowHandle();
    }
};

}  // namespace

void QtRunWatcher::Watch(RunKind kind, CPurgeEngine& engine, const std::function<void()>& work) {
    BackgroundRun run;
    m_run = &run;
    InputBlocker blocker;
    std::unique_ptr<CProgressDialog> window;
    const auto started = std::chrono::steady_clock::now();
    // Read before the run starts: the engine is the worker's from then on.
    const RunEffect effect = EffectOf(engine);

    QEventLoop loop;
    QTimer clock;
    // Often enough that a short run ends with hardly a wait.
    clock.setInterval(std::chrono::milliseconds(20));
    QObject::connect(&clock, &QTimer::timeout, &loop, [&] {
        if (run.Finished()) {
            loop.quit();
            return;
        }
        if (!window &&
            ProgressWindowLogic::ShouldShow(std::chrono::steady_clock::now() - started, false)) {
            window = std::make_unique<CProgressDialog>(
                m_owner, kind, [&run] { run.RequestStop(); }, effect);
            blocker.allowed = window.get();
            window->setWindowModality(Qt::ApplicationModal);
            window->show();
        }
        if (window) window->Update(run.Figures());
    });
    run.Start(engine, work);
    clock.start();
    loop.exec();
    run.Wait();
    // The engine outlives this run's watch.
    engine.options.progress = nullptr;
    engine.options.stopRequest = nullptr;
    m_run = nullptr;
}

void QtRunWatcher::RequestStop() {
    if (m_run != nullptr) m_run->RequestStop();
}

}  // namespace kelvex
