#pragma once
// One dealer-data export run for one receiving organisation: it checks the kinds the
// organisation takes, counts and selects what has not been sent yet, has each kind's
// file routine build its files, hands every file to the caller and records what was
// handed over, so that the next run leaves it out.

#include "base/exception.h"
#include "exchange/core/q2file.h"
#include "exchange/core/q2kinds.h"
#include "exchange/core/q2sections.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>
#include <optional>

class TZRpcClientDBSession;
class TZRpcClientDBQuery;
class TDataSet;

QIRO_DECLARE_EXCEPTION(EQ2ExportError, Exception)

namespace qiro::exchange {

// The commands the caller receives, in this order: prepare, start (data: the count and
// CR LF), one data header per file (data: the file's text, with its base name), end.
extern const QString kQ2PrepareSendData;
extern const QString kQ2StartSendData;
extern const QString kQ2DataHeader;
extern const QString kQ2EndSendData;

using TQ2ExportCallback =
    std::function<void(const QString &command, const QString &data, const QString &fileName)>;

struct TQ2ExportRequest
{
    qint64 orgId = 0;
    TQ2VoucherTypes kinds = 0;
    // An invalid date is a date not given; the filter holds only with both.
    QDate from, to;
};

// The sold stock's cost goes with a document when the switch is on and the document was
// performed after the first day of 2004 (its date text compared as "YYYY.MM.DD").
bool Q2ElabeCondition(bool sendElabe, const QString &performDateText);
// The label of a cost-of-sales row's type: booked ("K…") or recorded ("N…"), else empty.
QString Q2CostTypeLabel(const QString &type);

// The account items open at a day (parameter "pdate"), by partner.
extern const QString kQ2OpeningAccountItemsSql;

// The system parameter whose title a compensation without one takes: the side ("V"
// customer, "S" supplier) and "T" or "K" by the sign of the amount (VT, VK, SK, ST).
QString Q2CompensationCodeParam(const QString &invTip, double amount);

// The maker's cost-centre code an internal voucher without a cost centre of its own
// takes by its type (and, of a work form's voucher, the work form's work type); empty
// for the types that have none.
QString Q2MakerCostCentreCode(int voucherType, int workType);

// A store voucher line's SUM: quantity times price with exactly two decimals, positive
// when the move runs in its type's default direction (sign 1 into stock under default
// 1, sign -1 out of it under default 2), negative otherwise.
QString Q2StoreVoucherSum(double quantity, double price, int sign, int defaultDirection);

class TQ2ExportRun
{
public:
    explicit TQ2ExportRun(TZRpcClientDBSession *session);

    // True when the run reached its end, false when it stopped on `stop` (tested before
    // each kind and each record). Refusals and failures raise EQ2ExportError or the
    // server's error; what was handed over before stays recorded.
    bool Run(const TQ2ExportRequest &request, const TQ2ExportCallback &callback, const bool &stop);

    // The kinds whose files this program builds.
    static TQ2VoucherTypes BuiltKinds();
    // True while a run is active anywhere in the program.
    static bool IsRunning();

private:
    struct TOrganization;
    void ExportCustomers(QStringList &out, QString &name, const bool &stop);
    void ExportWorkers(QStringList &out, QString &name, const bool &stop);
    void ExportBm90ServiceData(QStringList &out, QString &name, const bool &stop);
    void ExportNewVehicleRange(QStringList &out, QString &name, const bool &stop);
    void ExportPartnerMerges(QStringList &out, QString &name, const bool &stop);
    void ExportDeletedVouchers(QStringList &out, QString &name, const bool &stop);
    // Records the deleted records of the file just handed over as reported to the organisation
    // (a database error is told and the record is left to the next run).
    void MarkDeletedVouchersReported();
    void ExportInvoice(qint64 id, QStringList &out, QString &name, const bool &stop);
    // A vehicle or workshop internal voucher; nothing when all its lines stay home.
    void ExportInternalVoucher(qint64 id, QStringList &out, QString &name, const bool &stop);
    // A store booking: by its booked lines, or move by move under the store-booking prefix.
    void ExportStoreBooking(qint64 id, QStringList &out, QString &name, const bool &stop);
    void ExportStoreVoucher(qint64 id, QStringList &out, QString &name, const bool &stop);
    // "[ARTICLEGROUP]" and one "[SERVICE_TYPE]" of the rows a statement gives, when it
    // gives any (service types without a code or of code S000000000 left out).
    void WriteArticleGroupSection(const QString &sql, const QList<QPair<QString, QVariant>> &params);
    void WriteServiceTypeSection(const QString &sql, const QList<QPair<QString, QVariant>> &params);
    void ExportBankStatement(qint64 id, QStringList &out, QString &name, const bool &stop);
    void ExportCashDocument(qint64 id, QStringList &out, QString &name, const bool &stop);
    void ExportVehicleVoucher(qint64 id, QStringList &out, QString &name, const bool &stop);
    void ExportOpeningInvoices(const QList<qint64> &ids, const QString &period, const QString &toDate,
                               QStringList &out, QString &name, const bool &stop);
    // The connections' file: the removed ones not yet reported under `deletedTable`, then
    // the selected ones.
    void ExportAccountConnections(const QList<qint64> &ids, const QString &deletedTable, QStringList &out,
                                  QString &name, const bool &stop);
    // The document an account item stands for: its type letter and id, its cash document
    // and amount when it is a cash item, the title of a miscellaneous document.
    struct TAccountSide
    {
        QString guid, type, id, cashHead;
        double cashAmount = 0;
        QVariant miscTitle;
    };
    TAccountSide AccountSide(const QString &accountGuid);
    // The header of an opening file (its id is the one of the file before it), and its
    // end: "[OPENINGYEARHEADER]" of one row, "[OPENYEAR]" of the rows, the checksum.
    void StartOpeningFile(const QString &fileName);
    void FinishOpeningFile(const QString &compNumber, const QString &period, const QString &id,
                           const QString &toDate, const QList<QStringList> &rows, QStringList &out,
                           QString &name);
    // The account items open at the from-date, one file named by that date.
    void ExportOpeningAccountItems(const QString &period, const QString &toDate, QStringList &out,
                                   QString &name, const bool &stop);
    // One file of a compensation group (compensations or opening miscellaneous items);
    // `table` is the register's table id of compensations.
    void ExportCompensations(const QList<qint64> &ids, qint64 group, const QString &table,
                             const QString &period, const QString &toDate, QStringList &out, QString &name,
                             const bool &stop);
    // One "[CODE]" per fixed title of compensations (category 6 with a system code).
    void WriteFixedCompensationCodes();
    // The period of a group file ("<from>-tól <to>-ig "); a missing to-date becomes
    // today's and stays so for the rest of the run.
    QString PeriodText();
    // "[PROJECTS]" of the rows' names and guids, when there are any.
    void WriteProjectSection(TDataSet &projects);
    // "[COSTCENTER]" of the rows' ids, codes and names (rows without an id left out), when
    // the statement gave any row.
    void WriteCostCentreSection(TDataSet &costcovers);
    // The sections of the currencies the statement selects (id, name and ISO code).
    void WriteCurrencyRows(TDataSet &currencies);
    // The sections every document file shares: the dealer types of a partner, one
    // "[CURRENCY]" per currency, one "[CODE]" per booking-code row of the given letter.
    void WritePartnerTypes(qint64 customerId);
    void WriteRunCurrencies();
    // `swapSupplierSides`: a supplier's title ("S" in vevo_szall) takes the other letter.
    void WriteBookingCodeSections(TDataSet &codes, const QString &codeType, bool swapSupplierSides = false);
    // The rows a statement gives, as the section writers read them.
    QList<TQ2Row> RowsOf(const QString &sql, const QList<QPair<QString, QVariant>> &params);
    void OpenQuery(TZRpcClientDBQuery &q, const QString &sql, const QList<QPair<QString, QVariant>> &params);
    // A column's text in the file's form (empty when absent or NULL).
    static QString Field(const TDataSet &ds, const char *name);
    static TQ2Row CurrentRowOf(const TDataSet &ds);
    // The session's language as the statements' language parameters take it.
    static QVariant LanguageParam();
    // The home currency of the session: its id and its number of decimals.
    static qint64 HomeCurrencyId();
    static int HomeCurrencyDecimals();
    // The BM90 statistics need both dates and every workshop worker's wage data.
    void CheckBm90(const TQ2ExportRequest &request);
    void MarkItemSent(const QVariant &table, const QString &id);
    // The register's id of a table by its name; empty when it has none.
    QString RegisterTableId(const QString &tableName);
    // The ids a kind's selection gives, its dated form when both dates are given.
    QList<qint64> SelectIds(const QString &plainSql, const QString &datedSql, const QString &table);
    int CountOf(const QString &sql, const QString &param = QString(), const QVariant &value = QVariant());
    // The header of a master-data file: the export id is the server's date and time.
    void StartFile(const QString &prefix);
    // The header of a file of the export id; the base name's identifying text is the
    // export id unless given.
    void StartFile(const QString &prefix, const QString &exportId, const std::optional<QString> &ident);
    void Exec(const QString &sql);

    TZRpcClientDBSession *m_session = nullptr;
    TQ2Writer m_writer;
    qint64 m_dolgCus = 0;
    qint64 m_orgId = 0;
    QDate m_from, m_to;
    // The organisation's register id of merged partners.
    QString m_cusTable;
    QStringList m_mergedIds;
    // The deleted records of the last deleted-voucher file: table id and identifier.
    QList<QPair<QString, QString>> m_deletedRows;
};

} // namespace qiro::exchange
