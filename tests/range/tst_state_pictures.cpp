// The twelve state pictures: their sizes and format, that each carries the
// program grid's colour for its state, and that the four states differ
// clearly in grey-scale at every size.
#include "model/program/program_grid.h"
#include "model/range/state_pictures.h"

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

// The part of a picture's pixels that have exactly this colour.
double share(const QImage& p, const QColor& colour)
{
    int n = 0;
    for (int y = 0; y < p.height(); ++y)
        for (int x = 0; x < p.width(); ++x)
            n += p.pixel(x, y) == colour.rgb();
    return double(n) / (p.width() * p.height());
}

// The background the program grid gives a cell holding this state's word.
QColor gridColour(Action state)
{
    ProgramGrid g;
    g.setSize(2, 2);
    g.setWord(1, 1, actionWord(state));
    return g.data(g.index(0, 0), Qt::BackgroundRole).value<QBrush>().color();
}

} // namespace

class tst_state_pictures : public QObject {
    Q_OBJECT
private slots:
    void sizesAndFormat_data();
    void sizesAndFormat();
    void statesDifferInGrey_data();
    void statesDifferInGrey();
    void picturesCarryTheGridsColours_data();
    void picturesCarryTheGridsColours();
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
}

void tst_state_pictures::picturesCarryTheGridsColours_data()
{
    sizesAndFormat_data();
}

void tst_state_pictures::picturesCarryTheGridsColours()
{
    // One colour means one state throughout the program: each picture is
    // mostly the colour the grid shows for its state (Friend red, Foe green,
    // Edge yellow, Down button face), and no other picture uses it much.
    QFETCH(IconSize, size);
    for (const Action s : States) {
        const QColor colour = gridColour(s);
        const double own = share(statePicture(s, size), colour);
        if (own < 0.4)
            QFAIL(qPrintable(QStringLiteral("%1 shows its grid colour %2 on only %3 of its pixels")
                                 .arg(actionWord(s), colour.name())
                                 .arg(own)));
        for (const Action other : States)
            if (other != s && share(statePicture(other, size), colour) > 0.05)
                QFAIL(qPrintable(QStringLiteral("%1 shows the grid colour of %2").arg(actionWord(other), actionWord(s))));
    }
}

void tst_state_pictures::noPictureWithoutASize()
{
    QVERIFY(statePicture(Action::Friend, IconSize::Unknown).isNull());
    QVERIFY(statePicture(Action::Pause, IconSize::Medium).isNull());
}

QTEST_MAIN(tst_state_pictures)
#include "tst_state_pictures.moc"
