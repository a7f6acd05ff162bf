/*
 * Property pages that edit one of a listbar's image lists, large or small. The list is shown in an
 * ImageStrip, with buttons to add, remove, clear, reorder and step through images and a box for
 * the current image's key. Each page holds a member-function pointer that fetches its list from
 * the bound control, so every action fetches the list anew. Added files become list images
 * according to their extension, with the transparent colour taken from each picture or from the
 * red, green and blue boxes. After each change redrawStrip brings the strip, buttons and boxes
 * back in line, and the control is asked to redraw.
 */
#include <pathwell/ppgimages.h>

#include "ui_imagelistpage.h"

#include <pathwell/cimagelist.h>
#include <pathwell/handletable.h>
#include <pathwell/listbar.h>
#include <pathwell/pagedialogs.h>

#include "src/colours.h"
#include "src/iconfile.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QPointer>
#include <QRegularExpressionValidator>

#include <algorithm>
#include <cmath>

namespace PathwellControls {

namespace {

// The transparent colour of an animated cursor's frame strip while the page takes the colour
// from each picture: red 0, green 255, blue 255.
constexpr std::int32_t kAnimatedCursorBackground = 0xFFFF00;
// A frame strip is one bitmap, as wide as a bitmap may be.
constexpr int kMaxFrameStripWidth = 32767;

// caption is what the dialog shows; patterns is a ";"-separated list that openFilter turns into
// Qt's form.
struct FilterEntry {
    const char *caption;
    const char *patterns;
};

constexpr FilterEntry kOpenFilter[] = {
    {"ImageList Pictures (*.ICO;*.CUR;*.ANI;*.BMP;*.DIB;*.GIF)", "*.ICO;*.CUR;*.ANI;*.BMP;*.GIF"},
    {"Icon Files (*.ICO)", "*.ICO"},
    {"Cursor Files (*.CUR;*.ANI)", "*.CUR;*.ANI;"},
    {"Bitmap Files (*.BMP;*.DIB)", "*.BMP;*.DIB"},
    {"GIF Files (*.GIF)", "*.GIF"},
    {"All Files (*.*)", "*.*"},
};

// Qt reads an entry's patterns, separated by blanks, from its last parentheses; the dialog
// shows the caption in front of them.
QString openFilter() {
    QStringList entries;
    for (const FilterEntry &entry : kOpenFilter) {
        const QStringList patterns =
            QString::fromLatin1(entry.patterns).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // For example, {"GIF Files (*.GIF)", "*.GIF"} becomes "GIF Files (*.GIF) (*.GIF)". Entries
        // are joined with ";;", the separator QFileDialog expects.
        entries.append(QStringLiteral("%1 (%2)").arg(QLatin1String(entry.caption),
                                                     patterns.join(QLatin1Char(' '))));
    }
    return entries.join(QStringLiteral(";;"));
}

// A colour box's value: its digits as a number, limited to 0 ... 255; 0 when it holds none.
int colourComponent(const QLineEdit &box) {
    bool readable = false;
    const double value = box.text().toDouble(&readable);
    // "300" gives 255 and "127.6" rounds to 128. The boxes accept digits only, so an empty box is
    // the usual unreadable case.
    return readable ? static_cast<int>(std::clamp(std::round(value), 0.0, 255.0)) : 0;
}

struct ChosenFile {
    QString path;
    // The upper-cased text after the file name's last ".", empty when it has none.
    QString extension;
    // The upper-cased file name without its "." and extension.
    QString nameKey;
};

// "dir/open.file.ico" gives extension "ICO" and nameKey "OPEN.FILE"; "README" gives an empty
// extension and "README"; ".ico" gives "ICO" and an empty nameKey.
ChosenFile chosenFile(const QString &path) {
    const QString name = QFileInfo(path).fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return {path, dot < 0 ? QString() : name.mid(dot + 1).toUpper(),
            (dot < 0 ? name : name.left(dot)).toUpper()};
}

} // namespace

// State of one page. control and imageListOf together give the list being edited, and keyBoxState
// tells the code's own changes to the key box apart from typing.
struct ImageListPage::Private {
    // Populate while the code itself sets the key box, Changed after the user has typed in it,
    // Empty otherwise. commitKeyEdit writes only from Changed.
    enum class KeyBoxState { Empty, Populate, Changed };

    ImageListPage *page;
    Ui::ImageListPage ui;
    QString caption;
    // The Listbar getter that returns the list this page edits.
    ImageListOf imageListOf;
    // Icon width and height given to a list that has no image list handle yet.
    int imageSize;
    QPointer<Listbar> control;
    KeyBoxState keyBoxState = KeyBoxState::Empty;

    std::shared_ptr<cImageList> list() const {
        // Null when no control is bound or the control was destroyed; otherwise fetched anew on
        // every call.
        return control ? (control.data()->*imageListOf)() : nullptr;
    }
    int imageCount() const {
        const auto images = list();
        return images ? images->ImageCount() : 0;
    }
    // The strip's index is 0-based while list positions are 1-based, which is why each list call
    // below adds 1.
    int current() const { return ui.picImages->current(); }
    // False on an empty list, where the strip reports -1.
    bool hasCurrentImage() const { return current() >= 0 && current() < imageCount(); }

    void repaintControl() {
        if (control)
            control->Redraw();
    }

    // Brings the strip, the buttons and the boxes of the current image up to date.
    void redrawStrip() {
        // The list is handed to the strip on every redraw, because it is fetched from the control
        // each time; refresh keeps the current index inside it.
        ui.picImages->setImageList(list());
        ui.picImages->refresh();
        const int count = imageCount();
        const int index = current();
        // With 3 images and index 2, Next and Forward are disabled while Previous and Back are
        // enabled.
        ui.cmdNext->setEnabled(index < count - 1);
        ui.cmdForward->setEnabled(index < count - 1);
        ui.cmdPrevious->setEnabled(index > 0);
        ui.cmdBack->setEnabled(index > 0);
        ui.cmdRemove->setEnabled(count > 0);
        // Populate makes the key box's textChanged handler ignore the text set here, so showing an
        // image does not count as an edit.
        keyBoxState = KeyBoxState::Populate;
        if (count > 0) {
            ui.txtIndex->setText(tr("%1 of %2").arg(index + 1).arg(count));
            if (hasCurrentImage())
                ui.txtKey->setText(list()->ItemKey(index + 1).toString());
        } else {
            ui.txtIndex->clear();
            ui.txtKey->clear();
        }
        ui.txtIndex->setEnabled(count > 0);
        ui.txtKey->setEnabled(count > 0);
        // Leaves the state at Empty whatever it was before, so commitKeyEdit must run first if a
        // typed key is to be kept, as applyChanges does.
        keyBoxState = KeyBoxState::Empty;
        showKeyBoxColour(count > 0);
    }

    // While the list is empty, the key box takes the button colour instead of the base colour.
    void showKeyBoxColour(bool holdsImages) {
        QPalette colours = ui.txtKey->palette();
        colours.setColor(QPalette::Base,
                         page->palette().color(holdsImages ? QPalette::Base : QPalette::Button));
        ui.txtKey->setPalette(colours);
    }

    static QString tr(const char *text) { return ImageListPage::tr(text); }

    // Writes a typed key to the current image, unless another image carries it already.
    void commitKeyEdit() {
        // Commits only after typing; editingFinished also fires when focus leaves a box that was
        // not touched.
        if (keyBoxState != KeyBoxState::Changed)
            return;
        // The state is reset before any dialog opens, so a repeated editingFinished finds nothing
        // to commit.
        keyBoxState = KeyBoxState::Empty;
        const auto images = list();
        if (!images || !hasCurrentImage())
            return;
        const QString key = ui.txtKey->text();
        const QString oldKey = images->ItemKey(current() + 1).toString();
        // Keeping the image's own key is allowed; only a key already held by another image is
        // refused.
        if (key != oldKey && images->KeyExists(key)) {
            pageDialogs().ask(
                page, QMessageBox::Information,
                QStringLiteral("The key '%1' is already used by another image.").arg(key),
                QMessageBox::Ok);
            // The old key is restored under Populate so the restore is not taken for typing.
            keyBoxState = KeyBoxState::Populate;
            ui.txtKey->setText(oldKey);
            keyBoxState = KeyBoxState::Empty;
            return;
        }
        images->setItemKey(current() + 1, key);
    }

    std::int32_t sampleColour() const {
        // Packs the boxes with red lowest: red 10, green 20 and blue 30 give 10 + 5120 + 1966080 =
        // 1971210.
        return colourComponent(*ui.txtRed) + 256 * colourComponent(*ui.txtGreen) +
               65536 * colourComponent(*ui.txtBlue);
    }

    void updateSample() {
        QPalette colours = ui.picColour->palette();
        // The sample shows the typed colour only while optUseColour is checked, and the button
        // colour otherwise.
        colours.setColor(QPalette::Window, ui.optUseColour->isChecked()
                                               ? toQColor(sampleColour())
                                               : page->palette().color(QPalette::Button));
        ui.picColour->setPalette(colours);
    }

    // Greys the colour boxes and their captions while the colour comes from each picture.
    void applyColourOption() {
        const bool useColour = ui.optUseColour->isChecked();
        const QPalette &pagePalette = page->palette();
        for (QLineEdit *box : {ui.txtRed, ui.txtGreen, ui.txtBlue}) {
            QPalette colours = box->palette();
            colours.setColor(QPalette::Base,
                             pagePalette.color(useColour ? QPalette::Base : QPalette::Button));
            colours.setColor(QPalette::Text,
                             pagePalette.color(useColour ? QPalette::Text : QPalette::Dark));
            box->setPalette(colours);
            box->setEnabled(useColour);
        }
        for (QLabel *caption : {ui.lblRed, ui.lblGreen, ui.lblBlue}) {
            QPalette colours = caption->palette();
            colours.setColor(QPalette::WindowText,
                             pagePalette.color(useColour ? QPalette::Text : QPalette::Dark));
            caption->setPalette(colours);
        }
        ui.cmdPick->setEnabled(useColour);
        updateSample();
    }

    void pickColour() {
        // The dialog starts from the boxes' colour. On a choice each setText raises textChanged,
        // and the control is redrawn even on cancel.
        const auto chosen = pageDialogs().chooseColour(ui.cmdPick, toQColor(sampleColour()));
        if (chosen) {
            ui.txtRed->setText(QString::number(chosen->red()));
            ui.txtGreen->setText(QString::number(chosen->green()));
            ui.txtBlue->setText(QString::number(chosen->blue()));
            updateSample();
        }
        repaintControl();
    }

    void addImages() {
        const QStringList files =
            pageDialogs().openFiles(ui.cmdAdd, QStringLiteral("Choose Icon to add"), openFilter());
        // Choosing nothing adds nothing; the control is redrawn either way.
        if (!files.isEmpty())
            addFiles(files);
        repaintControl();
    }

    // Adds the files in order at the current image, so that the first one takes its place and
    // the images from there on follow the new ones.
    void addFiles(const QStringList &files) {
        const auto images = list();
        if (!images)
            return;
        const std::int32_t transparent =
            ui.optAutomatic->isChecked() ? std::int32_t{-1} : sampleColour();
        // Clamped so that the -1 of an empty strip inserts at the start. With current image 2, the
        // first file goes to list position 3 and takes that image's place.
        int insertAt = std::clamp(current(), 0, int{images->ImageCount()});
        for (const QString &path : files) {
            const int countBefore = images->ImageCount();
            const ChosenFile file = chosenFile(path);
            const QString key = ui.chkKeysFromFilenames->isChecked() ? file.nameKey : QString();
            addFile(*images, file, key, transparent, insertAt + 1);
            // Counted from the list, because one file may add no images when it fails to load, or
            // more than one.
            const int added = images->ImageCount() - countBefore;
            if (added == 0) {
                pageDialogs().ask(page, QMessageBox::Information,
                                  QStringLiteral("The file '%1' could not be loaded.  Please "
                                                 "check whether this is a valid image.")
                                      .arg(path),
                                  QMessageBox::Ok);
            }
            // Several images from one file cannot share one key, so they get numbered keys
            // instead.
            if (added > 1 && !key.isEmpty())
                giveNumberedKeys(*images, key, insertAt + 1, added);
            // The next file goes after the images just added, which keeps the files in order.
            insertAt += added;
        }
        ui.picImages->setCurrent(std::clamp(current(), 0, images->ImageCount() - 1));
        redrawStrip();
        emit page->changed();
    }

    // insertAt is the 1-based position the new images take; one past the end appends.
    void addFile(cImageList &images, const ChosenFile &file, const QString &key,
                 std::int32_t transparent, int insertAt) {
        const QString &extension = file.extension;
        if (extension == QLatin1String("ICO")) {
            // Icons and cursors get -1 for the transparent colour whatever option is set, unlike
            // bitmaps.
            images.AddFromFile(file.path, IMAGE_ICON, key, false, -1, insertAt);
        } else if (extension == QLatin1String("CUR")) {
            images.AddFromFile(file.path, IMAGE_CURSOR, key, false, -1, insertAt);
        } else if (extension == QLatin1String("ANI")) {
            // For an animated cursor, the user chooses between adding every frame as one strip and
            // adding it as a single cursor image.
            const auto answer = pageDialogs().ask(
                page, QMessageBox::Question,
                QStringLiteral("Do you want to load all frames of the animated cursor file '%1'?")
                    .arg(file.path),
                QMessageBox::Yes | QMessageBox::No);
            if (answer == QMessageBox::Yes)
                addAllFrames(images, file.path, key, transparent, insertAt);
            else
                images.AddFromFile(file.path, IMAGE_CURSOR, key, false, -1, insertAt);
        } else if (extension == QLatin1String("BMP") || extension == QLatin1String("DIB")) {
            images.AddFromFile(file.path, IMAGE_BITMAP, key, false, transparent, insertAt);
        } else {
            // Any other extension, GIF among them, is read by Qt's image readers and added through
            // a temporary bitmap handle. An unreadable file adds nothing, which addFiles then
            // reports.
            const QImage picture = QImageReader(file.path).read();
            if (picture.isNull())
                return;
            const std::int32_t bitmap = HandleTable::addBitmap(picture);
            images.AddFromHandle(bitmap, IMAGE_BITMAP, key, transparent, insertAt);
            // The handle lives only for the duration of the add.
            HandleTable::release(bitmap);
        }
    }

    // The frames side by side in one bitmap on the transparent colour, added as a bitmap. A
    // cursor with more frames than one bitmap holds adds nothing.
    static void addAllFrames(cImageList &images, const QString &path, const QString &key,
                             std::int32_t transparent, int insertAt) {
        const QSize size(images.IconSizeX(), images.IconSizeY());
        // 32-pixel icons fit 32767 / 32 = 1023 frames; max(1, ...) avoids dividing by zero.
        const int fitting = kMaxFrameStripWidth / std::max(1, size.width());
        // One more frame than fits is requested, so a cursor with too many frames is detected and
        // refused below rather than silently cut short.
        const QList<QImage> frames = readAnimatedCursorFrames(path, size, fitting + 1);
        if (frames.isEmpty() || frames.size() > fitting)
            return;
        // With the automatic option, the strip is filled with the fixed background colour, which
        // then also serves as its transparent colour.
        const std::int32_t background = transparent == -1 ? kAnimatedCursorBackground : transparent;
        QImage strip(size.width() * static_cast<int>(frames.size()), size.height(),
                     QImage::Format_RGB32);
        // A null image means the strip could not be allocated, and nothing is added.
        if (strip.isNull())
            return;
        strip.fill(toQColor(background));
        QPainter painter(&strip);
        for (qsizetype i = 0; i < frames.size(); ++i)
            painter.drawImage(static_cast<int>(i) * size.width(), 0, frames[i]);
        // The painter must end before the image is handed on.
        painter.end();
        const std::int32_t bitmap = HandleTable::addBitmap(strip);
        images.AddFromHandle(bitmap, IMAGE_BITMAP, key, background, insertAt);
        HandleTable::release(bitmap);
    }

    // Keys the new images "NAME:1", "NAME:2", ..., passing over numbers in use.
    static void giveNumberedKeys(cImageList &images, const QString &nameKey, int firstPosition,
                                 int added) {
        // counter is not reset for each image, so the numbers keep rising: with "NAME:1" already
        // taken, three images get NAME:2, NAME:3 and NAME:4.
        int counter = 1;
        for (int position = firstPosition; position < firstPosition + added; ++position) {
            QString key = QStringLiteral("%1:%2").arg(nameKey).arg(counter);
            while (images.KeyExists(key))
                key = QStringLiteral("%1:%2").arg(nameKey).arg(++counter);
            images.setItemKey(position, key);
        }
    }

    void removeImage() {
        const auto images = list();
        // Only a list that has a handle is touched; the current image is removed at its 1-based
        // position.
        if (images && images->hIml()) {
            if (images->ImageCount() > 0)
                images->RemoveImage(current() + 1);
            else
                ui.cmdRemove->setEnabled(false);
            redrawStrip();
        }
        repaintControl();
    }

    void clearImages() {
        const auto answer =
            pageDialogs().ask(page, QMessageBox::Question,
                              QStringLiteral("Are you sure you want to remove all icons?"),
                              QMessageBox::Yes | QMessageBox::No);
        // The question is asked before the list is fetched, so answering Yes with no control bound
        // does nothing.
        const auto images = list();
        if (answer == QMessageBox::Yes && images) {
            images->Clear();
            redrawStrip();
            emit page->changed();
        }
        repaintControl();
    }

    // Swaps the current image, with its key, with the next or the previous one, which then
    // becomes current.
    void moveCurrentImage(bool forward) {
        const auto images = list();
        const int index = current();
        // Forward needs a next image and back needs a previous one; with 3 images, index 2 cannot
        // move forward.
        if (images && (forward ? index < imageCount() - 1 : index > 0)) {
            // Positions are 1-based: moving index 1 forward swaps positions 2 and 3.
            images->SwapOrCopyImage(index + 1, forward ? index + 2 : index);
            // The strip follows the moved image, so it stays the current one.
            if (forward)
                ui.picImages->moveOn();
            else
                ui.picImages->moveBack();
            redrawStrip();
            emit page->changed();
        }
        repaintControl();
    }

    void selectNext() {
        // An empty list only disables the button.
        if (imageCount() == 0) {
            ui.cmdNext->setEnabled(false);
            return;
        }
        if (current() < imageCount() - 1)
            ui.picImages->moveOn();
        redrawStrip();
    }

    void selectPrevious() {
        if (imageCount() == 0) {
            ui.cmdPrevious->setEnabled(false);
            return;
        }
        if (current() > 0)
            ui.picImages->moveBack();
        redrawStrip();
    }

    void layOut() {
        // Each box is sized from the widest text it must hold in 8.25-point Tahoma; the fixed
        // widths add 12 pixels to that text's advance.
        QFont tahoma(QStringLiteral("Tahoma"));
        tahoma.setPointSizeF(8.25);
        page->setFont(tahoma);
        const QFontMetrics metrics(tahoma);
        for (QLineEdit *box : {ui.txtRed, ui.txtGreen, ui.txtBlue})
            box->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("0000")) + 12);
        ui.txtIndex->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("00000 of 00000")) +
                                   12);
        ui.txtKey->setMinimumWidth(metrics.horizontalAdvance(QStringLiteral("MMMMMMMMMM")));
        // The sample is two text lines wide and as tall as a colour box.
        ui.picColour->setFixedSize(metrics.height() * 2, ui.txtRed->sizeHint().height());
    }
};

ImageListPage::ImageListPage(const QString &caption, ImageListOf imageListOf, int imageSize,
                             QWidget *parent)
    : PropertyPage(parent), d(std::make_unique<Private>()) {
    // page must be set before layOut, which uses it.
    d->page = this;
    d->caption = caption;
    d->imageListOf = imageListOf;
    d->imageSize = imageSize;
    Ui::ImageListPage &ui = d->ui;
    ui.setupUi(this);
    d->layOut();

    // One validator, owned by the page, is shared by the three boxes: digits only, and empty is
    // allowed.
    const auto *digits =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this);
    for (QLineEdit *box : {ui.txtRed, ui.txtGreen, ui.txtBlue}) {
        box->setValidator(digits);
        // Every change to a box, whether typed or set by pickColour, repaints the sample.
        connect(box, &QLineEdit::textChanged, this, [this] { d->updateSample(); });
    }
    connect(ui.optAutomatic, &QRadioButton::toggled, this, [this] { d->applyColourOption(); });
    connect(ui.cmdPick, &QPushButton::clicked, this, [this] { d->pickColour(); });
    connect(ui.cmdAdd, &QPushButton::clicked, this, [this] { d->addImages(); });
    connect(ui.cmdRemove, &QPushButton::clicked, this, [this] { d->removeImage(); });
    connect(ui.cmdClear, &QPushButton::clicked, this, [this] { d->clearImages(); });
    connect(ui.cmdForward, &QPushButton::clicked, this, [this] { d->moveCurrentImage(true); });
    connect(ui.cmdBack, &QPushButton::clicked, this, [this] { d->moveCurrentImage(false); });
    connect(ui.cmdNext, &QToolButton::clicked, this, [this] { d->selectNext(); });
    connect(ui.cmdPrevious, &QToolButton::clicked, this, [this] { d->selectPrevious(); });
    // A selection in the strip changes the current image, so the buttons and boxes are redrawn.
    connect(ui.picImages, &ImageStrip::selected, this, [this] { d->redrawStrip(); });
    connect(ui.txtKey, &QLineEdit::textChanged, this, [this] {
        // Text set under Populate is ignored; any other change marks the key as edited and raises
        // changed.
        if (d->keyBoxState == Private::KeyBoxState::Populate)
            return;
        d->keyBoxState = Private::KeyBoxState::Changed;
        emit changed();
    });
    connect(ui.txtKey, &QLineEdit::editingFinished, this, [this] { d->commitKeyEdit(); });

    // Starts on the first image and styles the colour boxes to match the form's initial option.
    ui.picImages->setCurrent(0);
    d->applyColourOption();
    d->redrawStrip();
}

ImageListPage::~ImageListPage() = default;

QString ImageListPage::caption() const {
    return d->caption;
}

void ImageListPage::selectControl(Listbar *control) {
    d->control = control;
    // A list that has no image list handle yet is created at this page's size with 24-bit colour
    // before it is shown.
    if (control) {
        control->Redraw();
        const auto images = d->list();
        if (!images->hIml()) {
            images->setIconSizeX(d->imageSize);
            images->setIconSizeY(d->imageSize);
            images->setColourDepth(ILC_COLOR24);
            images->setOwnerHDC(control->hdc());
            images->Create();
        }
    }
    d->redrawStrip();
}

void ImageListPage::applyChanges() {
    // A typed key is committed before the redraw, which resets the Changed state.
    if (d->hasCurrentImage())
        d->commitKeyEdit();
    d->redrawStrip();
}

// A new large image list is created with 32-pixel images; a small one, below, with 16-pixel
// images.
ppgLargeImages::ppgLargeImages(QWidget *parent)
    : ImageListPage(QStringLiteral("Large Images"), &Listbar::LargeImages, 32, parent) {}

ppgSmallImages::ppgSmallImages(QWidget *parent)
    : ImageListPage(QStringLiteral("Small Images"), &Listbar::SmallImages, 16, parent) {}

} // namespace PathwellControls
