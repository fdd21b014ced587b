/*
 * Describes one master data register as a data table, meaning its list query, columns, dialog
 * fields and hooks, and leaves the running of it to the generic register form. The description is
 * built once and shared by the form's constructor and the opening function. What can change
 * between openings, such as the use_KSH switch or the row being edited, is read inside the hooks
 * instead, when the list opens or the dialog is set up. A successful write ends in a refresh of
 * the defaults held by the data module.
 */
#include "vehiclesales/parameters/vhcdefaulttax.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zgrid.h"
#include "shell/datamod.h"
#include "vehiclesales/parameters/modifyonlyregister.h"

#include <QComboBox>
#include <QLabel>

using namespace qiro::masterdata;

namespace {

// Without a data module the answer is false, so the statistical number stays hidden. The flag is
// asked for again at each call and not stored here.
bool vdtUsesKsh()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("use_KSH"));
}

} // namespace

const TRegisterDef &VhcDefaultTaxRegister()
{
    // The lambda runs on the first call only and later calls return the same object. A value read
    // here directly would stay frozen for the life of the program, so anything that depends on the
    // session belongs in a hook.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("vhc_default_tax_frm"), 2205974, QStringLiteral("Jármű alapértelmezett ÁFA paraméterek"),
                    QStringLiteral("html/vhc_default_tax.html"));
        d.SetTable(QStringLiteral("VHC_DEFAULT_TAX"), QStringLiteral("vhc_default_tax"), QStringLiteral("id"),
                   QStringLiteral("ID"));
        d.descriptionField = QStringLiteral("VEHICLE_CLASS_NAME");
        // The two names fall back in opposite directions: the sector prefers the translated name
        // and uses the stored agazat_name when there is none, while the class prefers its stored
        // class_name and is translated only when that is null. The constant null as deleted makes
        // each row read as a live one.
        d.listSql = {QStringLiteral("select tab.id, tab.agazat_id, tab.vehicle_class_id, tab.tax_id, tab.regtax_id, "
                                    "tab.ksh_id, null deleted, "
                                    "coalesce(paramsname('AGAZAT', :langid, tab.agazat_id), tab.agazat_name) agazat_name, "
                                    "coalesce(tab.class_name, paramsname('VEHICLE_CLASS', :langid, tab.vehicle_class_id)) "
                                    "vehicle_class_name, paramsname('TAXCODE', :langid, tab.tax_id) tax_name, "
                                    "paramsname('TAXCODE', :langid, tab.regtax_id) regtax_name, "
                                    "GET_KSH_DESCRIPTION(tab.ksh_id, :langid) ksh_name"),
                     QStringLiteral("from VHC_DEFAULT_TAX tab"),
                     QStringLiteral("order by tab.agazat_id, tab.vehicle_class_id")};
        d.columns = {{QStringLiteral("AGAZAT_NAME"), 1011248, QStringLiteral("Ágazat")},
                     {QStringLiteral("VEHICLE_CLASS_NAME"), 1010213, QStringLiteral("Jármű jelleg")},
                     {QStringLiteral("TAX_NAME"), 4000048, QStringLiteral("ÁFA kód")},
                     {QStringLiteral("REGTAX_NAME"), 4000049, QStringLiteral("Regadó ÁFA kód")},
                     {QStringLiteral("KSH_NAME"), 4000047, QStringLiteral("KSH szám")}};
        d.viewRight = QStringLiteral("car_params_view");
        d.editRight = QStringLiteral("car_params");
        d.modifyTextId = 1000140;
        d.logTextId = 1000505;
        // The titles stand in the order new, modify, view. Rows are not created here, so the first
        // slot just repeats the modify title.
        d.SetDialog(QStringLiteral("vhc_default_tax_insupd_frm"), {2205975, 2205975, 2205976},
                    {QStringLiteral("Jármű alapértelmezett ÁFA paraméter módosítása"),
                     QStringLiteral("Jármű alapértelmezett ÁFA paraméter módosítása"),
                     QStringLiteral("Jármű alapértelmezett ÁFA paraméter")},
                    QStringLiteral("html/vhc_default_tax.html#vhc_default_tax_insupd"));
        const auto lookup = [](const char *name, const char *listField, const char *param, int labelId,
                               const char *label, const char *sql) {
            // The label and the SQL go through fromUtf8 because captions such as "Ágazat" hold
            // multi-byte characters that would be garbled if read as Latin-1. The names of the
            // control, column and parameter are plain ASCII.
            TRegisterField f{QLatin1String(name), QLatin1String(listField), QLatin1String(param), labelId,
                             QString::fromUtf8(label)};
            f.kind = TFieldKind::Lookup;
            f.lookupSql = QString::fromUtf8(sql);
            return f;
        };
        const char *taxCodes = "select tax_id, paramsname('TAXCODE', :langid, tax_id) from taxcode where deleted is "
                               "null order by code";
        // The sector and class lists are drawn from vhc_default_tax itself, so they offer just the
        // values its rows already have, which is enough for fields that are only displayed. Both
        // VAT fields share one query over the codes not marked deleted.
        d.fields = {
            lookup("dblcmbAGAZAT", "AGAZAT_ID", "pAGAZAT_ID", 1011248, "Ágazat",
                   "select distinct agazat_id, coalesce(paramsname('AGAZAT', :langid, agazat_id), agazat_name) from "
                   "vhc_default_tax order by 1"),
            lookup("dblcmbVEHICLE_CLASS", "VEHICLE_CLASS_ID", "pVEHICLE_CLASS_ID", 1010213, "Jármű jelleg",
                   "select distinct vehicle_class_id, coalesce(class_name, paramsname('VEHICLE_CLASS', :langid, "
                   "vehicle_class_id)) from vhc_default_tax order by 1"),
            lookup("cmbeTAX", "TAX_ID", "pTAX_ID", 4000048, "ÁFA kód", taxCodes),
            lookup("cmbeREGTAX", "REGTAX_ID", "pREGTAX_ID", 4000049, "Regadó ÁFA kód", taxCodes),
            lookup("cmbeKSH", "KSH_ID", "pKSH_ID", 4000047, "KSH",
                   "select ksh_id, GET_KSH_DESCRIPTION(ksh_id, :langid) from ksh_number where deleted is null order "
                   "by ksh_number")};
        d.updateProc = QStringLiteral("UPDATE_VHC_DEFAULT_TAX");
        d.idParam = QStringLiteral("pID");
        d.langParam = QString();
        d.commitParam = false;
        // The hooks below are assigned after this call, so an assignment there replaces whatever
        // the call may have put in the same slot.
        qiro::vhcparams::SetRegisterModifyOnly(d);
        d.hooks.beforeOpen = [](TMasterRegisterForm &f, TZRpcClientDBQuery &) {
            if (TZcxGridDBColumn *ksh = f.tv->ColumnByFieldName(QStringLiteral("KSH_NAME")))
                ksh->SetVisible(vdtUsesKsh());
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            // The row's sector and class are what it is: shown, never changed.
            for (const char *field : {"dblcmbAGAZAT", "dblcmbVEHICLE_CLASS"})
                if (QWidget *w = dlg.Field(QLatin1String(field)))
                    w->setEnabled(false);
            // The registration tax's VAT code belongs to the sale of new vehicles; another
            // sector's stored one is kept and sent back as it is.
            if (QWidget *w = dlg.Field(QStringLiteral("cmbeREGTAX")))
                w->setEnabled(dlg.mode == 1 && dlg.extra.value(QStringLiteral("AGAZAT_ID")).toInt() == 4);
            if (!vdtUsesKsh()) {
                dlg.SetFieldVisible(QStringLiteral("cmbeKSH"), false);
                // Without statistical numbers none is kept.
                if (auto *ksh = qobject_cast<QComboBox *>(dlg.Field(QStringLiteral("cmbeKSH"))))
                    ksh->setCurrentIndex(0);
            }
        };
        // The sector and the class must be there: "%s kötelező!".
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            // The first missing field ends the check, so the user gets one message at a time,
            // sector before class.
            for (const char *field : {"dblcmbAGAZAT", "dblcmbVEHICLE_CLASS"}) {
                const QString name = QLatin1String(field);
                if (!dlg.Value(name).isNull())
                    continue;
                // The ampersand marks the keyboard shortcut in a label and must not appear in the
                // message. The removal works on a copy of the text, so the label keeps its
                // shortcut. A field without a label gives an empty caption.
                const QString caption =
                    dlg.FieldLabel(name) ? dlg.FieldLabel(name)->text().remove(QLatin1Char('&')) : QString();
                return dlg.Refuse(0, FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {caption}), name);
            }
            return true;
        };
        // The order form and the price lists read the new defaults without a new login.
        d.hooks.afterWrite = [](TMasterEditDialog &) {
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->LoadVehicleDefaultTaxIds();
        };
        return d;
    }();
    return def;
}

Tvhc_default_tax_frm::Tvhc_default_tax_frm(QWidget *owner) : TMasterRegisterForm(VhcDefaultTaxRegister(), owner) {}

void ShowVhcDefaultTax()
{
    // The right is checked before any window is made; on refusal the function returns with nothing
    // opened.
    if (!CheckRegisterViewRight(VhcDefaultTaxRegister()))
        return;
    OpenRegister([](QWidget *owner) { return new Tvhc_default_tax_frm(owner); });
}
