/*
 * Shows the sites as a register window and lets other code pick one from it. stDef builds the
 * definition: the list query, the columns, the rights and the hooks that adapt the generic
 * register. The hooks send New and Modify to EditCurrent, which opens the site editor, for Modify
 * under a record lock, and reloads the list after a save. ChooseSite runs the same window as a
 * chooser and hands its options over in the extra map, which setupWindow reads, so they must be in
 * place before the window is set up.
 */
#include "masterdata/sites/sites.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "framework/ui/tvxdatamodule.h"
#include "masterdata/sites/siteeditor.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/shareddatamod.h"

#include <QCheckBox>
#include <QHBoxLayout>

using namespace qiro::masterdata;

namespace {

// Compares with N instead of ruling out Y, so a missing or empty flag also blocks the deletion.
// The delete button and the Delete key both ask here and so stay in step.
bool stDeletable(TMasterRegisterForm &w)
{
    // The own site and the central site are neither deleted nor restored.
    return w.allowModify && w.HasCurrentRow() &&
           w.CurrentValue(QStringLiteral("SELF_FLAG_IND")).toString() == QLatin1String("N") &&
           w.CurrentValue(QStringLiteral("CENTRAL_FLAG_IND")).toString() == QLatin1String("N");
}

TRegisterDef stDef()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("site_frm"), 1000255, QStringLiteral("Telephelyek"), QStringLiteral("html/site.html"));
    d.SetTable(QStringLiteral("SITE"), QStringLiteral("site"), QStringLiteral("site_id"), QStringLiteral("SITE_ID"));
    d.descriptionField = QStringLiteral("SITE_NAME");
    d.codeField = QStringLiteral("SITE_CODE");
    // The site table keeps the names the start-up data reads; the list names them as the
    // editor does.
    d.listSql = {
        QStringLiteral("select s.site_id, s.code site_code, s.guid site_guid, s.site_name, s.short_name, s.postcode,"),
        QStringLiteral("       s.city cyty, s.address, s.addr_district, s.addr_street_name, s.addr_cus_address_kind_id,"),
        QStringLiteral("       s.addr_building_number, s.addr_building_name, s.addr_stairway, s.addr_floor, s.addr_door,"),
        QStringLiteral("       s.addr_topographical_number, s.phone, s.fax, s.email main_e_mail,"),
        QStringLiteral("       s.tax_number vat_registration_no, s.eu_tax_number cus_eu_cessnum, s.group_tax_number,"),
        QStringLiteral("       s.opening_hours, s.excise_number, s.prefix_code, s.corporate_registration_number ksh_ico,"),
        QStringLiteral("       s.billing_name inv_site_name, s.billing_postcode inv_postcode, s.billing_city inv_city,"),
        QStringLiteral("       s.billing_address inv_address, s.billing_phone inv_phone, s.smtp_server, s.smtp_port,"),
        QStringLiteral("       s.memo reg_memo, s.dealer_country_isocode, s.main_dealer_country_isocode, s.deleted,"),
        QStringLiteral("       s.central_flag, s.only_authority, s.dms_not_exists, s.sprint_main_site_code,"),
        QStringLiteral("       case when s.site_id = self_site() then 'y' end self_flag,"),
        QStringLiteral("       case when s.site_id = self_site() then 'Y' else 'N' end self_flag_ind,"),
        QStringLiteral("       case when s.central_flag is not null then 'Y' else 'N' end central_flag_ind,"),
        QStringLiteral("       case when s.deleted is not null then 'Y' else 'N' end deleted_ind,"),
        QStringLiteral("       case when s.group_tax_representative is not null then 'Y' else 'N' end "
                       "group_tax_representative_ind,"),
        QStringLiteral("       case when s.only_authority is not null then 'Y' else 'N' end only_authority_ind,"),
        QStringLiteral("       get_main_brand_id() brand_id, versioned_data_value('site', s.site_id, 1, sysdate) ver_data,"),
        QStringLiteral("       paramsname('CUS_ADDRESS_KIND', NULL, s.addr_cus_address_kind_id) addr_cus_address_kind_text"),
        QStringLiteral("from site s where s.site_id is not null and s.hospice_centrum is null"),
        QStringLiteral("and s.deleted is null"),
        QString(),
    };
    // Zero-based index into listSql: 18 is the from line, 19 the deleted condition and 20 the
    // empty line that beforeOpen fills. A line added or removed above them has to move this index
    // and the 20 in beforeOpen as well.
    d.filterLine = 19;
    d.liveFilter = QStringLiteral("and s.deleted is null");
    // For the query's IND columns, which hold Y or N and are shown as check boxes.
    const auto check = [](const char *field, int textId, const char *caption) {
        TRegisterColumn c{QLatin1String(field), textId, QString::fromUtf8(caption)};
        c.checkBox = true;
        return c;
    };
    TRegisterColumn deleted = check("DELETED_IND", 1000267, "DELETED");
    deleted.deletedOnly = true;
    TRegisterColumn authority = check("ONLY_AUTHORITY_IND", 1013185, "Vizsgapont");
    d.columns = {{QStringLiteral("SITE_CODE"), 1000880, QStringLiteral("Site code"), true},
                 {QStringLiteral("SITE_NAME"), 1000154, QStringLiteral("Megnevezés")},
                 {QStringLiteral("SHORT_NAME"), -30038, QStringLiteral("Rövid név")},
                 {QStringLiteral("POSTCODE"), 1000162, QStringLiteral("Irányítószám")},
                 {QStringLiteral("CYTY"), 1000164, QStringLiteral("CITY")},
                 {QStringLiteral("ADDRESS"), 1000160, QStringLiteral("Cím")},
                 check("CENTRAL_FLAG_IND", 1000173, "CENTRAL"),
                 check("SELF_FLAG_IND", 1000320, "SELF"),
                 authority,
                 {QStringLiteral("PREFIX_CODE"), 1005436, QStringLiteral("Prefix előtag")},
                 deleted};
    d.viewRight = QStringLiteral("site_view");
    d.editRight = QStringLiteral("site_edit");
    d.newTextId = 1000139;
    d.modifyTextId = 1000140;
    d.deleteTextId = 1000141;
    d.logTextId = 1000505;
    d.logTitle = [](TMasterRegisterForm &) { return QString(); };

    // The hooks cast the window to Tsite_frm without a check, so a window built on this definition
    // has to be a Tsite_frm.
    d.hooks.setupWindow = [](TMasterRegisterForm &w) {
        auto &form = static_cast<Tsite_frm &>(w);
        form.chk_DMS_EXISTS = new QCheckBox(GetLangText(2205818, QStringLiteral("Csak \"Qiro\"-os th.")), &form);
        form.chk_DMS_EXISTS->setObjectName(QStringLiteral("chk_DMS_EXISTS"));
        form.buttonRow->insertWidget(form.buttonRow->indexOf(form.cbx_deleted_too) + 1, form.chk_DMS_EXISTS);
        // A window opened without the chooser has none of these extra values: the box then starts
        // unticked, enabled and visible.
        form.chk_DMS_EXISTS->setChecked(form.extra.value(QStringLiteral("dmsChecked")).toBool());
        form.chk_DMS_EXISTS->setEnabled(form.extra.value(QStringLiteral("dmsEnabled"), true).toBool());
        form.chk_DMS_EXISTS->setVisible(form.extra.value(QStringLiteral("dmsVisible"), true).toBool());
        // Bound to clicked, which setChecked does not emit, so a tick set by code does not reload
        // the list.
        QObject::connect(form.chk_DMS_EXISTS, &QCheckBox::clicked, &form, [&form] { form.chk_DMS_EXISTSClick(); });
        // The inspection-point column only where sites keep their own part numbers.
        Tdata_mod *dm = Tdata_mod::Instance();
        // Without a data module the parameter counts as off and the column is hidden.
        const bool authority = dm && dm->GetSysParamFlag(QStringLiteral("partnumber_unique_site_supplier"));
        if (TZcxGridDBColumn *column = form.tv->ColumnByFieldName(QStringLiteral("ONLY_AUTHORITY_IND")))
            column->SetVisible(authority);
    };
    d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &query) {
        auto &form = static_cast<Tsite_frm &>(w);
        QStringList sql = query.Sql();
        // Written at each opening, also when the box is unticked, so no condition from an earlier
        // opening can remain. The pointer test covers a query opened before setupWindow has made
        // the box.
        sql[20] = form.chk_DMS_EXISTS && form.chk_DMS_EXISTS->isChecked() ? QStringLiteral("and s.dms_not_exists is null")
                                                                          : QString();
        query.SetSql(sql);
    };
    d.hooks.panelUpdated = [](TMasterRegisterForm &w) { w.b_del_rec->setEnabled(stDeletable(w)); };
    d.hooks.keyDown = [](TMasterRegisterForm &w, int key, Qt::KeyboardModifiers) {
        // True marks the key as dealt with: Delete on a protected site ends here, on a deletable
        // one it is left to the register.
        if (key == Qt::Key_Delete)
            return !stDeletable(w);
        // Insert runs New whatever allow new says; its rights are checked there.
        if (key == Qt::Key_Insert) {
            w.b_new_recClick(w.b_new_rec);
            return true;
        }
        return false;
    };
    // Delete goes on in the register itself. The other actions end here with false, because
    // EditCurrent has then done the work; whatever is not Modify opens a new site.
    d.hooks.guardAfterRight = [](TMasterRegisterForm &w, TRegisterAction action) {
        if (action == TRegisterAction::Delete)
            return true;
        static_cast<Tsite_frm &>(w).EditCurrent(action == TRegisterAction::Modify);
        return false;
    };
    d.hooks.doubleClick = [](TMasterRegisterForm &w) {
        if (!w.HasCurrentRow())
            return true;
        // Mode 2 only views, so no lock is taken, no reload follows and the returned id has no
        // use.
        int ignored = 0;
        try {
            EditSite(w.currentId, 0, RegisterLanguageId(), w.CurrentRow(), 2, ignored);
        } catch (const std::exception &e) {
            ShowRegisterError(&w, e);
        }
        return true;
    };
    d.hooks.lockInfo = [](TMasterRegisterForm &w) {
        // With the default caption, a site named Kelet gives "Telephelyek - Kelet".
        return GetLangText(1000255, QStringLiteral("Telephelyek")) + QStringLiteral(" - ") +
               w.CurrentValue(QStringLiteral("SITE_NAME")).toString();
    };
    // Other windows see the changed sites: the own site's data and the site and stock
    // lists are read again.
    d.hooks.closed = [](TMasterRegisterForm &, bool changed) {
        if (!changed)
            return;
        try {
            if (Tdata_mod *dm = Tdata_mod::Instance())
                dm->SetOwnSiteData(QVariant());
        } catch (const std::exception &) {
            // The next start-up reads them anyway; closing the window must not fail.
        }
        // Outside the try, so the lookups are invalidated even when renewing the own site's data
        // has failed.
        if (Tbase_datas_modul *base = Tbase_datas_modul::Instance()) {
            base->InvalidateLookupDS(QStringLiteral("get_site"));
            base->InvalidateLookupDSAll(QStringLiteral("get_stock"));
        }
    };
    return d;
}

} // namespace

namespace qiro::masterdata {

// Built on the first call and kept to the end of the program, so the reference stays valid for
// each window that uses it. The site windows share the hooks, which therefore keep their state in
// the window they are given and not in the definition.
const TRegisterDef &SiteRegister()
{
    static const TRegisterDef def = stDef();
    return def;
}

} // namespace qiro::masterdata

// chk_DMS_EXISTS stays null until the setupWindow hook has run.
Tsite_frm::Tsite_frm(QWidget *owner) : TMasterRegisterForm(SiteRegister(), owner) {}

void Tsite_frm::chk_DMS_EXISTSClick()
{
    // A click counts only in a visible window. The reload opens the query again, and beforeOpen
    // then puts the box's condition into it.
    if (!isVisible())
        return;
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Brings the current row or an empty one to the site editor and takes over the result. Once
// modifying or inserting is set, each way out clears it again: saved, cancelled or failed.
void Tsite_frm::EditCurrent(bool modify)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The current make wins when it is 1 or more; otherwise the row's BRAND_ID is used, which the
    // query takes from get_main_brand_id(). With current make 0 and BRAND_ID 3 the editor gets 3;
    // with no row it gets 0.
    int brandId = dm && dm->CurrentBrandId() >= 1 ? dm->CurrentBrandId() : 0;
    if (brandId == 0 && HasCurrentRow())
        brandId = CurrentValue(QStringLiteral("BRAND_ID")).toInt();
    int savedId = 0;
    bool saved = false;
    try {
        if (modify) {
            // Without a row or a lock no flag has been set yet, so leaving here needs no clean-up.
            if (!HasCurrentRow() || !Lock_rec())
                return;
            modifying = true;
            // The lock must be given back on failure too. The exception then goes on to the outer
            // catch, which clears the flags and shows it.
            try {
                saved = EditSite(currentId, brandId, RegisterLanguageId(), CurrentRow(), 1, savedId);
            } catch (...) {
                Unlock_rec();
                throw;
            }
            Unlock_rec();
        } else {
            // Only the maker's first-level support creates sites.
            if (!dm || !dm->HasSupportLevel1Role(true))
                return;
            // The role is checked before currentId is cleared, so a user without it keeps the
            // current row.
            inserting = true;
            currentId = 0;
            // The usual SMTP port is the one preset value; the row holds nothing else for a new
            // site.
            QVariantMap empty{{QStringLiteral("SMTP_PORT"), 25}};
            saved = EditSite(0, brandId, RegisterLanguageId(), empty, 0, savedId);
        }
        if (saved) {
            // Set before the reload: if RefreshList fails, the site is saved all the same and the
            // change must not be forgotten.
            changed = true;
            // After New this is the id of the inserted site. The description and code are dropped
            // because the editor may have changed them.
            currentId = savedId;
            currentDescription.clear();
            currentCode.clear();
            inserting = false;
            modifying = false;
            RefreshList();
            // Error reports go out through the mail server of the site saved last.
            if (TTvxDataModule *reports = TTvxDataModule::Instance(); reports && HasCurrentRow()) {
                // Taken from the reloaded row, so the reload has to come first. An empty port
                // becomes 0.
                reports->Values.SmtpHost = CurrentValue(QStringLiteral("SMTP_SERVER")).toString().trimmed();
                reports->Values.SmtpPort = CurrentValue(QStringLiteral("SMTP_PORT")).toInt();
            }
        } else {
            inserting = false;
            modifying = false;
            // New has set currentId to 0, so after a cancelled New the panel is filled again; a
            // cancelled Modify has left it alone.
            if (!modify)
                Data_to_panel();
        }
    } catch (const std::exception &e) {
        inserting = false;
        modifying = false;
        ShowRegisterError(this, e);
    }
    tv->setFocus();
}

// siteCode and siteName are read as the starting point and written only after a choice; a
// cancelled chooser leaves both as they were.
int ChooseSite(int siteId, QString &siteCode, QString &siteName, bool allowNew, bool allowModify,
               bool onlySystemSites, bool onlySystemSitesEnabled)
{
    // The caller's permission is not enough: New and Modify also need the site_edit right.
    const bool mayEdit = HasRight(QStringLiteral("site_edit"), false);
    QString name = siteName.trimmed();
    TChooseResult result;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tsite_frm(owner); }, siteId, name, allowNew && mayEdit, allowModify && mayEdit,
        nullptr,
        [&](TMasterRegisterForm &w) {
            // The box shows only when the filter is forced: with onlySystemSites true and
            // onlySystemSitesEnabled false it is visible, ticked and greyed. With both true it is
            // hidden, but beforeOpen still applies its tick; with onlySystemSites false it is
            // hidden and unticked.
            w.extra.insert(QStringLiteral("dmsChecked"), onlySystemSites);
            w.extra.insert(QStringLiteral("dmsEnabled"), onlySystemSitesEnabled);
            w.extra.insert(QStringLiteral("dmsVisible"), onlySystemSites && !onlySystemSitesEnabled);
            // Without an id the window opens on the first site whose code starts with
            // the given code.
            if (siteId <= 0 && !siteCode.trimmed().isEmpty()) {
                // The comparison ignores case and looks only at as many characters as were given:
                // ab matches AB01 and Ab2, and min takes the smaller site_id of the two.
                const QVariantMap found = RegisterQueryRow(
                    QStringLiteral("select min(site_id) site_id from site where substr(upper(code), 1, length(:pcode)) = upper(:pcode) "
                                   "and hospice_centrum is null"),
                    {{QStringLiteral("pcode"), siteCode.trimmed()}});
                // With no match min gives null, which toInt turns into 0, so an unknown code
                // selects no site.
                w.currentId = found.value(QStringLiteral("SITE_ID")).toInt();
            }
        },
        &result);
    // Nothing was chosen: the given id goes back unchanged, even when it is 0 or less.
    if (result.id <= 0)
        return siteId;
    siteCode = result.row.value(QStringLiteral("SITE_CODE")).toString();
    siteName = result.row.value(QStringLiteral("SITE_NAME")).toString();
    return chosen;
}
