/*
 * Imports the bank statement files of a folder one after the other and logs the run. Import takes
 * the next file by name, has the server decode it, lets the format's ImportFile read the lines and
 * moves the file to the ok or the error subfolder. The folder is listed anew on each turn, so
 * moving the file away is what carries the loop forward. m_currentPath and m_currentText hold the
 * file in hand and are shared by these steps. TSessionExchangeServer turns the reader's requests
 * into server procedures and queries, and a TFinanceServices slot offers the import to callers.
 */
#include "finance/ebank/ebankfolderrun.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/jsondoc.h"
#include "controls/zmessagedlg.h"
#include "finance/common/financeservices.h"
#include "finance/core/bankexchangefile.h"
#include "finance/ebank/ebankimport.h"
#include "finance/ebank/ebanktexts.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

// Only the program's own Exception type can name its class; other standard exceptions are logged
// simply as "Exception".
QString frClassName(const std::exception &e)
{
    const auto *own = dynamic_cast<const Exception *>(&e);
    return QString::fromLatin1(own ? own->ClassName() : "Exception");
}

} // namespace

TeBankImportFormat::TeBankImportFormat(const QString &formatName, const QString &accountNumber,
                                       bool prepareAfterImport, bool textMode)
    : m_formatName(formatName), m_accountNumber(accountNumber), m_prepareAfterImport(prepareAfterImport),
      m_textMode(textMode)
{}

TeBankImportFormat::~TeBankImportFormat() = default;

// Takes both line endings: "a\r\nb\r\n" splits into "a\r", "b\r" and "", and comes back as "a" and
// "b". Only one empty line is dropped at the end, empty lines in between stay, and an empty text
// gives an empty list.
QStringList TeBankImportFormat::ReadLines() const
{
    QStringList lines = m_currentText.split(u'\n');
    for (QString &line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void TeBankImportFormat::WriteLog(const QString &text, bool alsoToErrorLog)
{
    // The day comes before the month, as the run logs have always been written.
    const QString line = qiro::ClockNow().toString(QStringLiteral("yyyy.dd.MM hh:mm:ss - ")) + text;
    // A log that could not be opened is passed over, so it does not stop the import. The temporary
    // stream hands its text to the file at the end of the statement.
    if (m_runLog.isOpen())
        QTextStream(&m_runLog) << line << '\n';
    if (alsoToErrorLog && m_errorLog.isOpen())
        QTextStream(&m_errorLog) << m_formatName << " - " << m_accountNumber << " - " << line << '\n';
}

// Writes two entries, first what happened and then where. The second uses m_folder and
// m_currentPath, so both must be set before the call.
void TeBankImportFormat::LogException(const std::exception &e)
{
    WriteLog(FormatB(EbankText(2002131, "Hiba: %s, üzenet: %s"),
                     QVariantList{frClassName(e), QString::fromUtf8(e.what())}),
             true);
    WriteLog(FormatB(EbankText(2002130, "Kivétel: könyvtár: \"%s\", fájl: \"%s\""),
                     QVariantList{m_folder, m_currentPath}),
             true);
}

// Failures are logged and not returned; Import finds out by testing whether the file still exists.
// An empty target folder means deleting only.
void TeBankImportFormat::MoveCurrentFile(const QString &targetFolder)
{
    if (!targetFolder.isEmpty()) {
        QDir().mkpath(targetFolder);
        // The bare name is the folder listing's own: it cannot lead out of the target.
        const QString target = QDir(targetFolder).filePath(QFileInfo(m_currentPath).fileName());
        // QFile::copy does not overwrite, so a file of the same name from an earlier run has to go
        // first.
        if (QFile::exists(target) && !QFile::remove(target))
            WriteLog(EbankText(2002128, "A FILE törlése nem sikerült:") + u' ' + target, true);
        if (!QFile::copy(m_currentPath, target))
            WriteLog(EbankText(2002129, "A FILE másolása nem sikerült:") + u' ' + target, true);
    }
    if (!QFile::remove(m_currentPath))
        WriteLog(EbankText(2002128, "A FILE törlése nem sikerült:") + u' ' + m_currentPath, true);
}

// Gives the first file in name order, or an empty string when none is left. The mask is a bare
// extension: "txt" becomes "*.txt", while "*" is used as it is. Only files are listed, so the ok
// and error subfolders do not turn up, and names starting with a dot are skipped.
QString TeBankImportFormat::FindNextFile() const
{
    const QDir dir(m_folder);
    const QStringList names =
        dir.entryList({m_mask == QLatin1String("*") ? m_mask : QStringLiteral("*.") + m_mask},
                      QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString &name : names)
        if (!name.startsWith(u'.'))
            return dir.filePath(name);
    return QString();
}

// The server does the decoding: the file is uploaded to tmp/, read there as cp852 and returned as
// text, which then replaces the local content in UTF-8. It is this UTF-8 file that Import moves
// on. False means only that the local save failed; trouble on the server comes as an exception.
bool TeBankImportFormat::recodeCurrentFile()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    const QString bare = QFileInfo(m_currentPath).fileName();
    const QString stored = QStringLiteral("tmp/") + bare;
    dm->GetAppSession()->GetCopy()->WriteToServer(m_currentPath, QStringLiteral("tmp/"), bare);
    QString text;
    try {
        const QVariant reply = dm->GetAppSession()->Call(QStringLiteral("financial.open_file_with_codec"),
                                                         {stored, QStringLiteral("cp852")});
        text = JsonReadVar(reply, QStringLiteral("FILE")).toString();
    } catch (...) {
        // The uploaded copy is removed on the failing path too. The rethrown exception reaches
        // Import, which logs it and sends the file to the error folder.
        dm->GetAppSession()->GetCopy()->RemoveFromServer(stored);
        throw;
    }
    dm->GetAppSession()->GetCopy()->RemoveFromServer(stored);
    QFile local(m_currentPath);
    // Only a negative count is a failure: an empty text writes 0 bytes and passes.
    if (!local.open(QIODevice::WriteOnly | QIODevice::Truncate) || local.write(text.toUtf8()) < 0) {
        AppMessageDlg(
            FormatB(EbankText(1012466, "A %s fájl mentése sikertelen.%bError %s with message %s."),
                    QVariantList{m_currentPath, QStringLiteral("EFCreateError"), local.errorString()}),
            mtError, mbOK, mbOK, GetLangText(-112, QStringLiteral("Hiba")));
        return false;
    }
    m_currentText = text;
    return true;
}

// False is returned only by the folder checks, which fill m_error for the caller to show. Once the
// logs are set up, the result is true whatever became of the single files.
bool TeBankImportFormat::Import(const QString &folder, const QString &mask, int option)
{
    m_folder = folder;
    m_mask = mask;
    m_option = option;
    if (m_folder.isEmpty()) {
        m_error = EbankText(2002132, "Nincs megadva az import könyvtár!");
        return false;
    }
    if (m_folder.endsWith(u'\\') || m_folder.endsWith(u'/'))
        m_folder.chop(1);
    if (!QDir(m_folder).exists()) {
        m_error = FormatB(EbankText(2002133, "A(z) %s könyvtár nem létezik!"), QVariantList{m_folder});
        return false;
    }
    m_okFolder = QDir(m_folder).filePath(QStringLiteral("ok"));
    m_errorFolder = QDir(m_folder).filePath(QStringLiteral("error"));
    m_runLogName = Tebank_import_frm::LogFileNameOf(m_accountNumber);
    // Cuts the last four characters, so the name must end in a dot and three letters: "x.log"
    // gives "x_err.log".
    m_errorLogName = m_runLogName.left(m_runLogName.size() - 4) + QStringLiteral("_err.log");
    m_runLog.setFileName(m_runLogName);
    m_errorLog.setFileName(m_errorLogName);
    // Append keeps the entries of earlier runs.
    m_runLog.open(QIODevice::Append | QIODevice::Text);
    m_errorLog.open(QIODevice::Append | QIODevice::Text);
    // Closes both logs on each way out, including an exception from ImportFile, which is called
    // outside the try block below.
    struct TClose
    {
        QFile &a, &b;
        ~TClose()
        {
            a.close();
            b.close();
        }
    } closeLogs{m_runLog, m_errorLog};
    WriteLog(EbankText(2002134, "Az import elindult"));
    if (m_mask.isEmpty())
        m_mask = QStringLiteral("*");
    // Files that arrive in the folder during the run are picked up as well, since nothing is
    // listed in advance.
    for (QString path = FindNextFile(); !path.isEmpty(); path = FindNextFile()) {
        m_currentPath = path;
        m_currentText.clear();
        WriteLog(FormatB(EbankText(2002135, "A(z) %s fájl importja elindult"), QVariantList{path}));
        bool opened = false;
        try {
            // A failed local save ends the whole run, not just this file. The user has already
            // seen the message, so the result is not the false that stands for m_error.
            if (!recodeCurrentFile())
                return true;
            opened = true;
        } catch (const std::exception &e) {
            WriteLog(FormatB(EbankText(2002136, "Hiba a(z) %s fájl megnyitásakor"), QVariantList{path}),
                     true);
            LogException(e);
        }
        // A file whose decoding threw is not read at all and takes the error branch.
        if (opened && ImportFile()) {
            MoveCurrentFile(m_okFolder);
            WriteLog(FormatB(EbankText(2002137, "A(z) %s import fájl az ../ok könyvtárba került"),
                             QVariantList{path}));
            if (m_prepareAfterImport)
                WriteLog(FormatB(EbankText(2002138, "A(z) %s import fájl előkészítésre kerül"),
                                 QVariantList{path}));
        } else {
            MoveCurrentFile(m_errorFolder);
            WriteLog(FormatB(EbankText(2002139, "A(z) %s import fájl az ../error könyvtárba került"),
                             QVariantList{path}));
        }
        WriteLog(FormatB(EbankText(2002140, "A(z) %s fájl importja befejeződött"), QVariantList{path}));
        // A file that could be neither moved nor deleted would be found again: the run ends.
        if (QFile::exists(path))
            break;
    }
    WriteLog(EbankText(2002141, "Az import befejeződött"));
    return true;
}

namespace {

// The reader's server calls over the application session.
class TSessionExchangeServer : public TBankExchangeServer
{
public:
    bool MayImport() override { return HasRight(QStringLiteral("import_bank"), false); }
    void ShowMessage(const QString &text) override { AppMessageDlg(text, mtInformation, mbOK); }
    QString SiteCode() override { return Tdata_mod::Instance()->OwnSiteData().code; }
    int LanguageId() override { return Tdata_mod::Instance()->CurrentLanguageData().language_id; }

    // Columns and values are parallel lists: the n-th value belongs to the n-th column, so both
    // must keep the same order and length.
    TBankExchangeAnswer Insert(const QString &table, const QStringList &columns,
                               const QVariantList &values) override
    {
        return answer(QStringLiteral("fglobal_insert"), {{QStringLiteral("padat"), valueList(values)},
                                                         {QStringLiteral("poszlop"), columns.join(u',')},
                                                         {QStringLiteral("ptable"), table}});
    }
    TBankExchangeAnswer Delete(const QString &table, const QString &keyColumn,
                               const QString &keyValue) override
    {
        return answer(QStringLiteral("fglobal_delete"), {{QStringLiteral("pwhere"), keyColumn},
                                                         {QStringLiteral("pwhere_id"), keyValue},
                                                         {QStringLiteral("ptable"), table}});
    }
    // Sends the same three parameters as Insert; unlike Delete it passes no key apart from them.
    TBankExchangeAnswer Update(const QString &table, const QStringList &columns,
                               const QVariantList &values) override
    {
        return answer(QStringLiteral("FGlobal_update"), {{QStringLiteral("padat"), valueList(values)},
                                                         {QStringLiteral("poszlop"), columns.join(u',')},
                                                         {QStringLiteral("ptable"), table}});
    }
    // A reply without "result" counts as 0, because an empty variant converts to 0.
    int Lookup(const QString &procedure, const QList<QPair<QString, QVariant>> &params) override
    {
        return qiro::masterdata::RunRegisterProc(procedure, params, {QStringLiteral("result")})
            .value(QStringLiteral("result"))
            .toInt();
    }
    QVariant BookId(const QString &code) override
    {
        return first(QStringLiteral("select book_id from inv_booking_codes where booking_code = :c"), code);
    }
    // Works in two steps: the given guid is first resolved to the current one, then that one is
    // looked up. The first query's alias is cus_id, yet its value is used as a cus_guid. When the
    // first step finds nothing, the result is a null variant and the second query is not run.
    QVariant PartnerId(const QString &guid) override
    {
        const QVariant current =
            first(QStringLiteral("select FIND_RECURSIVE_CUS_GUID(:c) cus_id from dual"), guid);
        if (current.isNull() || current.toString().isEmpty())
            return QVariant();
        return first(QStringLiteral("select cus_id from customer where cus_guid = :c"), current.toString());
    }
    QVariant CurrencyId(const QString &iso) override
    {
        return first(QStringLiteral("select currency_id from currency where iso_code = :c"), iso);
    }
    int WriteBankDocument(const QString &key) override
    {
        return Lookup(QStringLiteral("pkg_bank_document.write_bank_doc_from_byznys"),
                      {{QStringLiteral("pid"), key}});
    }

private:
    // A null stays a JSON null and everything else becomes a string: 12 and null give ["12",null].
    // The server therefore receives numbers as text too.
    static QString valueList(const QVariantList &values)
    {
        QJsonArray list;
        for (const QVariant &v : values)
            list.append(v.isNull() ? QJsonValue() : QJsonValue(v.toString()));
        return QString::fromUtf8(QJsonDocument(list).toJson(QJsonDocument::Compact));
    }
    static TBankExchangeAnswer answer(const QString &procedure, const QList<QPair<QString, QVariant>> &params)
    {
        const QVariantMap out = qiro::masterdata::RunRegisterProc(
            procedure, params, {QStringLiteral("result"), QStringLiteral("phiba")});
        return {out.value(QStringLiteral("result")).toInt(), out.value(QStringLiteral("phiba")).toString()};
    }
    // The map is ordered by column name, not by the select list, so first() is right only for
    // queries with one column. The SQL must name its parameter :c. No row gives a null variant.
    static QVariant first(const QString &sql, const QString &value)
    {
        const QVariantMap row = qiro::masterdata::RegisterQueryRow(sql, {{QStringLiteral("c"), value}});
        return row.isEmpty() ? QVariant() : row.first();
    }
};

} // namespace

TeBankImportFormatByznysWin::TeBankImportFormatByznysWin(const QString &accountNumber,
                                                         bool prepareAfterImport)
    : TeBankImportFormat(QStringLiteral("Byznys Win"), accountNumber, prepareAfterImport, true)
{}

bool TeBankImportFormatByznysWin::ImportFile()
{
    TSessionExchangeServer server;
    QStringList errors;
    const bool read = LoadBankExchangeFile(server, ReadLines(), errors);
    // Messages are logged even when the reading succeeded; the returned flag alone decides between
    // the ok and the error folder.
    for (const QString &line : errors)
        WriteLog(line, true);
    return read;
}

// True means that the run took place, not that each file was read. An exception from ImportFile
// ends up here, after the logs were closed and with the file not yet moved.
bool ImportByznysBankFolder(QWidget *owner, const QString &bankFolder)
{
    TeBankImportFormatByznysWin format(QString(), false);
    format.Owner = owner;
    try {
        if (!format.Import(bankFolder, QStringLiteral("*"))) {
            AppMessageDlg(format.ErrorText(), mtWarning, mbOK);
            return false;
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
        return false;
    }
    return true;
}

// Has to run before the slot is used. The lambda captures nothing, so a second call merely sets
// the same function again.
void RegisterByznysBankImport()
{
    TFinanceServices::ImportByznysStatementsSlot() = [](QWidget *owner, const QString &bankFolder) {
        return ImportByznysBankFolder(owner, bankFolder);
    };
}
