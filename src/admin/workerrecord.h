#pragma once
// The record page of the worker register: one worker's personal and contact data,
// limits, quick-login code and wages. "New" creates an empty worker on the server at
// once and edits it; "Cancel" removes that new record again; "Ok" saves through
// UPDATE_USER after the duplicate checks.

#include <QWidget>

#include <memory>

class QButtonGroup;
class QGroupBox;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class TZDateEdit;
class TZDBLookupComboBox;
class TZRpcClientDBQuery;
class TDataSource;
class TworkerSidePages;
class TZButton;
class TZCheckBox;
class TZEdit;
class TZCustomNumEdit;
class Tworker_frm;
class TTerminalCardReader;
class QByteArray;

class TworkerRecordPage : public QWidget
{
    Q_OBJECT
public:
    explicit TworkerRecordPage(Tworker_frm *register_);
    ~TworkerRecordPage() override;

    TZEdit *e_name = nullptr;
    TZDBLookupComboBox *dbcb_cus_title = nullptr;
    TZEdit *eb_position = nullptr;
    TZEdit *ce_cus_phone = nullptr;
    TZEdit *ce_cus_mobil = nullptr;
    TZEdit *ce_cus_fax = nullptr;
    TZEdit *ce_cus_email = nullptr;
    // The editors of the worker's numbers of each kind and of its e-mail addresses.
    TZButton *btn_ce_cus_phone = nullptr;
    // The postcode register, sorted by postcode or by city: fills both fields.
    // The store and service limits and the wages, each under its group's caption.
    QGroupBox *gb_store_service = nullptr;
    QGroupBox *gb_wages = nullptr;
    TZButton *btn_postcode = nullptr;
    TZButton *btn_city = nullptr;
    TZButton *btn_ce_cus_mobil = nullptr;
    TZButton *btn_ce_cus_fax = nullptr;
    TZButton *btn_qsearch = nullptr;
    TZEdit *sme_postcode = nullptr;
    TZEdit *sme_domiciliation = nullptr;
    TZEdit *e_address = nullptr;
    TZEdit *e_username = nullptr;
    TZEdit *e_USR_GUID = nullptr;
    // The worker's quick-login code: two characters, or none.
    TZEdit *e_quick_loginname = nullptr;
    TZEdit *ebCardCode = nullptr;
    TZEdit *e_person_number = nullptr;
    TZCustomNumEdit *ce_max_discount = nullptr;
    TZCustomNumEdit *ce_min_margin = nullptr;
    TZCheckBox *chk_min_margin = nullptr;
    TZCustomNumEdit *ce_max_deadline = nullptr;
    TZCheckBox *cbENABLED = nullptr;
    TZCheckBox *cbDELETED = nullptr;
    TZCheckBox *chk_subcontractor = nullptr;
    QRadioButton *rb_bertype[3] = {};
    TZEdit *E_oraber = nullptr;
    TZEdit *e_teljber = nullptr;
    TZEdit *e_haviber = nullptr;
    TZDateEdit *deBeginState = nullptr;
    TZDateEdit *deEndState = nullptr;
    TZCustomNumEdit *ceUGKMaxDiscountPercent = nullptr;
    TZCustomNumEdit *ceUGKMaxReservingDay = nullptr;
    TZEdit *dpStartTime = nullptr;
    TZEdit *dpEndTime = nullptr;
    QSpinBox *spe = nullptr;
    TZDBLookupComboBox *dblcmbSkill = nullptr;
    TZDBLookupComboBox *dblcmServiceCostcover = nullptr;
    TZDBLookupComboBox *dblcmbSignature = nullptr;
    TZDBLookupComboBox *dblcmbAgazat = nullptr;
    // The worker's user in the CRM: one of the site's workers.
    TZDBLookupComboBox *dbc_worker = nullptr;
    QGroupBox *gb_mercedes = nullptr;
    TZEdit *e_ewanet_username = nullptr;
    TZEdit *e_ewanet_password = nullptr;
    // The user's id at the manufacturer's diagnostic system (XENTRY).
    TZEdit *e_xentry_user = nullptr;
    QGroupBox *gb_qiroconnect = nullptr;
    TZEdit *e_qiroconnect_user = nullptr;
    TZEdit *e_qiroconnect_password = nullptr;
    QTabWidget *pc_others = nullptr;
    // "Felhasználó adatai": the worker's login and limits.
    QWidget *ts_user_data = nullptr;
    QWidget *ts_other_data = nullptr; // "Egyéb adatok"
    // The terminal's card reader, read while the window is open: a card fills the card code.
    TTerminalCardReader *cardReader = nullptr;
    TworkerSidePages *sidePages = nullptr;
    TZButton *b_save = nullptr;
    TZButton *b_cancel = nullptr;
    TZButton *b_update = nullptr;
    TZButton *b_next_record = nullptr;
    TZButton *b_previous_record = nullptr;

    // Shows the worker (0 with modify false: a new worker).
    void Enter(int id, bool modify);
    // Ends an open edit: unlocks a locked record; with removeNew the new record made
    // by "New" is removed again.
    void CancelEdit(bool removeNew);
    // "Next record" (1) and "Prev. record" (-1).
    void Step(int direction);
    bool Editing() const { return m_modify || m_new; }
    // A whole card read by the terminal's reader goes into the card code of the record
    // being edited.
    void Tcom_1RxChar(const QByteArray &bytes);
    void CloseCardReader();

    void b_saveClick();
    void b_cancelClick();
    void b_updateClick();
    // The typed numbers (kind 3 phone, 4 fax, 5 mobile) or addresses are stored for the
    // worker, the editor opens, and on its OK the field shows the worker's list.
    void ce_cus_phoneButtonClick(TZEdit *edit, int kind);
    void ce_cus_emailButtonClick();
    // Postcodes keep digits only and a complete one moves on to the city; leaving the
    // postcode names its city (asking before another is replaced), leaving a city without
    // a postcode fills it in.
    void sme_postcodeChange();
    void sme_postcodeExit();
    void sme_domiciliationExit();
    void choosePostcode(bool byPostcode);
    // A typed code of full length that another worker's account holds is refused and
    // the text the field had on entering comes back.
    void e_quick_loginnameChange();
    static constexpr int QuickCodeLength = 2;
    // Monthly wage from the hourly one: hourly × 8 × 261 / 12.
    static double MonthlyWage(double hourly) { return hourly * 8 * 261 / 12; }
    static double HourlyWage(double monthly) { return monthly * 12 / 261 / 8; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ownLimitsChanged();
    bool writeWorker();
    void load(int id);
    void setWageType(int type);
    void updateButtons();

    Tworker_frm *m_register;
    int m_id = 0;
    int m_previousId = 0;
    int m_createdId = 0; // made by "New" and not saved yet
    bool m_modify = false;
    bool m_new = false;
    bool m_locked = false;
    QButtonGroup *m_wageTypes = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> m_signatures;
    std::unique_ptr<TDataSource> m_signatureSource;
    std::unique_ptr<TZRpcClientDBQuery> m_titles;
    std::unique_ptr<TDataSource> m_titleSource;
    std::unique_ptr<TZRpcClientDBQuery> m_sectors;
    std::unique_ptr<TDataSource> m_sectorSource;
    int m_sidePage = 0;
    QString m_quickCodeOnEntering;
};

// The postcode register as a chooser (by postcode or by city): true when one was chosen,
// then both texts hold its postcode and city.
bool ChooseFromPostcodeRegister(QWidget *owner, QString &postcode, QString &city, bool byPostcode);
