#pragma once
// The Czech Intrastat statement ("Intrastat"): the stored statements of a date range, the
// items of one (proposed from the period's invoices, completed with the customs codes,
// stored on the server), the customs administration's code lists, and the full and the
// simplified submission file.

#include "controls/zform.h"

#include <QHash>
#include <QList>
#include <QString>

#include <map>
#include <optional>
#include <utility>
#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSet;
class TDataSource;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDateEdit;
class TZMemTable;
class TZRpcClientDBDataset;

class Tintrastat_cz_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tintrastat_cz_frm(QWidget *owner = nullptr);
    ~Tintrastat_cz_frm() override;

    QTabWidget *pc_instrastat = nullptr, *pctrl_dials = nullptr;
    QWidget *ts_search = nullptr, *ts_items = nullptr, *ts_dials = nullptr;
    TZDateEdit *deDateFrom = nullptr, *deDateTo = nullptr, *wDateFrom = nullptr, *wDateTo = nullptr;
    QPushButton *rb_date = nullptr, *btn_search = nullptr, *btn_list = nullptr, *btn_dials = nullptr,
                *btn_new_rec = nullptr, *btn_mod_rec = nullptr, *btn_del_rec = nullptr, *btn_save = nullptr,
                *btn_csv1 = nullptr, *btn_csv2 = nullptr, *btn_invoice = nullptr, *btn_card = nullptr;
    QWidget *gb_details = nullptr, *gb_save = nullptr, *gb_filter = nullptr;
    QLabel *l_export = nullptr;
    QLineEdit *filter_name = nullptr;
    QCheckBox *chk_only_active = nullptr;
    TZcxGridDBTableView *tv_heads = nullptr, *db_items = nullptr, *view_intrastat = nullptr;

    TZRpcClientDBDataset *Heads() const { return m_heads.get(); }
    TZMemTable *Items() const { return m_items.get(); }
    // The code list of a code ("kn_i", ...); null for a code the window keeps no table for.
    TDataSet *Dial(const QString &code) const;
    TZcxGridDBTableView *DialView(const QString &code) const;
    int HeadId() const { return m_headId; }

    void RefreshData();
    // New statement (overview) or new manual item (items page).
    void NewRecord();
    void ModifyRecord();
    void DeleteRecord();
    bool LoadDials();
    bool Save();
    // Writes the file: the full statement, or the simplified one; false when nothing was written.
    bool ExportTo(const QString &fileName, bool simplified);
    // Takes the remembered goods code into the current item.
    void TakeGoodsCode(const QString &code);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void buildOverview();
    void buildItems();
    void buildDials();
    void pageChanged();
    void changedSearchCriteria();
    void headRowChanged();
    void itemRowChanged();
    void refreshItems();
    void copyItems(const QVariant &reply);
    void recalcReportValues();
    // The current item to the server: its id, below 1 when it was not stored.
    int sendItem();
    void markStored(int id);
    bool writeItem();
    void writeExportHead(const QString &fileName);
    void filterSupplementaryCodes(const QString &goodsCode);
    QString unitOfGoodsCode(const QString &goodsCode) const;
    void refreshLookups();
    void applyDialFilter();
    void editing(int row, int column, bool &allow);
    void fieldChanged(const QString &field);
    void showInvoice();
    void showCard();
    void notice(const QString &caption, const QString &text);
    QString columnCaption(const char *field) const;
    bool itemsOpen() const;

    std::unique_ptr<TZRpcClientDBDataset> m_heads, m_dialList;
    std::unique_ptr<TZMemTable> m_items, m_staznaFull;
    std::unique_ptr<TDataSource> m_headsSource, m_itemsSource, m_dialListSource;
    std::map<QString, std::unique_ptr<TZRpcClientDBDataset>> m_dials;
    std::map<QString, std::unique_ptr<TDataSource>> m_dialSources;
    std::map<QString, TZcxGridDBTableView *> m_dialViews;
    std::unique_ptr<TZMemTable> m_staznaShown;
    QList<std::pair<std::optional<qint32>, int>> m_stored;
    int m_headId = 0;
    int m_itemId = 0;
    bool m_busy = false;
    bool m_throughModify = false;
    QString m_goodsCode;
    int m_preset = 6;
};

void ShowIntrastatCZ(QWidget *owner);
void RegisterIntrastatCZ();
