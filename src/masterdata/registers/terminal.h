#pragma once
// The terminals ("Terminálok installálása"): every computer that worked with the system,
// with the settings of the workplace (printers per document type and prefix, the time
// calendar, the accounting import, the RFID reader on a serial port, the customer-flow
// display, the signature pad). Terminals are not made here: they exist once their
// computer logged in. The register also serves as the terminal picker.

#include "masterdata/register/masterregister.h"

#include <QVariantMap>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class QTimeEdit;
class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZRpcClientDBQuery;

class Tterminal_inst_frm : public TMasterRegisterForm
{
    Q_OBJECT
public:
    explicit Tterminal_inst_frm(QWidget *owner = nullptr);

    // The terminal of the computer the program runs on (0: not found).
    int OwnTerminalId() const;
};

class Tterminal_inst_insupd_frm : public TMasterEditDialog
{
    Q_OBJECT
public:
    explicit Tterminal_inst_insupd_frm(QWidget *owner = nullptr);
    ~Tterminal_inst_insupd_frm() override;

    QTabWidget *pc_main = nullptr;
    // Terminál
    QLineEdit *e_computer = nullptr;
    QLineEdit *e_username = nullptr;
    QLineEdit *e_ip_address = nullptr;
    QPlainTextEdit *m_memo = nullptr;
    QCheckBox *cb_bank_terminal = nullptr;
    // Nyomtató
    TZcxGrid *grid_biztipus = nullptr;
    TZcxGridDBTableView *tv_biztipus = nullptr;
    TZcxGrid *grid_printer = nullptr;
    TZcxGridDBTableView *tv_printer = nullptr;
    TZButton *b_printer_new = nullptr;
    TZButton *b_printer_delete = nullptr;
    QWidget *p_printer_edit = nullptr;
    QComboBox *cb_printer = nullptr;
    QComboBox *cb_prefix = nullptr;
    TZButton *b_printer_ok = nullptr;
    TZButton *b_printer_cancel = nullptr;
    // Időnaptár
    TZButton *b_worktimecolor = nullptr;
    TZButton *b_worktime_all_color = nullptr;
    TZButton *b_freetimecolor = nullptr;
    TZButton *b_inworkcolor = nullptr;
    TZButton *b_itemcolor = nullptr;
    TZButton *b_wkfcolor = nullptr;
    QSpinBox *se_timescale = nullptr;
    QComboBox *cb_firstdayofweek = nullptr;
    QTimeEdit *te_starttime = nullptr;
    QTimeEdit *te_endtime = nullptr;
    QCheckBox *cb_day[7] = {}; // Monday first
    // Import/Export
    QCheckBox *cb_can_import = nullptr;
    QLineEdit *e_port_book = nullptr;
    // RFID fogadó ezköz
    QComboBox *cb_pcomm_port = nullptr;
    QLineEdit *e_rf_id_total_length = nullptr;
    QLineEdit *e_rf_id_data_position = nullptr;
    QLineEdit *e_rf_id_length = nullptr;
    QLineEdit *e_baudrate = nullptr;
    // ZCFM Szolgáltatások
    QWidget *ts_zcfm = nullptr;
    QLineEdit *e_zcfm_display_name = nullptr;
    QLineEdit *e_zcfm_place_num = nullptr;
    QComboBox *cb_zcfm_display = nullptr;
    TZcxGrid *grid_zcfm = nullptr;
    TZcxGridDBTableView *tv_zcfm = nullptr;
    TZButton *b_zcfm_new = nullptr;
    TZButton *b_zcfm_delete = nullptr;
    // Digitális aláírás támogatás
    QCheckBox *cbDIGIT_SIGN_TOOL_USAGE_ENABLED = nullptr;
    QCheckBox *cbDIGIT_SIGN_TOOL_NEVER_PROMPT = nullptr;
    QSpinBox *se_dim_x = nullptr;
    QSpinBox *se_dim_y = nullptr;
    QWidget *gb_sign_settings = nullptr;
    QWidget *gb_sign_test = nullptr;
    TZButton *b_sign_test = nullptr;
    QPlainTextEdit *m_sign_log = nullptr;
    QLabel *img_sign = nullptr;

    // Fills the controls from the row's values (keys upper case), with the defaults.
    void FillFromRow(const QVariantMap &row);
    // The parameters of the update (besides pid and plang).
    QList<QPair<QString, QVariant>> UpdateParams() const;
    // "Y"/"N" for the seven day boxes, Monday first.
    QString Weekends() const;
    // The colour of a colour button as a 0xBBGGRR value.
    int ColorOf(TZButton *button) const;

    void cbDIGIT_SIGN_TOOL_USAGE_ENABLEDClick();
    void b_sign_testClick();
    void b_printer_newClick();
    void b_printer_okClick();
    void b_printer_deleteClick();
    void b_zcfm_newClick();
    void b_zcfm_deleteClick();
    void OpenPrinters();

private:
    void buildTabs();
    void setColor(TZButton *button, int bgr);
    void showMode();
    void openAssignments();
    // The document type of the focused row of the left grid (0: none).
    int currentBizt() const;
    void openZcfmServices();
    bool zcfmEnabled() const;

    std::unique_ptr<TZRpcClientDBQuery> q_biztipus;
    std::unique_ptr<TDataSource> ds_biztipus;
    std::unique_ptr<TZRpcClientDBQuery> q_printer;
    std::unique_ptr<TDataSource> ds_printer;
    std::unique_ptr<TZRpcClientDBQuery> q_zcfm;
    std::unique_ptr<TDataSource> ds_zcfm;
    QHash<TZButton *, int> m_colors;
};

namespace qiro::masterdata {
const TRegisterDef &TerminalRegister();
// The computer's identity as a terminal row holds it: computer name, operating-system
// user, IP address.
QStringList OwnTerminalIdentity();
} // namespace qiro::masterdata

// The register (rights "terminal_install_view" or "terminal_install").
void ShowTerminalRegister();
// The picker: the chosen terminal's id, the given one after Cancel, 0 without rights.
int ChooseTerminal(int terminalId);
// The edit dialog (mode 1 modifies, 2 shows) with the terminal's row values (list
// query field names); true when a modification was saved.
bool ShowTerminalEdit(int terminalId, int langId, int mode, const QVariantMap &values);
