// The twelve state pictures: their sizes and format, and that the four
// states differ clearly in grey-scale at every size.
#include "range/state_pictures.h"

#include <QtTest>
#include <cmath>

using namespace qvn;

Q_DECLARE_METATYPE(qvn::IconSize)

namespace {

const Action States[] = {Action::Friend, Action::Foe, Action::Edge, Action::Down};

// Mean absolute difference of the grey values of two pictures (0..255).
double greyDistance(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y)));
    return sum / (a.width() * a.height());
}

// The part of a picture's pixels that are dark (grey below 96).
double darkShare(const QImage& p)
{
    int dark = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            dark += qGray(p.pixel(x, y)) < 96;
    return double(dark) / (p.width() * p.height());
}

} // namespace

class tst_state_pictures : public QObject {
    Q_OBJECT
private slots:
    void sizesAndFormat_data();
    void sizesAndFormat();
    void statesDifferInGrey_data();
    void statesDifferInGrey();
    void noPictureWithoutASize();
};

void tst_state_pictures::sizesAndFormat_data()
{
    QTest::addColumn<IconSize>("size");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("large") << IconSize::Large << QSize(90, 105);
    QTest::newRow("medium") << IconSize::Medium << QSize(60, 70);
    QTest::newRow("small") << IconSize::Small << QSize(45, 53);
}

void tst_state_pictures::sizesAndFormat()
{
    QFETCH(IconSize, size);
    QFETCH(QSize, pixels);
    for (const Action s : States) {
        const QImage& p = statePicture(s, size);
        QCOMPARE(p.size(), pixels);
        QCOMPARE(p.format(), QImage::Format_RGB888);
        QCOMPARE(&statePicture(s, size), &p);   // drawn once, shared
    }
}

void tst_state_pictures::statesDifferInGrey_data()
{
    sizesAndFormat_data();
}

void tst_state_pictures::statesDifferInGrey()
{
    QFETCH(IconSize, size);
    for (int i = 0; i < 4; ++i)
        for (int j = i + 1; j < 4; ++j) {
            const double d = greyDistance(statePicture(States[i], size), statePicture(States[j], size));
            if (d < 25)
                QFAIL(qPrintable(QStringLiteral("%1 and %2 differ by only %3 grey levels")
                                     .arg(actionWord(States[i]), actionWord(States[j]))
                                     .arg(d)));
        }
    // Down is the only dark picture; Foe's figure is darker than Friend's.
    QVERIFY(darkShare(statePicture(Action::Down, size)) > 0.5);
    QVERIFY(darkShare(statePicture(Action::Friend, size)) < 0.2);
    QVERIFY(darkShare(statePicture(Action::Foe, size)) > darkShare(statePicture(Action::Friend, size)) + 0.1);
}

void tst_state_pictures::noPictureWithoutASize()
{
    QVERIFY(statePicture(Action::Friend, IconSize::Unknown).isNull());
    QVERIFY(statePicture(Action::Pause, IconSize::Medium).isNull());
}

QTEST_MAIN(tst_state_pictures)
#include "tst_state_pictures.moc"
