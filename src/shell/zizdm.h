#pragma once
// The data module of message sending (ZIZ and e-mail): the message-type catalogue,
// the recipients' addresses and their checks, the customers' requests of message
// types, the events of sent messages, the fill of templates and the check of the ZIZ
// gateway's settings. One module per session (EnsureZizDM); the text rules themselves
// are in framework/zizengine.h.
//
// Other names callers may know these services by: GetZizTypeChannel =
// GetZizMessageType; CheckZizProviderSettings and CheckZizSettings =
// CheckZizGatewaySettings; ShowRecipientCheckError = ShowAddressCheckError;
// ShowSentMessage and ShowSentZizDetails = ShowZizDetails.

#include "framework/zizengine.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class TDataSource;

// What the sending dialog of the messaging area is opened with.
struct TZizSendRequest
{
    int senderId = 0;
    int recipientCustomerId = 0; // 0: none
    int zizTypeId = 0;
    QString events; // keys of the records the message is about, joined by ","
    QString senderEmail;
    QString recipient; // phone number or e-mail addresses
    QString text;
    QString note;
    QString subject;
    int noteInt1 = 0;
    int noteInt2 = 0;
    QStringList attachments;
    bool showSendingProcess = true;
    bool deleteAttachments = true;
};

class TsmsDM : public QObject
{
    Q_OBJECT
public:
    explicit TsmsDM(QObject *owner = nullptr);
    ~TsmsDM() override;

    // The message-type list the module reads (the session's cached "get_ziz_type").
    TDataSource *ds_ziz_type = nullptr;

    // The sent-message window of the messaging area (filled at start-up); until then a
    // call shows that the function is not available.
    static std::function<void(int messageId)> &ZizDetailsHook();
    // The sending dialog of the messaging area; true when the message was handed over.
    static std::function<bool(QWidget *owner, const TZizSendRequest &request)> &SendZizDialogHook();
};

// Opens the messaging area's sending dialog (not available until that area fills the hook).
bool SendZizDialog(QWidget *owner, const TZizSendRequest &request);

// Creates the session's module on first use and points it at the cached message-type
// list. Always true.
bool EnsureZizDM();
TsmsDM *ZizDM();
// The active language's number plus one (1 without a language store).
int ZizLanguageId();

// --- Message types (from the cached list; no server call) ---------------------------
// 1 ZIZ, 2 e-mail, other values unknown; 0 for a type not in the list.
int GetZizMessageType(int zizTypeId);
// The subject, else the file mask, else the template (an HTML type's file from the
// server's "rtf/" folder, as stored); empty for an unknown type or a missing file.
QString GetZizTypeText(int zizTypeId, bool subject = false, bool fileMask = false);
// A database error gives the default (" ? ? ? " when that is empty).
QString GetZizTypeName(int zizTypeId, const QString &defaultText = QString());
QString GetZizFieldName(int fieldId);

// --- Recipients ---------------------------------------------------------------------
QString GetCusMobile(int customerId);
QString GetCusEmail(int customerId);
QString GetUserPhone(int userId);
QString GetSiteName();
QString GetCusNameById(int customerId, const QString &defaultText = QString());
// True when there is an address for the type's channel; " " as phone or e-mail stands
// for the customer's stored one. Otherwise shows why (offering the customer's card).
bool CheckZizRecipient(int customerId, int zizTypeId, bool showMessages, bool offerEntry, const QString &phone,
                       const QString &email);
void ShowAddressCheckError(int code);

// --- Requests of customers ------------------------------------------------------------
// A known state other than -1 answers without the server (1: requested).
bool IsCusZizTypeRequested(int customerId, int zizTypeId, int knownState = -1);
void SetCusZizTypeAllowed(int customerId, int zizTypeId, bool remove);

// --- Events and sent messages -----------------------------------------------------------
// The event of the key and type (with a recipient: only one with a message to it); 0 when none.
int FindZizEvent(const QString &eventKey, int zizTypeId, const QString &recipient = QString());
QString GetZizEventText(const QString &eventKey, int zizTypeId, const QString &defaultText, int eventType);
QString GetZizEventKey(int eventId);
QString GetBuyerOrderNumber(int buyerOrderHeadId);
int GetBuyerOrderHeadId(int buyerOrderId);
int FindWorkformId(const QString &prefix, int year, int serial);
void ShowZizDetails(int messageId);

// --- Gateway ------------------------------------------------------------------------------
// Whether ZIZ may be handed to the server's sending job: every text parameter the
// chosen provider needs is set (each missing one is reported).
bool CheckZizGatewaySettings();
