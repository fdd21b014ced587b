#include "documents/print/invoiceprintsupport.h"

#include "base/logger.h"
#include "documents/print/invoiceprint.h"
#include "documents/print/printvalues.h"
#include "framework/ui/globaldata.h"
#include "shell/datamod.h"

#include <QFileInfo>

namespace qiro::invoiceprint {

const QString ipErr = QStringLiteral("*ERR*");

QString ipSysText(const char *code)
{
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->GetSysParamStr(QString::fromLatin1(code)) : QString();
}

void ipMessage(const QString &text)
{
    if (Logger)
        Logger->SafeLogSource(qiro::LevelWarning, QStringLiteral("print_invoice"), text);
    if (TZGlobalData::Instance())
        TZGlobalData::Instance()->ShowMessage(text);
}

bool ipAsk(const QString &text)
{
    return TZGlobalData::Instance() &&
           TZGlobalData::Instance()->MessageDlg(text, mtConfirmation, mbYes | mbNo) == mrYes;
}

// A text of the "INVOICE_HEADERS" master data in one language; the default when the
// installation has no translation of it.
QString ipHeaderIn(int id, int language, const QString &defaultText)
{
    QString text;
    if (Tdata_mod *dm = PrintDataModule())
        dm->GetLingualText(QStringLiteral("INVOICE_HEADERS"), id, language, QString(), false, text);
    return text.isEmpty() ? defaultText : text;
}

int ipDefaultLanguage()
{
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->GetDefLangIndex() + 1 : 1;
}

QString ipMoney(const TInvoicePrintData &d, double value, int decimals)
{
    return PrintMoney(value, decimals, d.formats);
}

QString ipDate(const TInvoicePrintData &d, const QVariant &v)
{
    return PrintDate(v, d.formats);
}

QString ipNumberText(double v)
{
    return PrintNumber(v);
}

QString ipTrimTrailing(QString text, QChar c)
{
    while (text.endsWith(c))
        text.chop(1);
    return text;
}

QString ipBankAccount(const TInvoicePrintData &d)
{
    if (d.HeadNumber(QStringLiteral("bank_id")) != 0)
        return d.HeadText(QStringLiteral("bank_account"));
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->OwnSiteData().default_bank_account_number : QString();
}

QString ipBankName(const TInvoicePrintData &d)
{
    if (d.HeadNumber(QStringLiteral("bank_id")) != 0)
        return d.HeadText(QStringLiteral("bank_name"));
    Tdata_mod *dm = PrintDataModule();
    return dm ? dm->OwnSiteData().default_bank_name : QString();
}

// A file name made from an invoice number: no path separators.
QString ipLocalName(const QString &number)
{
    QString name = number;
    name.replace(QLatin1Char('/'), QLatin1Char('_')).replace(QLatin1Char('\\'), QLatin1Char('_'));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        name = QStringLiteral("invoice");
    return name;
}

// Only the file-name part of a name the server gives.
QString ipPlainName(const QString &name)
{
    const QString plain = QFileInfo(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'))).fileName();
    return plain == QLatin1String("..") || plain == QLatin1String(".") ? QString() : plain;
}

} // namespace qiro::invoiceprint
