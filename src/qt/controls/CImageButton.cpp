/*
 * A flat push button that draws itself: a fill from six colour slots, a one-pixel raised or sunken
 * border, an optional hot and normal bitmap face with one colour keyed out, and a caption. Attach
 * puts it in place of a dialog's push button, and UseTextSetUp or UseBitmapSetUp picks a look.
 * paintEvent reads the pressed, focus and enabled state afresh on each paint. The mouse, focus and
 * activation handlers keep the hover flag that lights the hot face and hot colours.
 */
#include "qt/controls/CImageButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QFocusEvent>
#include <QMouseEvent>
#include <QPainter>

#include "qt/Artwork.h"
#include "qt/DialogBuilder.h"
#include "qt/DialogColors.h"
#include "qt/controls/ReplaceControl.h"

namespace kelvex {

namespace {

// Halving that rounds down, also for a face larger than the button.
int FloorHalf(int value) { return value >= 0 ? value / 2 : -((-value + 1) / 2); }

QColor SystemColor(QPalette::ColorRole role) {
    return QApplication::palette().color(QPalette::Active, role);
}

}  // namespace

QImage BuildFaceMask(const QImage& bitmap, QColor transparent) {
    QImage face = bitmap.convertToFormat(QImage::Format_ARGB32);
    if (face.isNull()) return face;
    // Every pixel whose RGB equals the key's becomes fully transparent, whatever its alpha; a
    // bitmap that does not convert comes back null.
    const QRgb key = transparent.rgb() & RGB_MASK;
    for (int y = 0; y < face.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(face.scanLine(y));
        for (int x = 0; x < face.width(); ++x) {
            if ((line[x] & RGB_MASK) == key) line[x] = 0;
        }
    }
    return face;
}

CImageButton::CImageButton(QWidget* parent) : QPushButton(parent) {
    setMouseTracking(true);
    setFlat(true);
    ResetColorSlots(false);
}

CImageButton* CImageButton::Attach(QPushButton* source) {
    // A null source, such as an id whose control is not a push button, gives nullptr and nothing
    // is replaced.
    if (source == nullptr) return nullptr;
    auto* button = new CImageButton;
    button->setText(source->text());
    button->setCheckable(source->isCheckable());
    button->setChecked(source->isChecked());
    button->setAutoDefault(source->autoDefault());
    button->setDefault(source->isDefault());
    // A checkable source makes a check-mode button, which draws itself pressed while checked.
    button->m_checkMode = source->isCheckable();
    ReplaceControl(source, button);
    return button;
}

CImageButton* CImageButton::Attach(QWidget* dialog, int id) {
    return Attach(ControlAs<QPushButton>(dialog, id));
}

void CImageButton::UseTextSetUp() {
    const auto set = [this](ImageButtonColor slot, palette::Rgb color) {
        SetColorSlot(static_cast<std::uint8_t>(slot), ColorOf(color));
    };
    set(ImageButtonColor::BackgroundFocused, palette::kButton);
    set(ImageButtonColor::TextFocused, palette::kField);
    set(ImageButtonColor::BackgroundHot, palette::kPanel);
    set(ImageButtonColor::TextHot, palette::kText);
    set(ImageButtonColor::BackgroundNormal, palette::kButton);
    set(ImageButtonColor::TextNormal, palette::kField);
}

void CImageButton::UseBitmapSetUp(int hotBitmapId, int normalBitmapId) {
    SetDrawBorder(false);
    MakeTransparent();
    const QColor transparent = ColorOf(palette::kFaceTransparent);
    SetFaceBitmaps(hotBitmapId, transparent, normalBitmapId, transparent);
}

ImageButtonResult CImageButton::SetFaceBitmaps(int hotBitmapId, QColor hotTransparent,
                                               int normalBitmapId, QColor normalTransparent) {
    // A bitmap that does not load leaves its slot empty.
    const auto load = [](int id) { return id == 0 ? QImage() : LoadBitmap(id & 0xFFFF).toImage(); };
    // An id of 0 loads nothing; for any other id, only its low 16 bits reach LoadBitmap.
    return SetFaceBitmaps(load(hotBitmapId), hotTransparent, load(normalBitmapId),
                          normalTransparent);
}

ImageButtonResult CImageButton::SetFaceBitmaps(const QImage& hot, QColor hotTransparent,
                                               const QImage& normal, QColor normalTransparent) {
    // Both faces are dropped first, so a failed call leaves the button with no face rather than
    // the old ones, and a null hot image leaves it faceless with Ok.
    ClearFaces();
    const std::array<std::pair<const QImage*, QColor>, 2> faces{
        {{&hot, hotTransparent}, {&normal, normalTransparent}}};
    // The normal face is only taken together with a hot face.
    for (std::size_t slot = 0; slot < faces.size() && !hot.isNull(); ++slot) {
        const auto& [image, transparent] = faces[slot];
        // A missing normal face is skipped; the hot face then shows in every state.
        if (image->isNull()) continue;
        if (image->width() <= 0 || image->height() <= 0) {
            ClearFaces();
            return ImageButtonResult::BadBitmap;
        }
        m_images[slot] = BuildFaceMask(*image, transparent);
        if (m_images[slot].isNull()) {
            ClearFaces();
            return ImageButtonResult::MaskNotMade;
        }
    }
    Repaint(true);
    return ImageButtonResult::Ok;
}

ImageButtonResult CImageButton::SetColorSlot(std::uint8_t index, QColor color, bool repaint) {
    // An index past the last slot is refused and no colour changes.
    if (index >= kImageButtonColorCount) return ImageButtonResult::BadSlotIndex;
    m_colors[index] = color;
    Repaint(repaint);
    return ImageButtonResult::Ok;
}

ImageButtonResult CImageButton::ResetColorSlots(bool repaint) {
    const QColor face = SystemColor(QPalette::Button);
    const QColor text = SystemColor(QPalette::ButtonText);
    // The slots get the application palette's active button colour and button-text colour,
    // alternating.
    m_colors = {face, text, face, text, face, text};
    Repaint(repaint);
    return ImageButtonResult::Ok;
}

ImageButtonResult CImageButton::SetDrawBorder(bool enable, bool repaint) {
    m_drawBorder = enable;
    Repaint(repaint);
    return ImageButtonResult::Ok;
}

void CImageButton::MakeTransparent(bool repaint) {
    // Unfilled pixels show the parent as it is now, so there is no snapshot to keep fresh.
    m_transparent = true;
    setAttribute(Qt::WA_NoSystemBackground, true);
    setAutoFillBackground(false);
    Repaint(repaint);
}

QColor CImageButton::ColorSlot(ImageButtonColor slot) const {
    return m_colors[static_cast<std::size_t>(slot)];
}

ImageButtonResult CImageButton::DrawFaceBackground(QPainter& painter, const QRect& rect) {
    ImageButtonColor slot = ImageButtonColor::BackgroundNormal;
    // Hover or press wins over focus, and focus wins over the normal fill.
    if (m_hover || m_pressed) {
        slot = ImageButtonColor::BackgroundHot;
    } else if (m_focused) {
        slot = ImageButtonColor::BackgroundFocused;
    }
    painter.fillRect(rect, ColorSlot(slot));
    return ImageButtonResult::Ok;
}

ImageButtonResult CImageButton::DrawFaceBorder(QPainter& painter, const QRect& rect) {
    QColor topLeft = SystemColor(QPalette::Light);
    QColor bottomRight = SystemColor(QPalette::Dark);
    // Swapping the two colours turns the raised edge into a sunken one while pressed.
    if (m_pressed) std::swap(topLeft, bottomRight);
    const int x = rect.x();
    const int y = rect.y();
    const int w = rect.width();
    const int h = rect.height();
    // The right and bottom lines run the full length and so own the corners. A 20 x 10 face gets a
    // top line of 19 px and a left line of 9 px, then a right line of 10 px and a bottom line of
    // 20 px.
    painter.fillRect(x, y, w - 1, 1, topLeft);
    painter.fillRect(x, y, 1, h - 1, topLeft);
    painter.fillRect(x + w - 1, y, 1, h, bottomRight);
    painter.fillRect(x, y + h - 1, w, 1, bottomRight);
    return ImageButtonResult::Ok;
}

void CImageButton::paintEvent(QPaintEvent*) {
    // A checked check-mode button counts as pressed, so it stays down between clicks.
    m_pressed = isDown() || (m_checkMode && isChecked());
    m_focused = hasFocus();
    m_disabled = !isEnabled();

    QPainter painter(this);
    const QRect face = rect();
    // A transparent button fills nothing, so its parent shows through around the face.
    if (!m_transparent) DrawFaceBackground(painter, face);
    // The border appears only while pressed or hovered; at rest the button looks flat.
    if (m_drawBorder && (m_pressed || m_hover)) DrawFaceBorder(painter, face);

    const bool hasCaption = !text().isEmpty();
    QRect captionRect = face;
    if (const QImage* image = ChooseFace()) {
        DrawFace(painter, *image, face, hasCaption, captionRect);
    }
    if (hasCaption) DrawCaption(painter, captionRect);
}

const QImage* CImageButton::ChooseFace() const {
    if (m_images[0].isNull()) return nullptr;
    // A check-mode button lights only while pressed or checked, not on hover; a plain button
    // lights on either.
    const bool hot = m_checkMode ? m_pressed : (m_pressed || m_hover);
    // With no normal face, the hot face is shown in every state.
    if (!hot && !m_images[1].isNull()) return &m_images[1];
    return &m_images[0];
}

void CImageButton::DrawFace(QPainter& painter, const QImage& image, const QRect& rect,
                            bool hasCaption, QRect& captionRect) const {
    // The face is centred. A 16 px face in a 40 px button starts at 12. A 20 px face in a 17 px
    // button gives FloorHalf(-3) = -2, so it starts 2 px to the left and the clip trims it.
    int left = rect.left() + FloorHalf(rect.width() - image.width());
    if (hasCaption) {
        // With a caption, the face sits 3 px from the left and the caption starts 3 px past it: a
        // 16 px face in a button at 0 leaves the caption starting at x = 19.
        left = rect.left() + 3;
        captionRect.setLeft(captionRect.left() + image.width() + 3);
    }
    const int top = rect.top() + FloorHalf(rect.height() - image.height());
    // A pushed plain button moves its face one pixel down and right; a check-mode button does not.
    const int shift = (m_pressed && !m_checkMode) ? 1 : 0;
    painter.save();
    painter.setClipRect(rect);
    painter.drawImage(QPoint(left + shift, top + shift), image);
    painter.restore();
}

void CImageButton::DrawCaption(QPainter& painter, QRect captionRect) const {
    if (m_pressed && !m_checkMode) captionRect.translate(1, 1);
    const int flags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::TextShowMnemonic;
    // The wrapped text's size is measured first, and then its box is centred in the caption area.
    QRect textRect = painter.boundingRect(captionRect, flags, text());
    // Signed halving toward zero, as the face's own centring does not apply to text.
    textRect.moveTo(captionRect.left() + (captionRect.width() - textRect.width()) / 2,
                    captionRect.top() + (captionRect.height() - textRect.height()) / 2);
    // Disabled text is drawn twice: a light copy one pixel down and right, then the dark text over
    // it, which gives an etched look.
    if (m_disabled) {
        painter.setPen(SystemColor(QPalette::Light));
        painter.drawText(textRect.translated(1, 1), flags, text());
        painter.setPen(SystemColor(QPalette::Dark));
    } else {
        painter.setPen(ColorSlot(m_hover || m_pressed ? ImageButtonColor::TextHot
                                                      : ImageButtonColor::TextNormal));
    }
    painter.drawText(textRect, flags, text());
}

void CImageButton::mouseMoveEvent(QMouseEvent* event) {
    QPushButton::mouseMoveEvent(event);
    TrackHover(event->position().toPoint(), event->buttons());
}

void CImageButton::enterEvent(QEnterEvent* event) {
    QPushButton::enterEvent(event);
    TrackHover(event->position().toPoint(), QApplication::mouseButtons());
}

void CImageButton::TrackHover(QPoint position, Qt::MouseButtons buttons) {
    // With m_flat false, hover is never tracked and the button never lights.
    if (!m_flat) return;
    // Dragging onto the button does not light it.
    if ((buttons & Qt::LeftButton) && !m_hover) return;
    const bool overButton = rect().contains(position);
    // Hover lights only while some window of the application is active, and update runs only when
    // the flag actually changes.
    if (overButton && QApplication::activeWindow() != nullptr) {
        if (!m_hover) {
            m_hover = true;
            update();
        }
    } else {
        EndHover();
    }
}

void CImageButton::EndHover() {
    if (m_flat && m_hover) {
        m_hover = false;
        update();
    }
}

void CImageButton::leaveEvent(QEvent* event) {
    QPushButton::leaveEvent(event);
    EndHover();
}

void CImageButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    EndHover();
}

void CImageButton::changeEvent(QEvent* event) {
    QPushButton::changeEvent(event);
    // A window that loses activation drops the hover light.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow()) {
        EndHover();
    } else if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        // Qt has already passed the focus on to the next tab stop when there is one.
        if (hasFocus() && parentWidget() != nullptr) parentWidget()->setFocus();
        EndHover();
    }
}

void CImageButton::Repaint(bool repaint) {
    // Passing false only records the change; the next paint shows it.
    if (repaint) update();
}

// Both face slots become null images, so ChooseFace returns nothing.
void CImageButton::ClearFaces() { m_images = {}; }

}  // namespace kelvex
