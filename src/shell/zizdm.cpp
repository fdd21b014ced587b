/*
 * Looks up and checks what is needed to message customers: message types and their texts,
 * recipient addresses, event records and gateway parameters. Message types are read from a cached
 * dataset through the module that EnsureZizDM ties to the current Tdata_mod. Other lookups go to
 * the server, either as a query through zizQueryValue or as a stored procedure through
 * zizServerValue, which replaces database errors with a default text. The procedure calls share
 * the one object from stpCommon, so each sets its name and parameters afresh. The send and details
 * windows are reached through hooks that must be installed first.
 */
#include "shell/zizdm.h"
#include "shell/runslot.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "base/params.h"
#include "base/rpcmessage.h"
#include "controls/zmessagedlg.h"
#include "language/langdata.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "rpc/servercopy.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/neighbourservices.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace {

// Does not own the module. A QPointer turns null when the object is deleted, which is how
// EnsureZizDM notices that the module went away with its parent.
QPointer<TsmsDM> s_zizDm;

// Throws instead of returning null, so callers use the reference unchecked. zizServerValue calls
// it outside its try, so a missing data module is not turned into the default text there.
Tdata_mod &zizDm()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        throw Exception(QStringLiteral("The global data module is missing."));
    return *dm;
}

// One bound parameter. The name is written without the colon and has to match the placeholder in
// the SQL or the procedure's parameter; an empty QVariant serves as "no value".
struct ZizBind
{
    const char *name;
    TFieldType type;
    QVariant value;
};

// One field of the first row of a query on the session (null when no row); errors pass.
QVariant zizQueryValue(const QString &sql, std::initializer_list<ZizBind> binds, const QString &field)
{
    // Each call has a query object of its own, unlike the shared procedure object in
    // zizServerValue.
    TZRpcClientDBQuery q;
    q.SetSession(zizDm().GetAppSession());
    q.SetSql({sql});
    for (const ZizBind &b : binds) {
        qiro::Param *p = q.ParamByName(QString::fromLatin1(b.name));
        p->dataType = b.type;
        p->value = b.value;
    }
    q.Open();
    // Without a row the variant is empty, which the callers' toInt turns into 0 and toString into
    // an empty text. FindWorkformId, for one, gives 0 for an unknown number this way.
    const QVariant value = q.IsEmpty() ? QVariant() : q.FieldByName(field)->Value();
    q.Close();
    return value;
}

// The named server value: an id of 0 gives the default without a call; a database
// error gives the default (" ? ? ? " when it is empty).
QString zizServerValue(const QString &procedure, std::initializer_list<ZizBind> binds, const QString &defaultText)
{
    const QString fallback = defaultText.isEmpty() ? QStringLiteral(" ? ? ? ") : defaultText;
    TZRpcClientDBStoredProc *sp = zizDm().stpCommon();
    try {
        sp->SetStoredProcName(procedure);
        // The object still holds the parameters of whichever call used it last; without clearing,
        // they would go along with this procedure.
        sp->Params().clear();
        for (const ZizBind &b : binds)
            sp->ParamByName(QString::fromLatin1(b.name)) = {QString::fromLatin1(b.name), b.type,
                                                            qiro::ParamType::Input, b.value};
        sp->ParamByName(QStringLiteral("result")) = {QStringLiteral("result"), ftString, qiro::ParamType::Output,
                                                     QVariant()};
        sp->ExecProc();
    } catch (const EZClientDBError &) {
        return fallback;
    }
    const QString result = sp->ParamByName(QStringLiteral("result")).value.toString();
    // An empty result gives way to the default only if there is one. With the default "none", both
    // an error and an empty result give "none"; with an empty default, an error gives " ? ? ? "
    // but an empty result stays empty.
    return result.isEmpty() && !defaultText.isEmpty() ? defaultText : result;
}

// The cached message-type row's field, or nothing when the type is not in the list.
QVariant zizTypeField(int zizTypeId, const QString &field, bool *found = nullptr)
{
    // Run on every lookup, so the data source belongs to the current data module and ZizDM() below
    // is not null.
    EnsureZizDM();
    if (found)
        *found = false;
    TDataSource *source = ZizDM()->ds_ziz_type;
    TDataSet *set = source ? source->DataSet() : nullptr;
    if (!set || !set->Active())
        return QVariant();
    const TField *id = set->FindField(QStringLiteral("ziz_type_id"));
    const TField *value = set->FindField(field);
    if (!id)
        return QVariant();
    // Looks at rows by index and stops at the first one with the id.
    for (int i = 0; i < set->RecordCount(); ++i) {
        if (set->ValueAt(i, id).toInt() != zizTypeId)
            continue;
        // Set even if the dataset lacks the wanted field. That lets a caller tell an existing type
        // without a value from a type that is not in the list.
        if (found)
            *found = true;
        return value ? set->ValueAt(i, value) : QVariant();
    }
    return QVariant();
}

} // namespace

TsmsDM::TsmsDM(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("smsDM"));
}

TsmsDM::~TsmsDM() = default;

// The hook lives in a function-local static returned by reference, so the same call serves to
// install it and to run it. It is created on first use and so does not depend on the order in
// which static objects are initialised.
std::function<void(int messageId)> &TsmsDM::ZizDetailsHook()
{
    static std::function<void(int)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

std::function<bool(QWidget *, const TZizSendRequest &)> &TsmsDM::SendZizDialogHook()
{
    static std::function<bool(QWidget *, const TZizSendRequest &)> hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

// Passes on the hook's answer. Without a hook the user is told that messaging is not available,
// and the result is false.
bool SendZizDialog(QWidget *owner, const TZizSendRequest &request)
{
    if (TsmsDM::SendZizDialogHook())
        return TsmsDM::SendZizDialogHook()(owner, request);
    AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("messaging")}), mtInformation, mbOK);
    return false;
}

bool EnsureZizDM()
{
    // Owned by the global data module of the session, and gone with it; another global
    // data module (a new login) gets a module of its own.
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!s_zizDm || s_zizDm->parent() != dm)
        s_zizDm = new TsmsDM(dm);
    // Fetched again on every call, not just for a new module, so a data source that becomes
    // available later is still picked up.
    if (Tbase_datas_modul *base = Tbase_datas_modul::Instance())
        s_zizDm->ds_ziz_type = base->GetZizTypeDS();
    return true;
}

TsmsDM *ZizDM()
{
    // Null until EnsureZizDM has run, and again after the owning data module is deleted.
    return s_zizDm.data();
}

int ZizLanguageId()
{
    TZLangData *store = TShared_Data_Mod::GetLangData();
    // The server's language ids are one higher than the store's index: active language 0 is sent
    // as 1. Without a store the id is also 1.
    return store ? store->ActiveLanguage() + 1 : 1;
}

int GetZizMessageType(int zizTypeId)
{
    // An unknown type gives 0. That is neither 1 (phone) nor 2 (e-mail), so CheckZizRecipient
    // reports it as an unknown message type.
    return zizTypeField(zizTypeId, QStringLiteral("message_type_id")).toInt();
}

// Returns one of three texts of a message type. subject wins over fileMask when both are set; with
// neither, the result is the message body, which may have to be fetched from a file on the server.
QString GetZizTypeText(int zizTypeId, bool subject, bool fileMask)
{
    bool found = false;
    if (subject)
        return zizTypeField(zizTypeId, QStringLiteral("subject"), &found).toString();
    if (fileMask)
        return zizTypeField(zizTypeId, QStringLiteral("filemask"), &found).toString();
    const QString templ = zizTypeField(zizTypeId, QStringLiteral("template"), &found).toString();
    if (!found)
        return QString();
    // FORMAT_TYPE decides how the template field is read: when it is empty the field is the text
    // itself, otherwise it is a file name.
    if (zizTypeField(zizTypeId, QStringLiteral("FORMAT_TYPE")).toString().isEmpty())
        return templ;
    // An HTML type keeps the name of its file; only a plain name may reach the store.
    if (templ.isEmpty() || templ.contains(QLatin1Char('/')) || templ.contains(QLatin1Char('\\')) ||
        templ.contains(QStringLiteral("..")))
        return QString();
    TZCopy copy(zizDm().GetAppSession());
    const QString serverName = QStringLiteral("rtf/") + templ;
    if (!copy.ExistsOnServer(serverName))
        return QString();
    // The directory and the downloaded copy are removed when this object goes out of scope. The
    // file object is declared after it and is therefore destroyed, and closed, first.
    QTemporaryDir dir;
    const QString local = dir.filePath(templ);
    copy.ReadFromServer(serverName, local);
    QFile file(local);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QString text;
    while (!file.atEnd()) {
        QByteArray line = file.readLine();
        // Brings all line ends to one form: "a\n" and "a\r\n" both become "a\r\n", and a last line
        // without an end gets one too.
        while (line.endsWith('\n') || line.endsWith('\r'))
            line.chop(1);
        text += QString::fromUtf8(line) + QStringLiteral("\r\n");
    }
    return text;
}

QString GetZizTypeName(int zizTypeId, const QString &defaultText)
{
    // Id 0 stands for no type, so the default is returned without asking the server.
    if (zizTypeId == 0)
        return defaultText;
    return zizServerValue(QStringLiteral("GET_ZIZ_TYPE_NAME"),
                          {{"psms_type_id", ftInteger, zizTypeId}, {"planguage_id", ftInteger, ZizLanguageId()}},
                          defaultText);
}

QString GetZizFieldName(int fieldId)
{
    // Passes no default, so a database error shows as " ? ? ? " while a field without a name gives
    // an empty text.
    return zizServerValue(QStringLiteral("get_ziz_field_name"),
                          {{"pfield_id", ftInteger, fieldId}, {"planguage_id", ftInteger, ZizLanguageId()}}, QString());
}

QString GetCusMobile(int customerId)
{
    return zizQueryValue(QStringLiteral("SELECT t.cus_mobil AS mobil FROM customer t WHERE t.cus_id = :pcus_id"),
                         {{"pcus_id", ftInteger, customerId}}, QStringLiteral("mobil"))
        .toString();
}

QString GetCusEmail(int customerId)
{
    return zizQueryValue(QStringLiteral("SELECT t.main_email AS email FROM customer t WHERE t.cus_id = :pcus_id"),
                         {{"pcus_id", ftInteger, customerId}}, QStringLiteral("email"))
        .toString();
}

QString GetUserPhone(int userId)
{
    // The mobile number is preferred; phone is used only where pmobil is null. The user id is
    // matched against cus_link_id.
    return zizQueryValue(QStringLiteral("SELECT nvl(t.pmobil, t.phone) AS phone FROM cus_link t WHERE t.cus_link_id = "
                                        ":pusr_id"),
                         {{"pusr_id", ftInteger, userId}}, QStringLiteral("phone"))
        .toString();
}

QString GetSiteName()
{
    // Needs no parameter, because the database itself works out self_site.
    return zizQueryValue(QStringLiteral("SELECT s.site_name AS name FROM site s WHERE s.site_id = self_site"), {},
                         QStringLiteral("name"))
        .toString();
}

QString GetCusNameById(int customerId, const QString &defaultText)
{
    if (customerId == 0)
        return defaultText;
    return zizServerValue(QStringLiteral("get_cus_name_by_id"), {{"pid", ftInteger, customerId}}, defaultText);
}

// Tells whether the customer can be reached on the channel of the message type. A phone or email
// of exactly one space means "not known, look it up"; an empty one means "known to be missing". So
// on the phone channel " " leads to GetCusMobile, while "" fails without a query.
bool CheckZizRecipient(int customerId, int zizTypeId, bool showMessages, bool offerEntry, const QString &phone,
                       const QString &email)
{
    const int channel = GetZizMessageType(zizTypeId);
    QString address;
    if (channel == 1)
        address = phone == QLatin1String(" ") ? GetCusMobile(customerId) : phone;
    else if (channel == 2)
        address = email == QLatin1String(" ") ? GetCusEmail(customerId) : email;
    // An address made of blanks counts as missing, whether it was passed in or looked up.
    if ((channel == 1 || channel == 2) && !address.trimmed().isEmpty())
        return true;
    if (!showMessages)
        return false;
    if (channel == 1 || channel == 2) {
        const bool phoneChannel = channel == 1;
        if (offerEntry) {
            const int answer =
                phoneChannel
                    ? AppMessageDlgByID(1104562, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo,
                                        QStringLiteral("Please give the mobil phone number! Do You want to set it now?"))
                    : AppMessageDlgByID(1104563, mtConfirmation, TMsgDlgButtons(mbYes) | mbNo,
                                        QStringLiteral("Please give the e-mail adress! Do You want to set it now?"));
            if (answer == mrYes) {
                QString text;
                TNeighbourServices::ChooseCustomer(QApplication::activeWindow(), customerId, text, 0);
            }
        } else if (phoneChannel) {
            AppMessageDlgByID(1104557, mtWarning, mbOK, QStringLiteral("Please give the mobil phone number!"));
        } else {
            AppMessageDlgByID(1104558, mtWarning, mbOK, QStringLiteral("Please give the e-mail adress!"));
        }
        // False even if the user has just been in the customer window: the address is not read
        // again here, so the caller has to repeat the check to see a new one.
        return false;
    }
    AppMessageDlgByID(1104561, mtWarning, mbOK, QStringLiteral("Unknown ZIZ message type!"));
    return false;
}

void ShowAddressCheckError(int code)
{
    // Other codes show nothing, so a caller may pass its check result on without sorting out the
    // case of no error.
    switch (code) {
    case ZizPhoneTooShort:
        AppMessageDlg(GetLangText(1104588, QStringLiteral("Too short phone number!")), mtWarning, mbOK);
        break;
    case ZizPhoneNoCountryCode:
        AppMessageDlg(GetLangText(1104589, QStringLiteral("Country code missing! E.g.:+36")), mtWarning, mbOK);
        break;
    case ZizEmailNoPoint:
        AppMessageDlg(GetLangText(1104590, QStringLiteral("Point is missing!")), mtWarning, mbOK);
        break;
    case ZizEmailNoAt:
        AppMessageDlg(GetLangText(1104591, QStringLiteral("At caracter is missing!")), mtWarning, mbOK);
        break;
    default:
        break;
    }
}

bool IsCusZizTypeRequested(int customerId, int zizTypeId, int knownState)
{
    // A caller that already knows the state saves the query: 1 gives true, 0 gives false, and only
    // -1 asks the database.
    if (knownState != -1)
        return knownState == 1;
    return zizQueryValue(QStringLiteral("SELECT count(l.cus_id) AS cnt FROM ziz_type_lnk l WHERE l.ziz_type_id = "
                                        ":psms_type_id and l.cus_id = :pcus_id"),
                         {{"psms_type_id", ftInteger, zizTypeId}, {"pcus_id", ftInteger, customerId}},
                         QStringLiteral("cnt"))
               .toInt() == 1;
}

// Adds or removes the link between a customer and a message type. Both procedures take the same
// three parameters, so only the name depends on remove. Errors reach the caller, as there is no
// default that could stand in for a failed change.
void SetCusZizTypeAllowed(int customerId, int zizTypeId, bool remove)
{
    TZRpcClientDBStoredProc *sp = zizDm().stpCommon();
    sp->SetStoredProcName(remove ? QStringLiteral("DELETE_ZIZ_TYPE_LNK") : QStringLiteral("INSERT_ZIZ_TYPE_LNK"));
    sp->Params().clear();
    sp->ParamByName(QStringLiteral("pCUS_ID")) = {QStringLiteral("pCUS_ID"), ftInteger, qiro::ParamType::Input, customerId};
    sp->ParamByName(QStringLiteral("pZIZ_TYPE_ID")) = {QStringLiteral("pZIZ_TYPE_ID"), ftInteger,
                                                       qiro::ParamType::Input, zizTypeId};
    sp->ParamByName(QStringLiteral("pCOMMIT")) = {QStringLiteral("pCOMMIT"), ftString, qiro::ParamType::Input,
                                                  QStringLiteral("y")};
    sp->ExecProc();
}

// Finds the id of an event by its key and message type, or 0. The 0 covers both no match and a
// failed query, so it does not prove that the event is absent.
int FindZizEvent(const QString &eventKey, int zizTypeId, const QString &recipient)
{
    QString sql = QStringLiteral("select t.id AS id from ziz_event t "
                                 "Where t.event = :pguid and t.ziz_type_id = :pZIZType ");
    // Narrows the search to events linked to at least one message for this recipient. Both sides
    // are trimmed, so blanks around the stored address do not prevent a match.
    if (!recipient.isEmpty())
        sql += QStringLiteral(" And 0 < (select count(*) from ziz_event_lnk a, ziz s "
                              "where s.id = a.ziz_id and t.id = a.event_id and trim(s.ziz_recipient) = "
                              "trim(:pZIZ_recipient))");
    try {
        // Two separate calls, because the recipient's placeholder is in the SQL only when a
        // recipient was given, and the bound parameters have to match it.
        if (recipient.isEmpty())
            return zizQueryValue(sql, {{"pguid", ftString, eventKey}, {"pZIZType", ftInteger, zizTypeId}},
                                 QStringLiteral("id"))
                .toInt();
        return zizQueryValue(sql,
                             {{"pguid", ftString, eventKey},
                              {"pZIZType", ftInteger, zizTypeId},
                              {"pZIZ_recipient", ftString, recipient}},
                             QStringLiteral("id"))
            .toInt();
    } catch (const std::exception &) {
        return 0;
    }
}

QString GetZizEventText(const QString &eventKey, int zizTypeId, const QString &defaultText, int eventType)
{
    if (eventKey.isEmpty())
        return defaultText;
    // An event type below 1 is sent without a value instead of as a number, so 0 and -1 reach the
    // procedure alike.
    return zizServerValue(QStringLiteral("GET_ZIZ_EVENT_TEXT"),
                          {{"pevent_guid", ftString, eventKey},
                           {"psms_type_id", ftInteger, zizTypeId},
                           {"pevent_type", ftInteger, eventType < 1 ? QVariant() : QVariant(eventType)}},
                          defaultText);
}

QString GetZizEventKey(int eventId)
{
    try {
        return zizQueryValue(QStringLiteral("select t.event AS event from ziz_event t Where t.id = :pid"),
                             {{"pid", ftInteger, eventId}}, QStringLiteral("event"))
            .toString();
    } catch (const std::exception &) {
        // Marks a failed query visibly; an id without an event gives an empty text instead.
        return QStringLiteral(" ? ? ? ");
    }
}

QString GetBuyerOrderNumber(int buyerOrderHeadId)
{
    try {
        // The database puts the readable number together from prefix, year and serial. As in
        // GetZizEventKey, an error and a missing row look different to the caller.
        return zizQueryValue(QStringLiteral("select prefix_str(h.order_prefix, h.order_year, h.order_serial) As "
                                            "order_num from buyer_order_head h where h.buyer_order_head_id = :pID"),
                             {{"pID", ftInteger, buyerOrderHeadId}}, QStringLiteral("order_num"))
            .toString();
    } catch (const std::exception &) {
        return QStringLiteral(" ? ? ? ");
    }
}

int GetBuyerOrderHeadId(int buyerOrderId)
{
    // Gives 0 for an unknown order. Unlike in GetBuyerOrderNumber, a database error is passed on
    // to the caller.
    return zizQueryValue(QStringLiteral("select t.buyer_order_head_id AS id from buyer_order t Where t.buyer_order_id "
                                        "= :pbuyorder_id"),
                         {{"pbuyorder_id", ftInteger, buyerOrderId}}, QStringLiteral("id"))
        .toInt();
}

int FindWorkformId(const QString &prefix, int year, int serial)
{
    // Prefix, year and serial are searched together; 0 means that no such work order was found.
    return zizQueryValue(QStringLiteral("select t.wkf_id AS id from workform t Where t.wkf_prefix = :pprefix and "
                                        "t.wkf_year = :pyear and t.wkf_serial = :pserial"),
                         {{"pprefix", ftString, prefix}, {"pyear", ftInteger, year}, {"pserial", ftInteger, serial}},
                         QStringLiteral("id"))
        .toInt();
}

void ShowZizDetails(int messageId)
{
    if (TsmsDM::ZizDetailsHook()) {
        TsmsDM::ZizDetailsHook()(messageId);
        return;
    }
    AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("messaging")}), mtInformation, mbOK);
}

bool CheckZizGatewaySettings()
{
    Tdata_mod &dm = zizDm();
    // With the interface switched off there is nothing to configure, which counts as success.
    if (!dm.CheckInterface(QStringLiteral("ziz")))
        return true;
    const QString provider = dm.GetSysParamStr(QStringLiteral("ziz_service_provider"));
    // Comes first because the provider determines which other parameters are required.
    if (provider.isEmpty()) {
        dm.ShowSysParamNotSet(QStringLiteral("ziz_service_provider"));
        return false;
    }
    bool ok = true;
    // Only the presence of each value is checked; passwords among them are never shown.
    for (const QString &code : ZizGatewayRequiredParams(provider)) {
        // Carries on after a missing value, so the user hears of every gap in one go, whereas
        // IsXentryConfigured stops at the first.
        if (dm.GetSysParamStr(code).isEmpty()) {
            dm.ShowSysParamNotSet(code);
            ok = false;
        }
    }
    return ok;
}
