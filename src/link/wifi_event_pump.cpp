#include "link/wifi_event_pump.h"

#include <QCoreApplication>
#include <QTimer>

namespace qvn {

void WifiEventPump::processPending()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void WifiEventPump::waitForMore()
{
    const int remaining = m_deadline.remainingMs();
    if (remaining <= 0)
        return;
    // The timer's own event ends the sleep at the limit when nothing else comes.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(remaining);
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace qvn
