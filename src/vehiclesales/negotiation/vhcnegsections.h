#pragma once
// The section frames of the negotiation editor. Each docks into its panel or tab, fills
// itself from the negotiation data module with its own loading flag set, writes every
// change into the head record and reports it to the editor. Unless a frame says
// otherwise its client panel is editable only outside view mode on a live negotiation.

#include <QFrame>
#include <QString>
#include <QVariant>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class TZComboEdit;
class TZCurrencyEdit;
class TZDBGrid;
class TZDBLookupComboBox;
class TZDateEdit;
class TZDateTimeEdit;
class TfrmVhcNegotiationDetails;
class Tattachment_frame_frm;

struct TVhcNegSectionArgs
{
    int statusCode = 0, stateCode = 0, mode = 2;
    bool vertical = true;
    TfrmVhcNegotiationDetails *owner = nullptr;
};

class TVhcNegSectionFrame : public QFrame
{
    Q_OBJECT
public:
    TVhcNegSectionFrame(const TVhcNegSectionArgs &args, int captionId, const QString &caption, QWidget *parent);
    // The frame takes the focus, then its header button.
    virtual void FocusSection();

    QPushButton *btnHeader;
    QWidget *pnlClientData;

protected:
    // The contract's editability: not view mode and a live negotiation.
    bool clientEditable() const;
    void softEnable(QWidget *panel, bool enabled);
    void markModified(bool reloadTasks = false, bool reloadVehicles = false);
    bool inView() const { return m_args.mode == 2; }

    TVhcNegSectionArgs m_args;
    bool m_loading = false;
};

// A section whose window comes with a later part of the negotiation log.
class TframeVhcNegotiationPending : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationPending(const TVhcNegSectionArgs &args, int captionId, const QString &caption,
                                QWidget *parent);
};

// The partner ("Partner") and the contact person ("Partner kapcsolat").
class TframeVhcNegotiationParty : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationParty(const TVhcNegSectionArgs &args, bool contact, QWidget *parent);
    // The partner's section then puts the caret into the name where it can take it.
    void FocusSection() override;
    void cmbeNameButtonClick();
    void btnDetailsClick();

    TZComboEdit *cmbeName;
    QLineEdit *ebTitle, *ebPhone, *ebMobile, *ebEmail, *ebPostcode, *ebCity, *ebAddress, *ebID;
    QPushButton *btnDetails;
    TZDBLookupComboBox *dblcmbContactType = nullptr;
    // The partner's lead data of the manufacturer's CRM (partner section only).
    QPushButton *sb_web_address = nullptr;
    QLabel *lMersedesLOCID = nullptr;
    QLineEdit *ebMersedesLOCID = nullptr;
    QString WebAddress() const { return m_webAddress; }
    void sb_web_addressClick();
    // The importer's data-supply limitation of the negotiation (partner section only).
    QPushButton *btn_importer_pdp_limitation = nullptr;
    void btn_importer_pdp_limitationClick();

private:
    void showLeadData();
    QString m_webAddress;
    void clearFields(bool withName);
    void showParty(int customerId);
    void store();
    void cmbeNameChange();
    bool m_contact;
};

class TframeVhcNegotiationMemo : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationMemo(const TVhcNegSectionArgs &args, QWidget *parent);
    QPlainTextEdit *mmMemo;
};

class TframeVhcNegotiationTask : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationTask(const TVhcNegSectionArgs &args, QWidget *parent);
    ~TframeVhcNegotiationTask() override;
    void LoadTaskSection(bool reload);
    // Index 0 planned purchase, 1 next call-back, 2 next negotiation.
    void btnDateTaskClick(int index);
    void btnInsertClick();
    void btnDetailsClick();

    TZDateTimeEdit *dePlanPurchaseDate, *deNextCallbackDate, *deNextNegotioationDate;
    QPushButton *btnPlanPurchaseDate, *btnNextCallbackDate, *btnNextNegotioationDate, *btnInsert;
    QPushButton *btnDetails;
    QCheckBox *chkTaskStatusOpened, *chkTaskStatusClosed, *chkTaskStatusDeleted, *chkOwnTask,
        *chkCustomerAllTaskVisible;
    TZDBGrid *tvItems;
    QWidget *pnlClientHeader;

private:
    void storeDates();
    void updateButtons();
    void refreshFilter();
    bool focusTask(int taskId);
};

class TframeVhcNegotiationStatus : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationStatus(const TVhcNegSectionArgs &args, QWidget *parent);
    void ShowActionPage(int type);
    // Runs a set or back button of the pages by its name ("btnRealizeSet" ...).
    void RunTransition(const QString &button);

    QStackedWidget *pctrlStatus;
    QWidget *tsStatusBase, *tsStatusRealize, *tsStatusCancel, *tsStatusDelay, *tsStatusDelete, *tsStatusClose;
    QPushButton *btnStatusRealize, *btnStatusDelay, *btnStatusCancel, *btnStatusDelete;
    QPushButton *btnRealizeSet, *btnRealizeBack, *btnRealizeSetClose, *btnRealizeCancel;
    QPushButton *btnDelaySet, *btnDelayBack, *btnNextCallbackDate, *btnDelayCancel;
    QPushButton *btnCancelSet, *btnCancelBack, *btnCancelCancel;
    QPushButton *btnDeleteSet, *btnDeleteBack, *btnDeleteCancel;
    QPushButton *btnCloseSet, *btnCloseBack, *btnCloseCancel;
    TZDateEdit *deRealizeDate, *deDelayDate, *deDelayEndDate, *deCancelDate, *deDeleteDate, *deCloseDate;
    TZComboEdit *cmbeRealizeUser, *cmbeDelayUser, *cmbeCancelUser, *cmbeDeleteUser, *cmbeCloseUser;
    TZComboEdit *cmbeDelayReason, *cmbeCancelReason, *cmbeDeleteReason;
    QLabel *lbDelayReason, *lbDelayEndDate, *lbCancelReason, *lbDeleteReason;

private:
    void showFields();
    void setPageAndButtons();
    void writeAction(const QString &button);
    void chooseReason(TZComboEdit *edit, int kind);
    void btnNextCallbackDateClick();
};

// The media sources ("Média"): advertising sources, recommending customers, the fixed flags
// and the free text, shown together in one list.
class TframeVhcNegotiationMedia : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationMedia(const TVhcNegSectionArgs &args, QWidget *parent);
    // kind 1 advertising, 2 recommending customer.
    void AddLink(int kind);
    void DeleteLink(int kind);

    QCheckBox *chkAdvertising, *chkCustomerRecommendation, *chkOthers;
    QCheckBox *chkFlags[7];
    QPlainTextEdit *mMEDIA_OTHERS_MEMO;
    TZDBGrid *grdAdvertising, *grdRecommendation, *grdMedia;
    QPushButton *btnAdvertisingAdd, *btnAdvertisingDelete, *btnRecommendationAdd, *btnRecommendationDelete;

protected:
    // Insert and Delete in a link list add and remove as its buttons do.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showFromRecord();
    void storeFlags();
    void linkBoxToggled(int kind, bool checked);
    int liveLinks(int kind) const;
};

// The vehicle test drives of the negotiation's party ("Tesztvezetés"), in the test-drive
// list of the vehicle windows.
class TframeVhcNegotiationTestDrive : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationTestDrive(const TVhcNegSectionArgs &args, QWidget *parent);
    // The embedded list; null while no window offers it.
    QWidget *frmTestDrive = nullptr;
};

// The attachments of the negotiation and its partner ("Mellékletek").
class TframeVhcNegotiationAttachment : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationAttachment(const TVhcNegSectionArgs &args, QWidget *parent);
    Tattachment_frame_frm *frmAttachment;
};

// The vehicle deals of the negotiation's partner and contact person ("Ügyletek").
// "Árajánlatok": the vehicle quotations of the negotiation's partner and contact, filtered
// by status and owner, opened in the quotation window.
class TframeVhcNegotiationBid : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationBid(const TVhcNegSectionArgs &args, QWidget *parent);
    ~TframeVhcNegotiationBid() override;
    void LoadBidSection(bool reload);
    void btnDetailsClick();
    // The named-value document of the configurator sessions: the focused quotation's id and
    // number when the list has rows, then the negotiation's partner, contact, id and guid.
    QVariant GoDocument() const;
    // A configurator session of the menu run; on success the quotations and the
    // negotiation's vehicles are read again and the record counts as changed.
    void btnGoFunctionsClick(QAction *item);

    QPushButton *btnDetails, *btnGoFunctions;
    QCheckBox *chkStatusLive, *chkStatusCancelled, *chkStatusRealized, *chkShowCurrentUserRecords,
        *chkShowCustomerAllRecords;
    TZDBGrid *tvItems;

private:
    void refreshFilter();
    void updateButtons();
};

class TframeVhcNegotiationSales : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationSales(const TVhcNegSectionArgs &args, QWidget *parent);
    ~TframeVhcNegotiationSales() override;
    void LoadSales(bool reload);
    void btnDetailsClick();

    QPushButton *btnDetails;
    QCheckBox *chkStatusLive, *chkStatusDeleted, *chkStatusClosed, *chkShowCurrentUserRecords,
        *chkShowCustomerAllRecords;
    TZDBGrid *tvItems;

private:
    void refreshFilter();
};

// The manufacturer CRM's data of the sales opportunity ("CRM"): rating, vehicle range,
// fleet deal, buyer, warranty and activity types, trade-in source, marketing trigger and
// the quotation, deal order and repair order it refers to; every change is written into
// the head record at once.
class TframeVhcNegotiationCRM : public TVhcNegSectionFrame
{
    Q_OBJECT
public:
    TframeVhcNegotiationCRM(const TVhcNegSectionArgs &args, QWidget *parent);
    using QFrame::changeEvent;
    // Writes every column of the section into the record.
    void changeEvent();
    void cmb_fleet_financing_companyButtonClick();
    void cmbe_offerButtonClick();
    void cmbe_contract_noButtonClick();
    void cmbe_work_order_noButtonClick();

    TZDBLookupComboBox *dblcmb_opportunity_rating, *dblcmb_range, *dblcmb_type_of_buyer, *dblcmb_warranty_type,
        *dblcmb_activity_type, *dblcmb_used_car_source, *dblcmb_marketing_trigger;
    TZCurrencyEdit *cue_snl_code, *cue_no_of_vehicles, *cue_fleet_discount_percentage;
    TZComboEdit *cmb_fleet_financing_company, *cmbe_offer, *cmbe_contract_no, *cmbe_work_order_no;
    QCheckBox *chk_fleet_sales_opportunity;

private:
    void reset();
    void showRecord();
};
