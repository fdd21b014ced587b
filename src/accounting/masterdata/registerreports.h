#pragma once
// The event log ("Eseménynapló", Ctrl+E) and the list ("Lista") of the cost-centre,
// cash-desk, bank-account, asset group and asset movement kind registers (and the
// accounting customers' log): the changes recorded in the register's change log
// for a period, and its active rows, as landscape reports with the own company, the
// accounting user and the day above the columns.

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

class QWidget;
class TMasterRegisterForm;

struct KMReportColumn
{
    int textId;
    const char *caption, *field;
    int width;
    // The log's expression for the column (empty: the log's column of the field).
    const char *expression = nullptr;
};

// Landscape A4 with the title, the own company and site, the day, the accounting user and
// the page number above the columns; with the line guide, rows alternate white and silver.
// A second line of columns prints below a row only where one of its values is not empty.
void PreviewRegisterReport(QWidget *owner, const QString &title, const QList<KMReportColumn> &columns,
                           const QList<QVariantMap> &rows, bool lineGuide,
                           const QList<KMReportColumn> &secondLine = {});

// The header texts of the accounting registers' reports: the own company's name and site
// and the accounting user's name (left empty without the accounting data module).
void KMReportHeaderTexts(QString &company, QString &site, QString &user);
// The texts of a change log's state (:pelo, :pnelo), operation (:pins, :pupd) and yes/no
// (:pyes, :pno) columns.
QList<QPair<QString, QVariant>> KMChangeLogTextParams();
// The conditions of a change log "l" (columns muvelet, datetime): without data entries when
// asked, and within the days of the bounds that are set.
void KMChangeLogFilter(QStringList &sql, QList<QPair<QString, QVariant>> &params, bool noDataEntry, const QDate &from,
                       const QDate &to, const char *timeColumn = "datetime");

enum class TRegisterReportKind
{
    CostCentres,
    CashDesks,
    BankAccounts,
    AssetGroups,
    AssetMovementTypes,
    AccountingCustomers
};

// Wires the register's "Eseménynapló" and "Lista" buttons and Ctrl+E to its reports.
void WireRegisterReports(TMasterRegisterForm &form, TRegisterReportKind kind);
// The same for a register that has a log and no list of its own.
void WireRegisterChangeLog(TMasterRegisterForm &form, TRegisterReportKind kind);
// The period, the list options, then the preview of the log; cancelling either dialog
// ends it.
void ShowRegisterChangeLog(TMasterRegisterForm &form, TRegisterReportKind kind);
void PrintRegisterActiveList(TMasterRegisterForm &form, TRegisterReportKind kind);
