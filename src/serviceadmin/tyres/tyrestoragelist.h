#pragma once
// "Gumi tárolás" (`Tgumitarolas_frm`): the tyre sets the workshop keeps for its
// customers' vehicles, searched by vehicle, customers, tyre registers, locator, worker,
// tread depth and site (also the given-back ones); it takes a set in, edits it, gives it
// back with its return voucher printed, views and prints the stock voucher, the contract
// and the label sheets. It owns the tyre registers, the workers and the storage articles
// that its voucher windows use.

#include "controls/zform.h"
#include "serviceadmin/core/tyrerules.h"

#include <QList>
#include <QString>

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDBCheckComboBox;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TZcxGrid;
class TZcxGridDBTableView;
class QPlainTextEdit;

// One value of a tyre register (or a worker, or a storage article).
struct TTyreRegisterRow
{
    int id = 0;
    QString code, description;
};

// The six tyre registers in the order of their statcode types.
enum TTyreRegister { trUnit, trBrand, trType, trSize, trLoad, trSpeed, trCount };
// "TYRE_UNIT", "TYRE_BRAND", "TYRE_TYPE", "TYRE_SIZE", "TYRE_LOAD", "TYRE_SPEED".
QString TyreRegisterTypeCode(TTyreRegister reg);

class Tgumitarolas_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tgumitarolas_frm(QWidget *owner = nullptr);
    ~Tgumitarolas_frm() override;

    // Filters.
    QLineEdit *ce_lic_plate_num = nullptr, *eb_vin = nullptr, *ce_cartype_desc = nullptr, *e_loc = nullptr,
              *e_memo = nullptr, *depth_from = nullptr, *depth_to = nullptr;
    QPushButton *b_plate = nullptr, *b_vin = nullptr;
    QCheckBox *cbSubstrVinNum = nullptr, *chk_substr_memo = nullptr, *chk_returned = nullptr;
    QTabWidget *pg_customers = nullptr;
    TZComboEdit *ce_payer = nullptr, *ce_owner = nullptr, *ce_order = nullptr;
    QPlainTextEdit *m_payer = nullptr, *m_owner = nullptr, *m_order = nullptr;
    TZDBCheckComboBox *dbc_tires_unit = nullptr, *dbc_tires_type = nullptr, *dbc_tires_brand = nullptr,
                      *dbc_tires_size = nullptr, *dbc_tires_load = nullptr, *dbc_tires_speed = nullptr,
                      *dbc_site = nullptr, *cb_gumi = nullptr;
    TZDBLookupComboBox *dbc_worker = nullptr;
    // Buttons.
    TZButton *btn_search = nullptr, *btn_new_search = nullptr, *B_new_rec = nullptr, *b_modify = nullptr,
             *b_edit = nullptr, *b_view = nullptr, *b_print = nullptr, *b_export = nullptr, *b_labels = nullptr,
             *b_contract = nullptr, *b_close = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;

    TZRpcClientDBQuery *q_gumi() const { return m_query.get(); }
    // The registers, the workers (id = cus_link_id) and the storage articles (code = the
    // parameter code) that the voucher windows copy.
    const QList<TTyreRegisterRow> &Register(TTyreRegister reg) const { return m_registers[reg]; }
    const QList<TTyreRegisterRow> &Workers() const { return m_workers; }
    const QList<TTyreRegisterRow> &Articles() const { return m_articles; }
    // The article's store unit (0 when none).
    int ArticleUnit(int artId) const;
    // Reads the register again from the server (after a value was added to it).
    void Load_register(TTyreRegister reg);
    // The statcode type id of a register (taken from its rows), 0 when it has none.
    int RegisterTypeId(TTyreRegister reg) const;

    // The vehicle of the plate or VIN fields chosen, its fields filled; false when none.
    bool ChooseVehicleByText(bool byVin);
    // The vehicle of a caller (the repair order): its plate, and with its guid its VIN,
    // model and id as a chosen vehicle's.
    void SetVehicle(const QString &plate, const QString &carGuid);
    QString CarGuid() const { return m_carGuid; }

    // The search; with a voucher id given the grid goes to its row.
    void re_fresh(int voucherId = 0);
    void clear_search();
    void btn_new_searchClick();
    void B_new_recClick();
    void b_editClick();
    void b_modifyClick();
    void b_viewClick();
    void b_labelsClick();
    void b_contractClick();
    // Sets the row buttons by the focused row.
    void q_gumiAfterScroll();
    // The focused row's voucher id (0 without a row).
    int CurrentVoucherId() const;
    qiro::serviceadmin::TTyreSearchFilter Filter() const;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Fills the vehicle fields from a car row (CAR_ID, LIC_PLATE_NUM, VIN_NUMBER,
    // CARTYPE_DESC, CAR_GUID); false without a row.
    bool fillVehicle(const QVariantMap &car);
    QVariant rowValue(const char *column) const;
    void chooseCustomer(TZComboEdit *edit, QPlainTextEdit *memo, int &id);
    void openVoucher(int voucherId);
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
    std::unique_ptr<TZRpcClientDBQuery> m_lists[trCount + 1];
    std::unique_ptr<TDataSource> m_listSources[trCount + 1];
    QList<TTyreRegisterRow> m_registers[trCount];
    QList<TTyreRegisterRow> m_workers, m_articles;
    QList<int> m_articleUnits;
    QString m_carGuid;
    int m_carId = 0, m_payerId = 0, m_ownerId = 0, m_orderId = 0;
    bool m_filling = false;
    bool m_searching = false;
    bool m_choosing = false;
    bool m_shownOnce = false;
    bool m_saved = false;
};

// The menu's "Gumi tárolás": the list shown modally.
void ShowTyreStorageList(QWidget *owner);
// The repair order's tyre button: the list of the vehicle, searched; true when closed with OK.
bool ShowTyreStorageForVehicle(QWidget *owner, const QString &plate, const QString &carGuid);
// Whether the stock holds a stored set of the vehicle.
bool HasStoredTyres(const QString &carGuid);
// An unfinished voucher reopened (its list window hidden as owner); true in any case.
bool ReopenTyreStorageTempVoucher(QWidget *owner, int tempHeadId);
