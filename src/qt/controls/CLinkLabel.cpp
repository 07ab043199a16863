/*
 * Turns a dialog's static text into a clickable link. Attach swaps a CLinkLabel in for the
 * builder's label through ReplaceControl, then AttachTo settles the address, caches a plain and an
 * underlined copy of the font, sizes the control and sets the colours. Hover starts with the first
 * mouse move and ends when a 100 ms timer finds the cursor outside, switching font and colour each
 * way. A left press opens the address through the ILinkLauncher, and a failure is reported through
 * the IMessageSink; both are the program-wide instances unless SetServices replaces them.
 */
#include "qt/controls/CLinkLabel.h"

#include <QApplication>
#include <QCursor>
#include <QMouseEvent>

#include "app/ProgramTexts.h"
#include "qt/DialogBuilder.h"
#include "qt/QtMessageSink.h"
#include "qt/controls/CSystemLinkLauncher.h"
#include "qt/controls/DesktopExec.h"
#include "qt/controls/ReplaceControl.h"

namespace kelvex {

namespace {

constexpr int kHoverTimerPeriodMs = 100;

}  // namespace

CLinkLabel::CLinkLabel(QWidget* parent)
    : QLabel(parent),
      m_launcher(&CSystemLinkLauncher::Instance()),
      m_messages(&QtMessageSink::Instance()) {
    // Without tracking, mouseMoveEvent would fire only while a button is held, and hover would
    // never start.
    setMouseTracking(true);
    // Plain text keeps an address used as the caption from being read as markup.
    setTextFormat(Qt::PlainText);
    m_hoverTimer.setInterval(kHoverTimerPeriodMs);
    connect(&m_hoverTimer, &QTimer::timeout, this, &CLinkLabel::OnHoverTimer);
}

CLinkLabel* CLinkLabel::Attach(QLabel* source, const QString& url) {
    if (source == nullptr) return nullptr;
    auto* label = new CLinkLabel;
    // Text, alignment, wrapping, frame and margins are copied here because ReplaceControl carries
    // only the general widget state.
    label->setText(source->text());
    label->setAlignment(source->alignment());
    label->setWordWrap(source->wordWrap());
    label->setFrameStyle(source->frameStyle());
    label->setContentsMargins(source->contentsMargins());
    label->m_url = url;
    ReplaceControl(source, label);
    // AttachTo runs after the swap so that font() and geometry() are the ones ReplaceControl
    // copied from the source.
    label->AttachTo();
    return label;
}

CLinkLabel* CLinkLabel::Attach(QWidget* dialog, int id, const QString& url) {
    return Attach(ControlAs<QLabel>(dialog, id), url);
}

void CLinkLabel::AttachTo() {
    // Address and text each fill in for the other when empty; with both empty the label stays
    // empty.
    if (m_url.isEmpty()) m_url = text();
    if (text().isEmpty()) setText(m_url);
    m_normalFont = font();
    m_underlineFont = font();
    m_underlineFont.setUnderline(true);
    m_attached = true;
    FitToText();
    setCursor(Qt::PointingHandCursor);
    setToolTip(m_url);
    ApplyColors();
}

void CLinkLabel::SetServices(ILinkLauncher& launcher, IMessageSink& messages) {
    m_launcher = &launcher;
    m_messages = &messages;
}

void CLinkLabel::SetUrl(const QString& url) {
    m_url = url;
    if (m_attached) {
        FitToText();
        setToolTip(m_url);
    }
}

void CLinkLabel::SetUnderline(UnderlineMode mode) {
    // Before attaching, only the mode is stored.
    if (mode != m_underline && m_attached) {
        setFont(mode == UnderlineMode::UnderlineAlways ? m_underlineFont : m_normalFont);
        update();
    }
    m_underline = mode;
}

void CLinkLabel::SetVisited(bool visited) {
    m_visited = visited;
    ApplyColors();
}

void CLinkLabel::UseParentColors() {
    m_ownColors = false;
    setPalette(QPalette());
    setAutoFillBackground(false);
}

void CLinkLabel::ApplyColors() {
    // After UseParentColors the label keeps the dialog's palette, and hover and visited no longer
    // recolour it.
    if (!m_ownColors) return;
    QPalette colors = palette();
    // Hover outranks visited, which outranks the plain link colour.
    const QColor& text = m_over ? m_hoverColor : (m_visited ? m_visitedColor : m_linkColor);
    colors.setColor(QPalette::WindowText, text);
    // The background takes the application's button colour, and auto-fill makes it paint.
    colors.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    setPalette(colors);
    setAutoFillBackground(true);
    update();
}

void CLinkLabel::FitToText() {
    if (!m_attached || !m_fitToText) return;
    const QRect window = geometry();
    const QRect client = contentsRect();
    const QSize textSize = QFontMetrics(m_underlineFont).size(Qt::TextExpandTabs, text());
    // The frame-to-contents difference is added back to the text size. Example: a 200x30 control
    // with a 196x26 contents rect and text of 80x16 gives 84x20.
    const int width = textSize.width() + (window.width() - client.width());
    const int height = textSize.height() + (window.height() - client.height());

    QRect fitted = window;
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter) {
        // Example: (30 - 20) / 2 = 5 trims 5 pixels off top and bottom; an odd difference leaves
        // the extra pixel in the height, and text taller than the control makes shrink negative,
        // so the control grows.
        const int shrink = (window.height() - height) / 2;
        fitted.adjust(0, shrink, 0, -shrink);
    } else {
        fitted.setHeight(height);
    }
    if (align & Qt::AlignHCenter) {
        const int shrink = (window.width() - width) / 2;
        fitted.adjust(shrink, 0, -shrink, 0);
    } else if (align & Qt::AlignRight) {
        // Right alignment keeps the right edge: with widths 200 and 84 the left edge moves 116
        // pixels right.
        fitted.setLeft(fitted.left() + fitted.width() - width);
    } else {
        fitted.setWidth(width);
    }
    setGeometry(fitted);
}

int CLinkLabel::OpenLink(const QString& address, ILinkLauncher& launcher) {
    // The xdg handler is consulted only after the desktop opener refuses the address.
    if (launcher.OpenWithDesktop(address)) return kLaunchSucceeded;
    const std::optional<QString> command = launcher.WebHandlerCommand();
    if (!command) return kLaunchNoAssociation;
    const QStringList arguments = HandlerArguments(*command, address);
    // A handler command with nothing before its first field code counts as no association.
    if (arguments.isEmpty()) return kLaunchNoAssociation;
    return launcher.Start(arguments);
}

void CLinkLabel::ReportOpenError(int code) {
    m_messages->ShowMessage(
        {ReportCaption(), OpenErrorText(code), MessageIcon::Exclamation, window()});
}

void CLinkLabel::OnClicked() {
    // Clearing hover first lets SetVisited pick the visited colour rather than the hover colour.
    m_over = false;
    const int result = OpenLink(m_url, *m_launcher);
    // The flag is set on both paths, so a failure clears an earlier visit, though the colour stays
    // until the next ApplyColors.
    m_visited = LaunchSucceeded(result);
    if (m_visited) {
        SetVisited(true);
    } else {
        QApplication::beep();
        ReportOpenError(result);
    }
}

void CLinkLabel::mousePressEvent(QMouseEvent* event) {
    QLabel::mousePressEvent(event);
    // The link opens on the press, not the release, and only for the left button.
    if (event->button() == Qt::LeftButton) OnClicked();
}

void CLinkLabel::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click is no click of its own.
    event->accept();
}

void CLinkLabel::mouseMoveEvent(QMouseEvent* event) {
    // Only the first move after hover has ended switches font and colour and starts the timer;
    // later moves just go on to QLabel.
    if (!m_over) {
        m_over = true;
        if (m_underline == UnderlineMode::UnderlineOnHover) setFont(m_underlineFont);
        ApplyColors();
        update();
        m_hoverTimer.start();
    }
    QLabel::mouseMoveEvent(event);
}

void CLinkLabel::OnHoverTimer() {
    // Leaving is detected by polling the cursor position, since no leave event is handled; while
    // the cursor stays inside, nothing changes.
    if (rect().contains(mapFromGlobal(QCursor::pos()))) return;
    m_over = false;
    m_hoverTimer.stop();
    if (m_underline != UnderlineMode::UnderlineAlways) setFont(m_normalFont);
    ApplyColors();
    update();
}

}  // namespace kelvex
