#pragma once
// "Érkezett árlista összehasonlítás / véglegesítés": the differences between a received
// full price list and the current supplier part data, old and new price side by side,
// one difference in full in a read-only dialog, and the finalising that hands the
// received list to the server's load.

#include "controls/zform.h"

#include <QDate>
#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TDataSource;
class TZComboEdit;
class TZEdit;
class TZRpcClientDBQuery;
class TZcxGridDBTableView;

class Tcusart_compare_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcusart_compare_frm(QWidget *owner = nullptr, int supplierId = 0, const QString &artNumber = QString());
    ~Tcusart_compare_frm() override;

    TZComboEdit *ce_customer = nullptr;
    TZEdit *e_artnumber = nullptr;
    QLineEdit *e_mli = nullptr;
    QComboBox *cb_margin = nullptr;
    QCheckBox *chk_price = nullptr, *chk_margin = nullptr, *chk_supersession = nullptr;
    QPushButton *b_search = nullptr, *b_finalize = nullptr, *b_errors = nullptr, *b_list = nullptr,
                *b_details = nullptr, *b_close = nullptr, *b_choose = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    void b_searchClick();
    void b_finalizeClick();
    void b_detailsClick();
    // A filter changed: the list closes until the next search.
    void filterChanged();
    // The current price-list version and the finalise button as its status says.
    void readVersion();

    TZRpcClientDBQuery *rows() const { return m_rows.get(); }
    int supplierId() const { return m_supplier; }

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void calcFields();
    void rowChanged();
    void chooseSupplier();
    void openMargins();

    std::unique_ptr<TZRpcClientDBQuery> m_rows;
    std::unique_ptr<TDataSource> m_source;
    int m_supplier = 0, m_versionId = 0;
    int m_rememberedSupplier = 0;
    QString m_rememberedArticle;
    QDate m_today;
    bool m_loading = false, m_shown = false;
};

// The read-only view of one difference.
class Tcusart_compare_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    Tcusart_compare_insupd_frm(QWidget *owner, const TZRpcClientDBQuery *rows);

    QLabel *l_artnumber = nullptr;
    QWidget *p_edit = nullptr;
    // Old side first, then new: description, price, future price, its date, unit, margin
    // code, margin description, margin value, euro code, exchange surcharge, MLI code,
    // reference article, exchange code.
    QList<QLabel *> oldValues, newValues;
    QString oldCaption, newCaption;
};

// Checks the rights and shows the window; no supplier takes the default supplier, a
// given article number is a fixed filter.
void ShowReceivedPriceListCompare(QWidget *owner, int supplierId = 0, const QString &artNumber = QString());
void RegisterReceivedPriceListCompare();
