/*
 * Reads a text file of rejected records and deletes the matching rows of items_sent, one database
 * call per record. Process drives a run: sdReadLines loads the whole file, ParseSentItemLine turns
 * a line into a table name and id, and RegisterExec deletes and commits. The run stays on the GUI
 * thread and pumps events between lines, so the buttons and closeEvent can act in the middle of
 * it. They talk to the loop through m_running, m_cancelled and m_closeAfter, which the loop reads
 * before each record and at its end.
 */
#include "finance/vouchers/sentitemsdel.h"

#include "base/langtext.h"
#include "controls/zdialogs.h"
#include "controls/zmessagedlg.h"
#include "finance/core/sentitemlines.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace {

QString sdText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// The file's lines, read whole before anything is cleared: UTF-8, else code page 1250.
bool sdReadLines(const QString &fileName, QStringList &lines, QString &error)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        error = file.errorString();
        return false;
    }
    // readAll returns whatever it got when a read breaks off, so the error state has to be checked
    // before the data is used; otherwise a truncated file would pass as a complete one.
    const QByteArray data = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error = file.errorString();
        return false;
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(data);
    // hasError is only meaningful after decode has run. One invalid UTF-8 sequence makes the whole
    // file be decoded again from the raw bytes, so encodings are not mixed within a file.
    if (utf8.hasError()) {
        QStringDecoder cp1250("windows-1250");
        // Qt may be built without this code page; Latin-1 then still yields a character for every
        // byte.
        text = cp1250.isValid() ? cp1250.decode(data) : QString::fromLatin1(data);
    }
    lines = text.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    // A closing line break leaves one empty piece after the split: "a\r\nb\r\n" gives a, b and an
    // empty string, and two lines remain. An empty file ends up with no lines.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

} // namespace

TFrmsentitemdel::TFrmsentitemdel(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("Frmsentitemdel"));
    setWindowTitle(sdText(1010436, "Exportált bizonylatok  export flag törlése"));
    e_file = new QLineEdit(this);
    e_file->setObjectName(QStringLiteral("e_file"));
    b_browse = DeskButton(this, "b_browse", 0, "---");
    b_process = DeskButton(this, "b_process", 1010438, "&Feldolgozás");
    b_cancel = DeskButton(this, "b_cancel", 1010439, "&Megszakítás");
    b_exit = DeskButton(this, "b_exit", 1010440, "&Kilépés");
    pb_progress = new QProgressBar(this);
    pb_progress->setObjectName(QStringLiteral("pb_progress"));
    pb_progress->setValue(0);
    b_process->setEnabled(false);
    b_cancel->setEnabled(false);

    auto *file = new QHBoxLayout;
    file->addWidget(DeskLabel(sdText(1010437, "Import &file:"), e_file));
    file->addWidget(e_file, 1);
    file->addWidget(b_browse);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_process);
    buttons->addWidget(b_cancel);
    buttons->addStretch();
    buttons->addWidget(b_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(file);
    layout->addWidget(pb_progress);
    layout->addLayout(buttons);
    resize(560, 150);

    // Typing in the field during a run must not enable the start button again, hence the check of
    // m_running as well as of the text.
    connect(e_file, &QLineEdit::textChanged, this,
            [this](const QString &text) { b_process->setEnabled(!m_running && !text.isEmpty()); });
    connect(b_browse, &QPushButton::clicked, this, [this] {
        TZOpenDialog dialog(this);
        dialog.setNameFilters({sdText(9730052, "Export törlés (*.err)"), sdText(9730053, "Minden fájl (*)")});
        if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty())
            e_file->setText(dialog.selectedFiles().first());
    });
    connect(b_process, &QPushButton::clicked, this, &TFrmsentitemdel::Process);
    connect(b_cancel, &QPushButton::clicked, this, [this] { m_cancelled = true; });
    connect(b_exit, &QPushButton::clicked, this, &QWidget::close);
}

void TFrmsentitemdel::Process()
{
    if (m_running || e_file->text().isEmpty())
        return;
    QStringList lines;
    QString error;
    if (!sdReadLines(e_file->text(), lines, error)) {
        AppMessageDlg(sdText(9730054, "A fájl nem olvasható: %1")
                          .arg(e_file->text() + QStringLiteral(" (") + error + u')'),
                      mtError, mbOK);
        return;
    }
    // Set before the first processEvents call: from there on a second Process call returns at once
    // and closeEvent postpones the closing.
    m_running = true;
    m_cancelled = false;
    m_cleared = 0;
    b_process->setEnabled(false);
    b_cancel->setEnabled(true);
    pb_progress->setMaximum(int(lines.size()));
    pb_progress->setValue(0);
    for (const QString &line : std::as_const(lines)) {
        pb_progress->setValue(pb_progress->value() + 1);
        // Delivers the waiting clicks and repaints the bar. Without it m_cancelled could not
        // change while the loop runs.
        QCoreApplication::processEvents();
        if (m_cancelled)
            break;
        const std::optional<TSentItemLine> item = ParseSentItemLine(line);
        // A line the parser does not accept moves the progress bar but is not counted in
        // m_cleared.
        if (!item)
            continue;
        // Each record is cleared in a block of its own: what went before a failure or a
        // cancel stays cleared.
        try {
            qiro::masterdata::RegisterExec(
                QStringLiteral("begin delete from items_sent where identifier = :pid and table_id = "
                               "get_table_id(upper(:ptablename)); commit; end;"),
                {{QStringLiteral("pid"), QString::number(item->id)},
                 {QStringLiteral("ptablename"), item->tableName}});
            ++m_cleared;
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(this, e);
            break;
        }
    }
    pb_progress->setValue(0);
    // Has to be reset before close() below, or closeEvent would refuse that close too.
    m_running = false;
    b_cancel->setEnabled(false);
    AppMessageDlg(sdText(2200152, "Az export jelzők törlése befejeződött."), mtInformation, mbOK);
    b_process->setEnabled(!e_file->text().isEmpty());
    if (m_closeAfter)
        close();
}

void TFrmsentitemdel::closeEvent(QCloseEvent *event)
{
    // A close while the file runs stops it first; the window goes when the run has ended.
    if (m_running) {
        m_cancelled = true;
        m_closeAfter = true;
        event->ignore();
        return;
    }
    TZForm::closeEvent(event);
}

void ShowSentItemsDel(QWidget *owner)
{
    auto *w = new TFrmsentitemdel(owner ? owner : QApplication::activeWindow());
    // The window is created with new and nobody keeps the pointer, so closing it must also delete
    // it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    w->setModal(false);
    w->show();
}
