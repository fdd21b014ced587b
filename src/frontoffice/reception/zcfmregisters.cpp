#include "frontoffice/reception/zcfmregisters.h"

#include "base/format.h"
#include "base/langtext.h"

#include <QLabel>

using qiro::masterdata::TFieldKind;
using qiro::masterdata::TRegisterDef;
using qiro::masterdata::TRegisterField;

namespace {

TRegisterField zrField(const char *name, const char *param, int labelId, const char *label, int maxLength,
                       TFieldKind kind = TFieldKind::Edit)
{
    TRegisterField f{QLatin1String(name), QString::fromLatin1(param).mid(1).toUpper(), QLatin1String(param), labelId,
                     QString::fromUtf8(label), kind};
    f.maxLength = maxLength;
    return f;
}

// A one-digit length of the display's frame.
TRegisterField zrDigit(const char *name, const char *param, int labelId, const char *label)
{
    TRegisterField f = zrField(name, param, labelId, label, 0, TFieldKind::Integer);
    f.minimum = 0;
    f.maximum = 9;
    f.emptyAsNull = false;
    return f;
}

} // namespace

namespace qiro::frontoffice {

const TRegisterDef &DisplaysRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ZCFM_display_frm"), 2002437, QStringLiteral("Kijelzők"), QString());
        d.SetTable(QStringLiteral("ZCFM_display"), QStringLiteral("zcfm_display"), QStringLiteral("display_id"),
                   QStringLiteral("DISPLAY_ID"));
        d.listSql = {
            QStringLiteral("select d.*, paramsname('ZCFM_DISPLAY', :langid, d.display_id) description,"),
            QStringLiteral("paramsmemo('ZCFM_DISPLAY', :langid, d.display_id) memo from zcfm_display d where 1 = 1"),
            QStringLiteral("and d.deleted is null"),
            QStringLiteral("order by 2"),
        };
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("and d.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 2001580, QStringLiteral("Name"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("zcfm_func_settings");
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("ZCFM_display_insupd_frm"), {2002423, 2002424, 2002422},
                    {QStringLiteral("Új kijelző"), QStringLiteral("Kijelző módosítása"), QStringLiteral("Kijelző adatai")},
                    QString());
        TRegisterField name = zrField("e_description", "pNAME", 2001588, "Name", 50);
        name.listField = QStringLiteral("DESCRIPTION");
        name.requiredTextId = 1000275;
        name.requiredText = QStringLiteral("Description required!");
        name.firstFocus = true;
        TRegisterField memo = zrField("m_memo", "pMEMO", 2001572, "Memo", 0, TFieldKind::Memo);
        TRegisterField global = zrField("chk_GLOBAL", "pGLOBAL", 2002427, "Globális kijelző", 0, TFieldKind::Check);
        TRegisterField slave =
            zrField("cbx_SLAVE_DISPLAY_ID", "pSLAVE_DISPLAY_ID", 2002436, "Alárendelt kijelző", 0, TFieldKind::Lookup);
        slave.lookupSql = QStringLiteral("select display_id, paramsname('ZCFM_DISPLAY', :langid, display_id) from "
                                         "zcfm_display where deleted is null order by 2");
        d.fields = {name,
                    memo,
                    zrField("e_IP_ADDRESS", "pIP_ADDRESS", 2002425, "IP cím", 50),
                    zrField("e_PORT", "pPORT", 2002426, "Port", 50),
                    zrField("e_IDENT", "pIDENT", 2002438, "Identikikálás", 50),
                    global,
                    slave,
                    zrField("e_S_START_CHAR", "pS_START_CHAR", 2002428, "Első jel", 1),
                    zrField("e_S_EMPTY_CHAR", "pS_EMPTY_CHAR", 2002429, "Üres jel", 1),
                    zrDigit("ce_S_ID_LEN", "pS_ID_LEN", 2002430, "Identifikáció hossza"),
                    zrDigit("ce_S_TICKET_LEN", "pS_TICKET_LEN", 2002431, "Sorszám hossza"),
                    zrDigit("ce_S_PLACE_LEN", "pS_PLACE_LEN", 2002432, "Munkahely hossza"),
                    zrDigit("ce_S_TICKET_LEN2", "pS_TICKET_LEN2", 2002433, "Sorszám hossza 2"),
                    zrField("e_S_BEEP", "pS_BEEP", 2002434, "Gong jele", 1)};
        d.insertProc = QStringLiteral("INSERT_ZCFM_display");
        d.updateProc = QStringLiteral("UPDATE_ZCFM_display");
        d.idParam = QStringLiteral("pID");
        d.langParam = QStringLiteral("pLANG");
        d.commitParam = false;
        // Deleted displays keep their names: a name is taken whatever its case.
        d.duplicateSql = QStringLiteral("select display_id from zcfm_display d where "
                                        "upper(paramsname('ZCFM_DISPLAY', :plang, d.display_id)) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_description");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        return d;
    }();
    return def;
}

const TRegisterDef &QueueItemCategoriesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("ZCFM_queue_item_cat_frm"), 2002514, QStringLiteral("Tétel típusok"), QString());
        d.SetTable(QStringLiteral("ZCFM_QUEUE_ITEM_CAT"), QStringLiteral("zcfm_queue_item_cat"),
                   QStringLiteral("queue_item_cat_id"), QStringLiteral("QUEUE_ITEM_CAT_ID"));
        d.listSql = {
            QStringLiteral("select c.*, paramsname('ZCFM_QUEUE_ITEM_CAT', :langid, c.queue_item_cat_id) description,"),
            QStringLiteral("paramsmemo('ZCFM_QUEUE_ITEM_CAT', :langid, c.queue_item_cat_id) memo from "
                           "zcfm_queue_item_cat c where 1 = 1"),
            QStringLiteral("and c.deleted is null"),
        };
        d.filterLine = 2;
        d.liveFilter = QStringLiteral("and c.deleted is null");
        d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.editRight = QStringLiteral("zcfm_func_settings");
        d.chooserChecksRights = false;
        d.SetDialog(QStringLiteral("ZCFM_queue_item_cat_insupd_frm"), {0, 0, 0},
                    {QStringLiteral("Új tétel típus"), QStringLiteral("Tétel típus módosítása"),
                     QStringLiteral("Tétel típus adatai")},
                    QString());
        TRegisterField name = zrField("eDescription", "pNAME", 1000155, "M&egnevezés", 40);
        name.listField = QStringLiteral("DESCRIPTION");
        name.requiredTextId = 1000275;
        name.requiredText = QStringLiteral("Description required!");
        name.firstFocus = true;
        TRegisterField memo = zrField("m_memo", "pMEMO", 2001572, "Memo", 0, TFieldKind::Memo);
        TRegisterField service = zrField("cbx_service_type", "pSERVICE_TYPE_ID", 2002383,
                                         "Kapcsolódó szolgáltátás típus", 0, TFieldKind::Lookup);
        service.lookupSql =
            QStringLiteral("select service_type_id, paramsname('ZCFM_SERVICE_TYPE', :langid, service_type_id) from "
                           "zcfm_service_type where deleted is null order by 2");
        d.fields = {name, memo, service};
        d.insertProc = QStringLiteral("INSERT_ZCFM_queue_item_cat");
        d.updateProc = QStringLiteral("UPDATE_ZCFM_queue_item_cat");
        d.langParam = QStringLiteral("pLANG");
        d.commitParam = false;
        d.duplicateSql =
            QStringLiteral("select queue_item_cat_id from zcfm_queue_item_cat c where "
                           "upper(paramsname('ZCFM_QUEUE_ITEM_CAT', :plang, c.queue_item_cat_id)) = upper(:pcode)");
        d.duplicateField = QStringLiteral("eDescription");
        d.duplicateTextId = 1000335;
        d.duplicateText = QStringLiteral("Duplicated description!");
        // A category belongs to a service type.
        d.hooks.validateLast = [](TMasterEditDialog &dialog) {
            if (dialog.Value(QStringLiteral("cbx_service_type")).toInt() > 0)
                return true;
            return dialog.Refuse(
                0,
                FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")),
                        {GetLangText(2002383, QStringLiteral("Kapcsolódó szolgáltátás típus")).remove(u'&')}),
                QStringLiteral("cbx_service_type"));
        };
        return d;
    }();
    return def;
}

} // namespace qiro::frontoffice

TZCFM_display_frm::TZCFM_display_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::DisplaysRegister(), owner)
{
}

TZCFM_queue_item_cat_frm::TZCFM_queue_item_cat_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::frontoffice::QueueItemCategoriesRegister(), owner)
{
}

namespace {

int zrShow(const std::function<TMasterRegisterForm *(QWidget *)> &create, int id, QString &name, bool allowNew,
           bool allowEdit, bool notChoose)
{
    if (notChoose) {
        qiro::masterdata::OpenRegister(create);
        return id;
    }
    return qiro::masterdata::ChooseFromRegister(create, id, name, allowNew, allowEdit);
}

} // namespace

int ShowDisplays(int id, QString &name, bool allowNew, bool allowEdit, bool notChoose)
{
    return zrShow([](QWidget *owner) { return new TZCFM_display_frm(owner); }, id, name, allowNew, allowEdit,
                  notChoose);
}

int ShowQueueItemCategories(int id, QString &name, bool allowNew, bool allowEdit, bool notChoose)
{
    return zrShow([](QWidget *owner) { return new TZCFM_queue_item_cat_frm(owner); }, id, name, allowNew,
                  allowEdit, notChoose);
}
