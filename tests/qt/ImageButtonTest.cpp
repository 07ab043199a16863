/*
 * Checks how CImageButton draws text and bitmap faces at rest, under the mouse and pressed. Each
 * check grabs the button's area of a yellow panel and reads single pixels from it. Other tests
 * check how hover starts and ends in response to synthetic move, leave, focus and enable events.
 * Attach is tested on a lone checkable QPushButton and on a template-built dialog, where the
 * replacement must keep the id, geometry, text and default role. BuildFaceMask is tested on its
 * own for an exact colour match.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include "qt/DialogBuilder.h"
#include "qt/controls/CImageButton.h"

namespace kelvex {
namespace {

// kBlue and kGrey are the fills the tests expect for a text button at rest and when hovered or
// pressed. kGreen is passed as the transparent colour with every face. kYellow is the panel, so it
// shows wherever the button draws nothing.
const QColor kBlue(118, 149, 190);
const QColor kGrey(210, 219, 229);
const QColor kGreen(0, 255, 0);
const QColor kYellow(255, 204, 0);
const QColor kRed(200, 0, 0);
const QColor kNavy(0, 0, 128);

// The system's border colours, at the 8 bits per channel that a drawing holds.
QColor Light() {
    // Going through rgb() reduces the palette colour to a plain 8-bit opaque RGB value, so ==
    // against a pixel read from a grab compares like with like.
    return QColor(QApplication::palette().color(QPalette::Active, QPalette::Light).rgb());
}
QColor Dark() {
    return QColor(QApplication::palette().color(QPalette::Active, QPalette::Dark).rgb());
}

void SendMove(QWidget* widget, QPoint position, Qt::MouseButtons buttons = Qt::NoButton) {
    // The event names no button as changed but carries `buttons` as held, which is how a drag with
    // the left button held differs from a plain move.
    QMouseEvent move(QEvent::MouseMove, position, widget->mapToGlobal(position), Qt::NoButton,
                     buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

void SendLeave(QWidget* widget) {
    // The leave is sent straight to the widget, so the button sees the mouse go without the real
    // cursor moving.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(widget, &leave);
}

// A face of `size` in `color` whose left column is the transparent green.
QImage Face(QSize size, const QColor& color) {
    // Format_RGB32 has no alpha channel, so any transparency in a face can only come from the mask
    // colour passed alongside it.
    QImage face(size, QImage::Format_RGB32);
    face.fill(color);
    // The green column marks the face's left edge: a test sees where the face was placed by where
    // the panel shows through.
    for (int y = 0; y < size.height(); ++y) face.setPixelColor(0, y, kGreen);
    return face;
}

// A yellow panel in an active window holding one button, so that hover can start and the
// panel shows through transparent faces.
class ImageButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Window yellow with auto-fill makes the panel paint itself, so a grab shows yellow under
        // any pixel the button leaves undrawn.
        QPalette colors;
        colors.setColor(QPalette::Window, kYellow);
        m_panel.setPalette(colors);
        m_panel.setAutoFillBackground(true);
        m_panel.resize(120, 60);
        m_button = new CImageButton(&m_panel);
        m_button->setGeometry(10, 10, 60, 24);
        m_panel.show();
        m_panel.activateWindow();
        // An ASSERT in SetUp stops the test if the window never becomes active, since hover checks
        // depend on an active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_panel));
    }

    void Hover() { SendMove(m_button, QPoint(5, 5)); }
    // Grabbing the panel rather than the button keeps the panel's fill under transparent parts;
    // pixel coordinates in the result are button-local.
    QImage Shot() { return m_panel.grab(m_button->geometry()).toImage(); }

    QWidget m_panel;
    CImageButton* m_button = nullptr;
};

TEST_F(ImageButtonTest, TextButtonShowsRestHoverAndPressedLooks) {
    m_button->setText(QStringLiteral("Purge"));
    m_button->UseTextSetUp();
    // `inner` lies inside any border; (59, 23) is the last pixel of the 60 x 24 button, where a
    // raised or sunken border puts its dark or light edge.
    const QPoint inner(4, 4);
    const QPoint bottomRight(59, 23);

    QImage rest = Shot();
    EXPECT_EQ(rest.pixelColor(inner), kBlue);
    // At rest the corner pixel has the fill colour, so nothing is drawn around the button.
    EXPECT_EQ(rest.pixelColor(0, 0), kBlue) << "no border at rest";
    EXPECT_EQ(rest.pixelColor(bottomRight), kBlue);

    Hover();
    ASSERT_TRUE(m_button->IsHovered());
    const QImage hovered = Shot();
    EXPECT_EQ(hovered.pixelColor(inner), kGrey);
    // Raised means light at the top left and dark at the bottom right; pressed swaps the two, as
    // the following checks expect.
    EXPECT_EQ(hovered.pixelColor(0, 0), Light()) << "raised border";
    EXPECT_EQ(hovered.pixelColor(bottomRight), Dark());

    m_button->setDown(true);
    const QImage pressed = Shot();
    EXPECT_EQ(pressed.pixelColor(inner), kGrey);
    EXPECT_EQ(pressed.pixelColor(0, 0), Dark()) << "sunken border";
    EXPECT_EQ(pressed.pixelColor(bottomRight), Light());
    // The black caption moves one pixel right and down.
    int captionPixels = 0;
    // Every pressed pixel at (x + 1, y + 1) must equal the hovered pixel at (x, y). The ranges
    // keep both pixels of each pair inside the border, so the whole interior is checked as shifted
    // by one.
    for (int y = 2; y < 21; ++y) {
        for (int x = 2; x < 57; ++x) {
            ASSERT_EQ(pressed.pixelColor(x + 1, y + 1), hovered.pixelColor(x, y)) << x << "," << y;
            if (hovered.pixelColor(x, y) != kGrey) ++captionPixels;
        }
    }
    // Without caption pixels, an all-grey interior would pass the shift check trivially.
    EXPECT_GT(captionPixels, 0);
}

TEST_F(ImageButtonTest, FocusedTextButtonAtRestLooksLikeOneWithoutFocus) {
    m_button->UseTextSetUp();
    const QImage unfocused = Shot();
    m_button->setFocus();
    ASSERT_TRUE(m_button->hasFocus());
    // Comparing whole images shows that focus adds no mark at all to the resting look.
    EXPECT_EQ(Shot(), unfocused);
}

TEST_F(ImageButtonTest, BitmapFacesLetTheGreenShowThePanel) {
    // 20 x 20 button with a 10 x 10 face: (20 - 10) / 2 = 5, so face column 0, the green one,
    // lands at x = 5 and the face covers 5..14.
    m_button->setGeometry(10, 10, 20, 20);
    m_button->SetDrawBorder(false);
    m_button->MakeTransparent();
    // The first face is navy and the second red. The checks below show red at rest and navy under
    // the mouse, so the first pair is the hot face and the second the normal one.
    ASSERT_EQ(m_button->SetFaceBitmaps(Face({10, 10}, kNavy), kGreen, Face({10, 10}, kRed), kGreen),
              ImageButtonResult::Ok);
    // The 10 x 10 face is centred: its left column, the green one, is at x = 5.
    const QImage rest = Shot();
    EXPECT_EQ(rest.pixelColor(6, 6), kRed) << "normal face at rest";
    EXPECT_EQ(rest.pixelColor(5, 6), kYellow) << "green is transparent";
    EXPECT_EQ(rest.pixelColor(2, 2), kYellow) << "no fill around the face";

    Hover();
    const QImage hovered = Shot();
    EXPECT_EQ(hovered.pixelColor(6, 6), kNavy) << "hot face under the mouse";
    EXPECT_EQ(hovered.pixelColor(0, 0), kYellow) << "no border";

    m_button->setDown(true);
    const QImage pressed = Shot();
    // Pressed shifts the face by one pixel to 6..15: the green column now sits at x = 6, navy
    // fills 7..15, and 16 is past the face.
    EXPECT_EQ(pressed.pixelColor(6, 6), kYellow) << "the green column moved right by one";
    EXPECT_EQ(pressed.pixelColor(7, 7), kNavy);
    EXPECT_EQ(pressed.pixelColor(15, 15), kNavy);
    EXPECT_EQ(pressed.pixelColor(16, 16), kYellow);
}

TEST_F(ImageButtonTest, FaceAsLargeAsTheButtonIsCutWhenPressed) {
    // Face and button are both 8 x 8, so the face sits at offset 0. Pressed moves it to 1, the
    // face's pixel (7, 7) falls outside, and button pixel (7, 7) shows face pixel (6, 6), which is
    // red.
    m_button->setGeometry(10, 10, 8, 8);
    m_button->SetDrawBorder(false);
    m_button->MakeTransparent();
    QImage face(8, 8, QImage::Format_RGB32);
    face.fill(kRed);
    face.setPixelColor(7, 7, kNavy);
    m_button->SetFaceBitmaps(face, kGreen, QImage(), kGreen);
    EXPECT_EQ(Shot().pixelColor(0, 0), kRed);
    EXPECT_EQ(Shot().pixelColor(7, 7), kNavy);
    m_button->setDown(true);
    EXPECT_EQ(Shot().pixelColor(0, 0), kYellow);
    EXPECT_EQ(Shot().pixelColor(7, 7), kRed) << "the last column and row are cut off";
}

TEST_F(ImageButtonTest, OnlyAHotFaceIsShownInEveryState) {
    m_button->setGeometry(10, 10, 10, 10);
    m_button->MakeTransparent();
    QImage face(10, 10, QImage::Format_RGB32);
    face.fill(kNavy);
    // With no normal face, the hot face is drawn both at rest and under the mouse.
    m_button->SetFaceBitmaps(face, kGreen, QImage(), kGreen);
    EXPECT_EQ(Shot().pixelColor(5, 5), kNavy);
    Hover();
    EXPECT_EQ(Shot().pixelColor(5, 5), kNavy);
}

TEST_F(ImageButtonTest, NormalFaceAloneIsNotTaken) {
    m_button->MakeTransparent();
    // Only a normal face with a null hot face is still answered Ok, yet nothing is drawn: (30, 12)
    // at the middle of the 60 x 24 button shows the panel.
    EXPECT_EQ(m_button->SetFaceBitmaps(QImage(), kGreen, Face({10, 10}, kRed), kGreen),
              ImageButtonResult::Ok);
    EXPECT_EQ(Shot().pixelColor(30, 12), kYellow);
}

TEST_F(ImageButtonTest, HoverDoesNotStartWhileDraggingInAndEndsOnLeaveFocusLossAndDisable) {
    // A move arriving with the left button already held, as when a drag enters, leaves hover off.
    // The next plain move starts it.
    SendMove(m_button, QPoint(5, 5), Qt::LeftButton);
    EXPECT_FALSE(m_button->IsHovered()) << "dragging onto the button does not light it";
    SendMove(m_button, QPoint(6, 5));
    EXPECT_TRUE(m_button->IsHovered());
    SendLeave(m_button);
    EXPECT_FALSE(m_button->IsHovered());

    // Each of the three ends is tested from a freshly hovered button: a leave event, losing focus
    // and being disabled.
    m_button->setFocus();
    Hover();
    m_button->clearFocus();
    EXPECT_FALSE(m_button->IsHovered()) << "focus lost";

    Hover();
    m_button->setEnabled(false);
    EXPECT_FALSE(m_button->IsHovered()) << "disabled";
}

TEST_F(ImageButtonTest, HoverEndsWhenTheMouseMovesOffWhilePressed) {
    Hover();
    // x = 200 is outside the 60-pixel-wide button, and the left button is held, so this is a press
    // dragged off the button.
    SendMove(m_button, QPoint(200, 5), Qt::LeftButton);
    EXPECT_FALSE(m_button->IsHovered());
}

TEST_F(ImageButtonTest, ColorSlotIndexIsChecked) {
    m_button->UseTextSetUp();
    // Indexes 6 and 255 are rejected, while 5 is accepted and reads back as TextFocused.
    EXPECT_EQ(m_button->SetColorSlot(6, Qt::red), ImageButtonResult::BadSlotIndex);
    EXPECT_EQ(m_button->SetColorSlot(255, Qt::red), ImageButtonResult::BadSlotIndex);
    const QImage before = Shot();
    EXPECT_EQ(m_button->SetColorSlot(5, Qt::red), ImageButtonResult::Ok);
    EXPECT_EQ(m_button->ColorSlot(ImageButtonColor::TextFocused), QColor(Qt::red));
    // Setting the focused text colour changes the stored slot but not a single drawn pixel.
    EXPECT_EQ(Shot(), before) << "the focused text colour is never drawn";
}

TEST_F(ImageButtonTest, CheckBoxBehaviourKeepsThePressedLookWhileChecked) {
    // The source is checkable, which is what Attach turns into check mode on the replacement.
    auto* source = new QPushButton(QStringLiteral("Check"), &m_panel);
    source->setCheckable(true);
    source->setGeometry(10, 30, 60, 24);
    CImageButton* check = CImageButton::Attach(source);
    check->UseTextSetUp();
    ASSERT_TRUE(check->IsCheckMode());
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(check->isChecked());
    // The leave drops hover, so the grab shows the checked look alone rather than the hover look.
    SendLeave(check);
    ASSERT_FALSE(check->IsHovered());
    const QImage checked = check->grab().toImage();
    EXPECT_EQ(checked.pixelColor(4, 4), kGrey);
    EXPECT_EQ(checked.pixelColor(0, 0), Dark()) << "sunken while checked";
    // The second click unchecks the button; after leaving, the rest fill is back.
    QTest::mouseClick(check, Qt::LeftButton);
    SendLeave(check);
    EXPECT_EQ(check->grab().toImage().pixelColor(4, 4), kBlue);
}

TEST(ImageButtonAttachTest, TakesThePlaceOfTheBuildersButton) {
    QDialog dialog;
    // The dialog comes from a template, and Attach replaces its OK button found by id.
    BuildDialog(dialog, GetDialogTemplate(kHelpDialogTemplate));
    auto* original = ControlAs<QPushButton>(&dialog, kIdOk);
    ASSERT_NE(original, nullptr);
    const QRect geometry = original->geometry();

    CImageButton* button = CImageButton::Attach(&dialog, kIdOk);
    ASSERT_NE(button, nullptr);
    // The replacement answers to the id, takes the original's geometry and text, and stays the
    // default button.
    EXPECT_EQ(ControlById(&dialog, kIdOk), button);
    EXPECT_EQ(ControlId(button), kIdOk);
    EXPECT_EQ(button->geometry(), geometry);
    EXPECT_EQ(button->text(), QStringLiteral("OK"));
    EXPECT_TRUE(button->isDefault()) << "the template's default button stays the default";
    // For id 4711 Attach returns nullptr, as the test expects no control with that id.
    EXPECT_EQ(CImageButton::Attach(&dialog, 4711), nullptr);

    // Enter presses the default button.
    QSignalSpy clicks(button, &QPushButton::clicked);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // Return on the dialog must click the replacement exactly once, so the default role reaches
    // the dialog's key handling, not just the flag.
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(clicks.count(), 1);
}

TEST(FaceMaskTest, OnlyTheExactTransparentColourBecomesTransparent) {
    QImage bitmap(3, 1, QImage::Format_RGB32);
    bitmap.setPixelColor(0, 0, kGreen);
    // (0, 254, 0) differs from the transparent green by one step in one channel and must stay
    // opaque, unchanged.
    bitmap.setPixelColor(1, 0, QColor(0, 254, 0));
    bitmap.setPixelColor(2, 0, kRed);
    const QImage face = BuildFaceMask(bitmap, kGreen);
    // The alpha is read directly, since only the alpha shows that the pixel was masked.
    EXPECT_EQ(qAlpha(face.pixel(0, 0)), 0);
    EXPECT_EQ(face.pixelColor(1, 0), QColor(0, 254, 0));
    EXPECT_EQ(face.pixelColor(2, 0), kRed);
}

}  // namespace
}  // namespace kelvex
