/*
 * Keeps a list of equally sized images with optional string keys, and draws, exports and persists
 * them through integer handles from HandleTable. Create fixes the image size from IconSizeX and
 * IconSizeY and registers the list; adding needs that handle. Every add path ends in
 * AddFromHandle, which cuts bitmaps into pieces or fits icons to the size. Images and keys are
 * parallel lists that every add and remove keeps at the same length. indexOf reads the QVariant
 * that names an image either as a 1-based position or as a key. Files, resources and picture boxes
 * are loaded through temporary handles that are released once the image is added.
 */
#include <pathwell/cimagelist.h>

#include <pathwell/handletable.h>
#include <pathwell/variantindex.h>

#include "colours.h"
#include "iconfile.h"
#include "imagelistform.h"
#include "liveobjects.h"

#include <QDir>
#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>

#include <algorithm>
#include <array>

namespace PathwellControls {

struct cImageList::Private {
    // Sizes and depth only take effect in Create; changing them later leaves existing images as
    // they are.
    std::int32_t m_iconSizeX = 16;
    std::int32_t m_iconSizeY = 16;
    eilColourDepth m_colourDepth = ILC_COLOR;
    // Zero while the list is not created; the add methods refuse to work then.
    std::int32_t m_hIml = 0;
    std::int32_t m_ownerHdc = 0;
    // The size that bitmap pieces and fitted icons are made to.
    QSize m_imageSize;
    QList<QImage> m_images;
    // Runs parallel to m_images. An image without a key has an empty string, which indexOf never
    // matches.
    QStringList m_keys;
};

namespace {

constexpr int kMaxStripWidth = 32767;

QPalette systemPalette() {
    return QGuiApplication::palette();
}

// The image with a colour mixed in at half strength over its visible pixels.
QImage blended(const QImage &image, const QColor &colour) {
    QImage result = image;
    QPainter painter(&result);
    // SourceAtop paints only where the image already has alpha. At 0.5 opacity, opaque pixels move
    // halfway towards the colour, and transparent areas stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.setOpacity(0.5);
    painter.fillRect(result.rect(), colour);
    return result;
}

// The disabled look: the image's shape in the 3-D highlight colour one pixel right and
// down, then in the button shadow colour over it. Transparent and white pixels are not
// part of the shape.
QImage embossed(const QImage &image, const QPalette &palette) {
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    QImage result(source.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    const QRgb light = palette.color(QPalette::Light).rgb();
    const QRgb shadow = palette.color(QPalette::Dark).rgb();
    const auto isInk = [&source](int x, int y) {
        const QRgb pixel = source.pixel(x, y);
        // A pixel is ink when it is at least half opaque and not pure white.
        return qAlpha(pixel) >= 128 && (pixel & 0xFFFFFF) != 0xFFFFFF;
    };
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x) {
            // Shadow wins over light. Light shows only where the pixel itself is not ink but its
            // upper-left neighbour is, which places the highlight copy one pixel right and down.
            if (isInk(x, y))
                result.setPixel(x, y, shadow);
            else if (x > 0 && y > 0 && isInk(x - 1, y - 1))
                result.setPixel(x, y, light);
        }
    }
    return result;
}

// Bitmaps are cut into pieces of the image size; pixels of the transparent colour vanish.
QList<QImage> bitmapPieces(const QImage &bitmap, QRgb transparent, QSize size) {
    QImage masked = bitmap.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < masked.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(masked.scanLine(y));
        for (int x = 0; x < masked.width(); ++x) {
            // Only RGB is compared, so the transparent colour matches whatever alpha the pixel
            // has.
            if ((line[x] & 0xFFFFFF) == (transparent & 0xFFFFFF))
                line[x] = 0;
        }
    }
    // Pieces are taken left to right at the image width. A 48-pixel-wide bitmap at 16 pixels gives
    // 3; a 40-pixel one gives 2 and drops its last 8 columns; a narrower one still gives 1.
    const int count = std::max(1, masked.width() / size.width());
    QList<QImage> pieces;
    // Too many pieces give none, which AddFromHandle treats as failure.
    if (count > cImageList::kMaxImages)
        return pieces;
    for (int i = 0; i < count; ++i) {
        pieces.append(masked.copy(i * size.width(), 0, size.width(), size.height())
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    return pieces;
}

// Replaces the greys of classic 3-D pictures with the matching colours of the palette.
void mapSystemColours(QImage &image, const QPalette &palette) {
    struct Mapping {
        QRgb grey;
        QRgb colour;
    };
    const std::array mappings = {
        Mapping{qRgb(128, 128, 128), palette.color(QPalette::Dark).rgb()},
        Mapping{qRgb(192, 192, 192), palette.color(QPalette::Button).rgb()},
        Mapping{qRgb(223, 223, 223), palette.color(QPalette::Midlight).rgb()},
    };
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            for (const Mapping &mapping : mappings) {
                // Alpha is kept; only exact RGB matches of the three greys change.
                if ((line[x] & 0xFFFFFF) == (mapping.grey & 0xFFFFFF)) {
                    line[x] = (line[x] & 0xFF000000) | (mapping.colour & 0xFFFFFF);
                    break;
                }
            }
        }
    }
}

QString resourceFolderFor(ImageTypes type) {
    switch (type) {
    case IMAGE_BITMAP:
        return QStringLiteral("bitmap");
    case IMAGE_ICON:
        return QStringLiteral("icon");
    case IMAGE_CURSOR:
        return QStringLiteral("cursor");
    }
    return {};
}

} // namespace

cImageList::cImageList() : d(std::make_unique<Private>()) {
    objectCreated();
}

cImageList::~cImageList() {
    // Releases the list's handle before the object is counted as gone.
    Destroy();
    objectDestroyed();
}

void cImageList::setOwnerHDC(std::int32_t hdc) {
    d->m_ownerHdc = hdc;
}

eilColourDepth cImageList::SystemColourDepth() const {
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 0;
    // Returns the first listed depth that the primary screen's depth reaches, compared by the
    // enumerator's value. With no screen the depth is 0, and ILC_COLOR results.
    for (const eilColourDepth known :
         {ILC_COLOR32, ILC_COLOR24, ILC_COLOR16, ILC_COLOR8, ILC_COLOR4}) {
        if (depth >= known)
            return known;
    }
    return ILC_COLOR;
}

void cImageList::SwapOrCopyImage(const QVariant &vKeySrc, const QVariant &vKeyDst,
                                 eilSwapTypes eSwap) {
    const auto source = indexOf(vKeySrc);
    const auto destination = indexOf(vKeyDst);
    // Nothing changes when either variant names no image.
    if (!source || !destination)
        return;
    if (eSwap == eilCopy)
        d->m_images[*destination] = d->m_images[*source];
    else
        d->m_images.swapItemsAt(*source, *destination);
    d->m_keys.swapItemsAt(*source, *destination);
}

bool cImageList::Create() {
    // Calling Create again drops every image and key and takes a new handle.
    Destroy();
    // An invalid shape leaves the list destroyed, without a handle.
    if (!isImageListShape(d->m_iconSizeX, d->m_iconSizeY, d->m_colourDepth))
        return false;
    d->m_imageSize = QSize(d->m_iconSizeX, d->m_iconSizeY);
    d->m_images.reserve(4);
    d->m_hIml = HandleTable::addImageList(this);
    return true;
}

void cImageList::Destroy() {
    if (d->m_hIml)
        HandleTable::release(d->m_hIml);
    d->m_hIml = 0;
    d->m_images.clear();
    d->m_keys.clear();
}

void cImageList::DrawImage(const QVariant &vKey, std::int32_t hdc, std::int16_t xPixels,
                           std::int16_t yPixels, const QVariant &bSelected, const QVariant &bCut,
                           const QVariant &bDisabled, std::int32_t oCutDitherColour,
                           std::int32_t hExternalIml) const {
    // hExternalIml draws from another list registered in HandleTable; a handle that finds no list
    // draws nothing.
    const cImageList *source = hExternalIml ? HandleTable::imageList(hExternalIml) : this;
    QImage *surface = HandleTable::surface(hdc);
    if (!source || !surface || surface->isNull())
        return;
    const auto index = source->indexOf(vKey);
    if (!index)
        return;

    const QPalette palette = systemPalette();
    QImage image = source->d->m_images[*index];
    // Disabled outranks cut and cut outranks selected, so only one effect applies.
    if (bDisabled.toBool()) {
        image = embossed(image, palette);
    } else if (bCut.toBool()) {
        std::int32_t dither = translateColour(oCutDitherColour, palette);
        // A result of -1 falls back to the window background.
        if (dither == -1)
            dither = translateColour(kWindowBackground, palette);
        image = blended(image, toQColor(dither));
    } else if (bSelected.toBool()) {
        image = blended(image, palette.color(QPalette::Highlight));
    }
    QPainter painter(surface);
    painter.drawImage(xPixels, yPixels, image);
}

std::int16_t cImageList::ImageCount() const {
    // The count is narrowed to 16 bits.
    return static_cast<std::int16_t>(d->m_images.size());
}

void cImageList::RemoveImage(const QVariant &vKey) {
    if (const auto index = indexOf(vKey)) {
        d->m_images.removeAt(*index);
        d->m_keys.removeAt(*index);
    }
}

bool cImageList::KeyExists(const QString &sKey) const {
    // Case-sensitive; an empty key is never reported as existing.
    return !sKey.isEmpty() && d->m_keys.contains(sKey, Qt::CaseSensitive);
}

std::int32_t cImageList::ItemIndex(const QVariant &vKey) const {
    const auto index = indexOf(vKey);
    // -1 when vKey names no image, otherwise the index indexOf gives.
    return index ? static_cast<std::int32_t>(*index) : -1;
}

QVariant cImageList::ItemKey(std::int32_t iIndex) const {
    // Positions here are 1-based; any other value gives an invalid variant.
    if (iIndex < 1 || iIndex > d->m_keys.size())
        return {};
    return d->m_keys[iIndex - 1];
}

void cImageList::setItemKey(std::int32_t iIndex, const QVariant &key) {
    if (iIndex >= 1 && iIndex <= d->m_keys.size())
        d->m_keys[iIndex - 1] = key.toString();
}

Picture cImageList::ItemPicture(const QVariant &vKey) const {
    // Wraps a fresh icon handle from ItemCopyOfIcon, which is 0 when the key names nothing.
    return Picture::fromHandle(ItemCopyOfIcon(vKey));
}

std::int32_t cImageList::ItemCopyOfIcon(const QVariant &vKey) const {
    const auto index = indexOf(vKey);
    // Each call registers a new icon handle for the image; 0 when vKey names nothing.
    return index ? HandleTable::addIcon(d->m_images[*index]) : 0;
}

void cImageList::Clear() {
    // Re-creates the list with its current sizes, so everything is dropped. If those sizes are
    // invalid, the list ends up destroyed.
    Create();
}

std::int32_t cImageList::AddFromFile(const QString &sFileName, ImageTypes iType,
                                     const QVariant &vKey, bool bMapSysColors,
                                     std::int32_t lBackColor, const QVariant &vKeyAfter) {
    return addImageFile(sFileName, iType, vKey, bMapSysColors, lBackColor, vKeyAfter);
}

std::int32_t cImageList::AddFromResourceID(std::int32_t lID, std::int32_t hInst, ImageTypes iType,
                                           const QVariant &vKey, bool bMapSysColors,
                                           std::int32_t lBackColor, const QVariant &vKeyAfter) {
    const QString moduleFolder = HandleTable::moduleFolder(hInst);
    // A resource is a file named after the ID, with any extension, in a folder named after the
    // image type under the module's folder. Example: ID 101 as an icon matches icon/101.*.
    if (moduleFolder.isEmpty() || lID < 0)
        return 0;
    const QDir folder(moduleFolder + QLatin1Char('/') + resourceFolderFor(iType));
    const QStringList files =
        folder.entryList({QString::number(lID) + QStringLiteral(".*")}, QDir::Files);
    if (files.isEmpty())
        return 0;
    // The first file in the listing is used.
    return addImageFile(folder.filePath(files.first()), iType, vKey, bMapSysColors, lBackColor,
                        vKeyAfter);
}

bool cImageList::AddFromHandle(std::int32_t hImage, ImageTypes iType, const QVariant &vKey,
                               std::int32_t lBackColor, const QVariant &vKeyAfter) {
    // Nothing can be added before Create.
    if (!d->m_hIml)
        return false;
    const HandleTable::Kind kind = HandleTable::kind(hImage);
    const QImage source = HandleTable::image(hImage);
    if (source.isNull())
        return false;

    QList<QImage> added;
    // The image type and the handle kind must agree; any other pairing adds nothing and returns
    // false.
    if (iType == IMAGE_BITMAP && kind == HandleTable::Kind::Bitmap) {
        const std::int32_t colour =
            lBackColor == -1 ? -1 : translateColour(lBackColor, systemPalette());
        // -1 means no back colour, and the bitmap's top-left pixel becomes the transparent colour.
        const QRgb transparent = colour == -1 ? source.pixel(0, 0) : toQColor(colour).rgb();
        added = bitmapPieces(source, transparent, d->m_imageSize);
    } else if ((iType == IMAGE_ICON || iType == IMAGE_CURSOR) &&
               (kind == HandleTable::Kind::Icon || kind == HandleTable::Kind::Cursor)) {
        added = {fittedToSize(source, d->m_imageSize)};
    }
    // The whole add is refused when it would pass kMaxImages, so a bitmap is never added in part.
    if (added.isEmpty() || d->m_images.size() + added.size() > kMaxImages)
        return false;

    // Inserts at the position indexOf gives for vKeyAfter, or at the end when it names nothing.
    const qsizetype position = indexOf(vKeyAfter).value_or(d->m_images.size());
    for (qsizetype i = 0; i < added.size(); ++i) {
        d->m_images.insert(position + i, added[i]);
        // Only the first piece of a cut bitmap gets the key; the other pieces get empty keys.
        d->m_keys.insert(position + i, i == 0 ? vKey.toString() : QString());
    }
    return true;
}

std::int32_t cImageList::AddFromPictureBox(std::int32_t hdc, const QImage &pic,
                                           const QVariant &vKey, std::int32_t LeftPixels,
                                           std::int32_t TopPixels, std::int32_t lBackColor) {
    const QImage *surface = HandleTable::surface(hdc);
    // Only the top-left corner is checked against the surface; the piece is a region of the list's
    // image size starting there.
    if (!d->m_hIml || !surface || !surface->rect().contains(LeftPixels, TopPixels))
        return 0;
    const QImage piece = surface->copy(QRect(QPoint(LeftPixels, TopPixels), d->m_imageSize));
    std::int32_t backColour = lBackColor;
    // With no back colour given, the top-left pixel of pic picks the transparent colour.
    if (backColour == -1 && !pic.isNull())
        backColour = toColourValue(pic.pixel(0, 0));
    const std::int32_t bitmap = HandleTable::addBitmap(piece);
    const std::int32_t position = addAndReportPosition(bitmap, IMAGE_BITMAP, vKey, backColour, {});
    // The temporary bitmap handle is released whether or not the add succeeded.
    HandleTable::release(bitmap);
    return position;
}

Picture cImageList::ImagePictureStrip(const QVariant &vStartKey, const QVariant &vEndKey,
                                      std::int32_t oBackColor) const {
    if (d->m_images.isEmpty())
        return {};
    // An invalid start or end variant means the first or the last image.
    const auto start = vStartKey.isValid() ? indexOf(vStartKey) : std::optional<qsizetype>(0);
    const auto end =
        vEndKey.isValid() ? indexOf(vEndKey) : std::optional<qsizetype>(d->m_images.size() - 1);
    if (!start || !end || *end < *start)
        return {};
    // Example: the second to fifth images at 16 pixels wide make a strip 4 × 16 = 64 pixels wide.
    const qsizetype width = (*end - *start + 1) * d->m_imageSize.width();
    if (width > kMaxStripWidth)
        return {};

    const QImage *owner = HandleTable::surface(d->m_ownerHdc);
    // The strip takes the format of the surface set by setOwnerHDC when that surface holds an
    // image, and 32-bit RGB otherwise.
    const QImage::Format format =
        owner && !owner->isNull() ? owner->format() : QImage::Format_RGB32;
    QImage strip(static_cast<int>(width), d->m_imageSize.height(), format);
    std::int32_t background = translateColour(oBackColor, systemPalette());
    // A back colour that translates to -1 falls back to the button face colour.
    if (background == -1)
        background = translateColour(kButtonFace, systemPalette());
    strip.fill(toQColor(background));
    QPainter painter(&strip);
    for (qsizetype i = *start; i <= *end; ++i)
        painter.drawImage(static_cast<int>((i - *start) * d->m_imageSize.width()), 0,
                          d->m_images[i]);
    // Painting is ended before the strip is registered as a bitmap.
    painter.end();
    return Picture::fromHandle(HandleTable::addBitmap(strip));
}

Picture cImageList::IconToPicture(std::int32_t hIcon) const {
    const HandleTable::Kind kind = HandleTable::kind(hIcon);
    // Only icon and cursor handles are wrapped; the given handle is passed on and no new one is
    // made.
    if (kind != HandleTable::Kind::Icon && kind != HandleTable::Kind::Cursor)
        return {};
    return Picture::fromHandle(hIcon);
}

Picture cImageList::BitmapToPicture(std::int32_t hBmp) const {
    if (HandleTable::kind(hBmp) != HandleTable::Kind::Bitmap)
        return {};
    return Picture::fromHandle(hBmp);
}

std::int32_t cImageList::TranslateColor(std::int32_t clr, std::int32_t) const {
    // The second argument is ignored.
    return translateColour(clr, systemPalette());
}

void cImageList::WriteProperties(PropertyBag &bag) const {
    // Images are saved only while the list is created; keys are saved in every case.
    writeImageListForm(bag, d->m_iconSizeX, d->m_iconSizeY, d->m_colourDepth,
                       d->m_hIml ? d->m_images : QList<QImage>(), d->m_keys);
}

void cImageList::ReadProperties(const PropertyBag &bag) {
    const ImageListForm form = readImageListForm(bag);
    d->m_iconSizeX = form.iconSizeX;
    d->m_iconSizeY = form.iconSizeY;
    d->m_colourDepth = form.colourDepth;
    // Create drops the images already in the list; an invalid saved shape loads nothing.
    if (!Create())
        return;
    // Each record becomes an icon that is added as any other, which fits it to the list's size.
    for (const ImageListForm::Image &saved : form.images) {
        const std::int32_t icon = HandleTable::addIcon(iconRecordImage(form.records, saved.record));
        AddFromHandle(icon, IMAGE_ICON, saved.key);
        // The temporary icon handle is released after each add.
        HandleTable::release(icon);
    }
}

std::optional<qsizetype> cImageList::indexOf(const QVariant &key) const {
    const VariantIndex index = VariantIndex::read(key, true);
    // A position out of range names nothing and is not tried as a key. Numeric text such as "3"
    // reads as position 3, so a key spelled as a number can't be reached here.
    if (index.position) {
        if (*index.position >= 1 && *index.position <= d->m_images.size())
            return *index.position - 1;
        return std::nullopt;
    }
    if (index.key && !index.key->isEmpty()) {
        // The first image with this key, compared case-sensitively.
        const qsizetype found = d->m_keys.indexOf(*index.key);
        if (found >= 0)
            return found;
    }
    return std::nullopt;
}

std::int32_t cImageList::addImageFile(const QString &fileName, ImageTypes iType,
                                      const QVariant &vKey, bool mapColours,
                                      std::int32_t backColour, const QVariant &keyAfter) {
    if (!d->m_hIml)
        return 0;
    QImageReader reader(fileName);
    // Non-bitmap files are read through readIconFile at the list's image size.
    QImage image = iType == IMAGE_BITMAP ? reader.read() : readIconFile(reader, d->m_imageSize);
    // An animated cursor loads as its first frame.
    if (image.isNull() && iType == IMAGE_CURSOR)
        image = readAnimatedCursorFrames(fileName, d->m_imageSize, 1).value(0);
    if (image.isNull())
        return 0;
    // Mapping comes before the handle is made. AddFromHandle then sees the replaced colours,
    // including in the pixel that picks the transparent colour.
    if (mapColours)
        mapSystemColours(image, systemPalette());
    std::int32_t handle = 0;
    switch (iType) {
    case IMAGE_BITMAP:
        handle = HandleTable::addBitmap(image);
        break;
    case IMAGE_ICON:
        handle = HandleTable::addIcon(image);
        break;
    case IMAGE_CURSOR:
        handle = HandleTable::addCursor(image);
        break;
    }
    const std::int32_t position = addAndReportPosition(handle, iType, vKey, backColour, keyAfter);
    // The temporary handle is released whether or not the add succeeded.
    HandleTable::release(handle);
    return position;
}

std::int32_t cImageList::addAndReportPosition(std::int32_t handle, ImageTypes iType,
                                              const QVariant &vKey, std::int32_t backColour,
                                              const QVariant &keyAfter) {
    // Taken before adding, since inserting shifts the images after it. Example: with 3 images and
    // a keyAfter that names nothing, the new image lands at index 3 and 4 is returned; 0 means
    // nothing was added.
    const qsizetype position = indexOf(keyAfter).value_or(d->m_images.size());
    return AddFromHandle(handle, iType, vKey, backColour, keyAfter)
               ? static_cast<std::int32_t>(position + 1)
               : 0;
}

std::int32_t cImageList::IconSizeX() const {
    return d->m_iconSizeX;
}

void cImageList::setIconSizeX(std::int32_t pixels) {
    // Takes effect at the next Create.
    d->m_iconSizeX = pixels;
}

std::int32_t cImageList::IconSizeY() const {
    return d->m_iconSizeY;
}

void cImageList::setIconSizeY(std::int32_t pixels) {
    d->m_iconSizeY = pixels;
}

eilColourDepth cImageList::ColourDepth() const {
    return d->m_colourDepth;
}

void cImageList::setColourDepth(eilColourDepth depth) {
    d->m_colourDepth = depth;
}

std::int32_t cImageList::hIml() const {
    return d->m_hIml;
}

} // namespace PathwellControls
