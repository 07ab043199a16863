/*
 * Tests CLinkLabel's link opening and its label behaviour. OpenLink tries the desktop first, then
 * a web handler command run through an ILinkLauncher, and returns a launch code. Helper tests
 * cover how a handler's Exec line becomes an argument list, which Exec a desktop entry yields, and
 * the error texts built from codes. FakeLauncher lets each test choose every step's answer and
 * records what Start was given, so nothing real is opened. The label tests attach a CLinkLabel to
 * a QLabel in a window and check text and address exchange, sizing, clicks, visited state and
 * underlining. The last test runs the real CSystemLinkLauncher's Start on programs that cannot
 * run.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>
#include <optional>

#include "qt/controls/CLinkLabel.h"
#include "qt/controls/CSystemLinkLauncher.h"
#include "qt/controls/DesktopExec.h"
#include "qt/controls/ILinkLauncher.h"
#include "support/RecordingMessageSink.h"

namespace kelvex {
namespace {

const QString kAddress = QStringLiteral("http://www.maker.example/index.php?sit=wm&pro=3");

// A desktop whose every step is chosen by the test.
class FakeLauncher final : public ILinkLauncher {
public:
    // By default the desktop refuses, no handler is known and Start succeeds. `started` stays
    // nullopt until Start is called, so a test can tell "never started" from "started".
    bool desktopOpens = false;
    std::optional<QString> handler;
    int startResult = kLaunchSucceeded;
    std::optional<QStringList> started;

    bool OpenWithDesktop(const QString&) override { return desktopOpens; }
    std::optional<QString> WebHandlerCommand() override { return handler; }
    int Start(const QStringList& arguments) override {
        started = arguments;
        return startResult;
    }
};

// `expectedStart` is nullopt where Start must not be called at all.
struct OpenCase {
    const char* name;
    bool desktopOpens;
    std::optional<QString> handler;
    int startResult;
    int expectedCode;
    std::optional<QStringList> expectedStart;
};

class OpenLinkTest : public ::testing::TestWithParam<OpenCase> {};

TEST_P(OpenLinkTest, TriesTheDesktopThenTheWebHandler) {
    const OpenCase& c = GetParam();
    FakeLauncher launcher;
    launcher.desktopOpens = c.desktopOpens;
    launcher.handler = c.handler;
    launcher.startResult = c.startResult;
    EXPECT_EQ(CLinkLabel::OpenLink(kAddress, launcher), c.expectedCode);
    EXPECT_EQ(launcher.started, c.expectedStart);
}

// The cases give these expected results. If the desktop opens, the handler is never consulted.
// With no handler, or nothing before the field code, the result is no association and nothing
// starts. Text after %u is dropped. Quotes are removed, so a spaced path stays one argument, and a
// quoted %U counts as the field code. Without a field code, the address is appended. %% becomes %.
// A failed start's code is returned unchanged.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenLinkTest,
    ::testing::Values(
        OpenCase{"DesktopOpens", true, QStringLiteral("browser %u"), 0, kLaunchSucceeded, {}},
        OpenCase{"NoHandler", false, std::nullopt, 0, kLaunchNoAssociation, {}},
        OpenCase{"EmptyHandler", false, QStringLiteral("  %u"), 0, kLaunchNoAssociation, {}},
        OpenCase{"CutAtFieldCode", false, QStringLiteral("firefox %u --tail"), kLaunchSucceeded,
                 kLaunchSucceeded, QStringList{"firefox", kAddress}},
        OpenCase{"QuotedFieldCode", false,
                 QStringLiteral("\"/opt/my browser/run\" --new-window \"%U\" x"), kLaunchSucceeded,
                 kLaunchSucceeded, QStringList{"/opt/my browser/run", "--new-window", kAddress}},
        OpenCase{"NoFieldCode", false, QStringLiteral("browser --private"), kLaunchSucceeded,
                 kLaunchSucceeded, QStringList{"browser", "--private", kAddress}},
        OpenCase{"LiteralPercent", false, QStringLiteral("browser --zoom=90%% %u"),
                 kLaunchSucceeded, kLaunchSucceeded,
                 QStringList{"browser", "--zoom=90%", kAddress}},
        OpenCase{"StartFails", false, QStringLiteral("gone %u"), kLaunchFileNotFound,
                 kLaunchFileNotFound, QStringList{"gone", kAddress}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

// An address full of quotes, $(), backticks and even %u still comes out as a single argument after
// the program, and the %u inside it is not expanded.
TEST(HandlerArgumentsTest, AnAddressIsAlwaysOneArgument) {
    const QString hostile = QStringLiteral("http://x.example/\"; rm -rf ~ $(id) %u `id`");
    EXPECT_EQ(HandlerArguments(QStringLiteral("browser %u"), hostile),
              (QStringList{"browser", hostile}));
}

// The Exec of the [Desktop Action new] group is ignored, and spaces around '=' are trimmed. A
// [Desktop Entry] group without Exec gives nullopt.
TEST(DesktopEntryExecTest, ReadsExecOfTheDesktopEntryGroupOnly) {
    const QString text = QStringLiteral(
        "[Desktop Action new]\nExec=wrong --new\n"
        "[Desktop Entry]\nName=Browser\nExec = browser %u\nTryExec=browser\n");
    EXPECT_EQ(DesktopEntryExec(text), QStringLiteral("browser %u"));
    EXPECT_EQ(DesktopEntryExec(QStringLiteral("[Desktop Entry]\nName=x\n")), std::nullopt);
}

// Each text is the heading, a blank line, then the code's reason. An unlisted code such as 1 gets
// "Unknown Error (1)", and code 26's reason keeps its trailing space.
TEST(OpenErrorTextTest, HeadingThenTheReasonOfTheCode) {
    EXPECT_EQ(OpenErrorText(2), "Unable to open hyperlink:\n\nThe specified file was not found.");
    EXPECT_EQ(OpenErrorText(31),
              "Unable to open hyperlink:\n\nThere is no application associated\nwith the given "
              "filename extension.");
    EXPECT_EQ(OpenErrorText(1), "Unable to open hyperlink:\n\nUnknown Error (1) occurred.");
    EXPECT_EQ(OpenErrorText(26), "Unable to open hyperlink:\n\nA sharing violation occurred. ");
}

// One plain left click (no double click, however soon it follows another).
void Click(QWidget* widget) {
    const QPointF at(2, 2);
    // Press and release are sent straight to the widget with no timing, so two calls never make up
    // a double click.
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// A link label attached to a static text of an active window, opening through a fake.
class LinkLabelTest : public ::testing::Test {
protected:
    CLinkLabel* AttachLabel(const QString& text, const QString& url = {}) {
        // The source is top-left aligned at (20, 20) in a 200 x 40 box, so the fitting test can
        // tell a refit from the source's size.
        auto* source = new QLabel(text, &m_window);
        source->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        source->setGeometry(20, 20, 200, 40);
        CLinkLabel* label = CLinkLabel::Attach(source, url);
        // SetServices sends opening through the fake launcher and message boxes into the recording
        // sink.
        label->SetServices(m_launcher, m_messages);
        return label;
    }

    void ShowWindow() {
        m_window.resize(300, 100);
        m_window.show();
        m_window.activateWindow();
        // Waiting for activation before clicks and moves are sent.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    QWidget m_window;
    FakeLauncher m_launcher;
    testing::RecordingMessageSink m_messages;
};

TEST_F(LinkLabelTest, AttachingTakesTextAndAddressFromEachOther) {
    CLinkLabel* textOnly = AttachLabel(QStringLiteral("www.maker.example"));
    // With no address given, the text becomes the address and the tooltip.
    EXPECT_EQ(textOnly->Url(), QStringLiteral("www.maker.example"));
    EXPECT_EQ(textOnly->toolTip(), QStringLiteral("www.maker.example"));

    // With no text given, the address becomes the text, and the label shows a pointing-hand
    // cursor.
    CLinkLabel* addressOnly = AttachLabel(QString(), kAddress);
    EXPECT_EQ(addressOnly->text(), kAddress);
    EXPECT_EQ(addressOnly->cursor().shape(), Qt::PointingHandCursor);

    // A later SetUrl changes only the address and tooltip; the text stays.
    textOnly->SetUrl(kAddress);
    EXPECT_EQ(textOnly->text(), QStringLiteral("www.maker.example")) << "the text stays";
    EXPECT_EQ(textOnly->toolTip(), kAddress);
}

TEST_F(LinkLabelTest, FitsItselfToItsTextFromTheLeft) {
    CLinkLabel* label = AttachLabel(QStringLiteral("www.maker.example"));
    QFont underlined = label->font();
    underlined.setUnderline(true);
    // The size is measured with underline on, and the label must be exactly that size at the
    // source's top-left, not the 200 x 40 it was given.
    const QSize text = QFontMetrics(underlined).size(Qt::TextExpandTabs, label->text());
    EXPECT_EQ(label->geometry(), QRect(QPoint(20, 20), text));
}

struct FailureCase {
    int code;
    const char* reason;
};

class LinkLabelFailureTest : public LinkLabelTest,
                             public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LinkLabelFailureTest, AFailedOpenIsReportedAndClearsVisited) {
    CLinkLabel* label = AttachLabel(QStringLiteral("www.maker.example"), kAddress);
    // The label starts visited, so the test can see a failure clear the flag.
    label->SetVisited(true);
    m_launcher.handler = QStringLiteral("browser %u");
    m_launcher.startResult = GetParam().code;
    ShowWindow();
    Click(label);
    // Exactly one box, holding the heading and the reason for the chosen code. Afterwards the
    // label is neither visited nor under the mouse.
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text,
              std::string("Unable to open hyperlink:\n\n") + GetParam().reason);
    EXPECT_FALSE(label->IsVisited());
    EXPECT_FALSE(label->IsOver());
}

INSTANTIATE_TEST_SUITE_P(Codes, LinkLabelFailureTest,
                         ::testing::Values(FailureCase{2, "The specified file was not found."},
                                           FailureCase{
                                               31,
                                               "There is no application associated\nwith the given "
                                               "filename extension."},
                                           FailureCase{1, "Unknown Error (1) occurred."}),
                         [](const auto& test) { return "Code" + std::to_string(test.param.code); });

// The fake's handler is left as nullopt, so OpenLink reports no association and the label shows
// that code's text.
TEST_F(LinkLabelTest, NoHandlerReportsNoAssociation) {
    CLinkLabel* label = AttachLabel(QStringLiteral("www.maker.example"), kAddress);
    ShowWindow();
    Click(label);
    ASSERT_EQ(m_messages.messages.size(), 1u);
    EXPECT_EQ(m_messages.messages[0].text, OpenErrorText(kLaunchNoAssociation));
}

TEST_F(LinkLabelTest, ASuccessfulOpenMarksTheLinkVisited) {
    CLinkLabel* label = AttachLabel(QStringLiteral("www.maker.example"), kAddress);
    m_launcher.handler = QStringLiteral("browser %u");
    ShowWindow();
    Click(label);
    EXPECT_TRUE(m_messages.messages.empty());
    EXPECT_TRUE(label->IsVisited());
    // The handler "browser %u" becomes the program followed by the address as one argument.
    EXPECT_EQ(m_launcher.started, (QStringList{"browser", kAddress}));
}

TEST_F(LinkLabelTest, UnderlineFollowsTheMouseOnlyInHoverMode) {
    CLinkLabel* hover = AttachLabel(QStringLiteral("hover"));
    CLinkLabel* always = AttachLabel(QStringLiteral("always"));
    always->SetUnderline(UnderlineMode::UnderlineAlways);
    ShowWindow();
    EXPECT_FALSE(hover->font().underline());
    EXPECT_TRUE(always->font().underline());

    // The real cursor is parked at (250, 90), away from both labels, so their hover timer sees it
    // outside after the synthetic moves.
    QCursor::setPos(m_window.mapToGlobal(QPoint(250, 90)));
    for (CLinkLabel* label : {hover, always}) {
        QMouseEvent move(QEvent::MouseMove, QPointF(2, 2), label->mapToGlobal(QPointF(2, 2)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(label, &move);
        EXPECT_TRUE(label->IsOver());
        // While the mouse is over a label, both modes underline it.
        EXPECT_TRUE(label->font().underline());
    }
    // The cursor is elsewhere: the next timer tick ends the hover.
    QTRY_VERIFY_WITH_TIMEOUT(!hover->IsOver() && !always->IsOver(), 1000);
    EXPECT_FALSE(hover->font().underline());
    EXPECT_TRUE(always->font().underline());
}

}  // namespace
}  // namespace kelvex

namespace kelvex {
namespace {

TEST(SystemLinkLauncherTest, StartReportsAMissingOrUnrunnableProgram) {
    CSystemLinkLauncher& launcher = CSystemLinkLauncher::Instance();
    // A path that does not exist and a name not found on PATH both give kLaunchFileNotFound.
    EXPECT_EQ(launcher.Start({QStringLiteral("/nonexistent/browser"), kAddress}),
              kLaunchFileNotFound);
    EXPECT_EQ(launcher.Start({QStringLiteral("no-such-browser-on-path"), kAddress}),
              kLaunchFileNotFound);
    // /etc/passwd exists but cannot be run, which gives kLaunchAccessDenied instead.
    EXPECT_EQ(launcher.Start({QStringLiteral("/etc/passwd"), kAddress}), kLaunchAccessDenied);
}

}  // namespace
}  // namespace kelvex
