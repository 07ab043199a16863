#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QTimer>
#include <string>

#include "dialogs/LinkTexts.h"

namespace kelvex {

class ILinkLauncher;
class IMessageSink;

enum class UnderlineMode { UnderlineNever = 0, UnderlineAlways = 1, UnderlineOnHover = -1 };

// A static text that acts as a hyperlink: hand cursor, the address as tool tip, underline on
// demand, and a click that opens the address in the web browser.
class CLinkLabel : public QLabel {
    Q_OBJECT

public:
    explicit CLinkLabel(QWidget* parent = nullptr);

    // Takes the place of a static text made by the dialog builder (same id, geometry, text
    // and font) and makes it a link to `url`, or to its own text when `url` is empty.
    static CLinkLabel* Attach(QLabel* source, const QString& url = {});
    // The same for the static text with control id `id` of `dialog`; null when there is none.
    static CLinkLabel* Attach(QWidget* dialog, int id, const QString& url = {});

    void SetUrl(const QString& url);
    void SetUnderline(UnderlineMode mode);
    void SetVisited(bool visited);
    // Shows the dialog's own colours instead of the link colours (the about panel).
    void UseParentColors();
    // Where opening goes and where a failure is reported; both must outlive the label.
    void SetServices(ILinkLauncher& launcher, IMessageSink& messages);

    // Resizes the control to its text, keeping the side its alignment pins.
    void FitToText();

    // Opens `address`: the desktop's opener first, then the default web handler's command.
    // Returns a launcher code; above 32 means success.
    static int OpenLink(const QString& address, ILinkLauncher& launcher);
    // Tells the user why `code` kept the link from opening.
    void ReportOpenError(int code);

    const QString& Url() const { return m_url; }
    bool IsOver() const { return m_over; }
    bool IsVisited() const { return m_visited; }
    UnderlineMode Underline() const { return m_underline; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void AttachTo();
    void OnClicked();
    void OnHoverTimer();
    void ApplyColors();

    QColor m_linkColor{0, 0, 238};
    QColor m_visitedColor{0, 0, 238};
    QColor m_hoverColor{0, 0, 238};
    bool m_over = false;
    bool m_visited = false;
    UnderlineMode m_underline = UnderlineMode::UnderlineOnHover;
    bool m_fitToText = true;
    bool m_attached = false;
    bool m_ownColors = true;
    QString m_url;
    QFont m_underlineFont;
    QFont m_normalFont;
    QTimer m_hoverTimer;
    ILinkLauncher* m_launcher;
    IMessageSink* m_messages;
};

}  // namespace kelvex
