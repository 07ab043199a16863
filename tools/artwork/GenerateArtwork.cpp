// Draws the program's pictures into a folder (res/ of the source tree):
//   250.png           main window background, 602 x 442
//   224..249.png      faces of the help, about, website and exit buttons (normal and hot)
//   251.png, 252.png  faces of the browse button (a folder)
//   134.png           folder-picker image strip, fifteen 17 x 16 images, 16 colours
//   154.png           splash picture, 400 x 300, 24-bit
//   240-<n>.png       application icon, n x n pixels
// Every face is cut from the background at the place of its button, so that where it is not
// transparent (pure green) it shows exactly what lies beneath it.
//
// Usage: kelvex_artwork <output folder>

#include <QColor>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>
#include <cstdio>
#include <functional>

#include "../../src/dialogs/DialogTemplate.h"
#include "../../src/qt/DialogUnits.h"

namespace kelvex {
namespace {

constexpr QRgb kTransparentGreen = qRgb(0, 255, 0);
const QColor kPanel(210, 219, 229);
const QColor kPanelFrame(118, 149, 190);
const QColor kNavy(24, 46, 80);
const QColor kLightWord(234, 240, 247);
const QColor kHotWord(24, 46, 80);
const QString kFontFamily = QStringLiteral("DejaVu Sans");
const QString kMakerName = QStringLiteral("Daltren Morvik");
const QString kMakerAddress = QStringLiteral("www.daltrenmorvik.example");

QFont Font(int pixels, QFont::Weight weight = QFont::Normal, qreal letterSpacing = 0) {
    QFont font(kFontFamily);
    font.setPixelSize(pixels);
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferFullHinting);
    if (letterSpacing != 0) font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return font;
}

QImage NewImage(QSize size, QColor fill = Qt::transparent) {
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The blue ground of the background and the splash: dark navy at the top left, a calm steel
// blue at the bottom right, with a soft light from the upper right.
void PaintBlueGround(QPainter& painter, QRect area) {
    QLinearGradient ground(area.topLeft(), QPointF(area.width() * 0.45, area.bottom()));
    ground.setColorAt(0.0, QColor(20, 40, 72));
    ground.setColorAt(0.55, QColor(44, 78, 122));
    ground.setColorAt(1.0, QColor(70, 108, 154));
    painter.fillRect(area, ground);
    QRadialGradient glow(QPointF(area.width() * 0.85, area.height() * 0.05), area.width() * 0.7);
    glow.setColorAt(0.0, QColor(255, 255, 255, 30));
    glow.setColorAt(1.0, QColor(255, 255, 255, 0));
    painter.fillRect(area, glow);
}

// --- Picture buttons -------------------------------------------------------------------------

struct FaceSpec {
    int buttonId;
    int normalId;
    int hotId;
    QSize size;
    QString word;  // empty for the browse button
};

const FaceSpec kFaces[] = {
    {1046, 225, 247, {78, 39}, QStringLiteral("help")},
    {1048, 224, 243, {90, 39}, QStringLiteral("about")},
    {1065, 226, 249, {123, 39}, QStringLiteral("website")},
    {1075, 244, 245, {78, 39}, QStringLiteral("exit")},
    {1009, 251, 252, {37, 36}, QString()},
};

// Where a face lies on the background: centred in its button, halves rounded down.
QPoint FaceOrigin(const FaceSpec& face) {
    const DialogTemplate& main = GetDialogTemplate(kMainDialogTemplate);
    const QRect button = DluToPixels(FindControl(main, face.buttonId)->rect);
    return button.topLeft() + QPoint((button.width() - face.size.width()) / 2,
                                     (button.height() - face.size.height()) / 2);
}

constexpr int kWordLeft = 12;

QFont WordFont() { return Font(17, QFont::DemiBold); }

int WordBaseline(QSize face) {
    const QFontMetrics metrics(WordFont());
    return (face.height() + metrics.ascent() - metrics.descent()) / 2;
}

void DrawWord(QPainter& painter, QSize face, const QString& word, QColor color) {
    painter.setFont(WordFont());
    painter.setPen(color);
    painter.drawText(QPoint(kWordLeft, WordBaseline(face)), word);
}

// A face's own drawing, on a transparent layer of the face's size.
QImage WordLayer(const FaceSpec& face, bool hot) {
    QImage layer = NewImage(face.size);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (hot) {
        // Under the mouse the word turns dark on the panel colour, as the text buttons do.
        const int textWidth = QFontMetrics(WordFont()).horizontalAdvance(face.word);
        const QRectF pill(3.5, 6.5, kWordLeft - 3 + textWidth + 10, face.size.height() - 13);
        painter.setPen(QPen(kPanelFrame, 1));
        painter.setBrush(kPanel);
        painter.drawRoundedRect(pill, 4, 4);
        DrawWord(painter, face.size, face.word, kHotWord);
    } else {
        DrawWord(painter, face.size, face.word, kLightWord);
    }
    return layer;
}

void DrawFolder(QPainter& painter, QRectF body) {
    const QColor outline(138, 98, 30);
    painter.setPen(QPen(outline, 1.0));
    // The back with its tab.
    painter.setBrush(QColor(214, 164, 66));
    painter.drawRoundedRect(QRectF(body.left(), body.top() - 3, body.width() * 0.42, 6), 1.5, 1.5);
    painter.drawRect(QRectF(body.left(), body.top(), body.width(), body.height()));
    // A sheet of paper standing in it.
    painter.setPen(QPen(QColor(150, 160, 172), 1.0));
    painter.setBrush(QColor(246, 247, 249));
    painter.drawRect(QRectF(body.left() + 3, body.top() + 2, body.width() - 6, body.height() - 6));
    // The front.
    QLinearGradient front(body.topLeft(), body.bottomLeft());
    front.setColorAt(0.0, QColor(252, 216, 126));
    front.setColorAt(1.0, QColor(230, 176, 76));
    painter.setPen(QPen(outline, 1.0));
    painter.setBrush(front);
    painter.drawRect(QRectF(body.left(), body.top() + 5, body.width(), body.height() - 5));
    painter.setPen(QPen(QColor(255, 236, 180), 1.0));
    painter.drawLine(QPointF(body.left() + 1, body.top() + 6),
                     QPointF(body.right() - 1, body.top() + 6));
}

QImage FolderLayer(const FaceSpec& face, bool hot) {
    QImage layer = NewImage(face.size);
    QPainter painter(&layer);
    painter.setRenderHint(QPainter::Antialiasing);
    if (hot) {
        painter.setPen(QPen(kPanelFrame, 1));
        painter.setBrush(QColor(190, 204, 222));
        painter.drawRoundedRect(QRectF(1.5, 1.5, face.size.width() - 3, face.size.height() - 3), 4,
                                4);
    }
    DrawFolder(painter, QRectF(5.5, 9.5, 26, 19));
    return layer;
}

QImage FaceLayer(const FaceSpec& face, bool hot) {
    return face.word.isEmpty() ? FolderLayer(face, hot) : WordLayer(face, hot);
}

// The face: its layer over the ground where the layer paints, pure green elsewhere. The
// background is the same ground with the normal layers drawn in the same way, so a normal
// face equals the background wherever it is not transparent.
QImage CutFace(const QImage& ground, const FaceSpec& face, bool hot) {
    const QImage layer = FaceLayer(face, hot);
    QImage composed = ground.copy(QRect(FaceOrigin(face), face.size));
    {
        QPainter painter(&composed);
        painter.drawImage(0, 0, layer);
    }
    QImage result = composed.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            if (qAlpha(layer.pixel(x, y)) == 0) result.setPixel(x, y, kTransparentGreen);
        }
    }
    return result;
}

// --- Background ------------------------------------------------------------------------------

QFont CaptionFont() { return Font(11, QFont::DemiBold); }

// The baseline of the working-directory field's caption: above the top edge of the about
// panel, which opens over the main window and would cut through the caption's letters.
int CaptionBaseline() {
    const int aboutTop = DluToPixelsY(GetDialogTemplate(kAboutDialogTemplate).rect.y);
    return aboutTop - QFontMetrics(CaptionFont()).descent() - 2;
}

// The framed panel behind the working directory with its caption, the settings group and the
// Purge and Delete buttons.
QRect PanelRect() {
    const DialogTemplate& main = GetDialogTemplate(kMainDialogTemplate);
    const QRect browse = DluToPixels(FindControl(main, 1009)->rect);
    const QRect edit = DluToPixels(FindControl(main, 1007)->rect);
    const QRect purge = DluToPixels(FindControl(main, 1002)->rect);
    const int margin = 10;
    const int top = CaptionBaseline() - QFontMetrics(CaptionFont()).ascent() - 4;
    return QRect(QPoint(browse.left() - margin, top),
                 QPoint(edit.right() + margin, purge.bottom() + margin));
}

// A faint line drawing of a part in an isometric view: the program's subject, in the quiet
// area between the title and the buttons.
void PaintPartSketch(QPainter& painter, QPointF origin, qreal unit) {
    auto iso = [&](qreal x, qreal y, qreal z) {
        return origin + QPointF((x - y) * unit * 0.866, (x + y) * unit * 0.5 - z * unit);
    };
    painter.setPen(QPen(QColor(255, 255, 255, 46), 1.0));
    painter.setBrush(Qt::NoBrush);
    // An L-shaped bracket: base plate and upright, with a hole in the upright.
    const qreal L = 4, W = 2.4, T = 0.5, H = 2.6;
    const QPointF base[] = {iso(0, 0, 0), iso(L, 0, 0), iso(L, W, 0), iso(0, W, 0)};
    const QPointF baseTop[] = {iso(0, 0, T), iso(L, 0, T), iso(L, W, T), iso(0, W, T)};
    painter.drawPolygon(baseTop, 4);
    painter.drawLine(base[1], base[2]);
    painter.drawLine(base[2], base[3]);
    painter.drawLine(base[1], baseTop[1]);
    painter.drawLine(base[2], baseTop[2]);
    painter.drawLine(base[3], baseTop[3]);
    const QPointF up[] = {iso(0, 0, T), iso(0, W, T), iso(0, W, H), iso(0, 0, H)};
    const QPointF upFront[] = {iso(T, 0, T), iso(T, W, T), iso(T, W, H), iso(T, 0, H)};
    painter.drawPolygon(upFront, 4);
    painter.drawLine(up[2], up[3]);
    painter.drawLine(up[2], upFront[2]);
    painter.drawLine(up[3], upFront[3]);
    painter.drawLine(up[1], up[2]);
    // A bore through the upright: a circle on its front face, seen in the same projection.
    const qreal holeY = W / 2, holeZ = (T + H) / 2 + 0.15, radius = 0.55;
    QPolygonF hole;
    for (int step = 0; step < 48; ++step) {
        const qreal angle = step * 2 * M_PI / 48;
        hole << iso(T, holeY + radius * std::cos(angle), holeZ + radius * std::sin(angle));
    }
    painter.drawPolygon(hole);
    // Its centre lines, dash-dotted as in a drawing.
    painter.setPen(QPen(QColor(255, 255, 255, 34), 1.0, Qt::DashDotLine));
    painter.drawLine(iso(T, holeY - 0.9, holeZ), iso(T, holeY + 0.9, holeZ));
    painter.drawLine(iso(T, holeY, holeZ - 0.9), iso(T, holeY, holeZ + 0.9));
}

// Everything of the background but the button faces.
QImage DrawGround() {
    const QSize size(602, 442);
    QImage image = NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintBlueGround(painter, QRect(QPoint(0, 0), size));

    // Title: product name, version and what it is for.
    painter.setPen(Qt::white);
    painter.setFont(Font(44, QFont::Bold));
    painter.drawText(QPoint(22, 66), QStringLiteral("Kelvex"));
    const int nameWidth = QFontMetrics(Font(44, QFont::Bold)).horizontalAdvance("Kelvex");
    painter.setPen(QColor(150, 186, 226));
    painter.setFont(Font(22, QFont::DemiBold));
    painter.drawText(QPoint(22 + nameWidth + 10, 66), QStringLiteral("3.1"));
    painter.setPen(QColor(196, 212, 232));
    painter.setFont(Font(13));
    painter.drawText(QPoint(24, 90), QStringLiteral("The Tool to purge Pro/ENGINEER files"));
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.drawLine(QPointF(24, 100.5), QPointF(size.width() - 24, 100.5));

    PaintPartSketch(painter, QPointF(92, 166), 18);

    // The panel, with a soft shadow and a thin frame around the exact panel colour.
    const QRect panel = PanelRect();
    for (int i = 1; i <= 4; ++i) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0, 0, 0, 14));
        painter.drawRoundedRect(QRectF(panel).adjusted(-1 + i, -1 + i, 1 + i, 1 + i), 3, 3);
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QColor(96, 126, 166));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(panel.adjusted(-1, -1, 0, 0));
    painter.fillRect(panel, kPanel);
    painter.setRenderHint(QPainter::Antialiasing);

    // Caption of the working-directory field, above the field.
    const DialogTemplate& main = GetDialogTemplate(kMainDialogTemplate);
    const QRect edit = DluToPixels(FindControl(main, 1007)->rect);
    painter.setPen(QColor(52, 72, 100));
    painter.setFont(CaptionFont());
    painter.drawText(QPoint(edit.left() + 1, CaptionBaseline()),
                     QStringLiteral("Working directory"));

    // Credit line along the bottom.
    painter.setPen(QPen(QColor(255, 255, 255, 40), 1));
    painter.drawLine(QPointF(24, 421.5), QPointF(size.width() - 24, 421.5));
    painter.setPen(QColor(170, 192, 220));
    painter.setFont(Font(10));
    painter.drawText(QRect(24, 423, size.width() - 48, 15), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Kelvex 3.1  \u00b7  an initiative of ") + kMakerName);
    painter.drawText(QRect(24, 423, size.width() - 48, 15), Qt::AlignRight | Qt::AlignVCenter,
                     kMakerAddress);
    painter.end();
    return image;
}

// The ground with the normal faces: the light words of the picture buttons and the folder of
// the browse button.
QImage DrawBackground(const QImage& ground) {
    QImage image = ground;
    QPainter painter(&image);
    for (const FaceSpec& face : kFaces) painter.drawImage(FaceOrigin(face), FaceLayer(face, false));
    painter.end();
    return image.convertToFormat(QImage::Format_RGB32);
}

// --- Splash ----------------------------------------------------------------------------------

void DrawMakerMark(QPainter& painter, QPointF topLeft, qreal size) {
    // Three stacked sheets, offset like versions of a file.
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.0));
    for (int i = 2; i >= 0; --i) {
        painter.setBrush(QColor(150 + 30 * (2 - i), 186 + 20 * (2 - i), 226, 255));
        painter.drawRect(QRectF(topLeft + QPointF(i * size * 0.18, (2 - i) * size * 0.18),
                                QSizeF(size * 0.6, size * 0.6)));
    }
}

QImage DrawSplash() {
    const QSize size(400, 300);
    QImage image = NewImage(size);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    PaintBlueGround(painter, QRect(QPoint(0, 0), size));

    DrawMakerMark(painter, QPointF(24, 20), 22);
    painter.setPen(QColor(220, 230, 242));
    painter.setFont(Font(12, QFont::DemiBold, 3));
    painter.drawText(QPoint(56, 36), kMakerName.toUpper());
    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.drawLine(QPointF(24, 52.5), QPointF(size.width() - 24, 52.5));

    PaintPartSketch(painter, QPointF(322, 112), 16);

    painter.setPen(Qt::white);
    painter.setFont(Font(56, QFont::Bold));
    painter.drawText(QPoint(22, 140), QStringLiteral("Kelvex"));
    painter.setPen(QColor(150, 186, 226));
    painter.setFont(Font(30, QFont::DemiBold));
    painter.drawText(QPoint(24, 184), QStringLiteral("version 3.1"));
    painter.setPen(QColor(196, 212, 232));
    painter.setFont(Font(13));
    painter.drawText(QPoint(25, 212), QStringLiteral("The Tool to purge Pro/ENGINEER files"));

    painter.setPen(QPen(QColor(255, 255, 255, 60), 1));
    painter.drawLine(QPointF(24, 256.5), QPointF(size.width() - 24, 256.5));
    painter.setPen(QColor(176, 198, 224));
    painter.setFont(Font(11));
    painter.drawText(QRect(24, 262, size.width() - 48, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("This utility is offered to you by ") + kMakerName);
    painter.drawText(QRect(24, 278, size.width() - 48, 16), Qt::AlignLeft | Qt::AlignVCenter,
                     kMakerAddress);
    painter.end();
    return image.convertToFormat(QImage::Format_RGB888);
}

// --- Folder-picker images --------------------------------------------------------------------

// The sixteen colours of the strip. White is the transparent colour and appears only around
// the images.
const QRgb kStripPalette[16] = {
    qRgb(255, 255, 255), qRgb(0, 0, 0),       qRgb(64, 64, 64),   qRgb(128, 128, 128),
    qRgb(192, 192, 192), qRgb(232, 232, 232), qRgb(138, 98, 30),  qRgb(214, 164, 66),
    qRgb(250, 212, 120), qRgb(28, 64, 128),   qRgb(76, 124, 196), qRgb(160, 196, 236),
    qRgb(40, 150, 60),   qRgb(200, 40, 40),   qRgb(120, 72, 160), qRgb(250, 250, 210),
};

enum StripColor {
    White,
    Black,
    DarkGrey,
    Grey,
    Silver,
    Light,
    FolderDark,
    Folder,
    FolderLight,
    Navy,
    Blue,
    SkyBlue,
    Green,
    Red,
    Purple,
    Cream
};

// Drawing helpers on a 17 x 16 cell without antialiasing, so every pixel is a palette colour.
class Cell {
public:
    Cell(QPainter& painter, int index) : m_painter(painter), m_left(index * 17) {}
    void Fill(int x, int y, int w, int h, StripColor c) {
        m_painter.fillRect(m_left + x, y, w, h, QColor(kStripPalette[c]));
    }
    void Frame(int x, int y, int w, int h, StripColor c) {
        Fill(x, y, w, 1, c);
        Fill(x, y + h - 1, w, 1, c);
        Fill(x, y, 1, h, c);
        Fill(x + w - 1, y, 1, h, c);
    }
    void Box(int x, int y, int w, int h, StripColor border, StripColor inside) {
        Fill(x, y, w, h, inside);
        Frame(x, y, w, h, border);
    }
    void Dot(int x, int y, StripColor c) { Fill(x, y, 1, 1, c); }
    void Ellipse(int x, int y, int w, int h, StripColor border, StripColor inside) {
        m_painter.setPen(QColor(kStripPalette[border]));
        m_painter.setBrush(QColor(kStripPalette[inside]));
        m_painter.drawEllipse(m_left + x, y, w - 1, h - 1);
    }

private:
    QPainter& m_painter;
    int m_left;
};

void ClosedFolder(Cell& c) {
    c.Box(1, 3, 6, 3, FolderDark, Folder);
    c.Box(1, 4, 15, 11, FolderDark, Folder);
    c.Fill(2, 5, 13, 1, FolderLight);
}

void FileDescriptor(Cell& c) {
    c.Box(1, 2, 6, 3, FolderDark, Folder);
    c.Box(1, 3, 13, 12, FolderDark, Folder);
    c.Box(3, 5, 9, 7, Grey, Light);  // paper
    // The front flap, tilted open: each row two pixels further left every two rows down.
    for (int y = 8; y <= 14; ++y) {
        const int left = 4 - (y - 8) / 2;
        const int right = 16 - (y - 8) / 2;
        const bool edge = y == 8 || y == 14;
        c.Fill(left, y, right - left + 1, 1, edge ? FolderDark : (y == 9 ? FolderLight : Folder));
        c.Dot(left, y, FolderDark);
        c.Dot(right, y, FolderDark);
    }
}

void DriveBody(Cell& c, int top = 6) {
    c.Box(1, top, 15, 6, DarkGrey, Silver);
    c.Fill(2, top + 1, 13, 1, Light);
    c.Fill(2, top + 4, 13, 1, Grey);
}

void RemovableDrive(Cell& c) {
    DriveBody(c);
    c.Fill(4, 8, 8, 1, Black);  // slot
    c.Dot(13, 8, Green);
}

void FixedDrive(Cell& c) {
    DriveBody(c);
    c.Dot(13, 8, Green);
    c.Fill(3, 8, 3, 1, Grey);
}

void NetworkDrive(Cell& c) {
    DriveBody(c, 3);
    c.Dot(13, 5, Green);
    c.Fill(8, 9, 1, 3, DarkGrey);
    c.Fill(3, 12, 11, 1, DarkGrey);
    c.Box(6, 11, 5, 3, Navy, Blue);
}

void CdDrive(Cell& c) {
    DriveBody(c, 9);
    c.Ellipse(3, 1, 11, 11, Grey, SkyBlue);
    c.Ellipse(7, 5, 3, 3, Grey, Light);
    c.Dot(13, 11, Green);
}

void RamDisk(Cell& c) {
    c.Box(2, 4, 13, 8, Black, Green);
    c.Fill(4, 6, 3, 4, Black);
    c.Fill(8, 6, 3, 4, Black);
    for (int x = 3; x < 15; x += 2) {
        c.Dot(x, 3, Grey);
        c.Dot(x, 12, Grey);
    }
}

void Globe(Cell& c, int x, int y, int d) {
    c.Ellipse(x, y, d, d, Navy, SkyBlue);
    c.Fill(x + d / 2, y + 1, 1, d - 2, Blue);
    c.Fill(x + 1, y + d / 2, d - 2, 1, Blue);
}

void Computer(Cell& c, int x, int y) {
    c.Box(x, y, 8, 6, DarkGrey, Silver);
    c.Fill(x + 1, y + 1, 6, 4, Blue);
    c.Fill(x + 2, y + 6, 4, 1, DarkGrey);
    c.Fill(x + 1, y + 7, 6, 1, Grey);
}

void GenericResource(Cell& c) { Globe(c, 3, 2, 11); }

void Domain(Cell& c) {
    Computer(c, 0, 1);
    Computer(c, 8, 7);
}

void Server(Cell& c) {
    c.Box(4, 1, 9, 14, DarkGrey, Silver);
    c.Fill(5, 3, 7, 1, Grey);
    c.Fill(5, 5, 7, 1, Grey);
    c.Fill(5, 7, 7, 1, Grey);
    c.Dot(10, 11, Green);
    c.Dot(8, 11, Red);
}

void Share(Cell& c) {
    ClosedFolder(c);
    c.Fill(8, 12, 1, 3, Navy);
    c.Fill(4, 15, 9, 1, Navy);
}

void FileIcon(Cell& c) {
    c.Box(3, 1, 11, 14, DarkGrey, Cream);
    c.Fill(10, 1, 4, 1, White);
    c.Fill(13, 2, 1, 2, White);
    c.Fill(10, 1, 1, 4, DarkGrey);
    c.Fill(10, 4, 4, 1, DarkGrey);
    for (int y = 7; y <= 12; y += 2) c.Fill(5, y, 7, 1, Grey);
}

void Person(Cell& c, int x, int y, StripColor border, StripColor inside) {
    c.Box(x + 2, y, 4, 4, border, inside);
    c.Box(x, y + 5, 8, 5, border, inside);
}

void Group(Cell& c) {
    Person(c, 8, 1, DarkGrey, Silver);
    Person(c, 1, 5, Navy, Blue);
}

void Network(Cell& c) {
    Globe(c, 1, 1, 9);
    Computer(c, 8, 7);
}

void NetworkRoot(Cell& c) {
    Globe(c, 0, 0, 13);
    c.Fill(12, 11, 1, 4, Navy);
    c.Fill(9, 14, 8, 1, Navy);
}

QImage DrawFolderStrip() {
    const std::function<void(Cell&)> images[15] = {
        FileDescriptor, ClosedFolder, RemovableDrive,  FixedDrive, NetworkDrive,
        CdDrive,        RamDisk,      GenericResource, Domain,     Server,
        Share,          FileIcon,     Group,           Network,    NetworkRoot,
    };
    QImage image(255, 16, QImage::Format_RGB32);
    image.fill(kStripPalette[White]);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    for (int i = 0; i < 15; ++i) {
        Cell cell(painter, i);
        images[i](cell);
    }
    painter.end();
    QList<QRgb> palette(std::begin(kStripPalette), std::end(kStripPalette));
    return image.convertToFormat(QImage::Format_Indexed8, palette, Qt::ThresholdDither);
}

// --- Icon ------------------------------------------------------------------------------------

QImage DrawIcon(int size) {
    QImage image = NewImage(QSize(size, size));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    const QRectF tile(s * 0.03, s * 0.03, s * 0.94, s * 0.94);
    QLinearGradient ground(tile.topLeft(), tile.bottomRight());
    ground.setColorAt(0, QColor(36, 70, 116));
    ground.setColorAt(1, QColor(74, 116, 168));
    painter.setPen(size >= 32 ? QPen(QColor(16, 32, 58), s / 48.0) : Qt::NoPen);
    painter.setBrush(ground);
    painter.drawRoundedRect(tile, s * 0.18, s * 0.18);

    // Three version sheets: two ghosted behind, the newest in front. Small sizes show the newest
    // alone, larger, so that the letter stays readable.
    const bool small = size < 32;
    const QSizeF sheet = small ? QSizeF(s * 0.62, s * 0.72) : QSizeF(s * 0.42, s * 0.52);
    for (int i = small ? 2 : 0; i < 3; ++i) {
        const QPointF corner = small ? QPointF(s * 0.19, s * 0.14)
                                     : QPointF(s * (0.16 + 0.12 * i), s * (0.34 - 0.1 * i));
        const int alpha = i == 2 ? 255 : 90 + 50 * i;
        painter.setPen(QPen(QColor(20, 40, 70, alpha), qMax(1.0, s / 64.0)));
        painter.setBrush(i == 2 ? QColor(246, 248, 251) : QColor(200, 216, 236, alpha));
        painter.drawRect(QRectF(corner, sheet));
    }
    // The "K" on the newest sheet.
    painter.setPen(QColor(24, 46, 80));
    painter.setFont(Font(qMax(7, static_cast<int>(s * (small ? 0.5 : 0.36))), QFont::Bold));
    const QRectF front(small ? QPointF(s * 0.19, s * 0.14) : QPointF(s * 0.40, s * 0.14), sheet);
    painter.drawText(front, Qt::AlignCenter, QStringLiteral("K"));
    painter.end();
    return image;
}

// --- Output ----------------------------------------------------------------------------------

bool Save(const QImage& image, const QDir& folder, const QString& name) {
    const QString path = folder.filePath(name);
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "kelvex_artwork: cannot write %s\n", qPrintable(path));
    return false;
}

int Run(const QDir& folder) {
    bool ok = true;
    const QImage ground = DrawGround();
    ok &= Save(DrawBackground(ground), folder, QStringLiteral("250.png"));
    for (const FaceSpec& face : kFaces) {
        ok &=
            Save(CutFace(ground, face, false), folder, QStringLiteral("%1.png").arg(face.normalId));
        ok &= Save(CutFace(ground, face, true), folder, QStringLiteral("%1.png").arg(face.hotId));
    }
    ok &= Save(DrawFolderStrip(), folder, QStringLiteral("134.png"));
    ok &= Save(DrawSplash(), folder, QStringLiteral("154.png"));
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        ok &= Save(DrawIcon(size), folder, QStringLiteral("240-%1.png").arg(size));
    }
    return ok ? 0 : 1;
}

}  // namespace
}  // namespace kelvex

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kelvex_artwork <output folder>\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.exists()) {
        std::fprintf(stderr, "kelvex_artwork: no folder %s\n", argv[1]);
        return 2;
    }
    return kelvex::Run(folder);
}
