#include "windows/scores/frm_hit_scores.h"

#include "base/number_text.h"
#include "base/prompts.h"
#include "base/range_vocabulary.h"
#include "base/save_name.h"
#include "base/twips.h"
#include "links/scores/hit_score_block.h"
#include "links/serial/serial_exchange.h"
#include "links/serial/serial_port.h"
#include "links/targets/target_carriers.h"
#include "links/targets/target_messages.h"
#include "links/wifi/wifi_link.h"
#include "links/wifi/wifi_socket.h"
#include "model/scores/score_listing.h"
#include "model/scores/score_print.h"
#include "model/scores/score_save_request.h"
#include "model/scores/score_source.h"
#include "windows/app_context.h"
#include "windows/scores/fixed_column_delegate.h"
#include "windows/scores/frm_hit_score_option.h"
#include "windows/scores/frm_print.h"
#include "windows/transmitter/frm_program_number.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace qvn {

namespace {

constexpr int ScoreColumnTwips = 1500;
constexpr int DesignRows = MaxTargets + 1;

// The printer as a message names it: the file a PDF goes to, else the printer.
QString printerLabel(const QPrinter& printer)
{
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty())
        return printer.outputFileName();
    return printer.printerName();
}

} // namespace

// Marks a download, clear, save or print for its duration: the commands take
// no input, and a close asked for meanwhile is carried out at its end.
class FrmHitScores::Busy {
public:
    explicit Busy(FrmHitScores& w) : m_w(w)
    {
        m_w.m_busy = true;
        m_w.setCommandsEnabled(false);
    }
    ~Busy()
    {
        m_w.m_busy = false;
        m_w.setCommandsEnabled(true);
        if (m_w.m_closeRequested) {
            m_w.m_closeRequested = false;
            m_w.close();
        }
    }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

private:
    FrmHitScores& m_w;
};

FrmHitScores::FrmHitScores(AppContext& ctx, QWidget* parent) : QMainWindow(parent), m_ctx(ctx)
{
    setWindowTitle(QStringLiteral("Read Hit Scores"));
    printerSource = &FrmHitScores::defaultPrinter;

    M_File = menuBar()->addMenu(QStringLiteral("&File"));
    M_Download = M_File->addAction(QStringLiteral("&Download"));
    M_Print = M_File->addAction(QStringLiteral("&Print"));
    M_Save = M_File->addAction(QStringLiteral("&Save"));
    M_Configure = menuBar()->addMenu(QStringLiteral("&Configure"));
    M_Configure->menuAction()->setVisible(false);
    M_Configure->menuAction()->setEnabled(false);
    connect(M_Download, &QAction::triggered, this, &FrmHitScores::M_Download_Click);
    connect(M_Print, &QAction::triggered, this, &FrmHitScores::M_Print_Click);
    connect(M_Save, &QAction::triggered, this, &FrmHitScores::M_Save_Click);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* buttons = new QHBoxLayout;
    CmdDownload = new QPushButton(QStringLiteral("Download"), central);
    CmdPrint = new QPushButton(QStringLiteral("Print"), central);
    CmdSave = new QPushButton(QStringLiteral("Save"), central);
    CmdClear = new QPushButton(QStringLiteral("Clear Scores"), central);
    for (QPushButton* b : {CmdDownload, CmdPrint, CmdSave, CmdClear})
        buttons->addWidget(b);
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(CmdDownload, &QPushButton::clicked, this, &FrmHitScores::CmdDownload_Click);
    connect(CmdPrint, &QPushButton::clicked, this, &FrmHitScores::CmdPrint_Click);
    connect(CmdSave, &QPushButton::clicked, this, &FrmHitScores::CmdSave_Click);
    connect(CmdClear, &QPushButton::clicked, this, &FrmHitScores::CmdClear_Click);

    Grid = new QTableWidget(0, 2, central);
    Grid->verticalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->horizontalHeader()->setStretchLastSection(false);
    // One fixed header row (the table's header) and one fixed column: the
    // target numbers stand as row headers, the scores are the grid's cells.
    Grid->setItemDelegate(new FixedColumnDelegate(0, Grid));
    layout->addWidget(Grid);
    setCentralWidget(central);

    Form_Load();

    const int gridWidth = 2 * twipsToPixels(ScoreColumnTwips) + 2 * Grid->frameWidth()
                          + Grid->verticalScrollBar()->sizeHint().width();
    Grid->setMinimumWidth(gridWidth);
    resize(std::max(gridWidth, sizeHint().width()) + 24, 480);
}

FrmHitScores::~FrmHitScores() = default;

void FrmHitScores::Form_Load()
{
    const QStringList header{scoreGridHeader()[0], scoreGridHeader()[1]};
    for (int c = 0; c < 2; ++c) {
        auto* item = new QTableWidgetItem(header[c]);
        item->setTextAlignment(Qt::AlignCenter);
        Grid->setHorizontalHeaderItem(c, item);
        Grid->setColumnWidth(c, twipsToPixels(ScoreColumnTwips));
    }
    ScoreRows rows{scoreGridHeader()};
    for (int r = 1; r < DesignRows; ++r)
        rows.push_back({QString::number(r), QString()});
    showRows(rows);
}

int FrmHitScores::Rows() const
{
    return Grid->rowCount() + 1;
}

QString FrmHitScores::TextMatrix(int row, int col) const
{
    if (row == 0) {
        const QTableWidgetItem* h = Grid->horizontalHeaderItem(col);
        return h ? h->text() : QString();
    }
    const QTableWidgetItem* item = Grid->item(row - 1, col);
    return item ? item->text() : QString();
}

ScoreRows FrmHitScores::gridTexts() const
{
    ScoreRows rows;
    rows.reserve(static_cast<size_t>(Rows()));
    for (int r = 0; r < Rows(); ++r)
        rows.push_back({TextMatrix(r, 0), TextMatrix(r, 1)});
    return rows;
}

void FrmHitScores::setRows(int rows)
{
    Grid->setRowCount(std::max(rows, 1) - 1);
}

void FrmHitScores::showRows(const ScoreRows& rows)
{
    setRows(static_cast<int>(rows.size()));
    for (int r = 1; r < Rows(); ++r) {
        for (int c = 0; c < 2; ++c) {
            const QString& text = rows[static_cast<size_t>(r)][static_cast<size_t>(c)];
            QTableWidgetItem* item = Grid->item(r - 1, c);
            if (!item) {
                item = new QTableWidgetItem;
                Grid->setItem(r - 1, c, item);
            }
            item->setText(text);
            // Target numbers are centred, as the header is, and are no
            // cells to select or move to.
            if (c == 0) {
                item->setTextAlignment(Qt::AlignCenter);
                item->setFlags(Qt::NoItemFlags);
            }
        }
    }
}

void FrmHitScores::setCommandsEnabled(bool enabled)
{
    for (QPushButton* b : {CmdDownload, CmdPrint, CmdSave, CmdClear})
        b->setEnabled(enabled);
    for (QAction* a : {M_Download, M_Print, M_Save, M_File->menuAction()})
        a->setEnabled(enabled);
}

void FrmHitScores::closeEvent(QCloseEvent* event)
{
    if (m_busy) {
        // Closed when the running command has ended.
        m_closeRequested = true;
        event->ignore();
        return;
    }
    CloseComPort(m_ctx);
    m_loaded = false;
    event->accept();
}

void FrmHitScores::CmdDownload_Click()
{
    if (m_busy)
        return;
    Busy busy(*this);
    const Settings& s = m_ctx.settings;

    ScoreSource source = scoreSourceOf(s);
    if (asksScoreSource(s)) {
        frmHitScore_Option dialog(Tag, this);
        m_ctx.showModal(dialog);
        const std::optional<ScoreSource> chosen = scoreSourceOfTag(Tag);
        if (!chosen)
            return;   // Cancel: nothing at all, not even the port
        source = *chosen;
    }

    if (downloadOpensSharedPort(s) && !m_ctx.sharedPort().isOpen()) {
        // The port message has been shown when it does not open.
        if (!ensureSharedPortOpen(m_ctx) && sourceNeedsSharedPort(source, s))
            return;
    }

    switch (source) {
    case ScoreSource::Transmitter: downloadFromTransmitter(); break;
    case ScoreSource::Poll: pollTargets(); break;
    case ScoreSource::None: break;
    }
}

void FrmHitScores::downloadFromTransmitter()
{
    SerialPort& port = m_ctx.sharedPort();
    if (!port.isOpen())
        return;
    // Emptied before the request only, so that a quick block is kept whole.
    port.emptyBuffers();
    port.write(HitScoreRequest());
    HitScoreTable& table = m_ctx.HitScoreData;
    if (!ReadHitScoreBlock(port, table)) {
        frmFailed failed(this);
        m_ctx.showModal(failed);
        return;
    }
    // The listed targets decide, not the count byte (see compactedListing):
    // with none listed the grid keeps what it showed.
    const ScoreRows listing = compactedListing(table);
    if (listing.size() == 1) {
        m_ctx.prompts().message(QStringLiteral("No Hit Scores in KDX"));
        return;
    }
    showRows(listing);
}

void FrmHitScores::pollTargets()
{
    SerialPort& port = m_ctx.sharedPort();
    TargetLinks links(m_ctx, port);
    const std::optional<Carrier> carrier = links.pollCarrier();
    if (!carrier)
        return;
    const bool radio = *carrier == Carrier::UsbRadio;
    if (radio) {
        if (!port.isOpen())
            return;
        port.emptyBuffers();
    }
    const int portNumber = port.commPort();
    const int numTargets = std::clamp<int>(m_ctx.settings.NumTargets, 0, MaxTargets);
    const ReplyWait wait = hitCountReplyWait(carrier, WaitEvents::EveryPass);

    for (int t = 1; t <= numTargets; ++t) {
        // The window events run inside each wait: the poll ends, keeping what
        // it gathered, when its carrier was changed or the shared port was
        // closed or moved to another port under it.
        if (links.pollCarrier() != carrier)
            break;
        if (radio && (!port.isOpen() || port.commPort() != portNumber))
            break;
        if (const std::optional<int> count = pollHitCount(links, t, wait)) {
            m_ctx.HitScoreData[static_cast<size_t>(t)] = QString::number(*count);
        } else if (!radio && m_ctx.wifi().state() != SockState::Connected) {
            // No module: the operator was told once; the other targets are
            // not asked (each would wait for a connection and tell again).
            break;
        }
    }
    showRows(polledListing(m_ctx.HitScoreData, numTargets));
}

void FrmHitScores::CmdClear_Click()
{
    if (m_busy)
        return;
    Busy busy(*this);
    if (m_ctx.prompts().message(QStringLiteral("Clear Scores from Targets?"), MsgButtons::OKCancel) != MsgResult::OK)
        return;
    SerialPort& port = m_ctx.sharedPort();
    TargetLinks links(m_ctx, port);
    if (links.pollCarrier() == Carrier::UsbRadio) {
        if (!ensureSharedPortOpen(m_ctx))
            return;
        port.emptyBuffers();
    }
    clearHitScores(links);
}

void FrmHitScores::CmdSave_Click()
{
    if (m_busy)
        return;
    Busy busy(*this);
    const FileRequest dialog = scoreSaveRequest(m_lastSavePath);
    const FileAnswer answer = m_ctx.prompts().file(dialog);
    if (answer.cancelled || answer.path.isEmpty())
        return;
    m_lastSavePath = answer.path;
    const std::optional<ScoreFileForm> form = scoreFileFormOf(answer.filterIndex);
    if (!form)
        return;
    const QString path = scoreFilePath(answer.path, *form);
    // A name typed without an extension names another file than the one the
    // dialog asked about: an existing one is replaced only on a Yes.
    if (!mayReplaceCompleted(m_ctx.prompts(), dialog, answer.path, path))
        return;
    m_lastSavePath = path;
    QString reason;
    if (!writeScoreFile(path, *form, gridTexts(), &reason)) {
        m_ctx.prompts().message(QStringLiteral("The hit scores could not be saved to \"%1\": %2").arg(path, reason),
                                MsgButtons::OK, MsgIcon::Critical);
    }
}

void FrmHitScores::CmdPrint_Click()
{
    if (m_busy)
        return;
    Busy busy(*this);
    // Without a printer the operator is told before filling in the dialog.
    std::unique_ptr<QPrinter> printer = printerSource ? printerSource() : nullptr;
    if (!printer) {
        m_ctx.prompts().message(QStringLiteral("No printer is set up: the hit scores cannot be printed."),
                                MsgButtons::OK, MsgIcon::Critical);
        return;
    }
    Tag = QStringLiteral("0");
    frmPrint dialog(*this);
    m_ctx.showModal(dialog);
    if (roundHalfEven(leadingNumber(Tag)) == 1)
        return;
    const int rangeEnd = clampInt32(roundHalfEven(leadingNumber(PrintRangeEnd)));

    QString reason;
    if (!printScores(*printer, gridTexts(), PrintHeader, rangeEnd, &reason)) {
        if (reason.isEmpty())
            reason = QStringLiteral("the print job failed");
        m_ctx.prompts().message(
            QStringLiteral("The hit scores could not be printed on \"%1\": %2").arg(printerLabel(*printer), reason),
            MsgButtons::OK, MsgIcon::Critical);
    }
}

std::unique_ptr<QPrinter> FrmHitScores::defaultPrinter()
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    return std::make_unique<QPrinter>(info, QPrinter::HighResolution);
}

} // namespace qvn
