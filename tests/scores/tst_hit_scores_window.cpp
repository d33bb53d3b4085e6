// The "Read Hit Scores" window on a scripted shared port and a manual clock:
// the window and its grid, the main window's command, the download's source
// rules and port opening, the transmitter block and its messages, the poll
// and the clear byte for byte with their moments, the window held during a
// poll, the save dialog and the files, the print dialog and the printout.
#include "links/serial/serial_exchange.h"
#include "links/wifi/wifi_link.h"
#include "scores/score_test_files.h"
#include "support/bytes.h"
#include "support/qt_save_dialog.h"
#include "support/scripted_context.h"
#include "windows/main/form1.h"
#include "windows/qt_prompts.h"
#include "windows/scores/frm_hit_score_option.h"
#include "windows/scores/frm_hit_scores.h"
#include "windows/scores/frm_print.h"
#include "windows/transmitter/frm_program_number.h"
#include "windows/wifi/frm_ethernet_setup.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;
using namespace std::chrono_literals;

namespace {

// The box of a word on page 1 of the PDF, in points (pdftotext -bbox).
QRectF wordBox(const QString& pdf, const QString& word)
{
    // pdftotext -bbox writes page 1 as HTML to standard output ("-"), with one word element per
    // word and its box in points measured from the page's top left.
    const QString html = tool(QStringLiteral("pdftotext"), {"-bbox", "-f", "1", "-l", "1", pdf, "-"});
    // The word is escaped so that any regex character in it matches literally. Only the first
    // element whose text is exactly the word is taken, and the pattern expects the attributes in
    // the order xMin, yMin, xMax, yMax.
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                               "yMax=\"([0-9.]+)\">") + QRegularExpression::escape(word) + "</word>");
    const auto m = re.match(html);
    // A word that is not found gives a null rectangle, which the callers test with isNull.
    if (!m.hasMatch())
        return {};
    return QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                  QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
}

// Whether a dark line runs under the whole box on page 1 (rendered at 144 dpi).
bool underlined(const QString& pdf, const QRectF& box, const QString& dir)
{
    // With a prefix and page 1 in grey, pdftoppm writes prefix-1.pgm, the file read below.
    const QString prefix = dir + "/page";
    tool(QStringLiteral("pdftoppm"), {"-gray", "-r", "144", "-f", "1", "-l", "1", pdf, prefix});
    QImage page(prefix + "-1.pgm");
    if (page.isNull())
        return false;
    // At 144 dpi one point is 2 pixels (144 / 72), so the box's point coordinates are doubled.
    const double s = 144.0 / 72.0;
    // One pixel is left off at each end. For a box from 100 to 150 points, x0 is 201 and x1 is
    // 299, so columns 201 to 298 are tested.
    const int x0 = int(box.left() * s) + 1, x1 = int(box.right() * s) - 1;
    // Rows are scanned from the box's vertical centre down to 8 pixels below its bottom, stopping
    // at the page's last row; an underline lies below the text, in that band.
    for (int y = int(box.center().y() * s); y < int(box.bottom() * s) + 8 && y < page.height(); ++y) {
        int dark = 0;
        for (int x = x0; x < x1; ++x)
            dark += qGray(page.pixel(x, y)) < 128;
        // A row counts only when every scanned pixel in it is dark (grey below 128), so a line
        // shorter than the box fails.
        if (dark == x1 - x0)
            return true;
    }
    return false;
}

// Pixels of the rectangle dark enough to be text (the header's and the
// cells' text is dark on a light face).
int darkPixels(const QImage& picture, const QRect& r)
{
    int dark = 0;
    // QRect's right and bottom are inclusive, so the loops use <= and every pixel of the rectangle
    // is counted.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            dark += qGray(picture.pixel(x, y)) < 128;
    return dark;
}

// The window as the screen shows it, painted in one pass.
QImage windowPicture(QWidget& w, const QString& name = {})
{
    // grab renders the window and its children off screen in one pass, so two pictures of the same
    // state can be compared pixel for pixel.
    const QImage picture = w.grab().toImage();
    // When QVN_SAVE_PICTURES names a folder, named pictures are also saved there as PNG files;
    // unnamed ones never are.
    if (qEnvironmentVariableIsSet("QVN_SAVE_PICTURES") && !name.isEmpty())
        picture.save(qEnvironmentVariable("QVN_SAVE_PICTURES") + "/" + name + ".png");
    return picture;
}

// What a dialog opened during a command does.
struct PrintAnswer {
    // CloseBox closes the dialog without pressing either of its buttons.
    enum Action { OK, Cancel, CloseBox } action = OK;
    // typedRange checks Option2, so that the typed range is used instead of the full "1-N" range.
    bool typedRange = false;
    QString range;
    QString header;
};

// s is declared before w and dir before pdf because members are built in declaration order: w
// takes s.ctx(), and pdf is a path inside dir.
struct Fixture {
    ScriptedContext s;
    FrmHitScores w{s.ctx()};
    QStringList dialogs;          // titles of the program's own modal windows, in order
    QString source = "KDX";       // the source dialog's answer: KDX, USB, Cancel, CloseBox
    PrintAnswer print;
    QString printOption1;         // the print dialog's first option as it opened
    QTemporaryDir dir;
    QString pdf = dir.filePath("scores.pdf");
    bool printerMissing = false;

    // The settings are changed after w already exists; the commands read them when they run, which
    // is why a poll's row count follows targets.
    Fixture(bool kdx, bool usb, bool wifi, int targets = 200)
    {
        AppContext& c = s.ctx();
        c.settings.RadioKDX = kdx;
        c.settings.RadioUSB = usb;
        c.settings.RadioWiFi = wifi;
        c.settings.NumTargets = static_cast<std::int16_t>(targets);
        // COM port 2 is the port the expected "Comm Port 2 in use or invalid" messages name.
        c.settings.ComPort = 2;
        // Every modal dialog the program opens is handed to act, which answers it instead of a
        // user.
        c.modalHook = [this](QDialog& d) { return act(d); };
        // The window asks printerSource for a printer each time it prints. The lambda reads
        // printerMissing and pdf at that moment, so a test can change either between two prints.
        w.printerSource = [this]() -> std::unique_ptr<QPrinter> {
            if (printerMissing)
                return nullptr;
            // A PDF printer writing to pdf lets the tests read the printout back with pdftotext,
            // pdftoppm and pdffonts.
            auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
            p->setOutputFormat(QPrinter::PdfFormat);
            p->setOutputFileName(pdf);
            return p;
        };
    }

    int act(QDialog& d)
    {
        // The title is recorded for every dialog, including one that act then leaves unanswered.
        dialogs << d.windowTitle();
        if (auto* o = qobject_cast<frmHitScore_Option*>(&d)) {
            // In the source dialog, "KDX" and "USB" press the matching button and "Cancel" presses
            // Cancel; any other answer, such as CloseBox, shows the dialog and closes it.
            if (source == "KDX")
                o->cmd_KDX->click();
            else if (source == "USB")
                o->cmd_USB->click();
            else if (source == "Cancel")
                o->cmd_Cancel->click();
            else {
                // The dialog is shown first so that close has an open window to close; no button
                // sets its result.
                o->show();
                o->close();
            }
        } else if (auto* p = qobject_cast<frmPrint*>(&d)) {
            // Option1's text is kept before anything is changed, to check the range the dialog
            // offered.
            printOption1 = p->Option1->text();
            // The fields are filled in even when the dialog is then cancelled or closed, so
            // printCancelled can check that values from an unconfirmed dialog are not kept.
            p->Option2->setChecked(print.typedRange);
            p->txtRange->setText(print.range);
            p->txtHeader->setText(print.header);
            if (print.action == PrintAnswer::OK)
                p->OKButton->click();
            else if (print.action == PrintAnswer::Cancel)
                p->CancelButton->click();
            else {
                p->show();
                p->close();
            }
        } else if (auto* f = qobject_cast<frmFailed*>(&d)) {
            // A failure box only needs acknowledging for the command to go on.
            f->OKButton->click();
        }
        // The result the buttons left becomes the return value of the modal call.
        return d.result();
    }

    ScriptedPrompts& prompts() { return s.t.prompts(); }
    QStringList messages() { return prompts().messageTexts(); }
    // The writes as (milliseconds since the clock was made, bytes).
    QList<std::pair<qint64, QByteArray>> writes() const { return s.shared->timedWrites(); }
    // Gives a grid row's two texts; row 0 is the header.
    QStringList row(int r) const { return {w.TextMatrix(r, 0), w.TextMatrix(r, 1)}; }
    // Every target answers the poll with a count of 10 times its number, 10 ms after the request.
    void targetsAnswer(int n, const QList<int>& silent = {})
    {
        // A target listed in silent gets no scripted reply, so its request runs into the poll's
        // limit. Target t answers with 10·t modulo 256: 30 for target 3, and 4 for target 26.
        for (int t = 1; t <= n; ++t)
            if (!silent.contains(t))
                s.shared->answer(bytes({0xFA, t}), bytes({0xEA, (10 * t) % 256}), 10ms);
    }
};

using Writes = QList<std::pair<qint64, QByteArray>>;

} // namespace

class tst_hit_scores_window : public QObject {
    Q_OBJECT
private slots:
    void windowAndGrid();
    void targetNumbersAreAFixedColumn();
    void scoresShowInTheWindow_data();
    void scoresShowInTheWindow();
    void commandBringsTheOneWindowForward();
    void closingUnloadsAndClosesThePort();
    void sourceRules_data();
    void sourceRules();
    void transmitterListing();
    void transmitterCounts_data();
    void transmitterCounts();
    void transmitterSilentOrShort_data();
    void transmitterSilentOrShort();
    void pollOverRadio();
    void pollAfterListingNumbersEveryRow();
    void pollHoldsTheWindow();
    void pollEndsWhenThePortGoes_data();
    void pollEndsWhenThePortGoes();
    void pollOverWifiWithoutModuleFailsOnce();
    void clear_data();
    void clear();
    void portThatDoesNotOpen_data();
    void portThatDoesNotOpen();
    void save_data();
    void save();
    void saveNamedWithoutExtension_data();
    void saveNamedWithoutExtension();
    void saveReplacesOnlyWhenAsked_data();
    void saveReplacesOnlyWhenAsked();
    void saveWithTheQtDialogAsksOnce();
    void saveCancelledOrFailing();
    void printDialog();
    void printRanges_data();
    void printRanges();
    void printedHeaderLook();
    void printCancelled_data();
    void printCancelled();
    void printerMissingOrFailing();
};

void tst_hit_scores_window::windowAndGrid()
{
    // The transmitter alone is selected, which gives the window without a source dialog.
    Fixture f(true, false, false);
    FrmHitScores& w = f.w;
    QCOMPARE(w.windowTitle(), QStringLiteral("Read Hit Scores"));
    QCOMPARE(w.CmdDownload->text(), QStringLiteral("Download"));
    QCOMPARE(w.CmdPrint->text(), QStringLiteral("Print"));
    QCOMPARE(w.CmdSave->text(), QStringLiteral("Save"));
    QCOMPARE(w.CmdClear->text(), QStringLiteral("Clear Scores"));
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Buttons left to right at the top, the grid below them.
    QVERIFY(w.CmdDownload->x() < w.CmdPrint->x());
    QVERIFY(w.CmdPrint->x() < w.CmdSave->x());
    QVERIFY(w.CmdSave->x() < w.CmdClear->x());
    QVERIFY(w.Grid->y() > w.CmdDownload->y());

    const QList<QAction*> bar = w.menuBar()->actions();
    // The menu bar has two menus: File is shown, while Configure is hidden and disabled.
    QCOMPARE(bar.size(), 2);
    QCOMPARE(bar[0]->text(), QStringLiteral("&File"));
    QVERIFY(bar[0]->isVisible());
    QCOMPARE(bar[1]->text(), QStringLiteral("&Configure"));
    QVERIFY(!bar[1]->isVisible());
    QVERIFY(!bar[1]->isEnabled());
    QStringList items;
    for (QAction* a : w.M_File->actions())
        items << a->text();
    QCOMPARE(items, QStringList({"&Download", "&Print", "&Save"}));

    // 201 rows are the header row plus targets 1 to 200. TextMatrix row r is grid item row r - 1,
    // because the header is the table's horizontal header.
    QCOMPARE(w.Rows(), 201);
    QCOMPARE(w.Grid->columnCount(), 2);
    QCOMPARE(w.TextMatrix(0, 0), QStringLiteral("Target Num"));
    QCOMPARE(w.TextMatrix(0, 1), QStringLiteral("Hit Score"));
    for (int c = 0; c < 2; ++c) {
        // Multiplying by 15 checks that each column is 100 pixels wide.
        QCOMPARE(w.Grid->columnWidth(c) * 15, 1500);
        QCOMPARE(w.Grid->horizontalHeaderItem(c)->textAlignment(), int(Qt::AlignCenter));
    }
    for (int r = 1; r <= 200; ++r) {
        QCOMPARE(w.TextMatrix(r, 0), QString::number(r));
        QCOMPARE(w.TextMatrix(r, 1), QString());
        QCOMPARE(w.Grid->item(r - 1, 0)->textAlignment(), int(Qt::AlignCenter));
    }
    // Tag, PrintHeader and PrintRangeEnd start empty; only the Download and Print commands set
    // them later.
    QCOMPARE(w.Tag, QString());
    QCOMPARE(w.PrintHeader, QString());
    QCOMPARE(w.PrintRangeEnd, QString());
    // The grid shows; it is not edited in place.
    QCOMPARE(w.Grid->editTriggers(), QAbstractItemView::NoEditTriggers);
}

void tst_hit_scores_window::targetNumbersAreAFixedColumn()
{
    Fixture f(true, false, false);
    QTableWidget* g = f.w.Grid;
    f.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    QWidget* view = g->viewport();
    // Item rows are one below TextMatrix rows, so item(3, 1) holds target 4's score and item(4, 0)
    // holds target 5's number.
    const QPoint score = g->visualItemRect(g->item(3, 1)).center();   // target 4's score
    const QPoint number = g->visualItemRect(g->item(4, 0)).center();  // target 5's number

    // A press on a score selects it; a press on a target number selects
    // nothing and leaves the current cell where it was.
    QTest::mouseClick(view, Qt::LeftButton, {}, score);
    QCOMPARE(g->selectedItems(), QList<QTableWidgetItem*>({g->item(3, 1)}));
    QTest::mouseClick(view, Qt::LeftButton, {}, number);
    QCOMPARE(g->selectedItems(), QList<QTableWidgetItem*>({g->item(3, 1)}));
    QCOMPARE(g->currentItem(), g->item(3, 1));
    // Ctrl and Shift clicks on a number are tried as well; the drag that follows checks that none
    // of them left a number selected.
    QTest::mouseClick(view, Qt::LeftButton, Qt::ControlModifier, number);
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, number);
    // A drag from a score across the numbers takes only scores.
    QTest::mousePress(view, Qt::LeftButton, {}, score);
    // The drag ends on target 7's number, yet the check below finds only score cells selected.
    QTest::mouseMove(view, g->visualItemRect(g->item(6, 0)).center());
    QTest::mouseRelease(view, Qt::LeftButton, {}, g->visualItemRect(g->item(6, 0)).center());
    for (QTableWidgetItem* item : g->selectedItems())
        QCOMPARE(item->column(), 1);
    // Nor do the keys reach the numbers.
    QTest::mouseClick(view, Qt::LeftButton, {}, score);
    // In a plain table, Left and Home would move into column 0; here the current cell stays on the
    // score.
    QTest::keyClick(view, Qt::Key_Left);
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(g->currentItem(), g->item(3, 1));

    // The numbers look like the header, not like the cells beside them:
    // near the cell's corner, away from the text.
    const QImage shot = view->grab().toImage();
    const QRect n = g->visualItemRect(g->item(10, 0));
    const QRect c = g->visualItemRect(g->item(10, 1));
    // The sample is taken 4 pixels inside the top left corner, away from the centred text, so it
    // shows the cell's face.
    const QColor numberFace = shot.pixelColor(n.topLeft() + QPoint(4, 4));
    const QColor scoreFace = shot.pixelColor(c.topLeft() + QPoint(4, 4));
    QCOMPARE(scoreFace, g->palette().color(QPalette::Base));
    QVERIFY2(numberFace != scoreFace, qPrintable(numberFace.name()));
    // Their text is the header's dark text, not greyed as a disabled cell's.
    int darkest = 255;
    for (int y = n.top(); y <= n.bottom(); ++y)
        for (int x = n.left(); x <= n.right(); ++x)
            darkest = std::min(darkest, qGray(shot.pixel(x, y)));
    // Some pixel of the number cell must have a grey level below 80, darker than greyed-out text.
    QVERIFY2(darkest < 80, qPrintable(QString::number(darkest)));
}

void tst_hit_scores_window::scoresShowInTheWindow_data()
{
    QTest::addColumn<bool>("poll");
    QTest::addColumn<QStringList>("rows");   // "target=score" from row 1 on
    QTest::newRow("transmitter listing") << false << QStringList({"5=25", "17=5", "120=99"});
    QTest::newRow("poll") << true << QStringList({"1=10", "2=20", "3=30"});
}

void tst_hit_scores_window::scoresShowInTheWindow()
{
    QFETCH(bool, poll);
    QFETCH(QStringList, rows);
    // Exactly one of the two sources is set, so Download runs without the source dialog, with
    // three targets.
    Fixture f(!poll, poll, false, 3);
    f.w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.w));
    if (poll)
        f.targetsAnswer(3);
    else
        f.s.shared->answer("H\r\n", block(0x03, {{5, 0x25}, {17, 0x05}, {120, 0x99}}), 30ms);
    f.w.CmdDownload->click();
    // Four rows: the header plus the three listed or polled targets.
    QCOMPARE(f.w.Rows(), 4);

    QTableWidget* g = f.w.Grid;
    const QImage shot = windowPicture(f.w, QTest::currentDataTag());
    QCOMPARE(shot.size(), f.w.size());
    // A cell's rectangle in the window's picture.
    auto inWindow = [&](int row, int column) {
        const QRect r = g->visualItemRect(g->item(row, column));
        // visualItemRect is in viewport coordinates; mapping its top left into the window gives
        // the cell's place in the window's picture.
        return QRect(g->viewport()->mapTo(&f.w, r.topLeft()), r.size());
    };
    QStyleOptionViewItem option;
    option.initFrom(g);
    // The style's grid line colour comes as an RGBA value. It must differ from the base colour, or
    // the line checks below would prove nothing.
    const QColor gridColor =
        QColor::fromRgba(static_cast<QRgb>(g->style()->styleHint(QStyle::SH_Table_GridLineColor, &option, g)));
    const QColor base = g->palette().color(QPalette::Base);
    QVERIFY(gridColor != base);

    for (int r = 0; r < rows.size(); ++r) {
        // Each "target=score" entry splits into the two texts expected in grid row r + 1, which is
        // item row r.
        const QStringList expected = rows[r].split('=');
        QCOMPARE(f.row(r + 1), expected);
        const QRect number = inWindow(r, 0);
        const QRect score = inWindow(r, 1);
        // The score stands in its own cell, right of its target's number, on its row.
        QCOMPARE(score.top(), number.top());
        QVERIFY(score.left() > number.right());
        QVERIFY2(darkPixels(shot, number) > 0, qPrintable(expected[0]));
        QVERIFY2(darkPixels(shot, score) > 0, qPrintable(rows[r]));
        // The cell's face around the text is the cells' own.
        QCOMPARE(shot.pixelColor(score.topLeft() + QPoint(2, 2)), base);
        // The grid lines below the score and right of it are drawn.
        for (int x = score.left(); x <= score.right(); ++x)
            QVERIFY2(shot.pixelColor(x, score.bottom() + 1) == gridColor, qPrintable(rows[r]));
        for (int y = score.top(); y <= score.bottom(); ++y)
            QVERIFY2(shot.pixelColor(score.right() + 1, y) == gridColor, qPrintable(rows[r]));
    }
    // What makes the cell's dark pixels is its text: without it the cell is
    // the bare face, with it back the picture is as before.
    QTableWidgetItem* first = g->item(0, 1);
    const QString text = first->text();
    // With the text removed the cell must have no dark pixel, and with the text restored the
    // picture must be identical, so the dark pixels found above come from the score's text.
    first->setText(QString());
    const QImage bare = windowPicture(f.w);
    QCOMPARE(darkPixels(bare, inWindow(0, 1)), 0);
    first->setText(text);
    QCOMPARE(windowPicture(f.w), shot);

    // The rest of the window: the buttons' captions and the header's.
    for (QWidget* b : QList<QWidget*>{f.w.CmdDownload, f.w.CmdPrint, f.w.CmdSave, f.w.CmdClear})
        QVERIFY2(darkPixels(shot, QRect(b->mapTo(&f.w, QPoint(0, 0)), b->size())) > 0,
                 qPrintable(static_cast<QPushButton*>(b)->text()));
    QHeaderView* header = g->horizontalHeader();
    for (int c = 0; c < 2; ++c) {
        // sectionViewportPosition gives the section's x in the header; the 2-pixel inset keeps the
        // section borders out of the count.
        const QRect section(header->mapTo(&f.w, QPoint(header->sectionViewportPosition(c), 0)),
                            QSize(header->sectionSize(c), header->height()));
        QVERIFY(darkPixels(shot, section.adjusted(2, 2, -2, -2)) > 0);
    }
}

void tst_hit_scores_window::commandBringsTheOneWindowForward()
{
    ScriptedContext s;
    s.t.start();
    Form1& main = s.ctx().form1();
    main.M_HitScores->trigger();
    // The window is a child of the main window, so findChildren counts the open hit-score windows.
    QList<FrmHitScores*> open = main.findChildren<FrmHitScores*>();
    QCOMPARE(open.size(), 1);
    FrmHitScores* w = open.front();
    QVERIFY(w->isVisible());
    // The window is not modal, and the main window stays usable beside it.
    QVERIFY(!w->isModal());
    QVERIFY(main.isEnabled());
    w->showMinimized();
    // A second trigger while the window is minimized restores that same window instead of making
    // another.
    main.M_HitScores->trigger();
    QCOMPARE(main.findChildren<FrmHitScores*>().size(), 1);
    QVERIFY(w->isVisible());
    QVERIFY(!w->isMinimized());
}

void tst_hit_scores_window::closingUnloadsAndClosesThePort()
{
    ScriptedContext s;
    s.t.start();
    AppContext& c = s.ctx();
    c.settings.RadioKDX = true;
    c.settings.ComPort = 2;
    // Only failure boxes are answered; with the transmitter alone there is no source dialog.
    c.modalHook = [](QDialog& d) {
        if (auto* f = qobject_cast<frmFailed*>(&d))
            f->OKButton->click();
        return d.result();
    };
    Form1& main = c.form1();
    main.M_HitScores->trigger();
    QPointer<FrmHitScores> w = main.findChildren<FrmHitScores*>().front();
    s.shared->answer("H\r\n", block(0x02, {{7, 0x12}, {9, 0x03}}), 20ms);
    w->CmdDownload->click();
    // Three rows: the header and the two listed targets.
    QCOMPARE(w->Rows(), 3);
    QVERIFY(s.shared->isOpen());

    // Closing the window empties both buffers and closes the shared port, in that order.
    w->close();
    QVERIFY(!s.shared->isOpen());
    QCOMPARE(s.shared->operations().mid(s.shared->operations().size() - 3),
             QStringList({"empty receive", "empty send", "close"}));
    // The window is deleted later, from the event loop, so QTRY waits until the QPointer has gone
    // null.
    QTRY_VERIFY(w.isNull());
    // The scores stay in the table; the next window starts with the empty grid.
    QCOMPARE(c.HitScoreData[7], QStringLiteral("12"));
    main.M_HitScores->trigger();
    QList<FrmHitScores*> open = main.findChildren<FrmHitScores*>();
    QCOMPARE(open.size(), 1);
    // The new window starts with 200 target rows and empty scores, although the table holds the
    // old ones.
    QCOMPARE(open.front()->Rows(), 201);
    QCOMPARE(open.front()->TextMatrix(7, 1), QString());
    QCOMPARE(open.front()->TextMatrix(2, 0), QStringLiteral("2"));
}

void tst_hit_scores_window::sourceRules_data()
{
    QTest::addColumn<bool>("kdx");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("answer");      // the source dialog's answer
    QTest::addColumn<bool>("dialog");         // the source dialog was shown
    QTest::addColumn<QString>("tag");         // the window's Tag afterwards
    QTest::addColumn<QStringList>("operations");
    // Opening the port empties both buffers once.
    const QStringList opened{"open", "empty receive", "empty send"};
    // Both buffers are emptied before the request and not after it, so that
    // a quick block is kept whole.
    const QStringList transmitter = opened + QStringList{"empty receive", "empty send", "write 48 0d 0a"};
    // A poll empties both buffers once more, then the receive buffer again just before each
    // request.
    const QStringList poll = opened + QStringList{"empty receive", "empty send", "empty receive", "write fa 01"};
    QTest::newRow("transmitter alone") << true << false << "" << false << "" << transmitter;
    QTest::newRow("usb alone") << false << true << "" << false << "" << poll;
    QTest::newRow("dialog: transmitter") << true << true << "KDX" << true << "1" << transmitter;
    QTest::newRow("dialog: targets") << true << true << "USB" << true << "2" << poll;
    // Cancel and the close box both leave Tag "3" and do no port work. Tag "1" and "2" record the
    // transmitter and targets choices, and without the dialog Tag stays empty.
    QTest::newRow("dialog: cancel") << true << true << "Cancel" << true << "3" << QStringList();
    QTest::newRow("dialog: close box") << true << true << "CloseBox" << true << "3" << QStringList();
    // With neither the transmitter nor USB set, Download does nothing at all and shows no message.
    QTest::newRow("no link: nothing") << false << false << "" << false << "" << QStringList();
}

void tst_hit_scores_window::sourceRules()
{
    QFETCH(bool, kdx);
    QFETCH(bool, usb);
    QFETCH(QString, answer);
    QFETCH(bool, dialog);
    QFETCH(QString, tag);
    QFETCH(QStringList, operations);
    // One target, so a poll sends a single request.
    Fixture f(kdx, usb, false, 1);
    f.source = answer;
    // Both replies are scripted, and either path gives target 1 the score "5": 0x05 from the
    // block, or 5 from the poll reply.
    f.s.shared->answer("H\r\n", block(0x01, {{1, 0x05}}), 20ms);
    f.s.shared->answer(bytes({0xFA, 1}), bytes({0xEA, 5}), 10ms);
    f.w.CmdDownload->click();
    QCOMPARE(f.dialogs.contains("Download Hit Scores"), dialog);
    QCOMPARE(f.w.Tag, tag);
    QCOMPARE(f.s.shared->operations(), operations);
    QCOMPARE(f.messages(), QStringList());
    if (!operations.isEmpty()) {
        // The port is opened with its 0.1 s pause before the first write.
        QCOMPARE(f.writes().front().first, 100);
        QCOMPARE(f.w.Rows(), 2);
        QCOMPARE(f.row(1), QStringList({"1", "5"}));
    } else {
        QCOMPARE(f.w.Rows(), 201);
    }
}

void tst_hit_scores_window::transmitterListing()
{
    Fixture f(true, false, false);
    f.s.ctx().HitScoreData[6] = QStringLiteral("old");
    f.s.shared->answer("H\r\n", block(0x03, {{5, 0x25}, {17, 0x05}, {120, 0x99}}), 30ms);
    // The menu's Download does the same as the button.
    f.w.M_Download->trigger();
    // The request is the only write, at 100 ms.
    QCOMPARE(f.writes(), (Writes{{100, "H\r\n"}}));
    QCOMPARE(f.w.Rows(), 4);
    QCOMPARE(f.row(1), QStringList({"5", "25"}));
    QCOMPARE(f.row(2), QStringList({"17", "5"}));
    QCOMPARE(f.row(3), QStringList({"120", "99"}));
    const auto& table = f.s.ctx().HitScoreData;
    QCOMPARE(table[0], QStringLiteral("3"));
    QCOMPARE(table[5], QStringLiteral("25"));
    // Target 6's "old" becomes "FF" because it is not listed: the listing rewrites every target's
    // entry.
    QCOMPARE(table[6], QStringLiteral("FF"));
    QCOMPARE(table[200], QStringLiteral("FF"));
    QCOMPARE(f.messages(), QStringList());
    QVERIFY(f.dialogs.isEmpty());
}

void tst_hit_scores_window::transmitterCounts_data()
{
    QTest::addColumn<QByteArray>("received");
    QTest::addColumn<bool>("noScores");
    QTest::addColumn<QStringList>("rows");   // "target=score" from row 1 on
    // The listing decides, whatever the count byte says.
    QTest::newRow("count 0, none listed") << block(0x00, {}) << true << QStringList();
    QTest::newRow("count 5, none listed") << block(0x05, {}) << true << QStringList();
    QTest::newRow("count 0 with a listed target") << block(0x00, {{4, 0x01}}) << false << QStringList({"4=1"});
    QTest::newRow("count 9 with three listed") << block(0x09, {{8, 0x11}, {30, 0x00}, {200, 0x99}}) << false
                                               << QStringList({"8=11", "30=0", "200=99"});
    QTest::newRow("count below the listing") << block(0x01, {{2, 0x01}, {3, 0x02}, {9, 0x30}}) << false
                                             << QStringList({"2=1", "3=2", "9=30"});
    // 0x1A has a digit above 9 and 0xF0 is above 99; the rows still follow the listing only.
    QTest::newRow("count not packed BCD") << block(0x1A, {{9, 0x04}}) << false << QStringList({"9=4"});
    QTest::newRow("count above 99") << block(0xF0, {{9, 0x04}, {10, 0x00}}) << false << QStringList({"9=4", "10=0"});
}

void tst_hit_scores_window::transmitterCounts()
{
    QFETCH(QByteArray, received);
    QFETCH(bool, noScores);
    QFETCH(QStringList, rows);
    Fixture f(true, false, false);
    // An earlier listing of 12 rows, which no row of the new one keeps.
    // (It arrives 50 ms after the request, which goes out after the port's 0.1 s pause.)
    f.s.shared->arrive(block(0x12, {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6},
                                    {7, 7}, {8, 8}, {9, 9}, {10, 0x10}, {11, 0x11}, {12, 0x12}}),
                       150ms);
    // Thirteen rows: the twelve listed targets plus the header.
    f.w.CmdDownload->click();
    QCOMPARE(f.w.Rows(), 13);
    // The grid texts are kept to show that an empty listing leaves them alone.
    const ScoreRows before = f.w.gridTexts();

    // This time the block is tied to the request, 20 ms after it.
    f.s.shared->answer("H\r\n", received, 20ms);
    f.w.CmdDownload->click();
    if (noScores) {
        // An empty listing gives this one message, titled "Quorvane" with an OK button, and the
        // grid keeps the earlier listing.
        QCOMPARE(f.messages(), QStringList({"No Hit Scores in KDX"}));
        QCOMPARE(f.prompts().lastMessage().title, QStringLiteral("Quorvane"));
        QCOMPARE(f.prompts().lastMessage().buttons, MsgButtons::OK);
        QCOMPARE(f.w.gridTexts(), before);
        return;
    }
    QCOMPARE(f.messages(), QStringList());
    QStringList got;
    for (int r = 1; r < f.w.Rows(); ++r)
        got << f.w.TextMatrix(r, 0) + u'=' + f.w.TextMatrix(r, 1);
    QCOMPARE(got, rows);
}

void tst_hit_scores_window::transmitterSilentOrShort_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("silent") << 0;
    // 200 bytes, one short of the block.
    QTest::newRow("one byte short") << 200;
}

void tst_hit_scores_window::transmitterSilentOrShort()
{
    QFETCH(int, length);
    Fixture f(true, false, false);
    f.s.ctx().HitScoreData[3] = QStringLiteral("7");
    f.s.ctx().HitScoreData[0] = QStringLiteral("5");
    // In the silent case nothing is scripted, so no byte ever arrives.
    if (length > 0)
        f.s.shared->answer("H\r\n", block(0x01, {{3, 0x09}}).left(length), 20ms);
    f.w.CmdDownload->click();
    QCOMPARE(f.dialogs, QStringList({"Communication Failed"}));
    // The request went out after the 0.1 s pause; the limit is 1.0 s from there.
    QCOMPARE(f.s.clock.elapsed(), 1100ms);
    QCOMPARE(f.messages(), QStringList());
    // Entry 0 goes from "5" to "0", while target 3 keeps its "7".
    QCOMPARE(f.s.ctx().HitScoreData[0], QStringLiteral("0"));
    QCOMPARE(f.s.ctx().HitScoreData[3], QStringLiteral("7"));
    QCOMPARE(f.w.Rows(), 201);
    // The grid keeps its empty score for target 3; the table's "7" is not shown.
    QCOMPARE(f.row(3), QStringList({"3", ""}));
}

void tst_hit_scores_window::pollOverRadio()
{
    Fixture f(false, true, false, 10);
    f.s.ctx().HitScoreData[4] = QStringLiteral("old");
    // Target 4 never answers.
    f.targetsAnswer(10, {4});
    f.w.CmdDownload->click();
    // One request per target, each right after the previous reply (10 ms),
    // the silent target's after its 0.15 s limit.
    Writes expected;
    // Requests go out at 100, 110, 120 and 130 ms. Target 4's limit adds 150 ms, so target 5's
    // request goes at 280 ms and target 10's at 330 ms.
    qint64 at = 100;
    for (int t = 1; t <= 10; ++t) {
        expected.append({at, bytes({0xFA, t})});
        at += t == 4 ? 150 : 10;
    }
    QCOMPARE(f.writes(), expected);
    // The receive buffer is emptied just before each request.
    const QStringList ops = f.s.shared->operations();
    // The first operation is "open", so no write can be at index 0 and ops[i - 1] always exists.
    for (int i = 0; i < ops.size(); ++i)
        if (ops[i].startsWith("write"))
            QCOMPARE(ops[i - 1], QStringLiteral("empty receive"));
    QCOMPARE(f.w.Rows(), 11);
    for (int t = 1; t <= 10; ++t)
        QCOMPARE(f.row(t), QStringList({QString::number(t), t == 4 ? "old" : QString::number(10 * t)}));
    QCOMPARE(f.s.ctx().HitScoreData[10], QStringLiteral("100"));
    QCOMPARE(f.messages(), QStringList());
    // Every pass of the waits ran the window events.
    QVERIFY(f.s.clock.eventPasses() >= 10);
}

void tst_hit_scores_window::pollAfterListingNumbersEveryRow()
{
    Fixture f(true, true, false, 6);
    f.source = "KDX";
    // The listing sets targets 2 and 5 and writes "FF" for every other target.
    f.s.shared->answer("H\r\n", block(0x02, {{2, 0x41}, {5, 0x07}}), 20ms);
    f.w.CmdDownload->click();
    QCOMPARE(f.w.Rows(), 3);
    QCOMPARE(f.row(1), QStringList({"2", "41"}));

    f.source = "USB";
    // Targets 2 and 3 stay silent in the poll.
    f.targetsAnswer(6, {2, 3});
    f.w.CmdDownload->click();
    // The poll rebuilds the grid with one row for each of targets 1 to 6, whatever the listing
    // held.
    QCOMPARE(f.w.Rows(), 7);
    for (int t = 1; t <= 6; ++t)
        QCOMPARE(f.w.TextMatrix(t, 0), QString::number(t));
    QCOMPARE(f.row(2), QStringList({"2", "41"}));   // silent: its transmitter text
    // Target 3 was not listed, so the silent target shows the listing's "FF".
    QCOMPARE(f.row(3), QStringList({"3", "FF"}));
    // Target 5's listed "7" is replaced by its poll reply, 50.
    QCOMPARE(f.row(5), QStringList({"5", "50"}));
}

void tst_hit_scores_window::pollHoldsTheWindow()
{
    Fixture f(false, true, false, 20);
    f.w.show();
    f.targetsAnswer(20);
    QList<bool> enabled;
    int writesAtPress = -1;
    // This runs inside the poll's waits at 200 ms on the manual clock; with requests every 10 ms
    // from 100 ms, about ten have gone out by then.
    f.s.clock.at(200ms, [&] {
        // Four buttons and four menu actions are recorded, and all eight must be disabled.
        for (QWidget* b : QList<QWidget*>{f.w.CmdDownload, f.w.CmdPrint, f.w.CmdSave, f.w.CmdClear})
            enabled << b->isEnabled();
        for (QAction* a : {f.w.M_Download, f.w.M_Print, f.w.M_Save, f.w.M_File->menuAction()})
            enabled << a->isEnabled();
        writesAtPress = static_cast<int>(f.writes().size());
        // Nothing starts again inside the poll: not by the buttons, the
        // menu or the handlers themselves.
        QTest::mouseClick(f.w.CmdDownload, Qt::LeftButton);
        QTest::mouseClick(f.w.CmdClear, Qt::LeftButton);
        f.w.M_Save->trigger();
        // The handlers are also called directly, bypassing the disabled widgets.
        f.w.CmdDownload_Click();
        f.w.CmdClear_Click();
        f.w.CmdSave_Click();
        f.w.CmdPrint_Click();
        // A close waits until the poll has ended.
        f.w.close();
        QVERIFY(f.w.isVisible());
        QVERIFY(f.w.isLoaded());
        QVERIFY(f.s.shared->isOpen());
    });
    f.w.CmdDownload->click();
    // Eight flags, every one false.
    QCOMPARE(enabled, QList<bool>(8, false));
    QVERIFY(writesAtPress > 0 && writesAtPress < 20);
    // Twenty writes: the presses inside the poll added none.
    QCOMPARE(f.writes().size(), 20);   // one request per target, no more
    QVERIFY(f.prompts().shown.isEmpty());
    QVERIFY(f.dialogs.isEmpty());
    // Then the window closed, with the port, keeping every score.
    QVERIFY(!f.w.isVisible());
    QVERIFY(!f.w.isLoaded());
    QVERIFY(!f.s.shared->isOpen());
    // Target 20's reply of 200 is kept although the window has closed.
    QCOMPARE(f.s.ctx().HitScoreData[20], QStringLiteral("200"));
    // The button is enabled again once the poll is over.
    QVERIFY(f.w.CmdDownload->isEnabled());
}

void tst_hit_scores_window::pollEndsWhenThePortGoes_data()
{
    QTest::addColumn<QString>("what");
    QTest::newRow("closed") << "close";
    QTest::newRow("moved to another port") << "move";
    QTest::newRow("carrier switched") << "carrier";
}

void tst_hit_scores_window::pollEndsWhenThePortGoes()
{
    QFETCH(QString, what);
    Fixture f(false, true, false, 10);
    f.s.ctx().HitScoreData[9] = QStringLiteral("kept");
    f.targetsAnswer(10);
    // Inside the fifth target's wait another window takes the port.
    f.s.clock.at(145ms, [&] {
        AppContext& c = f.s.ctx();
        if (what == "close") {
            CloseComPort(c);
        } else if (what == "move") {
            CloseComPort(c);
            c.settings.ComPort = 5;
            // The port is reopened on COM 5, so a port is open, but not the one the poll started
            // on.
            QVERIFY(OpenComPort(c));
        } else {
            // Switching the carrier to Wi-Fi also ends the poll.
            c.settings.RadioUSB = false;
            c.settings.RadioWiFi = true;
        }
    });
    f.w.CmdDownload->click();
    // Nothing is written after target 5's request, and no message is shown.
    QCOMPARE(f.writes().size(), 5);
    QCOMPARE(f.writes().back().second, bytes({0xFA, 5}));
    QCOMPARE(f.messages(), QStringList());
    QCOMPARE(f.w.Rows(), 11);
    QCOMPARE(f.row(4), QStringList({"4", "40"}));
    // Target 4 answered before the port went; target 9 was never reached and keeps "kept".
    QCOMPARE(f.row(9), QStringList({"9", "kept"}));
}

void tst_hit_scores_window::pollOverWifiWithoutModuleFailsOnce()
{
    // The Wi-Fi address is unusable: no module answers. The poll goes on over
    // Wi-Fi although the transmitter's port does not open, and tells of the
    // missing module once, not once per target.
    Fixture f(true, false, true, 30);
    f.source = "USB";
    // An empty server address leaves no module to reach.
    f.s.ctx().ethernetSetup().txtbxServerIP->setText(QString());
    f.s.shared->refuseOpen = true;
    f.s.ctx().HitScoreData[1] = QStringLiteral("3");
    f.w.CmdDownload->click();
    const QStringList m = f.messages();
    // The failed port and the missing module are each reported once, with at most three messages
    // in all.
    QCOMPARE(m.count("Comm Port 2 in use or invalid"), 1);
    QCOMPARE(m.count(WifiNotConnectedText), 1);
    QVERIFY(m.size() <= 3);
    // The shared serial port is never written to.
    QVERIFY(f.s.shared->writes().isEmpty());
    QCOMPARE(f.w.Rows(), 31);
    // Target 1 keeps its "3".
    QCOMPARE(f.row(1), QStringList({"1", "3"}));
}

void tst_hit_scores_window::clear_data()
{
    QTest::addColumn<bool>("usb");
    QTest::addColumn<bool>("wifi");
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QStringList>("operations");
    // The clear opens the port, empties both buffers again, then writes its one message; no block
    // request goes out, although the transmitter is also set.
    QTest::newRow("usb, OK") << true << false << MsgResult::OK
                             << QStringList({"open", "empty receive", "empty send", "empty receive", "empty send",
                                             "write fb e7"});
    // With Wi-Fi also set, the clear goes over USB only: the port operations are the same as for
    // USB alone.
    QTest::newRow("usb and wifi: usb only") << true << true << MsgResult::OK
                                            << QStringList({"open", "empty receive", "empty send",
                                                            "empty receive", "empty send", "write fb e7"});
    // Cancel leaves the port untouched.
    QTest::newRow("usb, Cancel") << true << false << MsgResult::Cancel << QStringList();
    // Without USB or Wi-Fi the question is still asked, but nothing is sent.
    QTest::newRow("no link") << false << false << MsgResult::OK << QStringList();
}

void tst_hit_scores_window::clear()
{
    QFETCH(bool, usb);
    QFETCH(bool, wifi);
    QFETCH(MsgResult, answer);
    QFETCH(QStringList, operations);
    // The transmitter is always set and its block scripted, which shows that the clear never reads
    // the block.
    Fixture f(true, usb, wifi, 5);
    f.s.ctx().HitScoreData[2] = QStringLiteral("12");
    f.s.shared->answer("H\r\n", block(0x01, {{2, 0x12}}), 20ms);
    // The answer is queued for the question the clear asks first.
    f.prompts().answerMessage(answer);
    f.w.CmdClear->click();
    QCOMPARE(f.messages(), QStringList({"Clear Scores from Targets?"}));
    const MessageRequest& q = f.prompts().lastMessage();
    QCOMPARE(q.buttons, MsgButtons::OKCancel);
    QCOMPARE(q.title, QStringLiteral("Quorvane"));
    QCOMPARE(f.s.shared->operations(), operations);
    if (!operations.isEmpty())
        QCOMPARE(f.writes().back().first, 100);   // after the port's 0.1 s pause
    // Neither the table nor the grid changes.
    QCOMPARE(f.s.ctx().HitScoreData[2], QStringLiteral("12"));
    QCOMPARE(f.w.Rows(), 201);
    // Every queued answer was used, so the question was asked in every case, even without a link.
    QCOMPARE(f.prompts().unanswered, 0);
}

void tst_hit_scores_window::portThatDoesNotOpen_data()
{
    QTest::addColumn<bool>("kdx");
    QTest::addColumn<bool>("usb");
    QTest::addColumn<QString>("command");
    QTest::newRow("transmitter") << true << false << "download";
    QTest::newRow("poll over usb") << false << true << "download";
    QTest::newRow("dialog: poll over usb") << true << true << "download";
    QTest::newRow("clear over usb") << false << true << "clear";
}

void tst_hit_scores_window::portThatDoesNotOpen()
{
    QFETCH(bool, kdx);
    QFETCH(bool, usb);
    QFETCH(QString, command);
    Fixture f(kdx, usb, false, 5);
    f.source = "USB";
    // refuseOpen makes every attempt to open the port fail.
    f.s.shared->refuseOpen = true;
    if (command == "clear") {
        f.prompts().answerMessage(MsgResult::OK);
        f.w.CmdClear->click();
    } else {
        f.w.CmdDownload->click();
    }
    QStringList expected;
    if (command == "clear")
        expected << "Clear Scores from Targets?";
    expected << "Comm Port 2 in use or invalid";
    QCOMPARE(f.messages(), expected);
    // The port message is shown as critical.
    QCOMPARE(f.prompts().lastMessage().icon, MsgIcon::Critical);
    // It ends there: nothing written, no "Communication Failed", no change, no wait.
    QVERIFY(f.s.shared->writes().isEmpty());
    QVERIFY(!f.dialogs.contains("Communication Failed"));
    QCOMPARE(f.w.Rows(), 201);
    // The clock shows only the 100 ms opening pause, with no reply limit after it.
    QCOMPARE(f.s.clock.elapsed(), 100ms);
}

void tst_hit_scores_window::save_data()
{
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QByteArray>("expected");   // the first three lines; empty for the workbook
    // In the comma form every field is quoted, and lines end in CR LF.
    QTest::newRow("comma") << 1 << QByteArray("\"Target Num\",\"Hit Score\"\r\n\"5\",\"25\"\r\n\"17\",\"5\"\r\n");
    QTest::newRow("tab") << 2 << QByteArray("Target Num\tHit Score\r\n5\t25\r\n17\t5\r\n");
    // A workbook is checked by its cells instead of its bytes.
    QTest::newRow("workbook") << 3 << QByteArray();
}

void tst_hit_scores_window::save()
{
    QFETCH(int, filterIndex);
    QFETCH(QByteArray, expected);
    Fixture f(true, false, false);
    f.s.shared->answer("H\r\n", block(0x02, {{5, 0x25}, {17, 0x05}}), 20ms);
    f.w.CmdDownload->click();
    const QString path = f.dir.filePath("scores.out");
    // answerFile queues the path for the save dialog; the filterIndex set on that answer picks the
    // form.
    f.prompts().answerFile(path);
    f.prompts().fileAnswers.last().filterIndex = filterIndex;
    f.w.CmdSave->click();
    const FileRequest& r = f.prompts().lastFile();
    QVERIFY(r.save);
    // The filter lists description|pattern pairs, with index 1 for comma, 2 for tab and 3 for the
    // workbook.
    QCOMPARE(r.filter, QStringLiteral("Comma Delimited (*.csv)|*.csv|Tab Delimited (*.txt)|*.txt|Excel (*.xlsx)|*.xlsx"));
    QCOMPARE(r.filterIndex, 1);
    // The first save dialog offers no file name.
    QCOMPARE(r.fileName, QString());
    QCOMPARE(f.messages(), QStringList());
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray content = file.readAll();
    if (!expected.isEmpty()) {
        QCOMPARE(content, expected);
    } else {
        // A workbook: sheet "Sheet1", the header as text, the numbers as numbers.
        QVERIFY(content.startsWith("PK"));
        QString sheet;
        // A leading apostrophe marks a text cell; the numbers are stored as numbers.
        QCOMPARE(workbookCells(path, &sheet),
                 QStringList({"A1='Target Num", "B1='Hit Score", "A2=5", "B2=25", "A3=17", "B3=5"}));
        QCOMPARE(sheet, QStringLiteral("Sheet1"));
    }
    // The next dialog offers the path, with the comma filter preselected again.
    f.prompts().cancelFile();
    f.w.M_Save->trigger();
    QCOMPARE(f.prompts().lastFile().fileName, path);
    // The filter is back at comma although the workbook was chosen last time.
    QCOMPARE(f.prompts().lastFile().filterIndex, 1);
}

void tst_hit_scores_window::saveNamedWithoutExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("written");
    QTest::newRow("comma") << "scores1" << 1 << "scores1.csv";
    QTest::newRow("tab") << "scores1" << 2 << "scores1.txt";
    QTest::newRow("workbook") << "scores1" << 3 << "scores1.xlsx";
    // The dot in the folder name a.b is not an extension, so ".csv" is added.
    QTest::newRow("dot in a folder name") << "a.b/scores1" << 1 << "a.b/scores1.csv";
    // The leading dot of a hidden file's name is not an extension either, so ".scores" becomes
    // ".scores.txt".
    QTest::newRow("a hidden file's dot") << ".scores" << 2 << ".scores.txt";
    // A trailing dot is completed without doubling it: "scores." becomes "scores.csv".
    QTest::newRow("a dot at the end") << "scores." << 1 << "scores.csv";
    // A typed extension is kept even when the chosen filter is a different one.
    QTest::newRow("an extension as typed") << "scores1.txt" << 1 << "scores1.txt";
    // "match.day.csv" with the workbook filter is written under that name, with workbook content.
    QTest::newRow("another type's extension") << "match.day.csv" << 3 << "match.day.csv";
}

void tst_hit_scores_window::saveNamedWithoutExtension()
{
    QFETCH(QString, typed);
    QFETCH(int, filterIndex);
    QFETCH(QString, written);
    Fixture f(true, false, false);
    // The folder a.b must exist for the typed "a.b/scores1" to be written.
    QVERIFY(QDir(f.dir.path()).mkpath("a.b"));
    f.prompts().answerFile(f.dir.filePath(typed));
    f.prompts().fileAnswers.last().filterIndex = filterIndex;
    f.w.CmdSave->click();
    QCOMPARE(f.messages(), QStringList());
    QStringList files;
    // Files in both folders, hidden ones included, are collected; exactly one must exist, the
    // completed name.
    for (const QString& d : {QString(), QStringLiteral("a.b/")})
        for (const QString& name : QDir(f.dir.filePath(d)).entryList(QDir::Files | QDir::Hidden))
            files << d + name;
    QCOMPARE(files, QStringList({written}));
    // The file holds the chosen form, whatever its name says.
    QFile file(f.dir.filePath(written));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray head = file.read(30);
    // The first bytes show the form: a quoted header, a tab after the header's first text, or the
    // zip signature.
    QVERIFY2(head.startsWith(filterIndex == 1 ? "\"Target Num\"" : filterIndex == 2 ? "Target Num\t" : "PK"),
             head.constData());
    // The next dialog offers the file that was written.
    f.prompts().cancelFile();
    f.w.CmdSave->click();
    // The next dialog offers the completed name that was written.
    QCOMPARE(f.prompts().lastFile().fileName, f.dir.filePath(written));
}

void tst_hit_scores_window::saveReplacesOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("filterIndex");
    QTest::addColumn<QString>("existing");   // a file there before the save
    QTest::addColumn<bool>("asked");         // the program asks before replacing it
    QTest::addColumn<MsgResult>("answer");
    QTest::addColumn<QString>("written");    // the file the save writes; empty: none
    QTest::newRow("no extension, its file exists, Yes")
        << "scores1" << 1 << "scores1.csv" << true << MsgResult::Yes << "scores1.csv";
    QTest::newRow("no extension, its file exists, No")
        << "scores1" << 1 << "scores1.csv" << true << MsgResult::No << "";
    QTest::newRow("no extension, tab file exists, No")
        << "scores1" << 2 << "scores1.txt" << true << MsgResult::No << "";
    QTest::newRow("no extension, workbook exists, Yes")
        << "scores1" << 3 << "scores1.xlsx" << true << MsgResult::Yes << "scores1.xlsx";
    QTest::newRow("no extension in a dotted folder, exists, No")
        << "a.b/scores1" << 1 << "a.b/scores1.csv" << true << MsgResult::No << "";
    QTest::newRow("no extension, nothing there")
        << "scores1" << 1 << "" << false << MsgResult::No << "scores1.csv";
    // A file named exactly as typed does not stop the save or prompt a question, because
    // "scores1.csv" is written beside it.
    QTest::newRow("no extension, only the typed name exists")
        << "scores1" << 1 << "scores1" << false << MsgResult::No << "scores1.csv";
    // A file for another filter's extension does not count as the file to replace.
    QTest::newRow("no extension, another type's file exists")
        << "scores1" << 1 << "scores1.txt" << false << MsgResult::No << "scores1.csv";
    // The dialog itself asked before returning a name it will replace.
    QTest::newRow("extension typed, file exists")
        << "scores1.csv" << 1 << "scores1.csv" << false << MsgResult::No << "scores1.csv";
    QTest::newRow("extension typed, nothing there")
        << "scores1.csv" << 1 << "" << false << MsgResult::No << "scores1.csv";
}

void tst_hit_scores_window::saveReplacesOnlyWhenAsked()
{
    QFETCH(QString, typed);
    QFETCH(int, filterIndex);
    QFETCH(QString, existing);
    QFETCH(bool, asked);
    QFETCH(MsgResult, answer);
    QFETCH(QString, written);
    Fixture f(true, false, false);
    f.s.shared->answer("H\r\n", block(0x02, {{5, 0x25}, {17, 0x05}}), 20ms);
    f.w.CmdDownload->click();
    QVERIFY(QDir(f.dir.path()).mkpath("a.b"));
    // Earlier content that the save would overwrite, so a replacement shows.
    const QByteArray earlier("earlier\r\n");
    // expected maps each name relative to dir to the content it must hold afterwards.
    QMap<QString, QByteArray> expected;   // every file afterwards, by name
    if (!existing.isEmpty()) {
        QFile e(f.dir.filePath(existing));
        QVERIFY(e.open(QIODevice::WriteOnly));
        e.write(earlier);
        expected[existing] = earlier;
    }
    if (asked)
        f.prompts().answerMessage(answer);
    f.prompts().answerFile(f.dir.filePath(typed));
    f.prompts().fileAnswers.last().filterIndex = filterIndex;
    f.w.CmdSave->click();

    if (asked) {
        // The question the dialog asks for the name it returns, here for the
        // file that is written.
        QCOMPARE(f.messages(), QStringList({QFileInfo(existing).fileName()
                                            + " already exists.\nDo you want to replace it?"}));
        const MessageRequest& q = f.prompts().lastMessage();
        QCOMPARE(q.title, QStringLiteral("Save As"));
        QCOMPARE(q.buttons, MsgButtons::YesNo);
        QCOMPARE(q.icon, MsgIcon::Warning);
        QCOMPARE(q.defaultButton, std::optional<MsgResult>(MsgResult::No));
    } else {
        QCOMPARE(f.messages(), QStringList());
    }
    QCOMPARE(f.prompts().unanswered, 0);
    if (filterIndex == 1)
        expected[written] = "\"Target Num\",\"Hit Score\"\r\n\"5\",\"25\"\r\n\"17\",\"5\"\r\n";
    else if (filterIndex == 2)
        expected[written] = "Target Num\tHit Score\r\n5\t25\r\n17\t5\r\n";
    // When nothing is written, written is empty and the comma or tab content was stored under the
    // empty key, so that entry is dropped; after No, the existing file keeps "earlier".
    expected.remove(QString());
    QMap<QString, QByteArray> files;
    for (const QString& d : {QString(), QStringLiteral("a.b/")})
        for (const QString& name : QDir(f.dir.filePath(d)).entryList(QDir::Files | QDir::Hidden)) {
            QFile file(f.dir.filePath(d + name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            files[d + name] = file.readAll();
        }
    // A workbook's bytes are not compared: its cells are checked, then it is left out of both
    // maps.
    if (filterIndex == 3 && !written.isEmpty()) {
        QString sheet;
        QCOMPARE(workbookCells(f.dir.filePath(written), &sheet),
                 QStringList({"A1='Target Num", "B1='Hit Score", "A2=5", "B2=25", "A3=17", "B3=5"}));
        QVERIFY(files[written].startsWith("PK"));
        files.remove(written);
        expected.remove(written);
    }
    QCOMPARE(files, expected);
    // The next dialog offers the file written, or the name as typed.
    f.prompts().cancelFile();
    f.w.CmdSave->click();
    // After No, the dialog offers the name as typed.
    QCOMPARE(f.prompts().lastFile().fileName, f.dir.filePath(written.isEmpty() ? typed : written));
}

void tst_hit_scores_window::saveWithTheQtDialogAsksOnce()
{
    // The window with the program's own prompts: Qt's file dialog and boxes.
    QtPrompts prompts;
    QTemporaryDir programDir;
    // The real Qt prompts run on an AppContext with a temporary program folder.
    AppContext ctx(prompts, programDir.path());
    FrmHitScores w(ctx);
    QTemporaryDir dir;
    const QString target = dir.filePath("scores1.csv");
    const QByteArray earlier("earlier\r\n");
    auto writeEarlier = [&] {
        QFile e(target);
        QVERIFY(e.open(QIODevice::WriteOnly));
        e.write(earlier);
    };
    auto content = [&] {
        QFile e(target);
        return e.open(QIODevice::ReadOnly) ? e.readAll() : QByteArray();
    };
    auto save = [&](const QString& typed, QMessageBox::StandardButton answer) {
        // saveThroughQtDialog types the path into Qt's file dialog, answers each message box with
        // answer, and returns the boxes shown while the click ran.
        return saveThroughQtDialog(dir.filePath(typed), answer, [&] { w.CmdSave->click(); });
    };
    const QString text = QStringLiteral("scores1.csv already exists.\nDo you want to replace it?");

    // The name with its extension: the dialog asks, the program does not ask again.
    writeEarlier();
    // With the extension typed, Qt's dialog asks its own question and the program asks nothing
    // more, so one box is shown.
    const QList<ShownBox> own = save(QStringLiteral("scores1.csv"), QMessageBox::Yes);
    QCOMPARE(own.size(), 1);
    QCOMPARE(own[0].text, text);
    // Yes writes the grid in the comma form.
    QCOMPARE(content(), commaDelimitedScores(w.gridTexts()));
    // The grid has no scores yet, so target 1's row reads "1","".
    QVERIFY(content().startsWith("\"Target Num\",\"Hit Score\"\r\n\"1\",\"\"\r\n"));

    // The name without: the dialog has nothing to ask; the program asks the
    // same question, once, for the completed name. No writes nothing.
    writeEarlier();
    // Without the extension, the program asks the same question for the completed name
    // "scores1.csv".
    const QList<ShownBox> program = save(QStringLiteral("scores1"), QMessageBox::No);
    QCOMPARE(program.size(), 1);
    QCOMPARE(program[0].text, own[0].text);
    QCOMPARE(program[0].title, own[0].title);
    QCOMPARE(program[0].buttons, own[0].buttons);
    QCOMPARE(program[0].icon, own[0].icon);
    QCOMPARE(program[0].defaultButton, own[0].defaultButton);
    QCOMPARE(program[0].defaultButton, QMessageBox::No);
    // No leaves the earlier file as it was and writes no other file.
    QCOMPARE(content(), earlier);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"scores1.csv"}));

    // Yes replaces it.
    writeEarlier();
    // Yes replaces the file under the same completed name.
    const QList<ShownBox> yes = save(QStringLiteral("scores1"), QMessageBox::Yes);
    QCOMPARE(yes.size(), 1);
    QCOMPARE(content(), commaDelimitedScores(w.gridTexts()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"scores1.csv"}));
}

void tst_hit_scores_window::saveCancelledOrFailing()
{
    Fixture f(true, false, false);
    const QString earlier = f.dir.filePath("earlier.csv");
    f.prompts().answerFile(earlier);
    f.w.CmdSave->click();
    QFile e(earlier);
    QVERIFY(e.open(QIODevice::ReadOnly));
    const QByteArray full = e.readAll();
    // 201 line ends: the header and 200 target rows.
    QCOMPARE(full.count("\r\n"), 201);
    QVERIFY(full.startsWith("\"Target Num\",\"Hit Score\"\r\n\"1\",\"\"\r\n"));
    e.close();

    // Cancelled: nothing written, also not to the earlier path.
    QFile::remove(earlier);
    f.prompts().cancelFile();
    f.w.CmdSave->click();
    // A cancelled dialog does not fall back to the path used before.
    QVERIFY(!QFile::exists(earlier));
    QCOMPARE(f.messages(), QStringList());

    // A folder that does not exist: a message naming the file; the grid stays.
    const QString bad = f.dir.filePath("missing/scores.csv");
    f.prompts().answerFile(bad);
    f.w.CmdSave->click();
    QCOMPARE(f.messages().size(), 1);
    // The single message includes the path that could not be written.
    QVERIFY(f.messages().front().contains(bad));
    QCOMPARE(f.prompts().lastMessage().icon, MsgIcon::Critical);
    QCOMPARE(f.w.Rows(), 201);
    // The save button stays enabled after the failure.
    QVERIFY(f.w.CmdSave->isEnabled());
}

void tst_hit_scores_window::printDialog()
{
    Fixture f(true, false, false);
    // The print dialog is built directly on the window here, without going through the hook.
    frmPrint d(f.w);
    QCOMPARE(d.windowTitle(), QStringLiteral("Print"));
    QCOMPARE(d.Frame1->title(), QStringLiteral("Print Range"));
    // Option1 offers the range from 1 to the grid's last target row.
    QCOMPARE(d.Option1->text(), QStringLiteral("1-200"));
    QVERIFY(d.Option1->isChecked());
    QCOMPARE(d.Option2->text(), QStringLiteral("1 - "));
    QCOMPARE(d.txtRange->text(), QString());
    QCOMPARE(d.Label1->text(), QStringLiteral("Header"));
    QCOMPARE(d.txtHeader->text(), QString());
    QCOMPARE(d.OKButton->text(), QStringLiteral("OK"));
    QCOMPARE(d.CancelButton->text(), QStringLiteral("Cancel"));

    f.s.shared->answer("H\r\n", block(0x03, {{5, 0x25}, {17, 0x05}, {120, 0x99}}), 20ms);
    f.w.CmdDownload->click();
    frmPrint listing(f.w);
    // After a three-row listing, the offered range is "1-3".
    QCOMPARE(listing.Option1->text(), QStringLiteral("1-3"));
}

void tst_hit_scores_window::printRanges_data()
{
    QTest::addColumn<bool>("typedRange");
    QTest::addColumn<QString>("range");
    QTest::addColumn<QString>("rangeEnd");
    QTest::addColumn<int>("pages");
    QTest::addColumn<int>("lastRow");   // the last grid row printed, 0 for the header row alone
    // Without a typed range every row prints: PrintRangeEnd is 201, the grid's row count, over 2
    // pages.
    QTest::newRow("every row") << false << "" << "201" << 2 << 200;
    // PrintRangeEnd is the typed number plus one.
    QTest::newRow("50") << true << "50" << "51" << 1 << 50;
    QTest::newRow("100") << true << "100" << "101" << 1 << 100;
    QTest::newRow("101") << true << "101" << "102" << 2 << 101;
    // Only the whole part of "120.9" counts, so rows 1 to 120 print and PrintRangeEnd is "121".
    QTest::newRow("whole part") << true << "120.9" << "121" << 2 << 120;
    // An empty or negative range prints the header row alone, with PrintRangeEnd "1".
    QTest::newRow("empty: the header row alone") << true << "" << "1" << 1 << 0;
    QTest::newRow("negative") << true << "-7" << "1" << 1 << 0;
    // Twenty nines are held to the grid's size, 201.
    QTest::newRow("huge") << true << QString(20, u'9') << "201" << 2 << 200;
}

void tst_hit_scores_window::printRanges()
{
    QFETCH(bool, typedRange);
    QFETCH(QString, range);
    QFETCH(QString, rangeEnd);
    QFETCH(int, pages);
    QFETCH(int, lastRow);
    Fixture f(true, false, false);
    // Each print in this test uses the header "Match Day".
    f.print = {PrintAnswer::OK, typedRange, range, QStringLiteral("Match Day")};
    f.w.CmdPrint->click();
    QCOMPARE(f.dialogs, QStringList({"Print"}));
    QCOMPARE(f.printOption1, QStringLiteral("1-200"));
    // Tag is "0" after the print dialog's OK.
    QCOMPARE(f.w.Tag, QStringLiteral("0"));
    QCOMPARE(f.w.PrintHeader, QStringLiteral("Match Day"));
    QCOMPARE(f.w.PrintRangeEnd, rangeEnd);
    QCOMPARE(f.messages(), QStringList());
    QCOMPARE(pdfPages(f.pdf), pages);
    QStringList all;
    for (int p = 1; p <= pages; ++p) {
        const QStringList words = pdfWords(f.pdf, p);
        // The header on every page, each column topped by the grid's header row.
        QCOMPARE(words.mid(0, 2), QStringList({"Match", "Day"}));
        // A page holds up to 100 rows in columns of 50, each column topped by the header row with
        // its word "Num". For lastRow 101, page 1 has 100 rows and 2 "Num", and page 2 has 1 row
        // and 1 "Num"; for lastRow 0, one header alone.
        const int rowsOnPage = std::clamp(lastRow - (p - 1) * 100, 0, 100);
        QCOMPARE(int(words.count("Num")), std::max(1, (rowsOnPage + 49) / 50));
        all += words;
    }
    // The last row's target number is printed, and the number after it is not.
    if (lastRow > 0)
        QVERIFY(all.contains(QString::number(lastRow)));
    QVERIFY(!all.contains(QString::number(lastRow + 1)));
    // The grid on the screen is as before.
    QCOMPARE(f.w.Rows(), 201);
    QCOMPARE(f.w.TextMatrix(200, 0), QStringLiteral("200"));
}

void tst_hit_scores_window::printedHeaderLook()
{
    Fixture f(true, false, false);
    f.print = {PrintAnswer::OK, true, "3", QStringLiteral("Match Day")};
    f.w.CmdPrint->click();
    // Bold, 14 point (the grid's texts are 8 point), underlined along its width.
    QVERIFY(tool(QStringLiteral("pdffonts"), {f.pdf}).contains(QStringLiteral("Bold")));
    const QRectF match = wordBox(f.pdf, "Match");
    const QRectF day = wordBox(f.pdf, "Day");
    const QRectF num = wordBox(f.pdf, "Num");
    QVERIFY(!match.isNull() && !day.isNull() && !num.isNull());
    // The height of "Match" against that of "Num" must be 14/8 = 1.75, within 0.05.
    QVERIFY2(qAbs(match.height() / num.height() - 14.0 / 8.0) < 0.05, qPrintable(QString::number(match.height())));
    // The header's word box is between 14 and 19.6 points high.
    QVERIFY(match.height() >= 14.0 && match.height() <= 14.0 * 1.4);
    // The underline must run under both words of the header.
    QVERIFY(underlined(f.pdf, match.united(day), f.dir.path()));
    // Centred on 47.5 % of an A4 or Letter page's width.
    const double centre = match.united(day).center().x();
    // 47.5 % of an A4 width of 595 points is about 282.6, and of a Letter width of 612 points
    // about 290.7; the centre must be within 6 points of one of them.
    QVERIFY2(qAbs(centre - 0.475 * 595.0) < 6 || qAbs(centre - 0.475 * 612.0) < 6, qPrintable(QString::number(centre)));
}

void tst_hit_scores_window::printCancelled_data()
{
    QTest::addColumn<int>("action");
    QTest::newRow("Cancel") << int(PrintAnswer::Cancel);
    QTest::newRow("close box") << int(PrintAnswer::CloseBox);
}

void tst_hit_scores_window::printCancelled()
{
    QFETCH(int, action);
    Fixture f(true, false, false);
    f.print = {PrintAnswer::OK, true, "30", "First"};
    f.w.CmdPrint->click();
    // The first print, confirmed with OK and range 30, sets PrintRangeEnd to "31"; its PDF is then
    // removed, so a second printout would show.
    QVERIFY(QFile::remove(f.pdf));
    f.print = {PrintAnswer::Action(action), true, "80", "Second"};
    f.w.M_Print->trigger();
    // A cancelled or closed dialog sets Tag to "1" and prints nothing.
    QCOMPARE(f.w.Tag, QStringLiteral("1"));
    QVERIFY(!QFile::exists(f.pdf));
    // The confirmed values stay for the next print.
    QCOMPARE(f.w.PrintHeader, QStringLiteral("First"));
    // The values typed into the cancelled dialog, "80" and "Second", are not kept.
    QCOMPARE(f.w.PrintRangeEnd, QStringLiteral("31"));
    QCOMPARE(f.messages(), QStringList());
}

void tst_hit_scores_window::printerMissingOrFailing()
{
    Fixture f(true, false, false);
    f.printerMissing = true;
    f.w.CmdPrint->click();
    // Said before the print dialog asks for the range and the header.
    QCOMPARE(f.dialogs, QStringList());
    QCOMPARE(f.messages().size(), 1);
    QVERIFY(f.messages().front().contains("printer", Qt::CaseInsensitive));
    QCOMPARE(f.prompts().lastMessage().icon, MsgIcon::Critical);

    // A printer that cannot take the job: the message names it.
    f.printerMissing = false;
    // printerSource reads pdf when it is called, so the next print writes into a folder that does
    // not exist.
    f.pdf = f.dir.filePath("missing/scores.pdf");
    f.w.CmdPrint->click();
    QCOMPARE(f.dialogs, QStringList({"Print"}));
    QCOMPARE(f.messages().size(), 2);
    // The second message includes the output path that could not be written.
    QVERIFY(f.messages().back().contains(f.pdf));
    QCOMPARE(f.w.Rows(), 201);
    QVERIFY(f.w.CmdPrint->isEnabled());
}

QTEST_MAIN(tst_hit_scores_window)
#include "tst_hit_scores_window.moc"
