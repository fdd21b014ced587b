#include "partners/partnercodelists.h"

#include "shell/moduleopeners.h"

#include <QVariantList>

using namespace qiro::masterdata;

namespace {

struct TCodeListSpec
{
    const char *window, *caption;
    int captionId;
    const char *lockName, *table, *key, *listKey;
    const char *viewRight, *editRight;
    std::array<int, 3> dialogIds;
    std::array<const char *, 3> dialogCaptions;
    const char *insertProc, *updateProc;
};

// What every partner code list shares: the name and memo per language, the required
// and unique name, the "Deleted too" column.
TRegisterDef pclRegister(const TCodeListSpec &s)
{
    TRegisterDef d;
    const QString window = QString::fromLatin1(s.window);
    d.SetWindow(window + QStringLiteral("_frm"), s.captionId, QString::fromUtf8(s.caption),
                QStringLiteral("html/%1.html").arg(window));
    d.SetTable(QString::fromLatin1(s.lockName), QString::fromLatin1(s.table), QString::fromLatin1(s.key),
               QString::fromLatin1(s.listKey));
    d.columns = {{.field = QStringLiteral("DESCRIPTION"), .textId = 1000053, .caption = QStringLiteral("Megnevezés"),
                  .sorted = true},
                 {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                  .deletedOnly = true}};
    d.viewRight = QString::fromLatin1(s.viewRight);
    d.editRight = QString::fromLatin1(s.editRight);
    d.SetDialog(window + QStringLiteral("_insupd_frm"), s.dialogIds,
                {QString::fromUtf8(s.dialogCaptions[0]), QString::fromUtf8(s.dialogCaptions[1]),
                 QString::fromUtf8(s.dialogCaptions[2])},
                d.helpTopic + QStringLiteral("#%1_insupd").arg(window));
    d.fields = {
        {.name = QStringLiteral("e_description"), .listField = QStringLiteral("DESCRIPTION"),
         .param = QStringLiteral("pdescription"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
         .maxLength = 40, .requiredTextId = 1000275, .requiredText = QStringLiteral("Description required!"),
         .firstFocus = true, .emptyAsNull = false},
        {.name = QStringLiteral("m_memo"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pmemo"),
         .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
    };
    d.insertProc = QString::fromLatin1(s.insertProc);
    d.updateProc = QString::fromLatin1(s.updateProc);
    d.commitParam = false;
    d.duplicateField = QStringLiteral("e_description");
    d.duplicateTextId = 1000335;
    d.duplicateText = QStringLiteral("Duplicated description!");
    return d;
}

// The lists whose names the list query joins from params_name for the language.
TRegisterDef pclNamedList(const TCodeListSpec &s, const QString &extraColumn = QString())
{
    TRegisterDef d = pclRegister(s);
    const QString table = QString::fromLatin1(s.table), key = QString::fromLatin1(s.key);
    const QString tableId = QString::fromLatin1(s.lockName);
    d.listSql = {QStringLiteral("select"),
                 QStringLiteral("tab.%1, tab.deleted,%2").arg(key, extraColumn.isEmpty() ? QString()
                                                                                         : QStringLiteral(" tab.") +
                                                                                               extraColumn + u','),
                 QStringLiteral("pn.description, pn.memo"),
                 QStringLiteral("from"),
                 QStringLiteral("params_name pn, %1 tab").arg(table),
                 QStringLiteral("where"),
                 QStringLiteral("pn.table_id = get_table_id('%1') and").arg(tableId),
                 QStringLiteral("pn.lang_id  = :langid and pn.record_id = tab.%1").arg(key),
                 QStringLiteral("and tab.deleted is null"),
                 QString()};
    d.filterLine = 8;
    d.liveFilter = QStringLiteral("and tab.deleted is null");
    d.langParam = QStringLiteral("plang");
    // The name is compared in upper case within the language (the record itself aside).
    d.duplicateSql = QStringLiteral("select tab.%1 from %2 tab, params_name pn where pn.table_id = "
                                    "get_table_id('%3') and pn.lang_id = :plang and pn.record_id = tab.%1 "
                                    "and nls_upper(pn.description) = upper(:pcode)")
                         .arg(key, table, tableId);
    return d;
}

// The origin lists: names through paramsname, one write procedure that also deletes.
TRegisterDef pclOriginList(const TCodeListSpec &s)
{
    TRegisterDef d = pclRegister(s);
    const QString table = QString::fromLatin1(s.table);
    d.listSql = {QStringLiteral("select"),
                 QStringLiteral("tab.ID, tab.DELETED,"),
                 QStringLiteral("paramsname('%1',:langid,tab.ID) description,").arg(table),
                 QStringLiteral("paramsmemo('%1',:langid,tab.ID) memo").arg(table),
                 QStringLiteral("from"),
                 QStringLiteral("%1 tab").arg(table),
                 QStringLiteral("where tab.deleted is null"),
                 QString()};
    d.filterLine = 6;
    d.liveFilter = QStringLiteral("where tab.deleted is null");
    d.langParam = QStringLiteral("plang_id");
    d.chooserChecksRights = false;
    d.newTextId = 1000139;
    d.logTextId = 1000505;
    d.fields.append({.name = QStringLiteral("cb_deleted"), .listField = QStringLiteral("DELETED"),
                     .param = QStringLiteral("pdeleted"), .labelId = 2102044, .label = QStringLiteral("Törölt"),
                     .kind = TFieldKind::Check});
    d.deleteProc = QString::fromLatin1(s.insertProc);
    d.deleteIdParam = QStringLiteral("pid");
    d.deletedParam = QStringLiteral("pdeleted");
    d.deleteKeepsPosition = false;
    d.duplicateSql = QStringLiteral("select tab.ID from %1 tab where nls_upper(paramsname('%1', :plang, tab.ID)) = "
                                    "upper(:pcode)")
                         .arg(table);
    return d;
}

} // namespace

namespace qiro::partners {

const TRegisterDef &ActivityRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclNamedList({"activity", "Tevékenységi körök", 2102096, "ACTIVITY", "activity",
                                       "activity_id", "ACTIVITY_ID", "cus_params_view", "cus_params",
                                       {2102097, 2102098, 2102099},
                                       {"Új tevékenységi kör", "Tevékenységi kör módosítása",
                                        "Tevékenységi kör megtekintése"},
                                       "INSERT_ACTIVITY", "UPDATE_ACTIVITY"});
        d.dialogFactory = MakeRegisterDialog<Tactivity_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &ApproachRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclNamedList({"approach", "Kapcsolat viszonyok", 2102092, "APPROACH", "approach",
                                       "approach_id", "APPROACH_ID", "cus_params_view", "cus_params",
                                       {2102093, 2102094, 2102095},
                                       {"Új kapcsolat viszony", "Kapcsolat viszony módosítása",
                                        "Kapcsolat viszony megtekintése"},
                                       "INSERT_APPROACH", "UPDATE_APPROACH"});
        d.dialogFactory = MakeRegisterDialog<Tapproach_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &VhcSegmentationRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclNamedList({"vhc_segmentation", "Gépkocsi kategóriák", 2102135, "car_segmentation",
                                       "car_segmentation", "car_segmentation_id", "CAR_SEGMENTATION_ID",
                                       "service_params_view", "service_params", {2102136, 2102137, 2102138},
                                       {"Új gépkocsi kategória", "Gépkocsi kategória módosítása",
                                        "Gépkocsi kategória megtekintése"},
                                       "INSERT_CAR_SEGMENTATION", "UPDATE_CAR_SEGMENTATION"},
                                      QStringLiteral("car_segmentation_code"));
        d.logTextId = 1000505;
        d.codeField = QStringLiteral("CAR_SEGMENTATION_CODE");
        d.columns.insert(1, {.field = QStringLiteral("CAR_SEGMENTATION_CODE"), .textId = 1000150,
                             .caption = QStringLiteral("Kód")});
        d.fields.insert(1, {.name = QStringLiteral("e_code"), .listField = QStringLiteral("CAR_SEGMENTATION_CODE"),
                            .param = QStringLiteral("pcode"), .labelId = 1000151, .label = QStringLiteral("&Kód"),
                            .maxLength = 40, .requiredTextId = 2102113,
                            .requiredText = QStringLiteral("Code required !")});
        // The code, not the name, is unique here.
        d.duplicateSql = QStringLiteral(
            "select car_segmentation_id from car_segmentation where upper(car_segmentation_code) = upper(:pcode)");
        d.duplicateField = QStringLiteral("e_code");
        d.duplicateTextId = 2102114;
        d.duplicateText = QStringLiteral("Duplicated code !");
        d.dialogFactory = MakeRegisterDialog<Tvhc_segmentation_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &CustomerOriginTypeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclOriginList({"customer_origin_type", "Partner eredete típusok", 2060601,
                                        "customer_origin_type", "customer_origin_type", "ID", "ID", "",
                                        "zcfm_func_settings", {2060598, 2060598, 2060598},
                                        {"Partner eredete", "Partner eredete", "Partner eredete"},
                                        "pkg_cus.write_customer_origin_type", "pkg_cus.write_customer_origin_type"});
        d.dialogFactory = MakeRegisterDialog<Tcustomer_origin_type_insupd_frm>;
        return d;
    }();
    return def;
}

const TRegisterDef &CustomerOriginReasonRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = pclOriginList({"customer_origin_reason", "Partner eredete oka típusok", 2060600,
                                        "customer_origin_reason", "customer_origin_reason", "ID", "ID", "",
                                        "zcfm_func_settings", {2060599, 2060599, 2060599},
                                        {"Partner eredete oka", "Partner eredete oka", "Partner eredete oka"},
                                        "pkg_cus.write_customer_origin_reason",
                                        "pkg_cus.write_customer_origin_reason"});
        d.dialogFactory = MakeRegisterDialog<Tcustomer_origin_reason_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::partners

using namespace qiro::partners;

#define QIRO_PARTNER_CODE_LIST_IMPL(List, Dialog, Def)                                                              \
    List::List(QWidget *owner) : TMasterRegisterForm(Def(), owner) {}                                              \
    Dialog::Dialog(QWidget *owner) : TMasterEditDialog(Def(), owner) {}

QIRO_PARTNER_CODE_LIST_IMPL(Tactivity_frm, Tactivity_insupd_frm, ActivityRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tapproach_frm, Tapproach_insupd_frm, ApproachRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tvhc_segmentation_frm, Tvhc_segmentation_insupd_frm, VhcSegmentationRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tcustomer_origin_type_frm, Tcustomer_origin_type_insupd_frm, CustomerOriginTypeRegister)
QIRO_PARTNER_CODE_LIST_IMPL(Tcustomer_origin_reason_frm, Tcustomer_origin_reason_insupd_frm,
                            CustomerOriginReasonRegister)

#undef QIRO_PARTNER_CODE_LIST_IMPL

int ChooseActivity(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tactivity_frm(owner); }, id, name, allowNew,
                              allowModify);
}

int ChooseApproach(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tapproach_frm(owner); }, id, name, allowNew,
                              allowModify);
}

int ChooseVhcSegmentation(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tvhc_segmentation_frm(owner); }, id, name,
                              allowNew, allowModify);
}

int ChooseCustomerOriginType(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tcustomer_origin_type_frm(owner); }, id, name,
                              allowNew, allowModify);
}

int ChooseCustomerOriginReason(int id, QString &name, bool allowNew, bool allowModify)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tcustomer_origin_reason_frm(owner); }, id, name,
                              allowNew, allowModify);
}

void ShowCustomerOriginTypes()
{
    OpenRegister([](QWidget *owner) { return new Tcustomer_origin_type_frm(owner); });
}

void ShowCustomerOriginReasons()
{
    OpenRegister([](QWidget *owner) { return new Tcustomer_origin_reason_frm(owner); });
}

void RegisterPartnerCodeListOpeners()
{
    const auto opener = [](const char *name, std::function<void()> open) {
        TModuleOpeners::Register(QLatin1String(name), [open](QWidget *, const QVariantList &) {
            open();
            return true;
        });
    };
    opener("Tactivity_frm", [] { OpenRegister([](QWidget *owner) { return new Tactivity_frm(owner); }); });
    opener("Tapproach_frm", [] { OpenRegister([](QWidget *owner) { return new Tapproach_frm(owner); }); });
    opener("Tvhc_segmentation_frm",
           [] { OpenRegister([](QWidget *owner) { return new Tvhc_segmentation_frm(owner); }); });
    opener("Open_customer_origin_type", &ShowCustomerOriginTypes);
    opener("Open_customer_origin_reason", &ShowCustomerOriginReasons);
}
