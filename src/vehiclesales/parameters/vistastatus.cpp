#include "vehiclesales/parameters/vistastatus.h"

#include "vehiclesales/parameters/modifyonlyregister.h"

#include <QLineEdit>

using namespace qiro::masterdata;

const TRegisterDef &VistaStatusRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("vistastatus_frm"), 2204312, QStringLiteral("VISTA státusz"),
                    QStringLiteral("html/vistastatus.html"));
        d.SetTable(QStringLiteral("vistastatus"), QStringLiteral("vistastatus"), QStringLiteral("vistastatus_id"),
                   QStringLiteral("VISTASTATUS_ID"));
        d.listSql = {QStringLiteral("select t.vistastatus_id, t.vistastatus_code, t.vistastatus_defstr, "
                                    "paramsname('vistastatus', :langid, t.vistastatus_id) description, "
                                    "paramsmemo('vistastatus', :langid, t.vistastatus_id) memo, null deleted"),
                     QStringLiteral("from vistastatus t")};
        d.columns = {{QStringLiteral("VISTASTATUS_CODE"), 0, QStringLiteral("Kód")},
                     {QStringLiteral("VISTASTATUS_DEFSTR"), 2204313, QStringLiteral("Gyári megnevezés"), true},
                     {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés")}};
        d.viewRight = QStringLiteral("car_params_view");
        d.editRight = QStringLiteral("car_params");
        d.logTextId = 1000505;
        d.SetDialog(QStringLiteral("vistastatus_insupd_frm"), {2204312, 2204314, 2204315},
                    {QStringLiteral("VISTA státusz"), QStringLiteral("VISTA státusz módosítása"),
                     QStringLiteral("VISTA státusz megtekintése")},
                    QStringLiteral("html/vistastatus.html#vistastatus_insupd"));
        TRegisterField code{QStringLiteral("e_code"), QStringLiteral("VISTASTATUS_CODE"), QStringLiteral("pcode"),
                            0, QStringLiteral("&Kód")};
        code.maxLength = 5;
        code.requiredTextId = 1000273;
        code.requiredText = QStringLiteral("Code required !");
        TRegisterField factory{QStringLiteral("e_factory_def"), QStringLiteral("VISTASTATUS_DEFSTR"),
                               QStringLiteral("PFACTORY_DEF"), 2204313, QStringLiteral("Gyári megnevezés")};
        factory.maxLength = 40;
        TRegisterField description{QStringLiteral("e_description"), QStringLiteral("DESCRIPTION"),
                                   QStringLiteral("pdescription"), 1000155, QStringLiteral("M&egnevezés:")};
        description.maxLength = 40;
        description.requiredTextId = 1000275;
        description.requiredText = QStringLiteral("Description required!");
        description.firstFocus = true;
        TRegisterField memo{QStringLiteral("m_memo"), QStringLiteral("MEMO"), QStringLiteral("pmemo"), 1000157,
                            QStringLiteral("Megjegy&zés")};
        memo.kind = TFieldKind::Memo;
        memo.maxLength = 2000;
        // The description is checked before the code.
        d.fields = {description, code, factory, memo};
        d.updateProc = QStringLiteral("UPDATE_VISTASTATUS");
        d.langParam = QStringLiteral("plang");
        // The statuses come with the manufacturer's interface: none is made or deleted here.
        qiro::vhcparams::SetRegisterModifyOnly(d);
        // A status often has no description in the language yet: the lock names it by the
        // manufacturer's name, which every status has.
        d.hooks.lockInfo = [](TMasterRegisterForm &f) {
            return f.windowTitle() + QStringLiteral(" - ") +
                   f.CurrentValue(QStringLiteral("VISTASTATUS_DEFSTR")).toString();
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            for (const char *field : {"e_code", "e_factory_def"})
                if (auto *edit = qobject_cast<QLineEdit *>(dlg.Field(QLatin1String(field))))
                    edit->setReadOnly(true);
        };
        return d;
    }();
    return def;
}

Tvistastatus_frm::Tvistastatus_frm(QWidget *owner) : TMasterRegisterForm(VistaStatusRegister(), owner) {}

void ShowVistaStatuses()
{
    if (!CheckRegisterViewRight(VistaStatusRegister()))
        return;
    OpenRegister([](QWidget *owner) { return new Tvistastatus_frm(owner); });
}
