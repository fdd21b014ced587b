/*
 * Defines the register of service marketing campaigns: its list, edit dialog, stored procedures
 * and checks. One shared TRegisterDef holds the texts, SQL and hooks, and the generic register
 * window and dialog call the hooks as they open, save or delete. The two subclasses add what the
 * definition doesn't cover: a check box for campaigns out of validity and two date edits that may
 * be empty. The functions at the end open the list for browsing or choosing, or edit one record.
 * Two rules run through the code: campaigns with the importer flag are restricted outside importer
 * mode, and the react option depends on brand and a system parameter.
 */
#include "crm/srvmarketingcampaigns.h"
#include "controls/requiredfield.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/rpcdataset.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

using namespace qiro::masterdata;

namespace {

// Serves both as the register's edit right and as the right needed to open the list at all.
const QString kSmcRight = QStringLiteral("srv_mkt_campaign_maintenance");

// True when the system parameter switches on the importer functions. Without a data module it is
// false, so the stricter rules for importer campaigns apply.
bool SmcImporterMode()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("vhc_importer_functions_enabled"));
}

// Gives the field's caption for use in messages, without the accelerator mark: "&Kód" becomes
// "Kód". A field without a label gives an empty string.
QString SmcLabel(const TMasterEditDialog &dlg, const QString &field)
{
    const QLabel *label = dlg.FieldLabel(field);
    return label ? QString(label->text()).remove(u'&') : QString();
}

// Another campaign (not the dialog's own) holds the value in the column, in any letter
// case.
bool SmcTaken(const TMasterEditDialog &dlg, const char *column, const QString &value)
{
    // The column name goes into the SQL text because a bind variable can't stand for a column;
    // callers pass fixed names. The value itself is bound. Leaving out the dialog's own id lets a
    // record be saved again with its code unchanged.
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select id from srv_marketing_campaign where upper(%1) = upper(:pvalue) and id <> :pid")
            .arg(QLatin1String(column)),
        {{QStringLiteral("pvalue"), value}, {QStringLiteral("pid"), dlg.recordId}});
    return row.value(QStringLiteral("ID")).toInt() > 0;
}

// Tells the user that the value is already in use and moves the focus to the field. It returns
// false in every case, so validate can return its result directly to refuse the save.
bool SmcRefuseTaken(TMasterEditDialog &dlg, const QString &field, const QString &value)
{
    AppMessageDlg(FormatB(GetLangText(-30107, QStringLiteral("Van már ilyen adat: %s - %s!")),
                          {SmcLabel(dlg, field), value}),
                  mtError, mbOK);
    if (QWidget *w = dlg.Field(field))
        w->setFocus();
    return false;
}

// Works like SmcRefuseTaken, but for a required field left empty and as a warning rather than an
// error.
bool SmcRefuseMissing(TMasterEditDialog &dlg, const QString &field)
{
    AppMessageDlg(FormatB(GetLangText(2205198, QStringLiteral("%s kötelező!")), {SmcLabel(dlg, field)}), mtWarning,
                  mbOK);
    if (QWidget *w = dlg.Field(field))
        w->setFocus();
    return false;
}

// Flags count as set when they hold any text, such as "y", and as clear when null or empty. The
// list SQL treats them the same way by testing for NULL.
bool SmcFlag(const TMasterEditDialog &dlg, const QString &field)
{
    return !dlg.Value(field).toString().isEmpty();
}

} // namespace

namespace qiro::crm {

// Decides whether the react column and check box are shown. The brand must match, apart from
// letter case and outer blanks, and the system parameter must be on. Without a data module the
// answer is false.
bool SrvCampaignReactOffered()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CurrentBrandName().trimmed().toUpper() == QLatin1String("FORD") &&
           dm->GetSysParamFlag(QStringLiteral("send_srv_marketing_campaign_to_react"));
}

// Built on the first call and then shared for the rest of the program, so the reference stays
// valid for the windows that use it. State of a single window must not be stored here; the hooks
// get their window or dialog as an argument.
const TRegisterDef &SrvMarketingCampaignRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("srv_marketing_campaign_frm"), 4300108, QStringLiteral("Szerviz marketing kampányok"),
                    QStringLiteral("html/srv_marketing_campaign.html"));
        d.SetTable(QStringLiteral("srv_marketing_campaign"), QStringLiteral("srv_marketing_campaign"),
                   QStringLiteral("id"), QStringLiteral("ID"));
        d.codeField = QStringLiteral("CODE");
        // The validity line is always there: "Nem érv. is" sets :pnot_valid_too.
        d.listSql = {QStringLiteral("select tab.* , tab.deleted, decode(tab.deleted, NULL, 'N', 'Y') AS deleted_ind , "
                                    "tab.importer_flag, decode(tab.importer_flag, NULL, 'N', 'Y') AS importer_flag_ind , "
                                    "tab.react_send_flag, decode(tab.react_send_flag, NULL, 'N', 'Y') AS "
                                    "react_send_flag_ind from srv_marketing_campaign tab where tab.id IS NOT NULL"),
                     QStringLiteral("and tab.deleted is null"),
                     QStringLiteral("and (:pnot_valid_too is not null or TRUNC(SYSDATE) BETWEEN "
                                    "TRUNC(NVL(tab.validity_date_from, TO_DATE('1900', 'YYYY'))) AND "
                                    "TRUNC(NVL(tab.validity_date_to, TO_DATE('2500', 'YYYY'))))")};
        // Index, counted from zero, of the "deleted is null" line in listSql. Inserting a line
        // before that one means changing this number too. The validity line after it compares
        // whole days, so a campaign that ends today is still listed today, and an empty start or
        // end counts as open.
        d.filterLine = 1;
        d.liveFilter = QStringLiteral("and tab.deleted is null");
        d.columns = {
            {.field = QStringLiteral("DESCRIPTION"), .textId = 1000053, .caption = QStringLiteral("Megnevezés"),
             .sorted = true},
            {.field = QStringLiteral("CODE"), .textId = 1000151, .caption = QStringLiteral("Kód")},
            {.field = QStringLiteral("IMPORTER_FLAG_IND"), .textId = 4300106, .caption = QStringLiteral("Importőri"),
             .checkBox = true},
            {.field = QStringLiteral("REACT_SEND_FLAG_IND"), .textId = 4300107,
             .caption = QStringLiteral("REACT küldés"), .checkBox = true},
            {.field = QStringLiteral("VALIDITY_DATE_FROM"), .textId = 1000321,
             .caption = QStringLiteral("Érvényesség kezdete"), .displayFormat = QStringLiteral("yyyy.MM.dd")},
            {.field = QStringLiteral("VALIDITY_DATE_TO"), .textId = 1000322, .caption = QStringLiteral("Érvényesség vége"),
             .displayFormat = QStringLiteral("yyyy.MM.dd")},
            {.field = QStringLiteral("DELETED_IND"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
             .deletedOnly = true, .checkBox = true}};
        // The columns ending in _IND show the Y or N made by DECODE in listSql, while the dialog
        // fields below read the raw flag columns.
        d.editRight = kSmcRight;
        d.deleteTextId = 1000141;
        d.SetDialog(QStringLiteral("srv_marketing_campaign_insupd_frm"), {4300109, 4300110, 4300111},
                    {QStringLiteral("Új szerviz marketing kampány"), QStringLiteral("Szerviz marketing kampány módosítása"),
                     QStringLiteral("Szerviz marketing kampány")},
                    QStringLiteral("html/srv_marketing_campaign.html#srv_marketing_campaign_insupd"));
        // The validity dates aren't among these fields because they may be empty. The dialog
        // creates its own edits for them, setupDialog fills them and extraParams sends them.
        d.fields = {
            {.name = QStringLiteral("ebCODE"), .listField = QStringLiteral("CODE"), .param = QStringLiteral("pCODE"),
             .labelId = 1000151, .label = QStringLiteral("&Kód"), .maxLength = 40},
            {.name = QStringLiteral("ebDESCRIPTION"), .listField = QStringLiteral("DESCRIPTION"),
             .param = QStringLiteral("pDESCRIPTION"), .labelId = 1000155, .label = QStringLiteral("M&egnevezés"),
             .maxLength = 40, .firstFocus = true},
            {.name = QStringLiteral("mMEMO"), .listField = QStringLiteral("MEMO"), .param = QStringLiteral("pMEMO"),
             .labelId = 1000157, .label = QStringLiteral("Megjegy&zés"), .kind = TFieldKind::Memo},
            {.name = QStringLiteral("cbDELETED"), .listField = QStringLiteral("DELETED"),
             .param = QStringLiteral("pDELETED"), .labelId = 4000642, .label = QStringLiteral("Törölt"),
             .kind = TFieldKind::Check},
            {.name = QStringLiteral("cbIMPORTER_FLAG"), .listField = QStringLiteral("IMPORTER_FLAG"),
             .param = QStringLiteral("pIMPORTER_FLAG"), .labelId = 4300106, .label = QStringLiteral("Importőri"),
             .kind = TFieldKind::Check},
            {.name = QStringLiteral("cbREACT_SEND_FLAG"), .listField = QStringLiteral("REACT_SEND_FLAG"),
             .param = QStringLiteral("pREACT_SEND_FLAG"), .labelId = 4300107, .label = QStringLiteral("REACT küldés"),
             .kind = TFieldKind::Check}};
        d.insertProc = QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.INSERT_SRV_MARKETING_CAMPAIGN");
        d.updateProc = QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.UPDATE_SRV_MARKETING_CAMPAIGN");
        d.idParam = QStringLiteral("pID");
        // pGUID is also sent as a value by the extraParams hook, so the name must be the same in
        // both places.
        d.outputParams = {QStringLiteral("pGUID")};
        d.langParam.clear();
        d.commitParam = false;
        d.deleteProc = QStringLiteral("PKG_SRV_MARKETING_CAMPAIGN.DELETE_SRV_MARKETING_CAMPAIGN");
        d.deleteIdParam = QStringLiteral("pid");
        d.deletedParam = QStringLiteral("pdeleted");
        // The right can only narrow what is allowed: a permission that is already false stays
        // false even when the user has service_params.
        d.hooks.setupWindow = [](TMasterRegisterForm &w) {
            // Both permissions follow the right to edit the service's master data.
            const bool params = HasRight(QStringLiteral("service_params"), false);
            w.allowNew = w.allowNew && params;
            w.allowModify = w.allowModify && params;
        };
        d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &q) {
            // The hook gets the base window type, so the check box is looked up by object name,
            // which must match the one set in the constructor. If the box isn't found or isn't
            // ticked, the parameter is null and the date test in listSql applies.
            const auto *box = w.findChild<QCheckBox *>(QStringLiteral("cbx_not_valid_too"));
            SetRegisterParam(q, QStringLiteral("pnot_valid_too"),
                             box && box->isChecked() ? QVariant(QStringLiteral("y")) : QVariant());
            // Set again at each opening of the list, so the column follows the current brand and
            // parameter.
            if (TZcxGridDBColumn *react = w.tv->ColumnByFieldName(QStringLiteral("REACT_SEND_FLAG_IND")))
                react->SetVisible(SrvCampaignReactOffered());
        };
        d.hooks.panelUpdated = [](TMasterRegisterForm &w) {
            // A new record needs just the permission, the log and OK buttons need a current row,
            // and the list button needs an open query with at least one record.
            w.b_new_rec->setEnabled(w.allowNew);
            w.b_log->setEnabled(w.HasCurrentRow());
            w.b_ok->setEnabled(w.HasCurrentRow());
            w.b_list->setEnabled(w.q_list->Active() && w.q_list->RecordCount() > 0);
        };
        d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
            // Only one case is refused: deleting a campaign that has the importer flag while
            // importer mode is off. Other actions, and campaigns without the flag, pass through.
            if (action != TRegisterAction::Delete || w.CurrentValue(QStringLiteral("IMPORTER_FLAG")).toString().isEmpty() ||
                SmcImporterMode())
                return true;
            AppMessageDlg(GetLangText(0, QStringLiteral("\"Importőri\" típusú rekord nem törölhető!")), mtWarning, mbOK);
            return false;
        };
        // The importer check box is disabled in the dialog, so in importer mode a new campaign
        // must get its flag here. It then also needs a code, since validate asks for one when the
        // flag is set.
        d.hooks.newValues = [](TMasterRegisterForm &, QVariantMap &values) {
            if (SmcImporterMode())
                values.insert(QStringLiteral("IMPORTER_FLAG"), QStringLiteral("y"));
        };
        d.hooks.keyDown = &RegisterMinusAndFullStopKeys;
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            // Hidden by the same test as the list column, so the two appear together.
            dlg.SetFieldVisible(QStringLiteral("cbREACT_SEND_FLAG"), SrvCampaignReactOffered());
            if (QWidget *importer = dlg.Field(QStringLiteral("cbIMPORTER_FLAG")))
                importer->setEnabled(false); // set by the importer, never by hand
            // The validity may be empty: the dialog's own date edits.
            auto &f = static_cast<Tsrv_marketing_campaign_insupd_frm &>(dlg);
            // The dates have no entry in the field list, so they come from the dialog's extra
            // values. A missing value turns into an invalid QDate, which SetValidity shows as an
            // empty edit.
            f.SetValidity(dlg.extra.value(QStringLiteral("VALIDITY_DATE_FROM")).toDate(),
                          dlg.extra.value(QStringLiteral("VALIDITY_DATE_TO")).toDate());
            // Mode 2 is the view-only mode, and these two edits were added by the subclass, so
            // they are disabled here by hand.
            f.deVALIDITY_DATE_FROM->setEnabled(dlg.mode != 2);
            f.deVALIDITY_DATE_TO->setEnabled(dlg.mode != 2);
            // An importer's campaign stays as it came outside importer mode.
            if (dlg.mode != 2 && SmcFlag(dlg, QStringLiteral("cbIMPORTER_FLAG")) && !SmcImporterMode()) {
                // Covers the register's fields apart from the importer box, which is already
                // disabled above. A field added to the register that must be locked for importer
                // campaigns has to be added to this list as well.
                for (const char *name : {"ebCODE", "ebDESCRIPTION", "mMEMO", "cbDELETED", "cbREACT_SEND_FLAG"})
                    if (QWidget *w = dlg.Field(QString::fromLatin1(name)))
                        w->setEnabled(false);
                f.deVALIDITY_DATE_FROM->setEnabled(false);
                f.deVALIDITY_DATE_TO->setEnabled(false);
            }
            // The code is required for importer and REACT campaigns.
            const bool codeRequired =
                SmcFlag(dlg, QStringLiteral("cbIMPORTER_FLAG")) || SmcFlag(dlg, QStringLiteral("cbREACT_SEND_FLAG"));
            // The bold caption and the required mark show the rule as it stands when the dialog
            // opens; the check itself is made in validate.
            if (QLabel *label = dlg.FieldLabel(QStringLiteral("ebCODE"))) {
                QFont font = label->font();
                font.setBold(codeRequired);
                label->setFont(font);
            }
            if (codeRequired)
                MarkRequiredControl(dlg.Field(QStringLiteral("ebCODE")));
        };
        // Runs the cheap checks for empty fields first and queries the database for duplicates
        // only after they pass. The first failure ends the check, so the user gets one message at
        // a time. Values are trimmed before comparing: "abc " is refused if another campaign has
        // "ABC".
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            const QString code = dlg.Text(QStringLiteral("ebCODE")).trimmed();
            if ((SmcFlag(dlg, QStringLiteral("cbIMPORTER_FLAG")) || SmcFlag(dlg, QStringLiteral("cbREACT_SEND_FLAG"))) &&
                code.isEmpty())
                return SmcRefuseMissing(dlg, QStringLiteral("ebCODE"));
            if (dlg.Text(QStringLiteral("ebDESCRIPTION")).trimmed().isEmpty())
                return SmcRefuseMissing(dlg, QStringLiteral("ebDESCRIPTION"));
            // An ordinary campaign may go without a code, so several can have an empty one; only a
            // code that was entered must be unique.
            if (!code.isEmpty() && SmcTaken(dlg, "code", code))
                return SmcRefuseTaken(dlg, QStringLiteral("ebCODE"), code);
            const QString description = dlg.Text(QStringLiteral("ebDESCRIPTION")).trimmed();
            if (SmcTaken(dlg, "description", description))
                return SmcRefuseTaken(dlg, QStringLiteral("ebDESCRIPTION"), description);
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            // Mode 0 is a new record and sends no GUID. In the other modes the GUID loaded with
            // the record goes back unchanged.
            params.append({QStringLiteral("pGUID"), dlg.mode == 0 ? QVariant() : dlg.extra.value(QStringLiteral("GUID"))});
            params.append({QStringLiteral("pSYNC_DISABLED"), QVariant()});
            auto &f = static_cast<Tsrv_marketing_campaign_insupd_frm &>(dlg);
            const QDate from = f.ValidFrom(), to = f.ValidTo();
            // An empty date edit gives an invalid QDate. It is sent as a plain null, which the
            // list's validity test reads as no limit on that side.
            params.append({QStringLiteral("pVALIDITY_DATE_FROM"), from.isValid() ? QVariant(from) : QVariant()});
            params.append({QStringLiteral("pVALIDITY_DATE_TO"), to.isValid() ? QVariant(to) : QVariant()});
        };
        // The hooks above cast the dialog to this class with static_cast, which isn't checked at
        // run time. A factory that made another class would break setupDialog and extraParams.
        d.dialogFactory = MakeRegisterDialog<Tsrv_marketing_campaign_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::crm

Tsrv_marketing_campaign_frm::Tsrv_marketing_campaign_frm(QWidget *owner)
    : TMasterRegisterForm(qiro::crm::SrvMarketingCampaignRegister(), owner)
{
    cbx_deleted_too->setText(GetLangText(2102003, QStringLiteral("&Törölttek is")));
    cbx_not_valid_too = new QCheckBox(GetLangText(4300116, QStringLiteral("Nem érv. is")), this);
    cbx_not_valid_too->setObjectName(QStringLiteral("cbx_not_valid_too"));
    // Places the box directly after the "deleted too" box in the button row.
    buttonRow->insertWidget(buttonRow->indexOf(cbx_deleted_too) + 1, cbx_not_valid_too);
    // The clicked signal comes from the user's action and not from setChecked, so setting the box
    // in code doesn't reload the list.
    connect(cbx_not_valid_too, &QCheckBox::clicked, this, &Tsrv_marketing_campaign_frm::cbx_not_valid_tooClick);
}

void Tsrv_marketing_campaign_frm::cbx_not_valid_tooClick()
{
    // Nothing is passed along: the beforeOpen hook reads the state of the box when the query is
    // opened again.
    RefreshList();
}

Tsrv_marketing_campaign_insupd_frm::Tsrv_marketing_campaign_insupd_frm(QWidget *owner)
    : TMasterEditDialog(qiro::crm::SrvMarketingCampaignRegister(), owner)
{
    // Each entry pairs the address of a member pointer with its object name, text id and default
    // caption, so the loop can create the edit and store it in the right member.
    const std::pair<TZDateEdit **, std::tuple<const char *, int, const char *>> dates[] = {
        {&deVALIDITY_DATE_FROM, {"deVALIDITY_DATE_FROM", 1000321, "Érvényesség kezdete"}},
        {&deVALIDITY_DATE_TO, {"deVALIDITY_DATE_TO", 1000322, "Érvényesség vége"}}};
    for (const auto &[edit, text] : dates) {
        *edit = new TZDateEdit(pnl_edit);
        (*edit)->setObjectName(QString::fromLatin1(std::get<0>(text)));
        auto *label = new QLabel(GetLangText(std::get<1>(text), QString::fromUtf8(std::get<2>(text))), pnl_edit);
        label->setBuddy(*edit);
        // Read anew on each pass, so the second date lands below the first and both come after the
        // rows already in the layout.
        const int row = editLayout->rowCount();
        editLayout->addWidget(label, row, 0);
        editLayout->addWidget(*edit, row, 1);
    }
}

// Shows both dates and clears an edit whose date is invalid, so no old value is left in it.
void Tsrv_marketing_campaign_insupd_frm::SetValidity(const QDate &from, const QDate &to)
{
    const std::pair<TZDateEdit *, QDate> dates[] = {{deVALIDITY_DATE_FROM, from}, {deVALIDITY_DATE_TO, to}};
    for (const auto &[edit, day] : dates) {
        if (day.isValid())
            edit->SetDate(qiro::ToDateTime(day));
        else
            edit->clear();
    }
}

// Returns an invalid QDate when the edit has no text, so an empty field isn't taken for a real
// date. extraParams relies on this to send null.
QDate Tsrv_marketing_campaign_insupd_frm::ValidFrom() const
{
    return deVALIDITY_DATE_FROM->HasDateText() ? qiro::ToQDate(deVALIDITY_DATE_FROM->Date()) : QDate();
}

QDate Tsrv_marketing_campaign_insupd_frm::ValidTo() const
{
    return deVALIDITY_DATE_TO->HasDateText() ? qiro::ToQDate(deVALIDITY_DATE_TO->Date()) : QDate();
}

// Returns the id of the chosen campaign and puts its description into the reference argument. If
// the right is missing, the window is cancelled, nothing is chosen or browse is on, the id passed
// in comes back and description stays as it was.
int ShowSrvMarketingCampaigns(int id, QString &description, bool allowNew, bool allowModify, bool browse)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->CheckRight(kSmcRight))
        return id;
    Tsrv_marketing_campaign_frm form(QApplication::activeWindow());
    form.allowNew = allowNew;
    form.allowModify = allowModify;
    form.currentId = id;
    // The text is handed over only when there is no id; with a positive id the record is given by
    // the id alone.
    form.currentDescription = id > 0 ? QString() : description;
    form.SetChooseMode(!browse);
    if (form.exec() != QDialog::Accepted || browse || !form.hasChosen)
        return id;
    description = form.chosenRow.value(QStringLiteral("DESCRIPTION")).toString();
    return form.chosenRow.value(QStringLiteral("ID")).toInt();
}

// Browsing never yields a choice, so the returned id and the local description are ignored.
void OpenSrvMarketingCampaigns()
{
    QString description;
    ShowSrvMarketingCampaigns(0, description, true, true, true);
}

bool EditSrvMarketingCampaign(int id, int mode, const QString &guid, const QString &code, const QString &description,
                              const QString &memo, bool deleted, bool importerFlag, bool reactFlag,
                              const QDate &validFrom, const QDate &validTo, int &newId)
{
    // Turns a bool into the stored form of a flag, "y" or null. A text such as "n" would count as
    // set, because SmcFlag tests only for emptiness.
    const auto flag = [](bool on) { return on ? QVariant(QStringLiteral("y")) : QVariant(); };
    // The keys are the column names that the register's fields and hooks look up. GUID and the two
    // validity dates have no field of their own, and the hooks read them from the dialog's extra
    // values.
    return EditRegisterRecord(qiro::crm::SrvMarketingCampaignRegister(), id, RegisterLanguageId(), mode,
                              {{QStringLiteral("GUID"), guid},
                               {QStringLiteral("CODE"), code},
                               {QStringLiteral("DESCRIPTION"), description},
                               {QStringLiteral("MEMO"), memo},
                               {QStringLiteral("DELETED"), flag(deleted)},
                               {QStringLiteral("IMPORTER_FLAG"), flag(importerFlag)},
                               {QStringLiteral("REACT_SEND_FLAG"), flag(reactFlag)},
                               {QStringLiteral("VALIDITY_DATE_FROM"), validFrom},
                               {QStringLiteral("VALIDITY_DATE_TO"), validTo}},
                              newId, MakeRegisterDialog<Tsrv_marketing_campaign_insupd_frm>);
}

// Makes the list available under a fixed name to code that opens modules by name. It must run
// before that name is used; the opener ignores the parent widget and arguments it gets.
void RegisterSrvMarketingCampaignOpeners()
{
    TModuleOpeners::Register(QStringLiteral("Open_srv_marketing_campaign"), [](QWidget *, const QVariantList &) {
        OpenSrvMarketingCampaigns();
        return true;
    });
}
