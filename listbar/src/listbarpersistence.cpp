/*
 * Saves a Listbar's settings into a PropertyBag under flat names and rebuilds the control from
 * one. Control-wide values sit under their own names, each group under "Group<i>..." and each of
 * its items under "Group<i>-Item<n>...", numbered from 0 in enumeration order. WriteProperties
 * drops any value equal to its default, and reading puts the same default back when a name is
 * missing. Reading replaces the groups wholesale, then binds the scroll buttons and redraws once.
 * propertyStream and setPropertyStream carry the same bag as base64 text, and SavedSize and
 * WriteSavedSize keep the extent beside it.
 */
#include <pathwell/listbar.h>

#include <pathwell/bagstream.h>
#include <pathwell/identifiers.h>
#include <pathwell/listbarlayout.h>

#include "listbarprivate.h"

namespace PathwellControls {

namespace {

// Saved-form defaults: a value equal to one of these is left out when writing, and is put back
// when its name is missing on reading.
constexpr std::int32_t kDefaultBorderColor = 0x808080;
constexpr std::int16_t kDefaultGroupHeight = 22;

// One id, built once, tags every image list this code saves; reading never checks it.
const QUuid &imageListClass() {
    static const QUuid id(Identifiers::kImageListClass);
    return id;
}

// Example: group 2 and "Text" give "Group2Text"; the item count passes "-ItemCount", giving
// "Group2-ItemCount".
QString groupKey(qsizetype group, QLatin1StringView name) {
    return QLatin1String("Group") + QString::number(group) + name;
}

// Example: group 2, item 0 and "Key" give "Group2-Item0Key".
QString itemKey(qsizetype group, qsizetype item, QLatin1StringView name) {
    return QLatin1String("Group") + QString::number(group) + QLatin1String("-Item") +
           QString::number(item) + name;
}

// The fallback serves both a missing name and a stored value toInt32 cannot take, such as text or
// a double; a stored Boolean reads as -1 or 0.
std::int32_t readInt32(const PropertyBag &bag, const QString &name, std::int32_t fallback = 0) {
    return toInt32(bag.read(name, fallback)).value_or(fallback);
}

// Also falls back when the stored number lies outside 16 bits, so 40000 under a 16-bit name reads
// as the fallback.
std::int16_t readInt16(const PropertyBag &bag, const QString &name, std::int16_t fallback = 0) {
    return toInt16(bag.read(name, fallback)).value_or(fallback);
}

// Any non-zero stored number counts as true.
bool readBoolean(const PropertyBag &bag, const QString &name, bool fallback = false) {
    return toBoolean(bag.read(name, fallback)).value_or(fallback);
}

// A missing name and a value that is not text both read as an empty string.
QString readText(const PropertyBag &bag, const QString &name) {
    return toText(bag.read(name)).value_or(QString());
}

// The list's own properties are nested as a sub-bag, tagged with the image list class id.
PersistedObject savedImageList(const cImageList &list) {
    PropertyBag properties;
    list.WriteProperties(properties);
    return PersistedObject(imageListClass(), std::move(properties));
}

// The saved list, or null when there is none. Any writer may save its lists under a class of
// its own: what counts is the nested stream.
std::shared_ptr<cImageList> readImageList(const PropertyBag &bag, const QString &name) {
    const PropertyValue value = bag.read(name);
    const auto *object = std::get_if<PersistedObject>(&value);
    if (!object)
        return nullptr;
    // The list is built anew rather than filled in place, so the caller decides whether to replace
    // the one it has.
    auto list = std::make_shared<cImageList>();
    list->ReadProperties(object->properties());
    return list;
}

void writeGroup(PropertyBag &bag, qsizetype i, Group &group) {
    const auto key = [i](const char *name) { return groupKey(i, QLatin1StringView(name)); };
    // Only TextAlign has a default here, so a centred group stores no alignment; every other group
    // and item value below is stored even when zero, false or empty text.
    bag.write(key("TextAlign"), std::int32_t(group.TextAlign()), std::int32_t(gtaCenter));
    bag.write(key("Key"), group.Key());
    bag.write(key("UseSmallImages"), group.UseSmallImages());
    bag.write(key("ItemFlatStyle"), group.ItemFlatStyle());
    bag.write(key("ItemButtonStyle"), group.ItemButtonStyle());
    bag.write(key("ItemFlatBorderColor"), group.ItemFlatBorderColor());
    bag.write(key("ItemForeColor"), group.ItemForeColor());
    bag.write(key("ItemHotBackColor"), group.ItemHotBackColor());
    bag.write(key("ItemHotForeColor"), group.ItemHotForeColor());
    bag.write(key("ItemSelectedBackColor"), group.ItemSelectedBackColor());
    bag.write(key("HotForeColor"), group.HotForeColor());
    bag.write(key("ForeColor"), group.ForeColor());
    bag.write(key("FontBold"), group.FontBold());
    bag.write(key("FontItalic"), group.FontItalic());
    bag.write(key("FontUnderline"), group.FontUnderline());
    bag.write(key("FontSize"), group.FontSize());
    bag.write(key("HotFontBold"), group.HotFontBold());
    bag.write(key("HotFontItalic"), group.HotFontItalic());
    bag.write(key("HotFontUnderline"), group.HotFontUnderline());
    bag.write(key("GroupBackColor"), group.GroupBackColor());
    bag.write(key("ScrollPos"), group.ScrollPos());
    bag.write(key("Enabled"), group.Enabled());
    bag.write(key("Text"), group.Text());
    const auto items = group.Items()->NewEnum();
    // The count goes in before the items so a reader knows how many "Group<i>-Item<n>" names to
    // look for.
    bag.write(key("-ItemCount"), static_cast<std::int32_t>(items.size()));
    for (qsizetype n = 0; n < items.size(); ++n) {
        const Item &item = *items[n];
        const auto itemName = [i, n](const char *name) {
            return itemKey(i, n, QLatin1StringView(name));
        };
        bag.write(itemName("Text"), item.Text());
        bag.write(itemName("Key"), item.Key());
        // An image variant holding nothing becomes the empty value, which stores nothing, so it
        // reads back as an empty variant.
        bag.write(itemName("SmallImage"), fromVariant(item.SmallImage()));
        bag.write(itemName("LargeImage"), fromVariant(item.LargeImage()));
        bag.write(itemName("Enabled"), item.Enabled());
        bag.write(itemName("Checked"), item.Checked());
        bag.write(itemName("UseSmallImages"), item.UseSmallImages());
        bag.write(itemName("Visible"), item.Visible());
    }
}

// Groups and items are made only while the budget lasts: every genuine group and item
// stores entries of its own, so a count beyond the bag's entries cannot be genuine.
std::shared_ptr<Group> readGroup(const PropertyBag &bag, qsizetype i, Listbar *owner,
                                 qsizetype &budget) {
    const auto key = [i](const char *name) { return groupKey(i, QLatin1StringView(name)); };
    auto group = std::make_shared<Group>();
    group->setTextAlign(
        static_cast<GroupTextAlignment>(readInt32(bag, key("TextAlign"), std::int32_t(gtaCenter))));
    group->setKey(readText(bag, key("Key")));
    group->setUseSmallImages(readBoolean(bag, key("UseSmallImages")));
    group->setItemFlatStyle(readBoolean(bag, key("ItemFlatStyle")));
    group->setItemButtonStyle(readBoolean(bag, key("ItemButtonStyle")));
    group->setItemFlatBorderColor(readInt32(bag, key("ItemFlatBorderColor")));
    group->setItemForeColor(readInt32(bag, key("ItemForeColor")));
    group->setItemHotBackColor(readInt32(bag, key("ItemHotBackColor")));
    group->setItemHotForeColor(readInt32(bag, key("ItemHotForeColor")));
    group->setItemSelectedBackColor(readInt32(bag, key("ItemSelectedBackColor")));
    group->setHotForeColor(readInt32(bag, key("HotForeColor")));
    group->setForeColor(readInt32(bag, key("ForeColor")));
    group->setFontBold(readBoolean(bag, key("FontBold")));
    group->setFontItalic(readBoolean(bag, key("FontItalic")));
    group->setFontUnderline(readBoolean(bag, key("FontUnderline")));
    group->setFontSize(readInt16(bag, key("FontSize")));
    group->setHotFontBold(readBoolean(bag, key("HotFontBold")));
    group->setHotFontItalic(readBoolean(bag, key("HotFontItalic")));
    group->setHotFontUnderline(readBoolean(bag, key("HotFontUnderline")));
    group->setGroupBackColor(readInt32(bag, key("GroupBackColor")));
    group->setScrollPos(readInt16(bag, key("ScrollPos")));
    group->setEnabled(readBoolean(bag, key("Enabled")));
    group->setText(readText(bag, key("Text")));

    // A missing count reads as 0, giving a group with no items.
    const std::int32_t itemCount = readInt32(bag, key("-ItemCount"));
    // The budget drops by one per item and is shared with the caller's group loop. Example: a bag
    // of 5 entries claiming one group of 10 items yields 5 items, after which the caller's loop,
    // with the budget now below 1, reads no further group.
    for (std::int32_t n = 0; n < itemCount && budget > 0; ++n, --budget) {
        const auto itemName = [i, n](const char *name) {
            return itemKey(i, n, QLatin1StringView(name));
        };
        auto item = std::make_shared<Item>();
        item->setText(readText(bag, itemName("Text")));
        item->setKey(readText(bag, itemName("Key")));
        item->setSmallImage(toVariant(bag.read(itemName("SmallImage"))));
        item->setLargeImage(toVariant(bag.read(itemName("LargeImage"))));
        item->setEnabled(readBoolean(bag, itemName("Enabled")));
        item->setChecked(readBoolean(bag, itemName("Checked")));
        item->setUseSmallImages(readBoolean(bag, itemName("UseSmallImages")));
        item->setVisible(readBoolean(bag, itemName("Visible")));
        item->setOwner(owner);
        group->Items()->AddObject(item);
    }
    // Owned only once whole, so that the control is drawn once, not once per item.
    group->setOwner(owner);
    return group;
}

} // namespace

void Listbar::WriteProperties(PropertyBag &bag) {
    // BorderStyle's saved default is bsNone, not the bsSoft3D a new control starts with, so a new
    // control's border is stored explicitly.
    bag.write(QStringLiteral("BorderStyle"), std::int32_t(d->m_borderStyle), std::int32_t(bsNone));
    bag.write(QStringLiteral("BorderColor"), d->m_borderColor, kDefaultBorderColor);
    bag.write(QStringLiteral("ActiveGroup"), d->m_activeGroupIndex, std::int16_t(0));
    // Always stored: the host's ambient font is another font object, even when it looks alike.
    bag.write(QStringLiteral("Font"), StandardFont::fromQFont(font()));
    bag.write(QStringLiteral("Groupheight"), d->m_groupHeight, kDefaultGroupHeight);
    const auto groups = Groups()->NewEnum();
    // GroupCount is left out when there are no groups, and a missing count reads back as 0.
    bag.write(QStringLiteral("GroupCount"), static_cast<std::int32_t>(groups.size()), 0);
    for (qsizetype i = 0; i < groups.size(); ++i)
        writeGroup(bag, i, *groups[i]);
    bag.write(QStringLiteral("UseXPThemes"), d->m_useXPThemes, false);
    // Saved as the inverse of WA_ForceDisabled, so a control disabled only through a disabled
    // parent still saves as enabled.
    bag.write(QStringLiteral("Enabled"), !testAttribute(Qt::WA_ForceDisabled), true);
    // Both image lists are always written, each as a nested bag.
    bag.write(QStringLiteral("SmallImages"), savedImageList(*SmallImages()));
    bag.write(QStringLiteral("LargeImages"), savedImageList(*LargeImages()));
}

void Listbar::ReadProperties(const PropertyBag &bag) {
    // Groups start over in a new collection owned by this control, so groups from an earlier read
    // do not survive.
    d->m_groups = std::make_shared<PathwellControls::Groups>();
    d->m_groups->setOwner(this);
    d->m_borderStyle = static_cast<ListbarBorderStyles>(
        readInt32(bag, QStringLiteral("BorderStyle"), std::int32_t(bsNone)));
    d->m_borderColor = readInt32(bag, QStringLiteral("BorderColor"), kDefaultBorderColor);
    // Missing names take the same defaults WriteProperties left them out for.
    d->m_activeGroupIndex = readInt16(bag, QStringLiteral("ActiveGroup"));
    d->m_groupHeight = readInt16(bag, QStringLiteral("Groupheight"), kDefaultGroupHeight);
    const PropertyValue font = bag.read(QStringLiteral("Font"));
    const auto *savedFont = std::get_if<StandardFont>(&font);
    // A font without any setting of its own is the host's ambient font.
    QWidget::setFont(savedFont ? savedFont->toQFont() : QFont());

    // One unit per bag entry; see readGroup for how it caps groups and items together.
    qsizetype budget = bag.entries().size();
    const std::int32_t groupCount = readInt32(bag, QStringLiteral("GroupCount"));
    for (std::int32_t i = 0; i < groupCount && budget > 0; ++i, --budget)
        d->m_groups->AddObject(readGroup(bag, i, this, budget));

    d->m_useXPThemes = readBoolean(bag, QStringLiteral("UseXPThemes"));
    // Defaults to true, matching the default the write side leaves out.
    QWidget::setEnabled(readBoolean(bag, QStringLiteral("Enabled"), true));
    // An image list that is missing, or not a nested object, leaves the current list in place.
    if (auto list = readImageList(bag, QStringLiteral("SmallImages")))
        d->m_smallImages = std::move(list);
    if (auto list = readImageList(bag, QStringLiteral("LargeImages")))
        d->m_largeImages = std::move(list);
    // Scroll buttons are bound and the control drawn only once the whole bag has been read.
    bindScrollButtons();
    Redraw();
}

QSize Listbar::SavedSize(const PropertyBag &bag) {
    // Hosts keep the extent in hundredths of a millimetre.
    const auto extent = [&bag](const char *name) {
        // A missing name reads as 0.
        return pixelsFromHimetric(readInt32(bag, QLatin1String(name)));
    };
    return QSize(extent("_extentx"), extent("_extenty"));
}

QByteArray Listbar::propertyStream() {
    PropertyBag bag;
    WriteProperties(bag);
    // The bag's stream bytes, then base64, so the result is plain text.
    return BagStream::toBytes(bag).toBase64();
}

void Listbar::setPropertyStream(const QByteArray &base64) {
    // Any invalid base64 character rejects the whole input and leaves the control unchanged.
    const auto decoded =
        QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return;
    QList<BagStream::Fault> faults;
    const PropertyBag bag = BagStream::fromBytes(*decoded, &faults);
    // The control is rebuilt only from a stream read without a single fault; otherwise it keeps
    // its current state.
    if (faults.isEmpty())
        ReadProperties(bag);
}

void Listbar::WriteSavedSize(PropertyBag &bag, QSize size) {
    // Written without a default, so a zero extent is still stored.
    bag.write(QStringLiteral("_extentx"), himetricFromPixels(size.width()));
    bag.write(QStringLiteral("_extenty"), himetricFromPixels(size.height()));
}

} // namespace PathwellControls
