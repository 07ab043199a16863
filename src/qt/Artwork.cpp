#include "Artwork.h"

#include <QFile>

// The resources live in a static library: nothing would pull their registration into the
// program unless it is named once.
static void RegisterArtworkResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(kelvex);
        return true;
    }();
    (void)registered;
}

namespace kelvex {
namespace {

constexpr int kIconSizes[] = {16, 24, 32, 48, 64, 128, 256};

}  // namespace

QString BitmapPath(int id) { return QStringLiteral(":/res/%1.png").arg(id); }

QPixmap LoadBitmap(int id) {
    RegisterArtworkResources();
    return QPixmap(BitmapPath(id));
}

QIcon LoadIcon(int id) {
    RegisterArtworkResources();
    QIcon icon;
    for (int size : kIconSizes) {
        const QString path = QStringLiteral(":/res/%1-%2.png").arg(id).arg(size);
        if (QFile::exists(path)) icon.addFile(path, QSize(size, size));
    }
    return icon;
}

}  // namespace kelvex
