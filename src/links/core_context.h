#pragma once
// The process-wide state below the windows: the settings, the document state,
// the hit-score table, the prompts, the clock and the links to the devices
// (the shared serial port, the Wi-Fi link). The application context adds the
// windows on top of it; links and protocols take only this part.
#include "files/document_state.h"
#include "files/port_map.h"
#include "files/settings.h"

#include <QString>
#include <array>
#include <functional>
#include <memory>

namespace qvn {

class Clock;
class Prompts;
class SerialPort;
class WifiLink;
struct PortSearchState;

class CoreContext {
public:
    // programDir: the program's folder, which holds qvn.cfg and qvn.doc.
    CoreContext(Prompts& prompts, QString programDir);
    virtual ~CoreContext();
    CoreContext(const CoreContext&) = delete;
    CoreContext& operator=(const CoreContext&) = delete;

    Prompts& prompts() { return m_prompts; }
    const QString& programDir() const { return m_programDir; }

    QString CfgFilePath;
    Settings settings;
    DocumentState doc;
    PortMap ports;
    // Hit-score texts per target number (index 0..201).
    HitScoreTable HitScoreData;

    // The clock every wait, time limit and pace reads: the monotonic clock,
    // unless a test set its own before the first use of a link.
    Clock& clock() { return *m_clock; }
    void setClock(Clock& clock) { m_clock = &clock; }

    // The shared serial port (transmitter transfers, port search, hit scores,
    // radio channel); closed until its first user opens it.
    SerialPort& sharedPort();
    // A new serial port for a window that keeps a port of its own. Ports are
    // devices of the machine unless a test set serialPortFactory.
    std::unique_ptr<SerialPort> newSerialPort();
    std::function<std::unique_ptr<SerialPort>()> serialPortFactory;

    // What the port search found so far in this run.
    PortSearchState& portSearch();

    // The Wi-Fi link.
    WifiLink& wifi();

private:
    Prompts& m_prompts;
    QString m_programDir;
    Clock* m_clock;
    std::unique_ptr<SerialPort> m_sharedPort;
    std::unique_ptr<PortSearchState> m_portSearch;
    std::unique_ptr<WifiLink> m_wifi;
};

} // namespace qvn
