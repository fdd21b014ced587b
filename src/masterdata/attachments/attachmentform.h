#pragma once
// The attachment register and card in one modal window ("Mellékletek"): the search
// page with its criteria and the list, the data page with one attachment's card and the
// keys of what it belongs to. Other windows open it for a record (a filter record), as
// a chooser, or without showing it to attach a file silently.

#include "controls/zform.h"
#include "masterdata/attachments/attachmentstore.h"

#include <QDate>
#include <QStringList>

#include <memory>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QTabWidget;
class TDataSource;
class TZButton;
class TZComboEdit;
class TZDateEdit;
class TZRpcClientDBQuery;
class Tsscload_frm;
class TZRpcClientDBSession;
class TZcxGridDBTableView;

// The keys and texts of the record whose attachments a window shows (every field 0 or
// empty when made). Each id names the owner; its text is what the user sees of it.
struct TAttachmentFilterRec
{
    int CusId = 0;
    QString UgkId;
    QString HgkId;
    int CarId = 0;
    int WkfId = 0;
    int InvId = 0;
    int DocketingId = 0;
    int VhcNegotiationId = 0;
    int ArtId = 0;
    int VoucherId = 0;
    int FaContractId = 0;
    int AttachmentTypeId = 0;
    QString CusName;
    QString UgkOrderNumber;
    QString HgkOrderNumber;
    QString WkfNumber;
    QString InvNumber;
    QString DocketingNumber;
    QString VhcNegotiationNumber;
    QString LicPlateNum;
    QString VinNumber;
    QString CarTypeDesc;
    QString ArtNumber;
    QString StockVoucher;
    QString RentContractNumber;
    QString AttachmentTypeDesc;
    QString AttachmentGuid;
    QString AttachmentTypeCode;
    QString AttachmentName;
    QString AttachmentMemo;
    QString AttachmentDir;

    // A key of a deal, vehicle, repair order, invoice, filing, negotiation, article,
    // voucher or rental contract (the customer is no such key).
    bool HasRecordKey() const;
};

// One criterion of the search: a named parameter and its value.
using TAttachmentParams = QList<QPair<QString, QVariant>>;

// The criteria of the search page as values (what the window's fields hold).
struct TAttachmentCriteria
{
    bool deletedToo = false;
    bool byPart = false;
    int typeId = 0;
    int cusId = 0;
    QString memo, dir, fileName, guid;
    QString vin, licPlate, ugkNumber, hgkNumber;
    QString artNumber, rentContract;
    QDate modifiedFrom, modifiedTo;
};
// The condition lines of the criteria (each "and ..." with its own parameters); a text
// criterion compares upper-cased values by beginning, or by containing with byPart.
QStringList AttachmentCriteriaConditions(const TAttachmentCriteria &criteria, TAttachmentParams &params);

// The columns of the attachment lists (file name first, the incremental-search column).
void AddAttachmentListColumns(TZcxGridDBTableView *view);

class Tattachment_frm : public TZForm
{
    Q_OBJECT
public:
    explicit Tattachment_frm(QWidget *owner = nullptr, TZRpcClientDBSession *session = nullptr);
    ~Tattachment_frm() override;

    QTabWidget *pc_attachment;
    QWidget *ts_search;
    QWidget *ts_data;
    // Search page.
    TZButton *btn_search, *btn_sscsave, *btn_criteria, *btn_delete_crtiteria;
    QCheckBox *cb_partname, *cb_deleted;
    QTabWidget *pc_criteria;
    TZComboEdit *cmbe_cus, *cmbe_type;
    QPlainTextEdit *m_cus_info;
    QLineEdit *e_memo, *e_name, *e_dir, *e_guid;
    TZDateEdit *de_mod_from, *de_mod_to;
    TZButton *btn_mod_interval;
    QLineEdit *e_vin, *e_lic_plate, *e_ugk, *e_hgk;
    QLineEdit *e_wkf_from, *e_wkf_to, *e_inv_from, *e_inv_to, *e_dkt_from, *e_dkt_to, *e_neg_from, *e_neg_to;
    QLineEdit *e_art, *e_vou_from, *e_vou_to, *e_rent;
    TZcxGridDBTableView *tv;
    TZButton *btn_new_rec, *btn_mod_rec, *btn_del_rec, *btn_close, *btn_ok, *btn_attachment_open, *btn_log,
        *btn_attachment_save;
    // Data page (the card).
    TZComboEdit *cmbe_card_type, *cmbe_card_cus;
    QPlainTextEdit *m_card_cus_info, *m_card_memo;
    QLineEdit *e_card_guid, *e_card_dir, *e_card_name;
    QLabel *lb_ori_size, *lb_zip_size;
    TZButton *btnLoadAttachment, *btnOpenAttachment, *btnSaveAttachment;
    QTabWidget *pc_keys;
    TZComboEdit *k_lic_plate, *k_vin;
    QLineEdit *k_model;
    TZComboEdit *k_ugk, *k_hgk, *k_wkf, *k_inv, *k_dkt, *k_neg, *k_art, *k_vou;
    QLineEdit *k_rent;
    TZButton *btn_cancel, *btn_save, *btn_NextRecord, *btn_PrevRecord, *btn_mod;

    // Files the next "Csatolás" attaches without asking (a caller fills it).
    QStringList PresetFiles;

    TZRpcClientDBQuery *List() const { return m_list.get(); }
    int CurrentId() const { return m_currentId; }
    bool IsNew() const { return m_new; }
    bool IsModify() const { return m_modify; }
    const TAttachmentCard &Card() const { return m_card; }

    // The handlers other windows and the tests call by code.
    void btn_new_recClick(QObject *sender);
    void btnLoadAttachmentClick();
    bool btn_saveClick();
    void SearchAttachments();
    void ClearCriteria();
    void btn_NextRecordClick(bool next);

    // Opened for a record: its keys and texts become the criteria.
    void SetFilter(const TAttachmentFilterRec &filter);
    // Sets the opener's flags, searches where asked and shows the window modally; the
    // current id after OK, else 0.
    int ShowFor(int id, bool canNew, bool canEdit, int mode, bool singleRecord, bool hideOk);

private:
    void buildSearchPage();
    void buildDataPage();
    void CriteriaChanged();
    void AfterScroll();
    void OpenCard();
    void LeaveCard();
    void CancelEdit();
    void ShowCardState();
    bool WriteAttachment();
    void FillCardFromFields();
    void ShowVehicle(int carId);
    void chooseCustomer(TZComboEdit *edit, QPlainTextEdit *memo);
    void chooseType(TZComboEdit *edit);
    void chooseKey(TZComboEdit *edit);
    void SaveCriteria();
    void LoadCriteria();
    // The user's default set of saved criteria, when there is one.
    void LoadDefaultCriteria();
    // A saved set's criteria and grid layout; counts as a change of the criteria.
    void ApplyCriteriaSet(Tsscload_frm &form);
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool rangeCondition(QLineEdit *from, QLineEdit *to, const QString &prefixColumn, const QString &yearColumn,
                        const QString &serialColumn, QStringList &conditions);
    void setCriteriaFromFilter();
    void presetCardFromCriteria();

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    TZRpcClientDBSession *m_session = nullptr;
    TAttachmentCard m_card;
    TAttachmentFilterRec m_filter;
    int m_currentId = 0;
    int m_rememberedId = 0;
    bool m_new = false, m_modify = false, m_loading = false;
    bool m_canNew = true, m_canEdit = true;
    int m_mode = 0;
    bool m_singleRecord = false, m_fromFilter = false, m_locked = false;
    QString m_centralDir;
    QString m_criteriaSetId;
};

// The main menu's entry: the register with an empty, closed list.
void ShowAttachmentRegister();
// The window for one attachment (Id) or as a register; the current id when it closed
// with OK, else 0. With hideOk false it is a chooser.
int ShowAttachmentForm(int id, bool canNew, bool canEdit, int mode, bool singleRecord,
                       TZRpcClientDBSession *session, bool hideOk);
// The window for a record's keys; with mode 0, a type and a file name the file is
// attached to the filter's keys without showing the window (and the source file is
// deleted once the row is written).
int ShowAttachmentFormForFilter(int id, const TAttachmentFilterRec &filter, bool canNew, bool canEdit, int mode,
                                bool singleRecord, TZRpcClientDBSession *session, bool hideOk, int typeId = 0,
                                const QString &fileName = QString(), const QString &guid = QString(), int newId = 0);
