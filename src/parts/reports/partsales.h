#pragma once
// The parts sales reports of the parts statistics: the parts invoiced by point of sale
// ("Számlás forgalmak eladási hely szerint": a summary by sales category, part group and
// margin group, then the invoices with their items), and the parts issued on internal
// service vouchers. Both share one filter panel (site, makes, customer types, one
// customer or several partners, the period) and print on the band-report engine.

#include "controls/zform.h"
#include "parts/core/partsales.h"

#include <QList>
#include <QStringList>

#include <memory>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QPlainTextEdit;
class QPushButton;
class TDataSource;
class TZCheckListBox;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDateEdit;
class TZLabel;
class TZRpcClientDBQuery;

namespace qiro::report {
class TZBandReport;
}

// One block of a printed report: a title, the column captions and the rows (a row whose
// first cell is marked bold prints bold: sums, invoice heads).
struct TPartSalesPrintSection
{
    QString title;
    QStringList captions;
    QList<int> widths; // per cent of the page width
    QList<bool> right;
    QList<QStringList> rows;
    QList<bool> bold;
};

std::unique_ptr<qiro::report::TZBandReport> BuildPartSalesReport(const QStringList &siteHeader,
                                                                 const QString &title, const QString &dateLine,
                                                                 const QString &partnerLine,
                                                                 const QList<TPartSalesPrintSection> &sections);

class TPartSalesReportForm : public TZForm
{
    Q_OBJECT
public:
    TPartSalesReportForm(qiro::parts::TPartSalesReportKind kind, QWidget *owner);
    ~TPartSalesReportForm() override;

    TZLabel *l_site = nullptr, *l_brands = nullptr;
    QComboBox *dbc_site = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr, *ZDBLookupComboBox1 = nullptr;
    TZComboEdit *ComboEdit3 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QCheckBox *cbpartnerek = nullptr, *itemschk = nullptr;
    TZCheckListBox *partners = nullptr;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QPushButton *b_interval = nullptr, *b_list = nullptr, *b_close = nullptr;

    int CustomerId() const { return m_customerId; }
    qiro::parts::TPartSalesFilter Filter() const;
    // The partner line of the report headers.
    QString PartnerLine() const;
    void PickPartners();
    virtual void b_listClick() = 0;

protected:
    void chooseCustomer();
    QStringList siteHeader() const;
    QString dateLine() const;
    // The rows of a query of the report, as maps by upper-case field name.
    QList<QVariantMap> rows(qiro::parts::TPartSalesQuery query, const qiro::parts::TPartSalesFilter &filter,
                            const QVariantMap &extra = {}) const;

    qiro::parts::TPartSalesReportKind m_kind;
    QGridLayout *m_filters = nullptr;

private:
    std::unique_ptr<TDataSource> m_custypesSource;
    std::unique_ptr<TZRpcClientDBQuery> m_custypes;
    int m_customerId = 0;
};

class TPart_invoices_frm : public TPartSalesReportForm
{
    Q_OBJECT
public:
    explicit TPart_invoices_frm(QWidget *owner = nullptr);

    QCheckBox *nyito = nullptr, *ZCheckBox1 = nullptr, *ZCheckBox2 = nullptr, *chk_not_stored_too = nullptr,
              *chk_notpaid_paragon = nullptr;

    void b_listClick() override;
    std::unique_ptr<qiro::report::TZBandReport> SummaryReport();
    std::unique_ptr<qiro::report::TZBandReport> DetailedReport();
};

class TPart_belsolist_frm : public TPartSalesReportForm
{
    Q_OBJECT
public:
    explicit TPart_belsolist_frm(QWidget *owner = nullptr);

    void b_listClick() override;
    std::unique_ptr<qiro::report::TZBandReport> VoucherReport();
};

void OpenPartSalesReport(QWidget *owner = nullptr);
void OpenInternalIssueReport(QWidget *owner = nullptr);
