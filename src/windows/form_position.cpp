#include "windows/form_position.h"

#include "base/number_text.h"
#include "base/twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QPointer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <limits>
#include <memory>
#include <optional>

namespace qvn {
namespace {

QString& storeFolder()
{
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
    return {frame.width() - client.width(), frame.height() - client.height()};
}

// Before a window is first shown its frame is not known, so a stored outer
// size first goes to the client area whole. Under a window manager the frame
// becomes known only once the manager has framed the shown window, which is
// later than the show; so the correction waits for the first show, move,
// resize or exposure at which the window has a frame, and then takes the frame
// off the size once. Otherwise the window would grow by its frame at each
// opening. A window that never gets a frame needs no correction; one that the
// operator has resized in the meantime keeps the operator's size.
class FrameCorrection final : public QObject {
public:
    FrameCorrection(QWidget& window, std::optional<int> outerWidth, std::optional<int> outerHeight)
        : QObject(&window), m_window(window), m_width(outerWidth), m_height(outerHeight), m_applied(window.size())
    {
        setObjectName(QStringLiteral("qvnFrameCorrection"));
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::Show:
            if (watched == &m_window && m_window.windowHandle() && m_window.windowHandle() != m_watchedHandle) {
                m_watchedHandle = m_window.windowHandle();
                m_watchedHandle->installEventFilter(this);
            }
            correctOnceFramed();
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Expose:
            correctOnceFramed();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void correctOnceFramed()
    {
        if (m_done || !m_window.isVisible())
            return;
        if (m_window.size() != m_applied) {
            finish(); // resized by someone else: that size stands
            return;
        }
        const QSize extra = frameExtra(m_window);
        if (extra.width() <= 0 && extra.height() <= 0)
            return; // not framed (yet)
        finish();
        m_window.resize(m_width ? std::max(0, *m_width - extra.width()) : m_window.width(),
                        m_height ? std::max(0, *m_height - extra.height()) : m_window.height());
    }

    void finish()
    {
        m_done = true;
        m_window.removeEventFilter(this);
        if (m_watchedHandle)
            m_watchedHandle->removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    std::optional<int> m_width, m_height;
    QSize m_applied;
    QPointer<QWindow> m_watchedHandle;
    bool m_done = false;
};

// The room on the screen that holds `at`, or on the primary screen when no
// screen does; no limit without any screen.
QSize availableScreenSize(const QPoint& at)
{
    QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return {std::numeric_limits<int>::max(), std::numeric_limits<int>::max()};
    return screen->availableGeometry().size();
}

} // namespace

void setPositionStoreFolder(const QString& folder)
{
    storeFolder() = folder;
}

void SaveFormPosition(QWidget& frm, QString& tag)
{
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
    store->sync();
}

void RestoreFormPosition(QWidget& frm, QString& tag)
{
    if (tag.isEmpty())
        return;
    auto store = openStore();
    store->beginGroup(tag);
    const QStringList keys = store->childKeys();
    if (keys.isEmpty())
        return;
    const QSize extra = frameExtra(frm);
    std::optional<int> outerWidth, outerHeight;
    for (const QString& key : keys) {
        const double twips = leadingNumber(store->value(key).toString());
        // Limited to the 32-bit range first: a larger stored number would
        // wrap round in the conversion and land the window somewhere else.
        const int px = twipsToPixels(clampInt32(roundHalfEven(twips)));
        if (key == QStringLiteral("Left"))
            frm.move(px, frm.frameGeometry().top());
        else if (key == QStringLiteral("Top"))
            frm.move(frm.frameGeometry().left(), px);
        else if (key == QStringLiteral("Height"))
            outerHeight = px;
        else if (key == QStringLiteral("Width"))
            outerWidth = px;
    }
    if (outerWidth || outerHeight) {
        // The place is applied as stored, off-screen too, but the size is
        // limited to the screen: a window larger than any screen never
        // paints and cannot be reached to make it smaller.
        const QSize screen = availableScreenSize(frm.frameGeometry().topLeft());
        if (outerWidth)
            outerWidth = std::min(*outerWidth, screen.width());
        if (outerHeight)
            outerHeight = std::min(*outerHeight, screen.height());
        frm.resize(outerWidth ? std::max(0, *outerWidth - extra.width()) : frm.width(),
                   outerHeight ? std::max(0, *outerHeight - extra.height()) : frm.height());
    }
    if (!frm.isVisible() && (outerWidth || outerHeight)) {
        delete frm.findChild<FrameCorrection*>(QStringLiteral("qvnFrameCorrection"), Qt::FindDirectChildrenOnly);
        new FrameCorrection(frm, outerWidth, outerHeight);
    }
    tag.clear();
}

} // namespace qvn
