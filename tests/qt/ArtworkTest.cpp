/*
 * Checks the bitmaps and the icon against the dialog templates they are drawn under. It checks
 * picture sizes, the exact panel colour behind controls and along the about panel's top edge,
 * button faces that match the background beneath them, and the folder image strip. Control
 * positions come from template rectangles in dialog units, converted to pixels with DluToPixels,
 * so these checks rely on that rounding as well as on the artwork. Images are compared pixel by
 * pixel in one 32-bit RGB format.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

#include "dialogs/DialogTemplate.h"
#include "qt/Artwork.h"
#include "qt/DialogUnits.h"

namespace kelvex {
namespace {

// Converting to Format_RGB32 makes every pixel() value a fully opaque 0xffRRGGBB, so it compares
// directly with colour constants whatever format the bitmap was stored in.
QImage LoadImage(int id) { return LoadBitmap(id).toImage().convertToFormat(QImage::Format_RGB32); }

// Returns the pixel rectangle of a control of the main dialog template.
QRect ControlRect(int id) {
    return DluToPixels(FindControl(GetDialogTemplate(kMainDialogTemplate), id)->rect);
}

// `button` is the template control id, and both face bitmaps must have `size`.
struct FaceCase {
    int button;
    int normal;
    int hot;
    QSize size;
};

constexpr FaceCase kFaces[] = {
    {1046, kHelpNormalBitmap, kHelpHotBitmap, {78, 39}},
    {1048, kAboutNormalBitmap, kAboutHotBitmap, {90, 39}},
    {1065, kWebsiteNormalBitmap, kWebsiteHotBitmap, {123, 39}},
    {1075, kExitNormalBitmap, kExitHotBitmap, {78, 39}},
    {1009, kBrowseNormalBitmap, kBrowseHotBitmap, {37, 36}},
};

// Where the button draws its face over the background: centred, halves rounded down.
QPoint FaceOrigin(const FaceCase& face) {
    // Because halves round down, a 38-by-37 button with a 37-by-36 face gets the offset (0, 0),
    // not (1, 1).
    const QRect button = ControlRect(face.button);
    return button.topLeft() + QPoint((button.width() - face.size.width()) / 2,
                                     (button.height() - face.size.height()) / 2);
}

// The thresholds mark any strongly green pixel. The face test uses this to reject colours that are
// close to the transparent colour without being exactly it.
bool IsNearlyGreen(QRgb pixel) {
    return qGreen(pixel) > 200 && qRed(pixel) < 60 && qBlue(pixel) < 60;
}

TEST(ArtworkTest, BitmapsHaveTheirSizes) {
    const struct {
        int id;
        QSize size;
    } cases[] = {{kBackgroundBitmap, {602, 442}},
                 {kSplashBitmap, {400, 300}},
                 {kFolderImagesBitmap, {255, 16}}};
    for (const auto& c : cases) EXPECT_EQ(LoadBitmap(c.id).size(), c.size) << c.id;
    for (const FaceCase& face : kFaces) {
        EXPECT_EQ(LoadBitmap(face.normal).size(), face.size) << face.normal;
        EXPECT_EQ(LoadBitmap(face.hot).size(), face.size) << face.hot;
    }
    // An id with no bitmap gives a null pixmap instead of failing.
    EXPECT_TRUE(LoadBitmap(4711).isNull());
}

TEST(ArtworkTest, PanelBehindTheRightHandControlsIsExactlyThePanelColour) {
    const QImage background = LoadImage(kBackgroundBitmap);
    // From the top of the settings group to the bottom of Purge and Delete, edge to edge, and
    // the strip of the working-directory field.
    const QRect group = ControlRect(1062).united(ControlRect(1002)).united(ControlRect(1003));
    // QRect right() and bottom() are inclusive, so the loops below cover the last column and row
    // too. ASSERT stops at the first wrong pixel instead of reporting every one.
    const QRect regions[] = {QRect(QPoint(242, 177), group.bottomRight()), ControlRect(1007)};
    for (const QRect& region : regions) {
        for (int y = region.top(); y <= region.bottom(); ++y) {
            for (int x = region.left(); x <= region.right(); ++x) {
                ASSERT_EQ(background.pixel(x, y), kPanelColor) << x << "," << y;
            }
        }
    }
}

// The about panel opens over the background with its top edge at its template's place; no
// drawing of the background may run across that edge, where the panel would cut it in two.
TEST(ArtworkTest, NothingIsDrawnAcrossTheAboutPanelsTopEdge) {
    const QImage background = LoadImage(kBackgroundBitmap);
    const DialogTemplate& about = GetDialogTemplate(kAboutDialogTemplate);
    // The two rows checked are the one at the panel's top edge and the one just above it, across
    // the panel's converted width.
    const int top = DluToPixelsY(about.rect.y);
    const int left = DluToPixelsX(about.rect.x);
    for (const int y : {top - 1, top}) {
        for (int x = left; x < left + DluToPixelsX(about.rect.width); ++x) {
            ASSERT_EQ(background.pixel(x, y), kPanelColor) << x << "," << y;
        }
    }
}

// Each opaque pixel of the normal face must equal the background under it, so only the transparent
// pixels show the button. The hot face may differ inside but must keep its outer ring transparent
// or equal to the background. It must also differ from the normal face in more than 50 pixels.
TEST(ArtworkTest, FacesAreTransparentGreenOrTheBackgroundBeneath) {
    const QImage background = LoadImage(kBackgroundBitmap);
    for (const FaceCase& face : kFaces) {
        const QImage normal = LoadImage(face.normal);
        const QImage hot = LoadImage(face.hot);
        const QPoint origin = FaceOrigin(face);
        int transparent = 0;
        int changedWhenHot = 0;
        for (int y = 0; y < face.size.height(); ++y) {
            for (int x = 0; x < face.size.width(); ++x) {
                const QRgb beneath = background.pixel(origin + QPoint(x, y));
                const QRgb n = normal.pixel(x, y);
                const QRgb h = hot.pixel(x, y);
                // No pixel may come close to the transparent colour without being it.
                ASSERT_TRUE(n == kFaceTransparentColor || !IsNearlyGreen(n)) << face.normal;
                ASSERT_TRUE(h == kFaceTransparentColor || !IsNearlyGreen(h)) << face.hot;
                if (n == kFaceTransparentColor) {
                    ++transparent;
                } else {
                    ASSERT_EQ(n, beneath) << face.normal << " at " << x << "," << y;
                }
                const bool rim =
                    x == 0 || y == 0 || x == face.size.width() - 1 || y == face.size.height() - 1;
                if (rim) {
                    EXPECT_TRUE(h == kFaceTransparentColor || h == beneath)
                        << face.hot << " at " << x << "," << y;
                }
                if (h != n) ++changedWhenHot;
            }
        }
        EXPECT_GT(transparent, 0) << face.normal;
        // A face that was transparent everywhere would pass the pixel checks, so at least one
        // drawn pixel is required.
        EXPECT_LT(transparent, face.size.width() * face.size.height()) << face.normal;
        EXPECT_GT(changedWhenHot, 50) << face.hot << " must look different under the mouse";
    }
}

TEST(ArtworkTest, FolderStripHasFifteenImagesOnWhiteInSixteenColours) {
    const QImage strip = LoadImage(kFolderImagesBitmap);
    QSet<QRgb> colours;
    // Cells are kFolderImageWidth pixels wide and 16 rows tall, read from left to right.
    for (int cell = 0; cell < 15; ++cell) {
        int white = 0;
        int drawn = 0;
        for (int y = 0; y < 16; ++y) {
            for (int x = cell * kFolderImageWidth; x < (cell + 1) * kFolderImageWidth; ++x) {
                const QRgb pixel = strip.pixel(x, y);
                colours.insert(pixel);
                (pixel == kFolderImagesTransparentColor ? white : drawn) += 1;
            }
        }
        EXPECT_GT(white, 0) << "image " << cell;
        EXPECT_GT(drawn, 40) << "image " << cell;
    }
    // The colours are gathered over all 15 cells together, white included.
    EXPECT_LE(colours.size(), 16);
}

TEST(ArtworkTest, SplashIsOpaqueAndIconHasWindowSizes) {
    EXPECT_FALSE(LoadBitmap(kSplashBitmap).hasAlphaChannel());
    const QIcon icon = LoadIcon(kApplicationIcon);
    ASSERT_FALSE(icon.isNull());
    // Each of these square sizes must be present in the icon itself, not produced by scaling.
    for (int size : {16, 32, 48, 256}) {
        EXPECT_TRUE(icon.availableSizes().contains(QSize(size, size))) << size;
    }
}

}  // namespace
}  // namespace kelvex
