#pragma once
// The Ford GWE warranty export: the closed Ford repair orders with warranty work that
// were not exported yet, written as one file for the manufacturer's warranty system; each
// order is marked exported on the server once the whole file stands under its name.
// The GWE data module holds the statements (the contract with the server).

#include "base/exception.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <memory>

class TZMemTable;
class TZRpcClientDBQuery;

// Raised by the GWE statement reader on invalid incoming data.
QIRO_DECLARE_EXCEPTION(E_GWE_Invalid_Data_Error, Exception)

class TGWEDM : public QObject
{
    Q_OBJECT
public:
    explicit TGWEDM(QObject *parent = nullptr);
    ~TGWEDM() override;

    std::unique_ptr<TZRpcClientDBQuery> q_repair_visit_data, q_repair_detail_data, q_parts_data, q_labour_data,
        q_expense_data;
    // The repair tables an imported statement is read into, one per section.
    std::unique_ptr<TZMemTable> TBL_138_PAID_REPAIRS, TBL_138_RETURNED_REPAIRS, TBL_138_UNDER_REVIEW_REPAIRS,
        TBL_138_DELETED_REPAIRS, TBL_138_SCHEDULED_FOR_DELETION_REPAIRS, TBL_138_DEALER_HELD_REPAIRS;
    // SET_WKF_GWE_EXPORT_FIELD.
    void SetWkfGweExportField(int wkfId, const QString &flag, const QString &identificationNumber);
};

// The session's module, made on first use.
TGWEDM *EnsureGWEDataModule();

// Writes the file (full path) of every eligible order (wkfId 0) or of one order, closed
// within the dates (invalid: no bound). Asks before writing; tells when nothing is
// eligible. A failure while writing leaves no file and no order marked, and is passed on.
void GweExportWorkforms(const QString &fileName, int wkfId, const QDateTime &from, const QDateTime &to);
