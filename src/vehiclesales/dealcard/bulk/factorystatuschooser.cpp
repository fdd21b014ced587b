/*
 * Describes the register of factory statuses once and opens it as a chooser. The definition is a
 * function-local static shared by each form that is created, so it has to be complete before it is
 * returned. The choice itself runs in the common register code, which gets a function that makes
 * this form.
 */
#include "vehiclesales/dealcard/bulk/factorystatuschooser.h"

using namespace qiro::masterdata;

const TRegisterDef &FactoryStatusRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("factory_status_frm"), 0, QStringLiteral("Gyári státusz"),
                    QStringLiteral("html/factory_status.html"));
        d.SetTable(QStringLiteral("FACTORY_STATUS"), QStringLiteral("factory_status"),
                   QStringLiteral("factory_status_id"), QStringLiteral("ID"));
        d.codeField = QStringLiteral("CODE");
        // The base part ends in "where 1 = 1" so that a further "and" condition can follow it or
        // be left out, and the statement stays valid.
        d.listSql = {QStringLiteral("select f.factory_status_id ID, f.factory_status_code CODE, f.deleted DELETED, "
                                    "paramsname('factory_status', NULL, f.factory_status_id) DESCRIPTION from "
                                    "factory_status f where 1 = 1"),
                     QStringLiteral("and f.deleted is null"), QStringLiteral("order by f.factory_status_id")};
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("and f.deleted is null");
        // The field names here are the aliases of the select above; renaming one means changing
        // both.
        d.columns = {{QStringLiteral("CODE"), 1000055, QStringLiteral("Kód"), false},
                     {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("DELETED"), 1000267, QStringLiteral("Törölt"), false, true}};
        d.viewRight = QStringLiteral("car_params_view");
        d.editRight = QStringLiteral("car_params");
        return d;
    }();
    return def;
}

Tfactory_status_frm::Tfactory_status_frm(QWidget *owner) : TMasterRegisterForm(FactoryStatusRegister(), owner)
{
}

int ChooseFactoryStatus(int id, QString &name)
{
    return ChooseFromRegister([](QWidget *owner) { return new Tfactory_status_frm(owner); }, id, name, false, false);
}
