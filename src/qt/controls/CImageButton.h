#pragma once

#include <QColor>
#include <QImage>
#include <QPushButton>
#include <array>
#include <cstdint>

class QPainter;

namespace kelvex {

// Index of a colour slot of CImageButton.
enum class ImageButtonColor : std::uint8_t {
    BackgroundHot = 0,      // background while hovered or pressed
    TextHot = 1,            // caption while hovered or pressed
    BackgroundNormal = 2,   // background at rest
    TextNormal = 3,         // caption at rest, also when focused
    BackgroundFocused = 4,  // background while focused and neither hovered nor pressed
    TextFocused = 5,        // stored only
};
inline constexpr int kImageButtonColorCount = 6;

enum class ImageButtonResult { Ok = 0, BadBitmap = 1, MaskNotMade = 2, BadSlotIndex = 3 };

// The push button of every dialog: a flat face that paints itself, lit while the mouse is
// over it. Either a coloured caption with a one-pixel raised (hover) or sunken (pressed)
// border, or a face bitmap whose pure-green pixels let the dialog show through.
class CImageButton : public QPushButton {
    Q_OBJECT

public:
    explicit CImageButton(QWidget* parent = nullptr);

    // Takes the place of a push button made by the dialog builder, keeping its id, geometry,
    // caption, font, default state and tab position; `source` is deleted.
    static CImageButton* Attach(QPushButton* source);
    // The same for the push button with control id `id` of `dialog`; null when there is none.
    static CImageButton* Attach(QWidget* dialog, int id);

    // The captioned look of the dialogs: white on RGB(118,149,190), black on RGB(210,219,229)
    // under the mouse.
    void UseTextSetUp();
    // The uncaptioned look: bitmap faces with a transparent green, no border, no fill.
    void UseBitmapSetUp(int hotBitmapId, int normalBitmapId);

    // Faces from the program's artwork by bitmap id; a normal id of 0 means no normal face.
    ImageButtonResult SetFaceBitmaps(int hotBitmapId, QColor hotTransparent, int normalBitmapId,
                                     QColor normalTransparent);
    // Faces from images; a null hot image leaves the button without faces.
    ImageButtonResult SetFaceBitmaps(const QImage& hot, QColor hotTransparent, const QImage& normal,
                                     QColor normalTransparent);
    ImageButtonResult SetColorSlot(std::uint8_t index, QColor color, bool repaint = true);
    ImageButtonResult ResetColorSlots(bool repaint = true);
    ImageButtonResult SetDrawBorder(bool enable, bool repaint = true);
    // Lets the parent show through wherever the button paints nothing.
    void MakeTransparent(bool repaint = true);

    QColor ColorSlot(ImageButtonColor slot) const;
    bool IsHovered() const { return m_hover; }
    bool IsCheckMode() const { return m_checkMode; }

protected:
    virtual ImageButtonResult DrawFaceBackground(QPainter& painter, const QRect& rect);
    virtual ImageButtonResult DrawFaceBorder(QPainter& painter, const QRect& rect);

    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void TrackHover(QPoint position, Qt::MouseButtons buttons);
    void EndHover();
    void Repaint(bool repaint);
    void ClearFaces();
    const QImage* ChooseFace() const;
    void DrawFace(QPainter& painter, const QImage& face, const QRect& rect, bool hasCaption,
                  QRect& captionRect) const;
    void DrawCaption(QPainter& painter, QRect captionRect) const;

    bool m_flat = true;
    bool m_hover = false;
    bool m_transparent = false;
    bool m_pressed = false;
    bool m_focused = false;
    bool m_disabled = false;
    bool m_checkMode = false;
    bool m_drawBorder = true;
    std::array<QColor, kImageButtonColorCount> m_colors;
    // Slot 0 is the hot face, slot 1 the normal face; transparent pixels carry alpha 0.
    std::array<QImage, 2> m_images;
};

// Face image with every pixel of `transparent` (alpha ignored) made fully transparent; a null
// image when the conversion fails.
QImage BuildFaceMask(const QImage& bitmap, QColor transparent);

}  // namespace kelvex
