#pragma once
// The division of a non-article line over cost centres, projects, vehicle order numbers,
// sites and brands (`Treceitem_divide_frm`, "Költségfelosztás"). What the line itself
// fixes is copied into every row; only its free dimensions differ from row to row. Rows
// are written one by one through the row dialog (`Treceitem_divide_item_frm`), divided
// evenly or by value (parts/core/costallocation.h) and written again on OK; a division
// can be kept as a named template and applied to other lines.

#include "base/decimal.h"
#include "controls/zform.h"
#include "parts/costs/costdivision.h"

#include <QString>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TDataSource;
class TZComboEdit;
class TZCustomNumEdit;
class TZMemTable;
class TZcxGridDBTableView;

// One division row as the row dialog edits it.
struct TDivisionRow
{
    int rowId = 0, costCoverId = 0, siteId = 0, brandId = 0;
    QString projectGuid, projectName, orderNumber;
    qiro::Decimal value;
};

class Treceitem_divide_item_frm : public TZForm
{
    Q_OBJECT
public:
    // enabled / visible: cost centre, project, order number, site, brand.
    Treceitem_divide_item_frm(int tempId, const TDivisionRow &row, const QString &spCode,
                              const bool enabled[5], const bool visible[3], QWidget *owner);

    QComboBox *dbc_costcover = nullptr, *dbc_site = nullptr, *dbc_brand = nullptr;
    TZComboEdit *e_project = nullptr, *ce_ordernumber = nullptr;
    TZCustomNumEdit *ne_price = nullptr;
    QPushButton *b_ok = nullptr, *b_cancel = nullptr;
    // The row as written (its id from the server).
    TDivisionRow row;
    // The ids of the rows already shown, to refuse a duplicate.
    QList<int> knownRows;

    void b_okClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int m_tempId = 0;
    QString m_spCode;
};

class Treceitem_divide_frm : public TZForm
{
    Q_OBJECT
public:
    Treceitem_divide_frm(const TReceiptItemDivision &division, QWidget *owner);
    ~Treceitem_divide_frm() override;

    TZCustomNumEdit *ne_inv = nullptr, *ne_terms = nullptr;
    QRadioButton *rb_even = nullptr, *rb_value = nullptr;
    TZComboEdit *ce_saved_items = nullptr;
    QCheckBox *chk_save = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    QPushButton *b_new = nullptr, *b_modify = nullptr, *b_delete = nullptr, *b_divide = nullptr,
                *b_reload = nullptr, *b_ok = nullptr, *b_cancel = nullptr;

    const QList<TDivisionRow> &Rows() const { return m_rows; }
    qiro::Decimal Divided() const;

    void b_newClick();
    void b_modifyClick();
    void b_deleteClick();
    void b_divideClick();
    void reload();
    void b_okClick();
    void ce_saved_itemsButtonClick();

private:
    void editRow(TDivisionRow row);
    void show_rows(int focus);
    int current() const;

    TReceiptItemDivision m_d;
    bool m_free[5] = {};
    int m_homeDecimals = 2;
    QList<TDivisionRow> m_rows;
    std::unique_ptr<TZMemTable> m_mem;
    std::unique_ptr<TDataSource> m_source;
};

// The template list: true with the chosen name to apply, or with `remove` set to delete it.
bool ChooseDivisionTemplate(QWidget *owner, QString &name, bool &remove);
