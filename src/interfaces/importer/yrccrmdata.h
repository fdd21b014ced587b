#pragma once
// The importer's CRM (Salesforce) record of a new-vehicle card ("Salesforce data"): prices,
// the three discounts, the extras and accessories lines, the partner and the invoice, and
// whether the edited values are to be sent. The importer connection keeps the record.

#include "controls/zform.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class TDataSource;
class TZButton;
class TZCustomNumEdit;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBDataset;

// The sums of the record as the window shows them, net and gross each.
struct TImporterCrmTotals
{
    double extrasNe = 0, extrasBr = 0, accessoriesNe = 0, accessoriesBr = 0, listNe = 0, listBr = 0,
           discountedNe = 0, discountedBr = 0, totalNe = 0, totalBr = 0;
};
// base: net and gross base list price; discounts: the dealer, campaign and fleet amounts.
TImporterCrmTotals ImporterCrmTotals(double baseNe, double baseBr, const double discountsNe[3],
                                     const double discountsBr[3], double extrasNe, double extrasBr,
                                     double accessoriesNe, double accessoriesBr);

class Tset_data_for_importer_frm : public TZForm
{
    Q_OBJECT
public:
    Tset_data_for_importer_frm(const QString &cardId, QWidget *owner = nullptr);
    ~Tset_data_for_importer_frm() override;

    QCheckBox *chk_enable_send = nullptr;
    TZCustomNumEdit *ne_SFE_BASE_PRICE_NE = nullptr, *ne_SFE_BASE_PRICE_BR = nullptr;
    // Dealer, campaign, fleet: percent, net, gross.
    TZCustomNumEdit *ne_perc[3] = {}, *ne_netto[3] = {}, *ne_brutto[3] = {};
    TZCustomNumEdit *ne_extras_ne = nullptr, *ne_extras_br = nullptr, *ne_acc_ne = nullptr, *ne_acc_br = nullptr,
                    *ne_list_ne = nullptr, *ne_list_br = nullptr, *ne_disc_ne = nullptr, *ne_disc_br = nullptr,
                    *ne_total_ne = nullptr, *ne_total_br = nullptr;
    QLineEdit *aCUSTOMER = nullptr, *e_inv_number = nullptr;
    TZButton *b_customer = nullptr;
    TZDateEdit *de_inv_date = nullptr, *de_perf_date = nullptr, *de_deadl_date = nullptr;
    TZcxGrid *grid_extras = nullptr, *grid_acc = nullptr;
    TZcxGridDBTableView *tv_extras = nullptr, *tv_acc = nullptr;
    TZButton *b_new_extra = nullptr, *b_mod_extra = nullptr, *b_del_rec = nullptr, *b_new_acc = nullptr,
             *b_mod_acc = nullptr, *btn_del_tartozek = nullptr, *btn_set_data_for_importer = nullptr,
             *bOk = nullptr, *bCancel = nullptr;

    // A full load fills the header too; otherwise only the two lists.
    void LoadImporterCrmData(bool full);
    void Recompute();
    // Extras ("E") or accessories ("A"): a new line (row -1) or the current one.
    void b_mod_recClick(bool accessories, bool modify);
    void b_del_recClick(bool accessories);
    void btn_set_data_for_importerClick();
    void bOkClick();
    TZRpcClientDBDataset *Extras() const { return m_extras.get(); }

private:
    QString m_card;
    int m_customerId = 0;
    bool m_loading = false;
    std::unique_ptr<TZRpcClientDBDataset> m_extras, m_accessories;
    std::unique_ptr<TDataSource> m_extrasSource, m_accSource;
};

// "Kód", "Megnevezés", net and gross; true on "Rendben".
bool EditImporterCrmExtra(QString &code, QString &name, double &net, double &gross);
// The card's record modally; true when it was saved.
bool ShowImporterCrmData(const QString &ownOrderNumber, const QString &cardId);
