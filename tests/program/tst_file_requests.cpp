// The program's file dialogs as the Qt file dialog shows them: "All Files"
// lists every file of the folder, also names without a dot, while the
// program keeps its own filter text.
#include "model/program/file_requests.h"
#include "support/qt_save_dialog.h"
#include "windows/qt_prompts.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileDialog>
#include <QListView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace qvn;
using namespace qvn::test;

class tst_file_requests : public QObject {
    Q_OBJECT
private slots:
    void filtersForQt_data();
    void filtersForQt();
    void allFilesListsEveryFile();
    void programSaveAsksOnceForTheFileWritten();
};

void tst_file_requests::filtersForQt_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("qt");

    QTest::newRow("question's save dialog") << questionSaveRequest().filter
                                            << QStringList{"All Files (*)", "Quorvane(*.qvn)"};
    QTest::newRow("program files") << programOpenRequest().filter << QStringList{"Quorvane(*.qvn)"};
    QTest::newRow("no parentheses") << QStringLiteral("Text|*.txt;*.*")
                                    << QStringList{"Text (*.txt *)"};
    // The pattern part is the one that counts, whatever the description says.
    QTest::newRow("description differs") << QStringLiteral("Programs (*.*)|*.qvn")
                                         << QStringList{"Programs (*.qvn)"};
}

void tst_file_requests::filtersForQt()
{
    QFETCH(QString, filter);
    QFETCH(QStringList, qt);
    QCOMPARE(qtNameFilters(filter), qt);
}

void tst_file_requests::allFilesListsEveryFile()
{
    QTemporaryDir dir;
    for (const char* name : {"README", "plan.qvn", "notes.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    FileRequest request = questionSaveRequest();
    // The program's own text, as the Setup dialog and the File commands show it.
    QCOMPARE(request.filter, QStringLiteral("All Files (*.*)|*.*|Quorvane(*.qvn)|*.qvn"));
    request.initialDir = dir.path();

    // The names the dialog lists with each of its filters chosen.
    QList<QStringList> listed;
    bool found = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        auto* list = dlg ? dlg->findChild<QListView*>(QStringLiteral("listView")) : nullptr;
        found = list != nullptr;
        if (list) {
            for (const QString& nameFilter : dlg->nameFilters()) {
                dlg->selectNameFilter(nameFilter);
                QStringList names;
                // The folder is read in the background: wait until the
                // program file, which every filter shows, is listed.
                QDeadlineTimer deadline(5000);
                while (!names.contains(QStringLiteral("plan.qvn")) && !deadline.hasExpired()) {
                    QTest::qWait(10);
                    names.clear();
                    const QModelIndex root = list->rootIndex();
                    for (int i = 0; i < list->model()->rowCount(root); ++i)
                        names << list->model()->index(i, 0, root).data().toString();
                }
                names.sort();
                listed << names;
            }
        }
        if (dlg)
            dlg->reject();
    });
    QtPrompts prompts;
    QVERIFY(prompts.file(request).cancelled);
    QVERIFY(found);
    QCOMPARE(listed, (QList<QStringList>{{"README", "notes.txt", "plan.qvn"}, {"plan.qvn"}}));
}

void tst_file_requests::programSaveAsksOnceForTheFileWritten()
{
    QTemporaryDir dir;
    const QString program = dir.filePath(QStringLiteral("prog.qvn"));
    QFile f(program);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.close();
    const QString text = QStringLiteral("prog.qvn already exists.\nDo you want to replace it?");
    QtPrompts prompts;
    FileAnswer answer;
    auto save = [&](const QString& typed, QMessageBox::StandardButton reply) {
        return saveThroughQtDialog(dir.filePath(typed), reply,
                                   [&] { answer = askProgramSaveFile(prompts, programSaveRequest()); });
    };

    // Typed with its extension: the dialog's own question, and no second one.
    QList<ShownBox> boxes = save(QStringLiteral("prog.qvn"), QMessageBox::Yes);
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].text, text);
    const ShownBox own = boxes[0];
    QVERIFY(!answer.cancelled);
    QCOMPARE(answer.path, program);

    // Typed without: the same question once, for the file that is written.
    for (const auto reply : {QMessageBox::No, QMessageBox::Yes}) {
        boxes = save(QStringLiteral("prog"), reply);
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes[0].text, own.text);
        QCOMPARE(boxes[0].title, own.title);
        QCOMPARE(boxes[0].buttons, own.buttons);
        QCOMPARE(boxes[0].icon, own.icon);
        QCOMPARE(boxes[0].defaultButton, own.defaultButton);
        QCOMPARE(answer.cancelled, reply == QMessageBox::No);
        if (reply == QMessageBox::Yes) {
            QCOMPARE(answer.path, program);
            QCOMPARE(answer.fileTitle, QStringLiteral("prog.qvn"));
        }
    }
}

QTEST_MAIN(tst_file_requests)
#include "tst_file_requests.moc"
