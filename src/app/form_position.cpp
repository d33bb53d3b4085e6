/*
 * Saves and restores a window's outer position and size in an INI store, under one group per tag,
 * with each value written in twips as blank-signed text. The store is VRD.ini in the folder given
 * to setPositionStoreFolder, or the user-scope INI store when no folder is set. Each save and
 * restore opens the store anew, so a folder change applies from the next call on.
 */
#include "app/form_position.h"

#include "base/number_text.h"
#include "base/twips.h"

#include <QSettings>
#include <QWidget>
#include <memory>

namespace qvn {
namespace {

QString& storeFolder()
{
    // Shared by the setter and openStore; empty means the user-scope store.
    static QString folder;
    return folder;
}

std::unique_ptr<QSettings> openStore()
{
    if (!storeFolder().isEmpty())
        return std::make_unique<QSettings>(storeFolder() + QStringLiteral("/VRD.ini"), QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                       QStringLiteral("VRD"), QStringLiteral("VRD"));
}

// The frame's size around the client area, in pixels (0 before the window is shown).
QSize frameExtra(const QWidget& w)
{
    const QRect frame = w.frameGeometry();
    const QRect client = w.geometry();
    // Lets a stored outer height or width be turned into the client size that resize takes.
    return {frame.width() - client.width(), frame.height() - client.height()};
}

} // namespace

void setPositionStoreFolder(const QString& folder)
{
    storeFolder() = folder;
}

void SaveFormPosition(QWidget& frm, QString& tag)
{
    // An empty tag saves nothing, and neither does a minimized window.
    if (tag.isEmpty() || frm.isMinimized())
        return;
    const QRect outer = frm.frameGeometry();
    auto store = openStore();
    store->beginGroup(tag);
    store->setValue(QStringLiteral("Top"), blankSignedText(pixelsToTwips(outer.top())));
    store->setValue(QStringLiteral("Left"), blankSignedText(pixelsToTwips(outer.left())));
    store->setValue(QStringLiteral("Height"), blankSignedText(pixelsToTwips(outer.height())));
    store->setValue(QStringLiteral("Width"), blankSignedText(pixelsToTwips(outer.width())));
    store->endGroup();
    // Writes the values to the store now, not when the QSettings object goes away.
    store->sync();
}

void RestoreFormPosition(QWidget& frm, QString& tag)
{
    if (tag.isEmpty())
        return;
    auto store = openStore();
    store->beginGroup(tag);
    const QStringList keys = store->childKeys();
    // With nothing stored under the tag, the window stays where it is and the tag is kept.
    if (keys.isEmpty())
        return;
    const QSize extra = frameExtra(frm);
    for (const QString& key : keys) {
        // A stored value with no leading number reads as 0.
        const double twips = leadingNumber(store->value(key).toString());
        // Limited to the 32-bit range first: a larger stored number would
        // wrap round in the conversion and land the window somewhere else.
        const int px = twipsToPixels(clampInt32(roundHalfEven(twips)));
        if (key == QStringLiteral("Left"))
            frm.move(px, frm.frameGeometry().top());
        else if (key == QStringLiteral("Top"))
            frm.move(frm.frameGeometry().left(), px);
        else if (key == QStringLiteral("Height"))
            frm.resize(frm.width(), std::max(0, px - extra.height()));
        else if (key == QStringLiteral("Width"))
            frm.resize(std::max(0, px - extra.width()), frm.height());
    }
    // Clearing the caller's tag makes any later save or restore with that same string do nothing.
    tag.clear();
}

} // namespace qvn
