#pragma once
// The sectioned bank exchange file of the outside accounting program: a header (code page,
// separator, date format, checksum), master-data sections checked against the server and
// one bank statement (head and items) stored into the statement entry's temporary tables,
// which the server then turns into a bank document. The reader is a state machine over
// the file's lines; the server is reached through the calls below, so every value reaches
// it as a value (the server decides what is written where).

#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

struct TBankExchangeAnswer
{
    int result = 0;
    QString phiba;
};

class TBankExchangeServer
{
public:
    virtual ~TBankExchangeServer() = default;
    virtual bool MayImport() = 0;
    virtual void ShowMessage(const QString &text) = 0;
    virtual QString SiteCode() = 0;
    virtual int LanguageId() = 0;
    // Values are null or text, in the order of the columns.
    virtual TBankExchangeAnswer Insert(const QString &table, const QStringList &columns,
                                       const QVariantList &values) = 0;
    virtual TBankExchangeAnswer Delete(const QString &table, const QString &keyColumn,
                                       const QString &keyValue) = 0;
    // The first column and value are the row's condition, the others its new values.
    virtual TBankExchangeAnswer Update(const QString &table, const QStringList &columns,
                                       const QVariantList &values) = 0;
    // get_usr, get_bank, get_code: 0 when the master data is not found.
    virtual int Lookup(const QString &procedure, const QList<QPair<QString, QVariant>> &params) = 0;
    // Null when there is none.
    virtual QVariant BookId(const QString &bookingCode) = 0;
    virtual QVariant PartnerId(const QString &partnerGuid) = 0;
    virtual QVariant CurrencyId(const QString &isoCode) = 0;
    virtual int WriteBankDocument(const QString &key) = 0;
};

// The two exchange logs ("vnklog.txt", "vnkerr.txt" of the temporary folder unless set).
struct TBankExchangeLogs
{
    QString progress, errors;
    static TBankExchangeLogs &Default();
};

// True when the file was read without a fatal error; the error list gets every error line.
bool LoadBankExchangeFile(TBankExchangeServer &server, const QStringList &lines, QStringList &errors,
                          const TBankExchangeLogs &logs = TBankExchangeLogs::Default());

// A value of the file's code page as the Hungarian letters it stands for (the file text
// decoded from code page 852 first); false for an unknown code page name.
bool IsBankExchangeCodePage(const QString &name);
QString ConvertBankExchangeText(const QString &codePage, const QString &value);
