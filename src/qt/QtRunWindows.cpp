#include "qt/QtRunWindows.h"

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>

#include "qt/CProgressDialog.h"

namespace kelvex {
namespace {

// Drops the user's input to every window but `allowed` (none when null) for as long as it
// lives: a click on Purge now would start a second run once the first had ended.
class InputBlocker final : public QObject {
public:
    explicit InputBlocker(QWidget* allowed) : m_allowed(allowed) { qApp->installEventFilter(this); }
    ~InputBlocker() override { qApp->removeEventFilter(this); }
    InputBlocker(const InputBlocker&) = delete;
    InputBlocker& operator=(const InputBlocker&) = delete;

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
        if (m_allowed == nullptr) return false;
        if (const auto* widget = qobject_cast<QWidget*>(receiver))
            return widget->window() == m_allowed;
        return receiver == m_allowed->windowHandle();
    }

    QWidget* m_allowed;
};

}  // namespace

std::unique_ptr<IProgressWindow> QtRunWindows::ShowProgressWindow(RunKind kind, RunEffect effect,
                                                                  std::function<void()> cancel) {
    auto window = std::make_unique<CProgressDialog>(m_owner, kind, std::move(cancel), effect);
    window->setWindowModality(Qt::ApplicationModal);
    window->show();
    return window;
}

bool QtRunWindows::HandleEvents(std::chrono::milliseconds time, IProgressWindow* progress) {
    // Every progress window is one this object made.
    const InputBlocker blocker(static_cast<CProgressDialog*>(progress));
    QEventLoop loop;
    QTimer::singleShot(time, &loop, &QEventLoop::quit);
    loop.exec();
    return true;
}

void QtRunWindows::Quit() { QCoreApplication::quit(); }

}  // namespace kelvex
