#pragma once
// The chooser of suspended vouchers ("Non complette vouchers"): the temporary vouchers of
// the own site by prefix group, the own ones or (with the right) anybody's, filtered by
// brand and found by an article they hold; Delete (with the right "unlock") drops the
// chosen ones, those of repair orders excepted.

#include "base/decimal.h"
#include "controls/zform.h"

#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QLabel;
class QListWidget;
class TDataSource;
class TZButton;
class TZcxGridDBTableView;
class TZDBCheckComboBox;
class TZEdit;
class TZRpcClientDBQuery;

// The chooser's inputs and, on Ok, the chosen row.
struct TSuspendedVoucherChoice
{
    QWidget *owner = nullptr;
    // -1: the user chooses the group; else the entry of the group list, which is then locked.
    int groupIndex = -1;
    // 0: any invoice type.
    int invoiceType = 0;
    // In: only the counter's vouchers; out: whether the chosen one is a counter voucher.
    bool counter = false;

    int tempHeadId = 0;
    int prefixGroupId = 0, inOut = 0, invTypeId = 0, orderTypeId = 0, worktypeId = 0, movetypeId = 0,
        wptypeId = 0, originalId = 0;
    qiro::Decimal qsum;
    QString casco;
    bool shipmentInvoice = false;
};

class Ttemp_chose_frm : public TZForm
{
    Q_OBJECT
public:
    Ttemp_chose_frm(const TSuspendedVoucherChoice &choice, QWidget *owner);
    ~Ttemp_chose_frm() override;

    QListWidget *lb_groups = nullptr;
    QCheckBox *cb_alltype = nullptr;
    QCheckBox *cb_forme = nullptr;
    QLabel *l_brands = nullptr;
    TZDBCheckComboBox *dbc_brands = nullptr;
    TZEdit *ZEdit1 = nullptr;
    TZButton *b_search = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_delete = nullptr;
    TZButton *b_cancel = nullptr;

    TZRpcClientDBQuery *q_p() const { return m_query.get(); }
    // The group ids parallel to the entries of the group list.
    const QList<int> &GroupIds() const { return m_groupIds; }
    // The temporary heads the last article search found.
    const QList<int> &FoundHeads() const { return m_foundHeads; }
    // The row chosen with Ok into the outputs (false without one).
    bool TakeChosen(TSuspendedVoucherChoice &choice) const;

    void reload(bool force = false);
    void b_searchClick();
    void b_deleteClick();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QVariant currentValue(const char *field) const;
    bool readRow(TSuspendedVoucherChoice &choice) const;
    QVariant rowValue(int row, const char *field) const;
    bool mainBrandRuleHolds() const;
    void updateButtons();
    void run(const std::function<void()> &work);

    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    QList<int> m_groupIds;
    QList<int> m_foundHeads;
    TSuspendedVoucherChoice m_chosen;
    int m_loadedIndex = -1;
    int m_invoiceType = 0;
    bool m_counterOnly = false;
    bool m_groupPreset = false;
    bool m_shownOnce = false;
};

// The chosen temporary head's id, 0 when the user cancelled.
int ChooseSuspendedVoucher(TSuspendedVoucherChoice &choice);
// The positional form: group index, invoice type, counter flag (in and out).
int ChooseSuspendedVoucher(QWidget *owner, int groupIndex, int invoiceType, bool &counter);
