/*
 * Checks the splash, help and about dialogs as built widgets: each test constructs a dialog, finds
 * its controls through the builder's lookup by template id or by template index, and then drives
 * them with synthetic mouse and key events or inspects a grabbed image. The splash tests cover its
 * timer, its left-click close and its one-pixel black frame. The help tests compare the usage
 * label with the program's usage texts and measure every line against the label's room. The about
 * tests place the dialog over a shown owner window and send its link through a recording launcher
 * and message sink.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>

#include "app/HelpTexts.h"
#include "app/ProgramTexts.h"
#include "dialogs/StandInFont.h"
#include "qt/CAboutDialog.h"
#include "qt/CHelpDialog.h"
#include "qt/CSplashDialog.h"
#include "qt/DialogBuilder.h"
#include "qt/controls/CImageButton.h"
#include "qt/controls/CLinkLabel.h"
#include "qt/controls/ILinkLauncher.h"
#include "support/RecordingMessageSink.h"

namespace kelvex {
namespace {

// The help dialog's window background colour, compared against its palette.
const QColor kPanel(210, 219, 229);

TEST(SplashDialogTest, ClosesByItselfOnItsTimer) {
    // exec() runs a local event loop that returns only once the dialog closes, so this returns
    // only because the 50 ms timer fires; the result must be Accepted, not Rejected.
    CSplashDialog splash(std::chrono::milliseconds(50));
    EXPECT_EQ(splash.exec(), QDialog::Accepted);
}

TEST(SplashDialogTest, ClosesAtTheFirstLeftClickOnThePicture) {
    // A minute-long timer keeps the dialog open for the clicks; (200,150) lies inside the 400×300
    // picture.
    CSplashDialog splash(std::chrono::minutes(1));
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));
    QTest::mouseClick(splash.windowHandle(), Qt::RightButton, {}, QPoint(200, 150));
    EXPECT_TRUE(splash.isVisible()) << "only the left button closes it";
    QTest::mouseClick(splash.windowHandle(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_FALSE(splash.isVisible());
    EXPECT_EQ(splash.result(), QDialog::Accepted);
}

TEST(SplashDialogTest, ShowsTheSplashPictureWithoutCaptionInAThinBorder) {
    CSplashDialog splash(std::chrono::minutes(1));
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    // The picture is the template's first control, so it is found by index 0 rather than by id.
    const auto* picture = qobject_cast<QLabel*>(ControlByTemplateIndex(&splash, 0));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->pixmap().size(), QSize(400, 300));

    // grab() renders the whole widget, frame included, so the corners and edge midpoints of this
    // image fall on the border.
    const QImage shown = splash.grab().toImage();
    const QImage bitmap = picture->pixmap().toImage();
    const QRect outline = shown.rect();
    // Four points: both corners and the middle of the top edge and of the left edge.
    for (const QPoint edge : {outline.topLeft(), outline.bottomRight(),
                              QPoint(outline.center().x(), 0), QPoint(0, outline.center().y())}) {
        EXPECT_EQ(shown.pixelColor(edge), QColor(Qt::black)) << edge.x() << "," << edge.y();
    }
    // Inside the border the picture starts at the client area's corner.
    EXPECT_EQ(shown.pixelColor(1, 1), bitmap.pixelColor(0, 0));
    // The one-pixel border shifts the picture by one in each direction, so its last pixel
    // (399,299) shows at (400,300).
    EXPECT_EQ(shown.pixelColor(400, 300), bitmap.pixelColor(399, 299));
}

TEST(HelpDialogTest, ShowsTheUsageTextWithItsAddedSwitchesAndClosesWithOkOrEscape) {
    CHelpDialog help;
    // 1088 is the usage label in the help template.
    const auto* usage = ControlAs<QLabel>(&help, 1088);
    ASSERT_NE(usage, nullptr);
    EXPECT_EQ(usage->text().toStdString(), UsageText() + AddedSwitchesText());
    // A reason given to the constructor goes above the usage text with an empty line between, as
    // the second expectation spells out.
    const CHelpDialog refused("unknown command");
    EXPECT_EQ(ControlAs<QLabel>(&refused, 1088)->text().toStdString(),
              "unknown command\n\n" + UsageText() + AddedSwitchesText());
    EXPECT_EQ(help.windowTitle(), QStringLiteral("Daltren Morvik Purge Tool 2 - Help"));
    EXPECT_FALSE(help.windowFlags() & Qt::WindowCloseButtonHint) << "no close box";
    EXPECT_EQ(help.palette().color(QPalette::Window), kPanel);

    // The OK control is the image button, not a plain push button, so its colour slot can be read.
    auto* ok = qobject_cast<CImageButton*>(ControlById(&help, kIdOk));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->ColorSlot(ImageButtonColor::BackgroundNormal), QColor(118, 149, 190));
    help.show();
    // The click both accepts and hides the dialog; it is shown again so that Escape reaches a
    // visible dialog.
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(help.result(), QDialog::Accepted);
    EXPECT_FALSE(help.isVisible());

    help.show();
    QTest::keyClick(&help, Qt::Key_Escape);
    EXPECT_FALSE(help.isVisible());
}

// The longest text: a refused command line's reason above the usage text and /L and /T, in
// the narrowed face with the tab stops its columns were laid out for, a line the font's
// height below the other.
TEST(HelpDialogTest, TheUsageTextKeepsToItsColumnsInsideTheDialog) {
    // The empty reason gives the usage text alone; the long reason adds lines at the top and is
    // the tightest fit.
    for (const char* reason :
         {"", "unknown command 'Purge'; the commands are purge, delete and trail"}) {
        const CHelpDialog help(reason);
        const auto* usage = ControlAs<QLabel>(&help, 1088);
        ASSERT_NE(usage, nullptr);
        // The dialog's own static helpers give the font and the line split, so the test measures
        // exactly as the dialog lays out.
        const QFontMetrics metrics(CHelpDialog::UsageFont(usage->font()));
        const QStringList lines = CHelpDialog::UsageLines(usage->text());
        const QRect room = usage->contentsRect();
        // All lines stacked at the font's height must fit inside the label's contents height.
        EXPECT_LE(static_cast<int>(lines.size()) * metrics.height(), room.height()) << reason;
        for (const QString& line : lines) {
            // A 10,000-pixel-wide box keeps each line unwrapped, and TextExpandTabs with
            // kUsageTabStopPixels expands tabs to the stops the columns use.
            const int width = metrics
                                  .boundingRect(QRect(0, 0, 10'000, 100), Qt::TextExpandTabs, line,
                                                kUsageTabStopPixels)
                                  .width();
            EXPECT_LE(width, room.width()) << line.toStdString();
        }
    }
}

// Records the address that the desktop is asked to open.
class RecordingLauncher final : public ILinkLauncher {
public:
    // The last address passed to OpenWithDesktop; stays empty until a click reaches it.
    QString opened;
    bool OpenWithDesktop(const QString& address) override {
        opened = address;
        return true;
    }
    // No web handler and a start that reports file-not-found, leaving OpenWithDesktop as the only
    // call that reports success.
    std::optional<QString> WebHandlerCommand() override { return std::nullopt; }
    int Start(const QStringList&) override { return kLaunchFileNotFound; }
};

class AboutDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed owner geometry lets the about dialog's expected place be given in owner
        // coordinates.
        m_owner.setGeometry(100, 80, 602, 442);
        m_owner.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_owner));
    }
    QWidget m_owner;
};

TEST_F(AboutDialogTest, LiesFramelessAtItsPlaceOverTheOwner) {
    CAboutDialog about(&m_owner);
    about.show();
    EXPECT_TRUE(about.windowFlags() & Qt::FramelessWindowHint);
    // (240,130) in the owner's coordinates, mapped to the screen.
    EXPECT_EQ(about.pos(), m_owner.mapToGlobal(QPoint(240, 130)));
    EXPECT_EQ(about.size(), QSize(326, 276));
    const auto* disclaimer = ControlAs<QPlainTextEdit>(&about, 1040);
    ASSERT_NE(disclaimer, nullptr);
    EXPECT_TRUE(disclaimer->toPlainText().startsWith(
        "THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS \"AS IS\""));
    EXPECT_TRUE(disclaimer->isReadOnly());
}

TEST_F(AboutDialogTest, LinkShowsItsTextButOpensTheMakersPage) {
    CAboutDialog about(&m_owner);
    CLinkLabel* link = about.Link();
    ASSERT_NE(link, nullptr);
    // Link() and the template lookup under 1042 must give the same widget.
    EXPECT_EQ(ControlById(&about, 1042), link);
    EXPECT_EQ(link->text(), QStringLiteral("www.daltrenmorvik.example/morvik"));
    // The tooltip carries the maker-page constant, while the visible text is the shorter form
    // above.
    EXPECT_EQ(link->toolTip(), QString::fromLatin1(CAboutDialog::kMakerPageUrl));
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(Qt::black));

    RecordingLauncher launcher;
    testing::RecordingMessageSink messages;
    // The recording launcher and sink stand in, so a click opens nothing on the desktop and any
    // error message is captured.
    link->SetServices(launcher, messages);
    about.show();
    // (3,3) is just inside the label's top-left corner, on its text.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(3, 3));
    // The opened address is the full page address with its query, not the text the label shows.
    EXPECT_EQ(launcher.opened, QStringLiteral("http://www.daltrenmorvik.example/index.php?"
                                              "sit=wm&pro=3&con=7&mod=home"));
    // No message was posted, so the launcher's success was taken as success.
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(AboutDialogTest, OkEnterAndEscapeCloseIt) {
    // Return and Escape each close a fresh dialog of their own.
    for (const auto close : {Qt::Key_Return, Qt::Key_Escape}) {
        CAboutDialog about(&m_owner);
        about.show();
        QTest::keyClick(&about, close);
        EXPECT_FALSE(about.isVisible()) << close;
    }
    CAboutDialog about(&m_owner);
    about.show();
    // 1024 is the about template's OK push button.
    QTest::mouseClick(ControlAs<QPushButton>(&about, 1024), Qt::LeftButton);
    EXPECT_EQ(about.result(), QDialog::Accepted);
}

}  // namespace
}  // namespace kelvex
