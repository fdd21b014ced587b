#pragma once
// The flat presentation of the labour catalogue ("Labours"): labour codes found by code,
// name, make and model with their norm hours and prices, maintained through the priced
// editor (one fixed price, or a fixed price per site with its history), and chosen by
// callers; a mode lists only the manufacturer's codes.

#include "controls/zform.h"

#include <QString>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QTableWidget;
class QWidget;
class TChooserGrid;
class TDataSource;
class TZButton;
class TZRpcClientDBDataset;

// What the labour search is opened with and gives back.
struct TLabourSearchRequest
{
    QString code;
    QString description;
    int modelId = 0;
    bool editing = false;
    int labourId = 0;
    int categoryId = 0;
    double hours = 0;
    bool searchFirst = false;
    bool noChoosing = false;
    bool manufacturerOnly = false;
    QString partNumbers;
    // The vehicle and pay of the repair order it is called for: its VIN, a warranty pay
    // type, and a BYD order, which lists the manufacturer's codes only.
    QString vin;
    bool warranty = false;
    bool byd = false;
};

class Tlabour_search_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlabour_search_frm(QWidget *owner = nullptr);
    ~Tlabour_search_frm() override;

    QLineEdit *e_code = nullptr;
    QLineEdit *e_name = nullptr;
    QCheckBox *chk_substr = nullptr;
    QComboBox *dbc_brand = nullptr;
    QComboBox *dbc_model = nullptr;
    QCheckBox *chk_factory = nullptr; // "csak gyári munkaszámok"
    QCheckBox *chk_parts = nullptr;   // "Szűrés cikkszámra"
    TChooserGrid *tv = nullptr;
    TZButton *btn_search = nullptr;
    TZButton *b_new = nullptr;
    TZButton *b_mod = nullptr;
    TZButton *b_del = nullptr;
    TZButton *b_log = nullptr;
    TZButton *b_quicksearch = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_close = nullptr;

    bool editing = false;
    int callerModel = 0;
    int currentLabour = 0;
    QString partNumbers;
    QString vin;
    bool warranty = false;
    std::unique_ptr<TZRpcClientDBDataset> q_list;
    std::unique_ptr<TDataSource> ds_list;

    void refresh();
    void RowChanged();
    void EditRow(bool isNew, bool editable);
    void DeleteRows();
    // The current row's field.
    QVariant Current(const QString &field) const;
    int RowCount() const;

private:
    void criteriaChanged();
    void setFactoryMode(bool on);
};

// The labour search (see the request); true when a labour was accepted.
bool SearchLabourCodeEx(TLabourSearchRequest &request);
bool SearchLabourCode(QString &code, QString &description, int modelId, bool editing, int &labourId, bool searchFirst,
                      bool noChoosing, bool manufacturerOnly);

// The priced editor of a flat labour code, with its per-site prices.
class Tlabour_item_suzuki_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tlabour_item_suzuki_frm(QWidget *owner = nullptr);

    QLineEdit *e_code = nullptr;
    QLineEdit *e_description = nullptr;
    QComboBox *dbc_category = nullptr;
    QDoubleSpinBox *ce_hours = nullptr;
    QComboBox *dbc_skill = nullptr;
    QComboBox *dbc_model = nullptr;
    QComboBox *cb_invbook = nullptr;
    QCheckBox *chk_hours_modifiable = nullptr;
    QCheckBox *chk_labour_price_site = nullptr;
    QWidget *pnl_fix_price = nullptr;
    QDoubleSpinBox *ce_fix_price = nullptr;
    QWidget *pnl_site_prices = nullptr;
    QTableWidget *grid_prices = nullptr;
    TZButton *b_price_mod = nullptr;
    TZButton *b_price_log = nullptr;
    TZButton *b_price_save = nullptr;
    TZButton *b_ok = nullptr;
    TZButton *b_cancel = nullptr;

    int labourId = 0;
    bool loading = false;
    // The return to one fixed price waiting for the next save, with its price.
    bool pendingFixPrice = false;
    double pendingPrice = 0;

    void Load(int id, bool editable);
    bool Save();
    // The per-site switch: on writes at once, off waits for the save.
    void SwitchSitePrices(bool byUser);
    void LoadSitePrices();
    // Rows pasted as "site short name <tab> price" lines.
    void PasteRows(const QString &text);
    void SaveSitePrices();

protected:
    void keyPressEvent(QKeyEvent *e) override;

private:
    int groupNode();
    bool write(bool commit);
};

bool EditPricedLabourItem(int &labourId, bool editable);
bool EditLabourFixPrice(double &price);
void ShowLabourSitePriceHistory(int labourId, int siteId, const QString &siteName, const QString &code,
                                const QString &description);
