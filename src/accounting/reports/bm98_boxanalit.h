#pragma once
// The BOX analytics: the general-ledger items (and series values) behind one BOX for the
// report period, each with the operation of its data row, the debit and credit totals and
// balance of the list and of the selected rows. A double click shows the posting item
// read-only.

#include "accounting/core/boxdata.h"
#include "controls/zform.h"

class QGridLayout;
class QLineEdit;
class QTableWidget;
class TZButton;

class TFormBoxAnalit : public TZForm
{
    Q_OBJECT
public:
    explicit TFormBoxAnalit(QWidget *parent = nullptr);

    QTableWidget *grid = nullptr;
    QLineEdit *edOsszT = nullptr, *edOsszK = nullptr, *edEgyenleg = nullptr, *edKijT = nullptr, *edKijK = nullptr,
              *edKijEgyenleg = nullptr;
    TZButton *btnOk = nullptr, *btnTablazat = nullptr;

    // The items of the BOX of the key (the label id before its first "/"), with the
    // caller's conditions added to every row's statement.
    void lista_adatok_szamitasa(const QString &key, const QStringList &conditions);
    // The items of every BOX of the report.
    void ListWholeReport(const QString &reportId);
    void UpdateSelectionTotals();
    // The posting item of the row, read-only.
    void OpenItem(int row);
    // Whether the balance stands under the debit box (else under the credit box).
    bool BalanceUnderDebit() const { return m_balanceDebit; }
    bool SelectionBalanceUnderDebit() const { return m_selBalanceDebit; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    void fill(const QString &reportId, const QString &labelId, const QString &condition);
    QList<TBoxAnalyticsItem> m_items;
    QGridLayout *m_sums = nullptr;
    bool m_balanceDebit = true, m_selBalanceDebit = true;
};

void ShowBoxAnalytics(const QString &key, const QStringList &conditions = {});
void ShowReportBoxAnalytics(const QString &reportId);
