#pragma once
// The supplier price list ("Supplier part data"): the suppliers' references of their part
// numbers with the supplier's computed net price, by supplier and part-number prefix;
// the dialog of one reference. A brand's default supplier's references are kept: never
// deleted, and of their fields only the unit changes.

#include "controls/zform.h"

#include <QList>
#include <QVariantMap>

#include <memory>

class QComboBox;
class QDoubleSpinBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

struct TSupplierRefArgs
{
    // In and out: the supplier and the part number.
    int supplierId = 0;
    QString partNumber;
    bool chooseMode = false, editable = true, allSuppliers = false;
    // Defaults of a new reference.
    int artgroupId = 0, artUnitId = 0, kshId = 0;
    QString kshText;
};

class Tcusart_frm : public TZForm
{
    Q_OBJECT
public:
    Tcusart_frm(const TSupplierRefArgs &args, QWidget *owner = nullptr);
    ~Tcusart_frm() override;

    TZComboEdit *ce_supplier = nullptr;
    QLineEdit *e_article = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *b_search = nullptr, *b_def_sup = nullptr, *b_new = nullptr, *b_mod = nullptr, *b_view = nullptr,
             *b_del = nullptr, *b_list = nullptr, *b_choose = nullptr, *b_close = nullptr;
    TZRpcClientDBQuery *q_list() const { return m_list.get(); }
    int SupplierId() const { return m_supplierId; }
    // The brand default suppliers, whose references are kept.
    bool IsBrandDefaultSupplier(int supplierId) const { return m_defaultSuppliers.contains(supplierId); }

    void b_searchClick();
    void b_newClick();
    void b_modClick(int mode);
    void b_delClick();
    QVariantMap CurrentRow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void FormShow();
    void setSupplier(int supplierId);
    void filterChanged();
    void updateButtons();

    TSupplierRefArgs m_args;
    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    int m_supplierId = 0;
    QList<int> m_defaultSuppliers;
    // The statistical code type of the index codes (0: none), the row to come back to.
    int m_indexCodeType = 0;
    int m_rememberedSupplier = 0;
    QString m_rememberedNumber;
};

class Tcusart_insupd_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tcusart_insupd_frm(QWidget *owner = nullptr);

    QLineEdit *e_artnumber = nullptr, *e_description = nullptr, *e_factory_number = nullptr;
    QDoubleSpinBox *ne_sell_price = nullptr, *ne_sell_price_1 = nullptr, *ne_rec_price = nullptr,
                   *ne_rec_price_1 = nullptr, *ne_wholesale = nullptr, *ne_min_order = nullptr, *ne_weight = nullptr;
    QComboBox *dbc_margin = nullptr, *dbc_rabat = nullptr, *dbc_artgroup = nullptr, *dbc_unit = nullptr,
              *dbc_tax = nullptr;
    // The factory status code (of its type, labelled by the type's name), the index
    // code and the country of production.
    QComboBox *dbc_mli = nullptr, *dbc_index = nullptr, *dbc_country = nullptr;
    QLabel *l_mli = nullptr, *l_index = nullptr, *l_currency = nullptr;
    QLineEdit *e_rec_curr = nullptr;
    QGroupBox *gb_replacement = nullptr, *gb_ford = nullptr, *gb_daimler = nullptr;
    QLineEdit *ce_ksh = nullptr;
    TZButton *btn_Ok = nullptr, *btn_Cancel = nullptr;

    int mode = 0, supplierId = 0, kshId = 0;
    QString openedNumber;
    bool defaultSupplier = false;
    // The row the dialog opened with: its read-only data go back unchanged.
    QVariantMap m_row;
    int m_statusType = 0, m_indexType = 0;

    // Fills the fields from a list row (or the defaults of a new reference) and sets what
    // may be edited.
    void Setup(int aMode, int aSupplierId, const QVariantMap &row, bool brandDefault);
    void dbc_artgroupChange();
    void btn_OkClick();
    // The codes of the factory status code's and the index code's types, one current.
    void fillStatusCodes(int currentId);
    void fillIndexCodes(const QString &current);

protected:
    // Insert on a margin or the unit opens its register; the part-information key opens
    // the part information on the typed number.
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// The window; true when a reference was chosen (args then hold its supplier and number).
bool OpenSupplierPartData(TSupplierRefArgs &args, QWidget *owner = nullptr);
