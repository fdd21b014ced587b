/*
 * Imports links between partners and partner groups from a text file with one "partner id;group
 * name" pair in a line. TCustypeLinkImport checks the lines, turns group names into ids and
 * collects the pairs, which Flush writes in batches; it reaches the database only through the
 * lookupGroup and writeBatch callbacks. The window supplies those callbacks, feeds the lines in
 * one by one and shows the counters. StartLog must run before the first line and Flush once more
 * after the last, or the remaining pairs are never written.
 */
#include "crm/custypelinkimport.h"
#include "shell/datamod.h"

#include "base/cp1250.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "masterdata/register/masterregister.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QVBoxLayout>

namespace {
// The longest comma-separated id list in one batch, counted in characters with the commas, not in
// ids.
constexpr int kCliBatchLimit = 4000;
}

void TCustypeLinkImport::report(const QString &line, const QString &message)
{
    errors << (line.isEmpty() ? message : line + QStringLiteral(": ") + message);
}

// Blank lines are skipped without being counted. A faulty line is reported and left out, and the
// import goes on with the next one.
void TCustypeLinkImport::ImportLine(const QString &line)
{
    if (line.trimmed().isEmpty())
        return;
    ++linesProcessed;
    // Kept for Flush, which reports a failed batch under the line read last.
    m_line = line;
    // The first semicolon splits the line, so "123;A;B" gives partner 123 and the group name
    // "A;B".
    const qsizetype semicolon = line.indexOf(u';');
    if (semicolon < 0) {
        report(line, QStringLiteral("no \";\" in the line"));
        return;
    }
    const QString cusText = line.left(semicolon).trimmed();
    const QString group = line.mid(semicolon + 1).trimmed();
    bool ok = false;
    const qlonglong cusId = cusText.toLongLong(&ok);
    if (!ok || cusId <= 0) {
        report(line, QStringLiteral("the partner id is not a whole number"));
        return;
    }
    // Each group name is looked up once. An unknown name is stored too, as 0, so its later lines
    // are reported without another query.
    auto it = m_groups.constFind(group);
    if (it == m_groups.constEnd()) {
        ++groupLookups;
        it = m_groups.insert(group, lookupGroup ? lookupGroup(group) : 0);
    }
    if (it.value() <= 0) {
        report(line, QStringLiteral("no partner group of that name"));
        return;
    }
    const QString cus = QString::number(cusId), custype = QString::number(it.value());
    // The length a list would have with one more id; the comma counts only when the list is not
    // empty. With 3995 characters queued, a 4-digit id gives 3995 + 1 + 4 = 4000 and still fits;
    // with 3996 it gives 4001 and the batch is sent first.
    const auto grown = [](int length, const QString &value) { return length + (length ? 1 : 0) + value.size(); };
    // Both lists are sent together as soon as either would be too long, so the ids at the same
    // position always belong to one pair.
    if (grown(m_cusLength, cus) > kCliBatchLimit || grown(m_custypeLength, custype) > kCliBatchLimit)
        Flush();
    m_cusLength = grown(m_cusLength, cus);
    m_custypeLength = grown(m_custypeLength, custype);
    m_cusIds << cus;
    m_custypeIds << custype;
    ++linksQueued;
}

void TCustypeLinkImport::Flush()
{
    if (m_cusIds.isEmpty())
        return;
    // The queue is emptied before the write, so a batch that fails is not sent again with the next
    // one.
    const QStringList cus = std::exchange(m_cusIds, {}), custype = std::exchange(m_custypeIds, {});
    m_cusLength = m_custypeLength = 0;
    try {
        if (writeBatch)
            writeBatch(cus.join(u','), custype.join(u','));
        // Reached only when the write did not throw; linksQueued, in contrast, has already counted
        // the pairs of a failed batch.
        linksSent += int(cus.size());
    } catch (const std::exception &e) {
        const QString message = QString::fromLocal8Bit(e.what());
        report(m_line, message);
        if (!logPath.isEmpty()) {
            QFile log(logPath);
            if (log.open(QIODevice::Append | QIODevice::Text))
                log.write((m_line + u'\n' + message + u'\n').toUtf8());
        }
    }
}

// Empties the log left by an earlier run, as Flush only appends to it. An empty path means no log
// and counts as success.
bool TCustypeLinkImport::StartLog(QString &error)
{
    if (logPath.isEmpty())
        return true;
    QFile log(logPath);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = log.errorString();
        return false;
    }
    return true;
}

Tcustype_link_import_frm::Tcustype_link_import_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("custype_link_import_frm"));
    setWindowTitle(GetLangText(1011958, QStringLiteral("Partner-partnercsoport összerendelés import")));
    const auto edit = [this](const char *name, bool readOnly) {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    Edit7 = edit("Edit7", false);
    Edit1 = edit("Edit1", true);
    Edit2 = edit("Edit2", true);
    Edit3 = edit("Edit3", true);
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    auto *browse = NamedButton(this, "btn_browse", QStringLiteral("..."));
    Button1 = NamedButton(this, "Button1", 1000380, "Indítás");
    Button1->setDefault(true);
    Button2 = NamedButton(this, "Button2", 1000381, "Megszakítás");
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(GetLangText(1010437, QStringLiteral("Import fájl")), this), 0, 0);
    grid->addWidget(Edit7, 0, 1);
    grid->addWidget(browse, 0, 2);
    grid->addWidget(Edit1, 1, 0, 1, 3);
    grid->addWidget(pb, 2, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Feld.sorszám"), this), 3, 0);
    grid->addWidget(Edit2, 3, 1);
    grid->addWidget(new QLabel(QStringLiteral("Felírt új tétel"), this), 4, 0);
    grid->addWidget(Edit3, 4, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(Button1);
    buttons->addWidget(Button2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(Memo1, 1);
    layout->addLayout(buttons);
    resize(560, 420);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString file = QFileDialog::getOpenFileName(this, QString(), Edit7->text());
        if (!file.isEmpty())
            Edit7->setText(file);
    });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    FinishCreate();
}

// The first click runs the import, and from then on the button just closes the window. A run that
// could not open its file also uses up the first click.
void Tcustype_link_import_frm::Button1Click()
{
    if (m_ran) {
        accept();
        return;
    }
    // Set before the run, because the run processes events and another click during it would start
    // a second import.
    m_ran = true;
    Button1->setText(QStringLiteral("Ok"));
    // Closes by itself only after a run without messages; otherwise the window stays open so that
    // they can be read.
    if (RunCustypeLinkImport() && Memo1->toPlainText().isEmpty())
        accept();
}

// Returns false only when the file or the log cannot be opened, before any line is imported.
// Faulty lines still give true and are listed in Memo1.
bool Tcustype_link_import_frm::RunCustypeLinkImport()
{
    QFile file(Edit7->text());
    if (!file.open(QIODevice::ReadOnly)) {
        Memo1->setPlainText(file.errorString());
        return false;
    }
    // The file is UTF-8, else the Windows code page.
    const QByteArray bytes = file.readAll();
    // A file ending in a line break yields one empty last part; it counts for the progress bar,
    // but ImportLine skips it.
    const QStringList lines = DecodeUtf8OrCp1250(bytes).split(u'\n');
    pb->setRange(0, int(lines.size()));
    TCustypeLinkImport import;
    import.lookupGroup = [](const QString &name) {
        // Names are matched in the default language. When no record is found the value converts to
        // 0, which ImportLine reports as an unknown group.
        return qiro::masterdata::RegisterQueryRow(
                   QStringLiteral("select record_id from params_name where table_id = get_table_id('custype') and "
                                  "lang_id = def_language and description = :pname"),
                   {{QStringLiteral("pname"), name}})
            .value(QStringLiteral("RECORD_ID"))
            .toInt();
    };
    import.writeBatch = [](const QString &cusIds, const QString &custypeIds) {
        qiro::masterdata::RunRegisterProc(QStringLiteral("WRITE_CUSTYPE_LINKS"),
                                          {{QStringLiteral("PCUS_ID_S"), cusIds},
                                           {QStringLiteral("PCUSTYPE_ID_S"), custypeIds}});
    };
    QString logDir, logError;
    Tdata_mod::GetWindowsTempDir(logDir);
    import.logPath = logPath.isEmpty() ? logDir + QStringLiteral("custypelink.log") : logPath;
    if (!import.StartLog(logError)) {
        Memo1->setPlainText(logError);
        return false;
    }
    // The flag is tested before each line, so a stop takes effect between two lines and never
    // splits a pair.
    m_stop = false;
    for (int i = 0; i < lines.size() && !m_stop; ++i) {
        const QString line = QString(lines.at(i)).remove(u'\r');
        if (!line.trimmed().isEmpty())
            Edit1->setText(line);
        import.ImportLine(line);
        Edit2->setText(QString::number(import.linesProcessed));
        Edit3->setText(QString::number(import.linksQueued));
        pb->setValue(i + 1);
        // Painting and the Stop button only; the rest of the window waits.
        QApplication::processEvents();
    }
    // Stopped or at the end: what is queued is sent, so the counters tell what went.
    import.Flush();
    Button2->setEnabled(false);
    Memo1->setPlainText(import.errors.join(u'\n'));
    return true;
}
