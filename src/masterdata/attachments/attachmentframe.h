#pragma once
// The attachments frame: the list of a record's attachments that a window embeds on one
// of its panels. The host gives the keys of its current record (ApplyFilter); New,
// Details and Modify open the attachments window on one card.

#include "masterdata/attachments/attachmentform.h"

#include <QVariant>
#include <QWidget>

#include <memory>

class QCheckBox;
class TDataSource;
class TZButton;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
class TZcxGridDBTableView;

// The conditions of a frame's list for its filter (each value a named parameter);
// `relatedVisible` tells whether the related-deals switch is offered.
QStringList AttachmentFrameConditions(const TAttachmentFilterRec &filter, bool related, bool deletedToo,
                                      bool docketingAccepting, TAttachmentParams &params, bool &relatedVisible);
// The file names the invoice import accepts ("isdoc" or "xml" anywhere in the name).
bool IsInvoiceImportName(const QString &fileName);

class Tattachment_frame_frm : public QWidget
{
    Q_OBJECT
public:
    Tattachment_frame_frm(QWidget *owner, QWidget *parent, bool canNew, bool canEdit, bool newKeepsCustomerOnly,
                          TZRpcClientDBSession *session = nullptr);
    ~Tattachment_frame_frm() override;

    TZcxGridDBTableView *gridDBTView;
    TZButton *btnNew, *btnOpenAttachment, *btnSaveAttachment, *btnShow, *btnModify, *btnDelete, *btnImportInvoice;
    QCheckBox *cb_deleted, *cb_related;

    // A file to attach without the card when New is pressed by code.
    int AutoAttachTypeId = 0;
    int AutoAttachId = 0;
    QString AutoAttachFileName;
    QString AutoAttachGuid;

    void ApplyFilter(const TAttachmentFilterRec &filter, bool canNew, bool canEdit);
    void ShowAttachmentCardView(QObject *sender);
    void CloseList();

    TZRpcClientDBQuery *List() const { return m_list.get(); }
    const TAttachmentFilterRec &Filter() const { return m_filter; }
    int CurrentId() const { return m_currentId; }

    void btnOpenAttachmentClick();
    void btnSaveAttachmentClick();
    void btnDeleteClick();
    void btnImportInvoiceClick();

private:
    void reload();
    void q_gridAfterScroll();
    bool eventFilter(QObject *watched, QEvent *event) override;

    std::unique_ptr<TZRpcClientDBQuery> m_list;
    std::unique_ptr<TDataSource> m_source;
    TZRpcClientDBSession *m_session = nullptr;
    TAttachmentFilterRec m_filter;
    bool m_canNew = false, m_canEdit = false, m_newKeepsCustomerOnly = false;
    int m_currentId = 0;
};

// What a frame shows the attachments of.
enum class TAttachmentOwner
{
    Customer,
    NewVehicleDeal,  // text key
    UsedVehicleDeal, // text key
    Vehicle,
    RepairOrder,
    Invoice,
    Docketing,
    Negotiation,
    Article,
    StockVoucher,
    RentalContract
};

// Fills the filter's key of that owner (an integer or a text key) and its shown text.
void SetAttachmentOwner(TAttachmentFilterRec &filter, TAttachmentOwner owner, const QVariant &key,
                        const QString &text = QString());
// Embeds a frame filling `panel` (which gets a layout when it has none), with the
// user's attachment rights, showing the attachments of the owner.
Tattachment_frame_frm *EmbedAttachmentFrame(QWidget *panel, TAttachmentOwner owner, const QVariant &key,
                                            const QString &text = QString(), bool newKeepsCustomerOnly = false);
// Shows another record's attachments in an embedded frame.
void ShowAttachmentsOf(Tattachment_frame_frm *frame, TAttachmentOwner owner, const QVariant &key,
                       const QString &text = QString());

// The ISDOC import the frame's "Import invoice" opens (filled by the area that owns
// it): supplier, file, whether to delete the file after import; the invoice id made.
using TIsdocImportHook = std::function<int(QWidget *owner, int supplierId, const QString &fileName, bool deleteFile)>;
TIsdocImportHook &IsdocImportHook();
