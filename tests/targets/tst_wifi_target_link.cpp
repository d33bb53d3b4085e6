// The target link over the Wi-Fi module: a request goes out as one frame
// (0x00 and the message), the receive text is emptied before it is written,
// and the reply is taken from what the module sends back.
#include "links/targets/target_carriers.h"
#include "links/targets/wifi_target_link.h"
#include "wifi/tst_wifi_fixture.h"

#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

class tst_wifi_target_link : public QObject {
    Q_OBJECT
private slots:
    void requestSendsOneFrameAndTakesTheReply();
    void pollLinkIsWifiWithoutTheUsbRadio();
};

void tst_wifi_target_link::requestSendsOneFrameAndTakesTheReply()
{
    WifiFixture f;
    f.targets.setHitCount(5, 7);
    QVERIFY(f.connect());
    WifiTargetLink link(f.ctx().wifi(), f.ctx().clock());
    // Left from an earlier request: emptied before this one is written.
    f.ctx().wifi().SockData = QByteArray("\xEA\x63", 2);
    const auto got = link.request(QByteArray("\xFA\x05", 2), ReplyWait{2, 350ms, WaitEvents::EveryPass});
    QCOMPARE(got, std::optional<QByteArray>(QByteArray("\xEA\x07", 2)));
    QCOMPARE(f.module.received(), QByteArray("\x00\xFA\x05", 3));
    QCOMPARE(f.ctx().wifi().SockData, QByteArray());
}

void tst_wifi_target_link::pollLinkIsWifiWithoutTheUsbRadio()
{
    WifiFixture f;
    f.targets.setHitCount(3, 200);
    QVERIFY(f.connect());
    TargetLinks links(f.ctx(), f.ctx().sharedPort());
    QCOMPARE(links.pollLink(), &links.wifi());
    const auto got = links.pollLink()->request(QByteArray("\xFA\x03", 2), ReplyWait{2, 350ms});
    QCOMPARE(got, std::optional<QByteArray>(QByteArray("\xEA\xC8", 2)));
    f.ctx().settings.RadioUSB = true;
    QCOMPARE(links.pollLink(), &links.radio());
}

QTEST_MAIN(tst_wifi_target_link)
#include "tst_wifi_target_link.moc"
