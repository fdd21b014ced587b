#pragma once
// The vehicle window "Jármű karbantartás": the search page over the vehicle register
// and the record page of one vehicle (viewing, new, modify, save as a new version,
// delete and take back), opened from the main menu and by the vehicle choosers.

#include "controls/zform.h"
#include "vehicles/register/vehiclesearch.h"

#include <QHash>
#include <QVariantMap>

#include <memory>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QAbstractButton;
class QAction;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QTabWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZcxGrid;
class TZcxGridDBTableView;
class TZDBCheckComboBox;
class TZDualListDialog;
class TZListBox;
class TZMemTable;
class Tfrm_Connecting;
class Tsscload_frm;
class TZRpcClientDBQuery;
class TZRpcClientDBStoredProc;

class TfrmVHC : public TZForm
{
    Q_OBJECT
public:
    explicit TfrmVHC(QWidget *owner = nullptr);
    ~TfrmVHC() override;

    // State of the window.
    int CurrentCarId = 0;
    int CarIdFilter = 0;
    QString CarGuidFilter;
    bool ShowNotFoundMessage = true;
    bool AllStockTypes = false;
    bool OpenRecordOnSingleHit = false;
    bool CheckBrandOnChoose = true;
    bool Inserting = false;
    bool Modifying = false;
    bool SuppressFilterEvents = false;
    int PayerId = 0, OwnerId = 0, ContactId = 0, PayerIdAtLoad = 0;
    int BrandId = 0, ModelId = 0, TypeId = 0, DesignId = 0, MotorTypeId = 0;
    bool BrandUsesFin = false;
    QString TransmissionType, Co2Source, FilterDescription, PlateSeparator;
    QVariantMap WltpValues;
    // The id of the version this window saved last (0: none).
    int SavedCarId = 0;

    QTabWidget *PageControl1 = nullptr;
    QWidget *tsCarSearch = nullptr;
    QWidget *tsCarData = nullptr;
    QTabWidget *pctrlCarOthersData = nullptr;

    // Search page.
    QLineEdit *eLicensePlateNumber_Search = nullptr, *eVinNumber_Search = nullptr, *e_fin_search = nullptr,
              *eMotorSerialNumber_Search = nullptr, *cmbeOwnOrderNo_Search = nullptr,
              *cmbeCarTypeDesc_Search = nullptr, *eCarMemo_Search = nullptr, *cmbeBrand_Search = nullptr,
              *cmbeModel_Search = nullptr, *cmbeType_Search = nullptr, *cmbeDesign_Search = nullptr,
              *cmbeMotorType_Search = nullptr, *eColour_Search = nullptr;
    QCheckBox *cbSubstrRegistNum = nullptr, *cbSubstrVinNum = nullptr, *cbSubstrFin = nullptr,
              *cbSubstrMotorSerialNumber = nullptr, *cbSubstrOwnOrderNumber = nullptr, *cbSubstrModel = nullptr,
              *cb_duplicated_lic_plane_num = nullptr, *cb_duplicated_vin_number = nullptr, *cb_oldversions = nullptr,
              *cb_deleted = nullptr;
    TZComboEdit *cmbeCusPayer_Search = nullptr, *cmbeCusOwner_Search = nullptr, *cmbeCusOrder_Search = nullptr;
    QRadioButton *rbNewVehicle = nullptr, *rbUsedVehicle = nullptr, *rbAllVehicle = nullptr;
    QComboBox *grgp_transmission_type = nullptr;
    TZDBCheckComboBox *dbccmbVehicleClass_Search = nullptr, *dbccmbStockType_Search = nullptr;
    QCheckBox *cbVehicleClass_Search = nullptr, *cbStockType_Search = nullptr;
    // The date ranges in the order of TVehicleDateFilter, each with its "&---" button.
    TZDateEdit *DateFrom[int(TVehicleDateFilter::Count)] = {};
    TZDateEdit *DateTo[int(TVehicleDateFilter::Count)] = {};
    TZButton *DateButton[int(TVehicleDateFilter::Count)] = {};
    // The preset last chosen for each date range, -1 for none.
    int DateIntervalKinds[int(TVehicleDateFilter::Count)] = {};
    TZDateEdit *deFirstRegistrationDateFrom = nullptr, *deFirstRegistrationDateTo = nullptr,
               *deMOTValidityDateFrom = nullptr, *deMOTValidityDateTo = nullptr;
    // The chosen result fields, as their captions, in column order.
    TZListBox *lboxFields = nullptr;
    TZButton *btnDefineFields = nullptr, *b_sscsave = nullptr, *btn_feltetelek = nullptr;
    TZDualListDialog *dlistdiagFields = nullptr;
    // The layout rows of a loaded set until they are applied.
    std::unique_ptr<TZMemTable> mdGidWidths;
    QDoubleSpinBox *ce_KmNo_from = nullptr, *ce_KmNo_to = nullptr;
    TZButton *btn_search = nullptr, *b_criteria_delete = nullptr, *b_new_rec = nullptr, *b_mod_rec = nullptr,
             *b_view = nullptr, *b_del_rec = nullptr, *bOK = nullptr, *btnExport = nullptr, *bRepOrders = nullptr,
             *b_customer_abridgement = nullptr,
             *bCancel = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tvSearch = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> qrySearch;
    std::unique_ptr<TDataSource> dsSearch;

    // Record page.
    TZComboEdit *cmbeBRAND = nullptr, *cmbeMODEL = nullptr, *cmbeTYPE = nullptr, *TDesign = nullptr,
                *cmbeMOTOR_TYPE = nullptr, *cmbeGEAR = nullptr, *cmbeDRIVE = nullptr, *cmbeFUEL = nullptr,
                *ce_payer = nullptr, *ce_owner = nullptr, *ce_order = nullptr, *ce_casco_ins = nullptr,
                *ce_third_party_ins = nullptr;
    QPlainTextEdit *memPayer = nullptr, *memOwner = nullptr, *memOrder = nullptr;
    // The "!" buttons beside the customers' addresses: the customer's events.
    TZButton *btnPayerVIP = nullptr, *btnOwnerVIP = nullptr, *btnOrderVIP = nullptr;
    TZDateEdit *dePRODUCT_DATE = nullptr;
    QCheckBox *cb_product_date_only_year = nullptr, *chk_high_voltage = nullptr, *chk_self_casco = nullptr,
              *chk_self_third_part = nullptr;
    QComboBox *dblcmbStockType = nullptr, *dblcmbVehicleClass = nullptr, *dblcmbColourCode = nullptr,
              *dblcmbFCJCarType = nullptr, *cmbEXHAUST_EMISSION_STANDARD = nullptr, *rgp_return_tax = nullptr;
    QRadioButton *rbtnHAND_OF_DRIVE_LEFT = nullptr, *rbtnHAND_OF_DRIVE_RIGHT = nullptr;
    QLineEdit *ce_casco_number = nullptr, *ce_third_party_number = nullptr;
    QDoubleSpinBox *ce_franchise = nullptr, *ce_min_part = nullptr;
    TZButton *b_cancel = nullptr, *b_save = nullptr, *b_prev_record = nullptr, *b_next_record = nullptr,
             *b_mod_bitbtn1 = nullptr, *ZButton1 = nullptr;

    // Side pages of the record: the vehicle's tasks and its attachments.
    QWidget *ts_task = nullptr, *ts_attachment = nullptr;
    QComboBox *dbcmb_task_category = nullptr;
    TZDateEdit *de_task_from = nullptr, *de_task_to = nullptr;
    TZButton *btnTaskDate = nullptr, *b_task_search = nullptr, *b_task_show = nullptr, *b_task_calendar = nullptr;
    TZcxGrid *grid_task = nullptr;
    TZcxGridDBTableView *tv_task = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_task;
    std::unique_ptr<TDataSource> ds_task;
    TZcxGrid *grid_attachment = nullptr;
    TZcxGridDBTableView *tv_attachment = nullptr;
    std::unique_ptr<TZRpcClientDBQuery> q_attachment;
    std::unique_ptr<TDataSource> ds_attachment;
    TZButton *b_attachment_new = nullptr, *b_attachment_open = nullptr, *b_attachment_delete = nullptr;
    // Side actions of the search and record pages.
    TZButton *btnNextRevisionEdit = nullptr, *btn_ziz = nullptr, *btn_show_ziz = nullptr, *btn_history = nullptr,
             *btn_wltp = nullptr, *btn_edata = nullptr;
    QAction *mi_email = nullptr, *mi_ziz = nullptr;

    // A plain field of the record by its control name.
    QWidget *Field(const QString &control) const { return m_fields.value(control); }
    QLineEdit *Edit(const QString &control) const;

    // Routines of the window.
    void RunVehicleSearch(bool selectFirst);
    void ClearSearchFilters();
    TVehicleSearchCriteria SearchCriteria() const;
    bool LockSearchedVehicle();
    void UnlockSearchedVehicle();
    void LoadVehicleRecord();
    bool write_car(bool insert);
    QList<QPair<QString, QVariant>> carRecordValues();
    QString carRecordText();
    bool finalizeTransaction(bool ask);
    // The value of the search row's field (null without a row).
    QVariant SearchValue(const QString &field) const;
    int SearchRowCount() const;
    // The shared wait window "Adatok betöltése..." over the shown window (none otherwise).
    std::unique_ptr<Tfrm_Connecting> ShowLoadingWindow();

    // Result fields and saved sets of filters (form id 131).
    void LoadDefaultSearchCriteria();
    void BuildSearchGridColumns();
    void FillSearchFieldLists();
    void LoadSavedSearchCriteria(Tsscload_frm *load, bool layoutOnly);
    void btnDefineFieldsClick();
    void b_sscsaveClick();
    void btn_feltetelekClick();
    void DateButtonClick(TVehicleDateFilter filter);
    // The translated captions of the choosable catalogue rows, by catalogue number.
    QStringList SearchFieldCaptions() const;
    QStringList ChosenFieldCaptions() const;
    void SetChosenFieldCaptions(const QStringList &captions);

    void FormShowSetup();
    void PageControl1Change();
    void qrySearchAfterScroll();
    void eventSearchFiltersChamged();
    void b_new_recClick(bool modify);
    void b_mod_bitbtn1Click();
    void b_viewClick();
    void btn_searchClick();
    void b_customer_abridgementClick();
    void b_next_recordClick(bool next);
    void bOKClick();
    void b_saveClick();
    void b_cancelClick();
    void b_del_recClick();
    void b_criteria_deleteClick();
    void ebVINExit(QLineEdit *edit);
    void ce_customerButtonClick(TZComboEdit *edit, int &id, QPlainTextEdit *memo);
    // The events of the customer (nothing for 0).
    void btnCustomerVIPClick(int customerId);
    // The window moves on to the newest version of its vehicle (none while new).
    void get_max_car_id();
    void cmbeBRANDButtonClick();
    void cmbeMODELButtonClick();
    void cmbeTYPEButtonClick();
    void TDesignButtonClick();
    void cmbeMOTOR_TYPEButtonClick();
    void cmbeFUELButtonClick();
    void cmbeGEARButtonClick();
    void cmbeDRIVEButtonClick();

    // Side pages and actions.
    void b_task_searchClick();
    void b_task_showClick();
    void b_task_calendarClick();
    void btnTaskDateClick();
    void pctrlCarOthersDataChange();
    void LoadAttachments();
    void b_attachment_newClick();
    void b_attachment_openClick();
    void b_attachment_deleteClick();
    // After a contact was chosen: the question whether to link it to the payer or owner.
    void CheckContactLink();
    // The payer (and a payer replaced by this save) to the customer organisation's SAP.
    void SAP();
    void btnNextRevisionEditClick();
    void btn_historyClick();
    void btn_wltpClick();
    // Takes the ticked values of the Czech register into the record being edited.
    void btn_edataClick();
    // The register's marks of taken values go (the normal colours of the fields again).
    void ClearEdataMarks();
    // One sending dialog per selected vehicle: e-mail (type 25) or ZIZ (type 26).
    void SendVehicleMessages(bool email);
    void btn_show_zizClick();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    void buildSearchPage();
    void buildRecordPage();
    void clearRecord();
    // The FIN rule of the make (system parameter whc_fin_required): 3 required, 2 recommended.
    int finRuleOfMake() const;
    void markFinRule();
    void setEditing(bool editing);
    void recompose();
    void showCustomer(TZComboEdit *edit, QPlainTextEdit *memo, int id);
    void fillLookup(QComboBox *combo, const QString &sql, bool withEmpty,
                    const QList<QPair<QString, QVariant>> &params = {});
    // The car types of the make (none for 0).
    void fillCarTypes(int brandId);
    void fillColours();
    void buildSearchLists(QWidget *parent, QGridLayout *layout);
    void buildTaskPage(QWidget *page);
    void buildAttachmentPage(QWidget *page);
    void buildSideButtons(QHBoxLayout *buttons);
    void noneBoxClicked(QCheckBox *box, TZDBCheckComboBox *list);
    std::unique_ptr<TZRpcClientDBQuery> m_vehicleClassList, m_stockTypeList;
    std::unique_ptr<TDataSource> m_vehicleClassSource, m_stockTypeSource;
    bool inRecordPage() const;

    QHash<QString, QWidget *> m_fields;
    QHash<QString, QLabel *> m_labels;
    bool m_shownOnce = false;
    bool m_changingPage = false;
    // The record as it stood when editing began.
    QString m_recordOnEdit;
};

// What the vehicle chooser opens with; the texts come back filled from the chosen row.
struct TChooseVehicleOptions
{
    int carId = 0;
    QString ownOrderNo;
    QString vin, fin, plate, spare, carGuid;
    int stockType = 0;
    bool autoSelect = false, showNotFound = true, allStockTypes = false, openRecordOnSingleHit = false,
         checkBrand = true, registerMode = false;
    TZComboEdit *makeEdit = nullptr;
};

// The vehicle chooser: the chosen vehicle's CAR_ID, 0 when none.
int ChooseVehicleWithFin(TChooseVehicleOptions &options);
int ChooseVehicleWithFin(int carId, const QString &ownOrderNo, QString &vin, QString &fin, QString &plate,
                         QString &spare, QString &carGuid, int stockType, bool autoSelect, bool showNotFound,
                         bool allStockTypes, bool openRecordOnSingleHit, bool checkBrand, bool registerMode,
                         TZComboEdit *makeEdit = nullptr);
int ChooseVehicle(int carId, const QString &ownOrderNo, QString &vin, QString &plate, QString &spare,
                  QString &carGuid, int stockType, bool autoSelect, bool showNotFound, bool allStockTypes,
                  bool openRecordOnSingleHit, bool checkBrand, bool registerMode, TZComboEdit *makeEdit = nullptr);
// A customer of a vehicle: name, address and the colour of its VIP mark on the button (empty for 0).
void ShowVehicleCustomer(TZComboEdit *edit, QPlainTextEdit *memo, int id, QAbstractButton *vipButton = nullptr);
// The question of a contact not yet linked to the payer or the owner: 1 link to the
// payer ("Kölcségviselő partnerhez"), 2 to the owner, 3 neither; 0 when closed otherwise.
int ChooseContactLinkTarget(const QString &question);
// The payer's first linked partner (the contact a vehicle takes by default), 0 when none.
int FirstLinkedCustomer(int payerId);
// With payer, owner and contact set and the contact linked to neither, asks whether to
// link it (to the payer, or to the payer or the owner) and opens the relation editor. A
// relation counts from the payer or the owner to the contact, and with eitherWay also
// from the contact to them.
void CheckVehicleContactLink(QWidget *window, int payerId, int ownerId, int contactId, bool eitherWay = false);
// The main menu's vehicle register.
void ShowVehicleRegister();
// The shared button of a plate, VIN and FIN edit trio: the chosen vehicle's texts go
// into the three edits, its id and payer into carId and payerId.
void ChooseVehicleForEdits(QObject *sender, QLineEdit *plateEdit, QLineEdit *vinEdit, QLineEdit *finEdit, bool &busy,
                           int &carId, int &payerId, const QString &hint = QString());
