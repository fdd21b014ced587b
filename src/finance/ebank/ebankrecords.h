#pragma once
// The writers of an imported bank statement: one record (head or item) sent to its insert
// procedure with every parameter the procedure takes. A format fills the fields, saves, and
// may reuse the object for the next record (what it does not set again stays as it was).

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <utility>

class TeBankRecord
{
public:
    explicit TeBankRecord(QString procedure) : m_procedure(std::move(procedure)) {}
    virtual ~TeBankRecord() = default;
    TeBankRecord(const TeBankRecord &) = delete;
    TeBankRecord &operator=(const TeBankRecord &) = delete;

    QString Procedure() const { return m_procedure; }
    // Every field zero or empty.
    virtual void Clear() = 0;
    // Sends the fields and runs the procedure; a server error is thrown on.
    virtual void Save() = 0;

protected:
    // A date not set goes as null, never as a date.
    static QVariant DateValue(const QDateTime &value);

private:
    QString m_procedure;
};

// "EBANK_STATEMENT_HEAD_INS"; the head id is the server's after Save.
class TeBankStatementHead : public TeBankRecord
{
public:
    TeBankStatementHead();
    void Clear() override;
    void Save() override;

    int headId = 0, bankId = 0, formatId = 0;
    QString fileName, clientAccountNumber, clientShortName, statementNumber;
    QDateTime openDate, closeDate, statementDate;
    double openValue = 0, closeValue = 0, credit = 0, debit = 0;
};

// "EBANK_STATEMENT_ITEM_INS"; nothing is read back.
class TeBankStatementItem : public TeBankRecord
{
public:
    TeBankStatementItem();
    void Clear() override;
    void Save() override;

    int headId = 0, position = 0;
    QString bankItemId, accountNumber, voucherNumber, partnerName, accountingCode, accountingCurrCode,
        originalCurrCode, variableSymbol, constantSymbol, specificSymbol, memo1, memo2, avText;
    double accountingValue = 0, originalValue = 0, rate = 0;
    QDateTime valutaDate, processDate, otherBankProcessDate, createDate;
};
