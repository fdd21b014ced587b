#pragma once
// The tyre-storage voucher (`Tgumitarolas_biz_frm`, "Gumi tárolás"): takes a customer's
// set of tyres in or edits a stored one. It works on the server's working copy of the
// voucher (made at opening, rewritten before each save and when put aside, turned into
// the receipt voucher by insert_gumitarolas_voucher) and is always owned by a tyre-storage
// list window, whose registers, workers and articles it copies. Its two looks: lookups
// and check boxes on a uniform desktop font, or touch fields that open the touch-screen
// value chooser and picture toggles for the print flags.

#include "controls/zform.h"
#include "serviceadmin/core/tyrerules.h"

#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QWidget;
class TZMemTable;
class TZRpcClientDBQuery;
class Tattachment_frame_frm;
class Tgumitarolas_frm;
struct TTyreRegisterRow;

// What the list window passes to a voucher window.
struct TTyreVoucherArgs
{
    QString plate, carGuid, vin, model, locator;
    int tempHeadId = 0;
    int voucherId = 0; // 0: a new set; out: the saved voucher
    int carId = 0, artId = 0;
    int ordererId = 0, ownerId = 0, payerId = 0;
    QString ordererAddress, ownerAddress, payerAddress;
    QString ordererName, ownerName, payerName;
};

class Tgumitarolas_biz_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tgumitarolas_biz_frm(Tgumitarolas_frm *owner);
    ~Tgumitarolas_biz_frm() override;

    QLineEdit *ce_lic_plate_num = nullptr, *eb_vin = nullptr, *ce_cartype_desc = nullptr, *e_prefix = nullptr,
              *e_locator = nullptr;
    QPushButton *b_plate = nullptr, *b_vin = nullptr, *btn_car_history = nullptr;
    QComboBox *cb_gumi = nullptr;
    QTabWidget *pg_customers = nullptr, *Pages = nullptr;
    QWidget *ts_details = nullptr, *ts_attachments = nullptr;
    QLineEdit *ce_payer = nullptr, *ce_owner = nullptr, *ce_order = nullptr;
    QPlainTextEdit *m_payer = nullptr, *m_owner = nullptr, *m_order = nullptr, *e_memo = nullptr;
    QLineEdit *ce_tire_depth_fl = nullptr, *ce_tire_depth_fr = nullptr, *ce_tire_depth_rl = nullptr,
              *ce_tire_depth_rr = nullptr;
    QComboBox *dbc_tires_brand = nullptr, *dbc_tires_size = nullptr, *dbc_tires_brand2 = nullptr,
              *dbc_tires_size2 = nullptr, *dbc_tires_type = nullptr, *dbc_tires_unit = nullptr,
              *dbc_tires_load = nullptr, *dbc_tires_speed = nullptr, *dbc_worker = nullptr;
    QPushButton *add_brand = nullptr, *add_size = nullptr, *add_load = nullptr, *add_speed = nullptr;
    QSpinBox *e_wheel_covers = nullptr, *e_center_cap = nullptr, *e_wheel_nuts = nullptr, *ne_q = nullptr;
    QCheckBox *ch_auto_print = nullptr, *ch_print_labels = nullptr;
    QPushButton *b_save = nullptr, *b_ok = nullptr, *b_close = nullptr, *b_labels = nullptr, *b_contract = nullptr;
    Tattachment_frame_frm *attachment_frame = nullptr;
    QLabel *lb_gumi = nullptr, *lb_type = nullptr, *lb_unit = nullptr;
    // The touch look: fields that open the value chooser, and the print flags as pictures.
    QLineEdit *e_tire_brand = nullptr, *e_tire_size = nullptr, *e_tire_brand2 = nullptr, *e_tire_size2 = nullptr,
              *e_tire_type = nullptr, *e_tire_unit = nullptr, *e_load_code = nullptr, *e_speed_index = nullptr,
              *e_worker = nullptr;
    QLabel *img_auto_print = nullptr, *img_print_labels = nullptr, *lb_auto_print = nullptr,
           *lb_print_labels = nullptr;

    // Steps up to showing: false when the window cannot open (no prefix, no working
    // copy, lock refused).
    bool Prepare(const TTyreVoucherArgs &args);

    int VoucherId() const { return m_voucherId; }
    int TempId() const { return m_tempId; }
    bool DetailsMode() const { return m_details; }
    const QVariantMap &Row() const { return m_row; }
    QString TypeCode() const { return m_typeCode; }
    QString UnitCode() const { return m_unitCode; }
    bool TouchLook() const { return m_touch; }
    // "y" or empty.
    QString AutoPrintFlag() const { return m_flags[0]; }
    QString PrintLabelsFlag() const { return m_flags[1]; }

    void chooseVehicle();
    bool check_datas();
    bool b_saveTemp();
    bool b_saveClick();
    void b_okClick();
    void b_labelsClick();
    void b_contractClick();
    void btn_car_historyClick();
    void add_list_item(int reg);
    // The earlier sets of the vehicle, offered in a chooser (new vouchers only).
    void get_exist_store();
    void load_voucher_data(int voucherId);
    // The value chooser of a touch field over its register.
    void touchFieldChoose(QLineEdit *field);
    // A click on a print flag's picture, label or check box (0: print, 1: labels).
    void flagClick(int flag);

protected:
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool openRow(int tempId, int voucherId);
    void fillFromRow();
    void fillVehicleControls(int carId);
    QLineEdit *depthEdit(int wheel) const;
    qiro::serviceadmin::TTyreDepths depths() const;
    void depthChanged(int wheel);
    void recolour();
    void frontLeftLeft();
    void lookupChanged(QComboBox *box);
    void applyChoice(QComboBox *box, int id, const QString &name, const QString &code);
    QLineEdit *touchFieldOf(const QComboBox *box) const;
    QComboBox *lookupOf(const QLineEdit *field) const;
    void setFlag(int flag, const QString &value);
    void applyLook();
    void set_artid();
    void fillCombo(QComboBox *box, const QList<TTyreRegisterRow> &rows);
    void copyRegisters();
    void pageChanged(int index);
    void setPrintButtons();
    void axleRule();

    Tgumitarolas_frm *m_list = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> mem_voucher;
    QVariantMap m_row;
    QString m_carGuid, m_typeCode, m_unitCode;
    int m_voucherId = 0, m_tempId = 0, m_carId = 0;
    bool m_new = false, m_loading = true, m_details = false, m_touch = false, m_locked = false;
    bool m_closing = false;
    bool m_choosing = false;
    int m_detailsPage = 0;
    QString m_flags[2];
    // The window's copies of the registers (ID, CODE, DESCRIPTION, STATCODETYPE_ID,
    // CHK_BOX) and of the workers, as the value chooser reads them.
    std::unique_ptr<TZMemTable> m_tables[7]; // the six registers, then the workers
};

// Opens the voucher window; true when it closed with OK (args.voucherId the voucher).
bool OpenTyreStorageVoucher(Tgumitarolas_frm *owner, TTyreVoucherArgs &args);

// The earlier-sets chooser: the chosen voucher id, 0 when none was chosen.
int ChooseEarlierTyreSet(QWidget *owner, TZRpcClientDBQuery &sets);
