#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "dialogs/Pictures.h"
#include "platform/windows/WideText.h"
#include "win/ArtworkScale.h"

// The artwork's size for a screen resolution, and the pictures built into kelvex.exe
// (KELVEX_EXE, set by tools/test-windows.sh) at each size.
namespace kelvex {
namespace {

TEST(ArtworkScale, TakesTheSmallestSizeThatNeedsNoEnlarging) {
    struct Case {
        int dpi;
        int scale;
    };
    for (const Case& c : {Case{96, 100}, Case{72, 100}, Case{0, 100}, Case{-144, 100},
                          Case{97, 150}, Case{120, 150}, Case{144, 150}, Case{145, 200},
                          Case{168, 200}, Case{192, 200}, Case{288, 200}, Case{100000, 200}}) {
        EXPECT_EQ(ArtworkScaleForDpi(c.dpi), c.scale) << c.dpi << " DPI";
    }
}

TEST(ArtworkScale, ScaledLengthsAndRectanglesRoundToTheNearestPixel) {
    EXPECT_EQ(ScaleToDpi(602, 144), 903);
    EXPECT_EQ(ScaleToDpi(442, 192), 884);
    EXPECT_EQ(ScaleToDpi(17, 120), 21);  // 21.25
    EXPECT_EQ(ScaleToDpi(10, 0), 10);
    EXPECT_EQ(ScaleByPercent(17, 150), 26);  // 25.5 goes up
    EXPECT_EQ(ScaleByPercent(-3, 150), -5);
    // Windows' rectangle of a window moved to a monitor of another resolution: its corners
    // scale, negative ones (left of the main monitor) too.
    EXPECT_EQ(ScaleRect({-100, 10, 502, 452}, 96, 144), (PixelRect{-150, 15, 753, 678}));
    EXPECT_EQ(ScaleRect({-150, 15, 753, 678}, 144, 96), (PixelRect{-100, 10, 502, 452}));
    EXPECT_EQ(ScaleRect({1, 1, 3, 3}, 96, 120), (PixelRect{1, 1, 4, 4}));
}

TEST(ArtworkScale, DialogUnitsTakeTheArtworksBaseUnitsAtEveryResolution) {
    struct Case {
        int dpi;
        PixelRect pixels;
    };
    // The main window's background picture control (0, 0, 401 x 272) and the help button
    // (10, 160, 52 x 24): at 96 DPI as the dialog manager makes them with 6 x 13 units; at
    // 144 and 192 DPI the 150 and 200 % artwork's size, not a font's 9 x 19 or 12 x 24.
    for (const Case& c : {Case{96, {0, 0, 602, 442}}, Case{144, {0, 0, 902, 663}},
                          Case{192, {0, 0, 1203, 884}}, Case{120, {0, 0, 752, 553}}}) {
        EXPECT_EQ(DialogUnitsToPixels(0, 0, 401, 272, c.dpi), c.pixels) << c.dpi << " DPI";
    }
    EXPECT_EQ(DialogUnitsToPixels(10, 160, 52, 24, 96), (PixelRect{15, 260, 93, 299}));
    EXPECT_EQ(DialogUnitsToPixels(10, 160, 52, 24, 144), (PixelRect{23, 390, 140, 449}));
    EXPECT_EQ(DialogUnitsToPixels(10, 160, 52, 24, 192), (PixelRect{30, 520, 186, 598}));
}

TEST(ArtworkScale, IdsOfTheLargerPicturesStayResourceIds) {
    for (const int scale : kArtworkScales) {
        for (const int id :
             {kFolderImagesBitmap, kSplashBitmap, kBackgroundBitmap, kBrowseHotBitmap}) {
            const int scaled = ArtworkResourceId(id, scale);
            EXPECT_GT(scaled, 0);
            EXPECT_LT(scaled, 0x8000);
            EXPECT_EQ(scaled == id, scale == 100);
        }
    }
}

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> pixels;  // rows from the bottom, as stored
};

// Bitmap `id` of `module`, or an empty one.
Bitmap ReadBitmap(HMODULE module, int id) {
    Bitmap bitmap;
    const HRSRC found = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(2));
    if (found == nullptr) return bitmap;
    const auto* bytes =
        static_cast<const unsigned char*>(::LockResource(::LoadResource(module, found)));
    BITMAPINFOHEADER header{};
    std::memcpy(&header, bytes, sizeof header);
    bitmap.width = header.biWidth;
    bitmap.height = std::abs(header.biHeight);
    if (header.biBitCount != 24) return bitmap;  // the pixels of 24-bit ones only
    const int stride = (bitmap.width * 3 + 3) & ~3;
    const unsigned char* rows = bytes + header.biSize;
    for (int y = 0; y < bitmap.height; ++y) {
        for (int x = 0; x < bitmap.width; ++x) {
            const unsigned char* p = rows + y * stride + x * 3;
            bitmap.pixels.push_back(RGB(p[2], p[1], p[0]));
        }
    }
    return bitmap;
}

// Every picture at every size, each the size of its 96-DPI picture scaled; in the faces of
// the picture buttons no pixel comes near the transparent green without being it, which
// would show as a green fringe.
TEST(ArtworkScale, ProgramHoldsEveryPictureAtEverySizeWithoutGreenFringes) {
    const char* built = std::getenv("KELVEX_EXE");
    if (built == nullptr) GTEST_SKIP() << "KELVEX_EXE names no program";
    const HMODULE module =
        ::LoadLibraryExW(Widen(built).value_or(L"").c_str(), nullptr,
                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(module, nullptr);
    const std::vector<int> faces{224, 225, 226, 243, 244, 245, 247, 249, 251, 252};
    std::vector<int> all = faces;
    all.insert(all.end(), {kFolderImagesBitmap, kSplashBitmap, kBackgroundBitmap});
    for (const int id : all) {
        const Bitmap original = ReadBitmap(module, id);
        ASSERT_GT(original.width, 0) << id;
        for (const int scale : kArtworkScales) {
            const Bitmap scaled = ReadBitmap(module, ArtworkResourceId(id, scale));
            SCOPED_TRACE(testing::Message() << "picture " << id << " at " << scale << " %");
            const int expectedWidth = id == kFolderImagesBitmap
                                          ? 15 * ScaleByPercent(kFolderImageWidth, scale)
                                          : ScaleByPercent(original.width, scale);
            EXPECT_EQ(scaled.width, expectedWidth);
            EXPECT_EQ(scaled.height, ScaleByPercent(original.height, scale));
            if (std::find(faces.begin(), faces.end(), id) == faces.end()) continue;
            int key = 0;
            int fringe = 0;
            for (const COLORREF pixel : scaled.pixels) {
                if (pixel == RGB(0, 255, 0)) {
                    ++key;
                } else if (GetGValue(pixel) > 200 && GetRValue(pixel) < 100 &&
                           GetBValue(pixel) < 100) {
                    ++fringe;
                }
            }
            ASSERT_EQ(scaled.pixels.size(), std::size_t(scaled.width) * scaled.height);
            EXPECT_GT(key, 0);
            EXPECT_EQ(fringe, 0);
        }
    }
    ::FreeLibrary(module);
}

}  // namespace
}  // namespace kelvex
