#pragma once
// The weekly service report ("Szerviz heti riport"): one calendar week's key figures of
// the service process per day and for the week, computed by the server (SERVICE_WEEK),
// printed as a sheet or written into a new workbook that the desktop's spreadsheet
// program opens.

#include "controls/zform.h"

#include <QDate>
#include <QStringList>

#include <array>
#include <memory>

class QCheckBox;
class QSpinBox;
class TZButton;
class TZDateEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class QLabel;
class TZRpcClientDBQuery;

class Tweekly_report_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tweekly_report_frm(QWidget *owner = nullptr);
    ~Tweekly_report_frm() override;

    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QSpinBox *ZUpDown1 = nullptr;
    TZDBLookupComboBox *dbc_site = nullptr;
    TZDBCheckComboBox *dbc_brand = nullptr;
    QLabel *lb_site = nullptr, *l_brand = nullptr;
    QCheckBox *cb_details = nullptr;
    TZButton *listaBitBtn = nullptr, *ZButton3 = nullptr, *kilepbtn = nullptr;

    // Runs the report; print true prints the sheet, false writes it into a workbook.
    bool osszesen(bool print);
    // The period line of the sheet.
    QString datfelt() const;
    // The sheet of the last run as the spreadsheet gets it: rows 1 to 50, columns A (0)
    // to H (7).
    QString SheetText(int row, int column) const;
    // The workbook written last in spreadsheet mode.
    QString LastWorkbook() const { return m_workbook; }

    // The detail lists of the week: the repair orders opened, and those closed by an
    // invoice or an internal voucher; they stay open after the detail window closed.
    TZRpcClientDBQuery *q_opened() const { return m_opened.get(); }
    TZRpcClientDBQuery *q_invoiced() const { return m_invoiced.get(); }
    // Opens both lists for the chosen week and filters; false when the server refused.
    bool openDetails();
    // Prints the two detail reports, their column heads as given (the grids' order).
    void reszletes(const QStringList &openedHeads, const QStringList &invoicedHeads);

protected:
    void showEvent(QShowEvent *event) override;

private:
    void dattolChange();
    void ZUpDown1Click();
    void listaBitBtnClick();
    void ZButton3Click();

    QDate m_baseFrom, m_baseTo;
    bool m_initialising = false;
    bool m_shownOnce = false;
    std::array<std::array<QString, 8>, 51> m_sheet{};
    QStringList m_header;
    QString m_workbook;
    std::unique_ptr<TZRpcClientDBQuery> m_opened, m_invoiced;
};

// The window from the main menu (modal).
void ShowWeeklyServiceReport(QWidget *owner = nullptr);
