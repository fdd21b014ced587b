/*
 * Describes the site register in one shared definition used by both the list window and the edit
 * dialog. A site is identified by its text code, and its data comes from k_telephely joined with
 * the company data and the translated names. The dialog's hooks check the input and then call
 * K_TELEPHELY_INS or K_TELEPHELY_UPD. Deleting and restoring use the same update procedure,
 * sending the row's values back with another status.
 */
#include "accounting/masterdata/accountingsites.h"

#include "accounting/data/kmdatamodule.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>

using namespace qiro::masterdata;

namespace {

const QString kSitesViewRight = QStringLiteral("konyvfunc_telephelyek_lek");
// Either right opens the window; the definition takes them separately as its view and edit rights.
const QString kSitesEditRight = QStringLiteral("konyvfunc_telephelyek_edit");

// The row's own values as the update procedure takes them, by parameter.
const char *const kSiteRowParams[][2] = {{"TELEPHELY", "ptelephely"}, {"NEV", "pnev"},
                                         {"CEGNEV", "pcegnev"},       {"VAROS", "pvaros"},
                                         {"IRSZAM", "pirszam"},       {"CIM", "pcim"},
                                         {"TELEFON", "ptelefon"},     {"ADOSZAM", "padoszam"},
                                         {"KSHSZAM", "pkshszam"},     {"AIM_KOD", "paim"},
                                         {"EUADOSZAM", "peuadoszam"}, {"COUNTRY_ISO_KOD", "pcountry_iso_kod"},
                                         {"SAJAT_CEG", "psajat_ceg"}};

// Builds one text box description for the dialog. Names and parameters are plain ASCII, but the
// labels hold accented letters and must be read as UTF-8; the "&" in them marks the shortcut
// letter.
TRegisterField siteField(const char *name, const char *listField, const char *param, const char *label,
                         int maxLength)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(listField), QString::fromLatin1(param), 0,
                     QString::fromUtf8(label)};
    f.maxLength = maxLength;
    return f;
}

// Deleting marks the row "N", restoring "E"; both send the row's values as they are.
bool deleteOrRestoreSite(TMasterRegisterForm &form)
{
    const bool deleted = form.CurrentRowDeleted();
    const QString question = deleted ? GetLangText(9001286, QStringLiteral("Visszaállítja a telephelyet?"))
                                     : GetLangText(9001285, QStringLiteral("Töröltté teszi a telephelyet?"));
    // Only Yes goes on; any other answer returns false with the row untouched.
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return false;
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pstatus"), deleted ? QStringLiteral("E") : QStringLiteral("N")}};
    // p[0] is the list column and p[1] the parameter that takes it, for example VAROS into pvaros.
    // Each column named in the table must stay in the list query's select, since the values are
    // read from the current row and not from the database.
    for (const auto &p : kSiteRowParams)
        params.append({QString::fromLatin1(p[1]), form.CurrentValue(QString::fromLatin1(p[0]))});
    // The row's NEV is the translated name where there is one, so the language goes along with
    // pnev.
    params.append({QStringLiteral("plang"), RegisterLanguageId()});
    RunRegisterProc(QStringLiteral("K_TELEPHELY_UPD"), params);
    return true;
}

// Gives an empty text when the site has no row or no mark; the caller counts anything but "N" as
// the own company's.
QString storedOwnMark(const QString &code)
{
    return RegisterQueryRow(QStringLiteral("select sajat_ceg from k_telephely where telephely = :pcode"),
                            {{QStringLiteral("pcode"), code}})
        .value(QStringLiteral("SAJAT_CEG"))
        .toString();
}

} // namespace

namespace qiro::masterdata {

// Built on the first call and shared from then on. It copies the two right names above, so it must
// not be called from another file's static initialisation.
const TRegisterDef &AccountingSitesRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("frm_Telephely_Karb"), 0, QStringLiteral("Telephelyek Karbantartása"),
                    QString());
        d.SetTable(QStringLiteral("K_TELEPHELY"), QStringLiteral("k_telephely"), QStringLiteral("telephely"),
                   QStringLiteral("TELEPHELY"));
        d.codeField = QStringLiteral("TELEPHELY");
        d.descriptionField = QStringLiteral("NEV");
        // The key is the site code, a text, so records are handled by code and not by a numeric id
        // as the prefixes are.
        d.textKey = true;
        // nvl shows the translated name and falls back to the site's own when there is no
        // translation. Both joins are left joins, so a site without company data or translation
        // still appears. "order by 2" sorts by the name as shown, because NEV is the second
        // column; a column put before it would change the order.
        d.listSql = {
            QStringLiteral(
                "select t.telephely TELEPHELY, nvl(p.description, t.nev) NEV, c.cegnev CEGNEV, c.varos "
                "VAROS, c.irszam IRSZAM,"),
            QStringLiteral(
                "  c.cim CIM, c.telefon TELEFON, c.adoszam ADOSZAM, c.kshszam KSHSZAM, t.aim_kod AIM_KOD,"),
            QStringLiteral(
                "  c.euadoszam EUADOSZAM, c.country_iso_kod COUNTRY_ISO_KOD, t.sajat_ceg SAJAT_CEG,"),
            QStringLiteral(
                "  t.tipus TIPUS, t.status STATUS, decode(t.status, 'E', 'Y', 'N') K_TELEPHELY_STATUS,"),
            QStringLiteral("  decode(t.status, 'E', null, 'y') DELETED"),
            QStringLiteral("from k_telephely t left join sajat_cegadatok c on c.telephely = t.telephely"),
            QStringLiteral(
                "left join params_name p on p.table_id = get_table_id('K_TELEPHELY') and p.lang_id = "
                ":langid and p.record_id = t.telephely"),
            QStringLiteral("where t.status = 'E'"),
            QStringLiteral("order by 2"),
        };
        // Counted from 0 over the entries, where neighbouring literals inside one QStringLiteral
        // make a single entry: the from is 5, the params_name join 6 and the where 7. The
        // liveFilter text repeats that entry, so the two must change together.
        d.filterLine = 7;
        d.liveFilter = QStringLiteral("where t.status = 'E'");
        // The check box shows K_TELEPHELY_STATUS, which the query makes 'Y' for status 'E' and 'N'
        // otherwise.
        TRegisterColumn status{QStringLiteral("K_TELEPHELY_STATUS"), 0, QStringLiteral("Státusz")};
        status.checkBox = true;
        d.columns = {{QStringLiteral("TELEPHELY"), 0, QStringLiteral("Azonosító")},
                     {QStringLiteral("NEV"), 0, QStringLiteral("Név"), true},
                     {QStringLiteral("CEGNEV"), 0, QStringLiteral("Cégnév")},
                     {QStringLiteral("VAROS"), 0, QStringLiteral("Város")},
                     {QStringLiteral("IRSZAM"), 0, QStringLiteral("Ir.szám")},
                     {QStringLiteral("CIM"), 0, QStringLiteral("Cím")},
                     status};
        d.viewRight = kSitesViewRight;
        d.editRight = kSitesEditRight;
        d.SetDialog(QStringLiteral("frm_Telephely_Karb_INSUPD"), {9000699, 9001344, 9001347},
                    {QStringLiteral("Új telephely"), QStringLiteral("Telephely módosítása"),
                     QStringLiteral("Telephely megtekintése")},
                    QString());
        d.dialogFactory = MakeRegisterDialog<Tfrm_Telephely_Karb_INSUPD>;
        TRegisterField code = siteField("ebxTelephely", "TELEPHELY", "ptelephely", "&Azonosító:", 38);
        code.firstFocus = true;
        TRegisterField name = siteField("ebxNev", "NEV", "pnev", "&Név:", 60);
        name.requiredTextId = 9001290;
        name.requiredText = QStringLiteral("A név nem lehet üres!");
        // These twelve parameters match the table used for deleting, except psajat_ceg, which has
        // no box in the dialog and is added by the write hook. A new field of the site belongs
        // here, in that table and in the list query; otherwise deleting would not send it.
        d.fields = {code,
                    name,
                    siteField("ebxCegnev", "CEGNEV", "pcegnev", "Cég&név:", 60),
                    siteField("ebxVaros", "VAROS", "pvaros", "&Város:", 40),
                    siteField("ebxIrszam", "IRSZAM", "pirszam", "&Irányítószám:", 10),
                    siteField("ebxCim", "CIM", "pcim", "&Cím:", 60),
                    siteField("ebxTelefon", "TELEFON", "ptelefon", "&Telefon:", 60),
                    siteField("ebxAdoszam", "ADOSZAM", "padoszam", "Ado&szám:", 60),
                    siteField("ebxKshszam", "KSHSZAM", "pkshszam", "&KSH szám:", 40),
                    siteField("aim", "AIM_KOD", "paim", "&AIM kód:", 40),
                    siteField("ebxeuado", "EUADOSZAM", "peuadoszam", "E&U adoszám:", 60),
                    siteField("ebxOrszKod", "COUNTRY_ISO_KOD", "pcountry_iso_kod", "Ország", 60)};
        d.langParam = QStringLiteral("plang");
        d.commitParam = false;
        d.hooks.deleteRow = &deleteOrRestoreSite;
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) {
            // The code is the site's key: fixed once the site exists.
            if (QWidget *code = dialog.Field(QStringLiteral("ebxTelephely")))
                code->setEnabled(dialog.mode == 0);
        };
        // The first failed check stops the save and names the box at fault: country code, then
        // empty code, then duplicate. The country is checked only when the data module is
        // available.
        d.hooks.validate = [](TMasterEditDialog &dialog) {
            TKMDataModule *km = TKMDataModule::Ensure();
            if (km && !km->chk_country_code(dialog.Text(QStringLiteral("ebxOrszKod")).trimmed()))
                return dialog.Refuse(9002031, QStringLiteral("Ismeretlen országkód!"),
                                     QStringLiteral("ebxOrszKod"));
            const QString code = dialog.Text(QStringLiteral("ebxTelephely")).trimmed();
            if (code.isEmpty())
                return dialog.Refuse(9001280, QStringLiteral("Az azonosító nem lehet üres!"),
                                     QStringLiteral("ebxTelephely"));
            // Only a new site is tested, as a modified one would always find its own row. The
            // query does not look at the status, so if "01" exists but is deleted, a new "01" is
            // refused too.
            if (dialog.mode == 0 &&
                !RegisterQueryRow(
                     QStringLiteral("select telephely from k_telephely where telephely = :pcode"),
                     {{QStringLiteral("pcode"), code}})
                     .isEmpty())
                return dialog.Refuse(9001302, QStringLiteral("Ilyen azonosítójú telephely már van!"),
                                     QStringLiteral("ebxTelephely"));
            return true;
        };
        d.hooks.write = [](TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &params) {
            const QString code = dialog.Text(QStringLiteral("ebxTelephely")).trimmed();
            // The list arrives as const, so it is copied before the parameters without a box are
            // added.
            QList<QPair<QString, QVariant>> all = params;
            // A new site is not the own company's; a modification keeps the mark unless it is "N".
            const bool own = dialog.mode != 0 && storedOwnMark(code) != QLatin1String("N");
            // A new site gives "N" without a query. For a modification, stored "N" stays "N",
            // while "Y" or an empty mark is sent as "Y".
            all.append({QStringLiteral("psajat_ceg"), own ? QStringLiteral("Y") : QStringLiteral("N")});
            // The update procedure also carries deletion, so a modification has to state the
            // status, and it states "E" whatever the row had before. The insert gets no status.
            if (dialog.mode != 0)
                all.append({QStringLiteral("pstatus"), QStringLiteral("E")});
            RunRegisterProc(dialog.mode == 0 ? QStringLiteral("K_TELEPHELY_INS")
                                             : QStringLiteral("K_TELEPHELY_UPD"),
                            all);
            // Runs after the procedure and passes the trimmed code, the key of the row just
            // written; the prefixes keep a numeric recordId instead.
            dialog.SetSavedCode(code);
        };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// The captions and hiding below need the buttons that come with the base form, so they follow its
// constructor.
Tfrm_Telephely_Karb::Tfrm_Telephely_Karb(QWidget *owner)
    : TMasterRegisterForm(AccountingSitesRegister(), owner)
{
    b_del_rec->setText(QStringLiteral("Töröltté tesz"));
    cbx_deleted_too->setText(QStringLiteral("Törölttek is látszanak"));
    // The sites have no event log and no list.
    b_list->setVisible(false);
    b_log->setVisible(false);
}

Tfrm_Telephely_Karb_INSUPD::Tfrm_Telephely_Karb_INSUPD(QWidget *owner)
    : TMasterEditDialog(AccountingSitesRegister(), owner)
{}

void ShowAccountingSites()
{
    // The user is turned away only when both rights are missing; the edit right alone is enough to
    // open the list.
    if (!HasRight(kSitesViewRight, false) && !HasRight(kSitesEditRight, false))
        return;
    OpenRegister([](QWidget *owner) { return new Tfrm_Telephely_Karb(owner); });
}
