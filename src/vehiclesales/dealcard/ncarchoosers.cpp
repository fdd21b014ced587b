#include "vehiclesales/dealcard/ncarchoosers.h"

using namespace qiro::masterdata;

namespace {

// A chooser over a list of names: the register's window, its list and its rights; rows
// are kept elsewhere (the deal card only chooses them). A list whose rows carry a deleted
// mark leaves the deleted ones out unless "Deleted too" is ticked.
TRegisterDef nameRegister(const char *window, int captionId, const char *caption, const char *table,
                          const QString &select, bool deletedMark, const char *viewRight, const char *editRight)
{
    TRegisterDef d;
    d.SetWindow(QLatin1String(window), captionId, QString::fromUtf8(caption), QString());
    d.SetTable(QLatin1String(table), QLatin1String(table), QStringLiteral("id"), QStringLiteral("ID"));
    d.listSql = {select};
    if (deletedMark) {
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.listSql.append(d.liveFilter);
        d.filterLine = 1;
    }
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true}};
    d.viewRight = QLatin1String(viewRight);
    d.editRight = QLatin1String(editRight);
    d.chooserChecksRights = !d.viewRight.isEmpty();
    return d;
}

} // namespace

const TRegisterDef &NcarVehicleGroupRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d = nameRegister("ncar_vehicle_group_frm", 2204879, "Gépkocsi csoportok", "ncar_vehicle_group",
                                      QStringLiteral("select tab.id ID, tab.name DESCRIPTION, tab.memo MEMO, "
                                                     "tab.deleted DELETED from ncar_vehicle_group tab where 1 = 1"),
                                      true, "ncar_func_view", "ncar_func_edit");
        d.columns.append({QStringLiteral("MEMO"), 0, QStringLiteral("Megjegyzés")});
        return d;
    }();
    return def;
}

const TRegisterDef &NcarFinanceTypeRegister()
{
    static const TRegisterDef def = [] {
        // The name of the user's language where one is kept, else the type's own.
        TRegisterDef d = nameRegister(
            "ncar_finance_type_frm", 2204610, "UGK finanszírozás típusok", "ncar_finance_type",
            QStringLiteral("select tab.id ID, nvl(paramsname('NCAR_FINANCE_TYPE', :langid, tab.id), tab.name) "
                           "DESCRIPTION, tab.account_no ACCOUNT_NO from ncar_finance_type tab"),
            false, "func_car_discount_view", "func_car_discount_edit");
        d.columns.append({QStringLiteral("ACCOUNT_NO"), 0, QStringLiteral("Bankszámlaszám")});
        return d;
    }();
    return def;
}

const TRegisterDef &NcarStoringPositionRegister()
{
    static const TRegisterDef def =
        nameRegister("ncar_storing_position_frm", 2204670, "UGK lokátor pozíciók", "ncar_storing_position",
                     QStringLiteral("select tab.ncar_storing_position_id ID, tab.description DESCRIPTION, "
                                    "tab.deleted DELETED from ncar_storing_position tab where tab.description is not "
                                    "null"),
                     true, "func_car_discount_view", "func_car_discount_edit");
    return def;
}

// Any user who may open the deal card chooses the category.
const TRegisterDef &NcarBmiModelCategoryRegister()
{
    static const TRegisterDef def =
        nameRegister("ncar_bmi_model_category_frm", 0, "Új jármű BMI modell kategóriák", "ncar_bmi_model_category",
                     QStringLiteral("select tab.bmi_model_category_id ID, tab.description DESCRIPTION, tab.deleted "
                                    "DELETED from ncar_bmi_model_category tab where 1 = 1"),
                     true, "", "");
    return def;
}

Tncar_storing_position_frm::Tncar_storing_position_frm(QWidget *owner)
    : TMasterRegisterForm(NcarStoringPositionRegister(), owner)
{
}

Tncar_bmi_model_category_frm::Tncar_bmi_model_category_frm(QWidget *owner)
    : TMasterRegisterForm(NcarBmiModelCategoryRegister(), owner)
{
}

Tncar_vehicle_group_frm::Tncar_vehicle_group_frm(QWidget *owner) : TMasterRegisterForm(NcarVehicleGroupRegister(), owner)
{
}

Tncar_finance_type_frm::Tncar_finance_type_frm(QWidget *owner) : TMasterRegisterForm(NcarFinanceTypeRegister(), owner)
{
}

int ChooseNcarVehicleGroupFromRegister(int id, QString &name)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tncar_vehicle_group_frm(owner); }, id, name, false,
                              false);
}

int ChooseNcarFinanceTypeFromRegister(int id, QString &name)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tncar_finance_type_frm(owner); }, id, name, false,
                              false);
}

int ChooseNcarBmiModelCategoryFromRegister(int id, QString &name)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tncar_bmi_model_category_frm(owner); }, id, name, false,
                              false);
}

bool ChooseNcarStoringPositionFromRegister(QString &text)
{
    // Opened without a key: a position comes back only when one was chosen.
    QString name = text;
    if (ChooseFromRegister([](QWidget *owner) { return new Tncar_storing_position_frm(owner); }, 0, name, false,
                           false) <= 0)
        return false;
    text = name;
    return true;
}
