/*
 * Defines the postcode register of a country, its edit dialog and the chooser that other windows
 * call. One shared definition holds the list query, the columns, the save procedures and the
 * hooks, and both window classes are built from it. ChoosePostcode puts filters into the window's
 * extra map, the hooks turn them into query parameters, and the chosen row comes back as a
 * TPostcodeChoice. In the dialog, settlement and county are saved by id, so their ids must be kept
 * in step with the names in the boxes. RegisterPostcodeOpeners has to run before other areas can
 * reach the chooser through their hooks.
 */
#include "crm/postcodes.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "crm/countryregisters.h"
#include "partners/partnersearchhooks.h"
#include "rpc/rpcdataset.h"
#include "shell/moduleopeners.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

// Keys in the window's extra map: ChoosePostcode writes them, and beforeOpen and loadList read
// them. A window opened without the chooser has no such entries, so both filters read as empty
// text.
const QString pcZipFilter = QStringLiteral("ZIP_FILTER");
const QString pcSettlementFilter = QStringLiteral("SETTLEMENT_FILTER");

// The dialog hooks receive the base class, while the settlement and county boxes and ids live in
// the derived one. The cast is unchecked and relies on dialogs of this register being
// Tpostcode_insupd_frm, as dialogFactory and EditPostcode arrange.
Tpostcode_insupd_frm &pcDialog(TMasterEditDialog &dlg)
{
    return static_cast<Tpostcode_insupd_frm &>(dlg);
}

} // namespace

namespace qiro::crm {

// Builds the definition once, on the first call, and returns the same object from then on, so the
// reference stays valid for windows that keep it. The hooks capture nothing; whatever belongs to
// one window or dialog is read from the argument they get.
const TRegisterDef &PostcodeRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("postcode_frm"), 1010934, QStringLiteral("Postai irányítószámok"),
                    QStringLiteral("html/postcode.html"));
        d.SetTable(QStringLiteral("POSTCODE"), QStringLiteral("postcode"), QStringLiteral("postcode_id"),
                   QStringLiteral("POSTCODE_ID"));
        // The query joins the settlement with an outer join, so a postcode whose settlement is
        // missing still appears. For such a row nvl supplies a blank, because a null name would
        // fail even the bare '%' pattern of an empty filter. A postcode filter of 10 becomes 10%,
        // which keeps 1011 and drops 2100.
        d.descriptionField = QStringLiteral("ZIP_CODE");
        // The chooser's filters are always there; empty texts let every row pass.
        d.listSql = {
            QStringLiteral("select pc.postcode_id, pc.zip_code, pc.street, pc.deleted, pc.county_id, pc.domiciliation_id,"),
            QStringLiteral("pc.country_code_id, paramsname('county', :langid, pc.county_id) as county,"),
            QStringLiteral("dom.domiciliation_name as domiciliation,"),
            QStringLiteral("paramsname('COUNTRY_CODE', :langid, pc.country_code_id) country_name"),
            QStringLiteral("from postcode pc, domiciliation dom"),
            QStringLiteral("where dom.domiciliation_id(+) = pc.domiciliation_id and pc.country_code_id = "
                           ":pcountry_code_id"),
            QStringLiteral("and pc.deleted is null"),
            QStringLiteral("and upper(pc.zip_code) like upper(:pzip_code) || '%'"),
            QStringLiteral("and upper(nvl(dom.domiciliation_name, ' ')) like upper(:pdomiciliation) || '%'")};
        // Counted from zero, this is the position of the "and pc.deleted is null" line in listSql.
        // Adding or removing a line above it means changing this number, and liveFilter repeats
        // the same text.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and pc.deleted is null");
        d.columns = {{.field = QStringLiteral("ZIP_CODE"), .textId = 1005104, .caption = QStringLiteral("Irányítószám"),
                      .sorted = true},
                     {.field = QStringLiteral("DOMICILIATION"), .textId = 1000164, .caption = QStringLiteral("Város")},
                     {.field = QStringLiteral("COUNTY"), .textId = 2102074, .caption = QStringLiteral("Megye / Régió")},
                     {.field = QStringLiteral("DELETED"), .textId = 1000267, .caption = QStringLiteral("Törölt"),
                      .deletedOnly = true}};
        d.viewRight = QStringLiteral("cus_params_view");
        d.editRight = QStringLiteral("cus_params");
        d.SetDialog(QStringLiteral("postcode_insupd_frm"), {1010935, 1010936, 1010937},
                    {QStringLiteral("Új irányítószám"), QStringLiteral("Irányítószám módosítása"),
                     QStringLiteral("Irányítószám megtekintése")},
                    QStringLiteral("html/postcodes.html#postcodes_insupd"));
        // Only country and postcode are described here as plain fields. Settlement and county need
        // an id behind their text, so the dialog's constructor builds those boxes and extraParams
        // sends their ids.
        d.fields = {{.name = QStringLiteral("e_country_code"), .listField = QStringLiteral("COUNTRY_NAME"),
                     .labelId = 2102011, .label = QStringLiteral("&Ország")},
                    {.name = QStringLiteral("e_zip_code"), .listField = QStringLiteral("ZIP_CODE"),
                     .labelId = 1000163, .label = QStringLiteral("&Irányítószám"), .maxLength = 10,
                     .firstFocus = true, .emptyAsNull = false}};
        d.insertProc = QStringLiteral("INSERT_POSTCODE");
        d.updateProc = QStringLiteral("UPDATE_POSTCODE");
        d.idParam = QStringLiteral("pPOSTCODE_ID");
        d.langParam.clear();
        d.hooks.setupWindow = [](TMasterRegisterForm &w) { AddCountryBox(w); };
        // Fills every parameter that listSql names. The country is asked from the window at each
        // opening, so a reload follows the country selected at that moment.
        d.hooks.beforeOpen = [](TMasterRegisterForm &w, TZRpcClientDBQuery &q) {
            SetRegisterParam(q, QStringLiteral("pcountry_code_id"), RegisterCountryId(w));
            SetRegisterParam(q, QStringLiteral("pzip_code"), w.extra.value(pcZipFilter).toString());
            SetRegisterParam(q, QStringLiteral("pdomiciliation"), w.extra.value(pcSettlementFilter).toString());
        };
        d.hooks.loadList = [](TMasterRegisterForm &w, TZRpcClientDBQuery &q) {
            // The list is bound to one country, so with none selected the query is not opened and
            // the focus goes to the country box, if the window has one.
            if (RegisterCountryId(w) <= 0) {
                if (QLineEdit *box = w.findChild<QLineEdit *>(QStringLiteral("ce_country_code")))
                    box->setFocus();
                return;
            }
            q.Open();
            // Without a row or postcode to go back to, the row of the settlement asked for.
            const QString settlement = w.extra.value(pcSettlementFilter).toString();
            if (w.currentId <= 0 && w.currentDescription.isEmpty() && !settlement.isEmpty())
                w.LocateBy(QStringLiteral("DOMICILIATION"), settlement, true);
        };
        // A new postcode takes over the country of the list window. The dialog shows it read-only,
        // so this is where the COUNTRY_CODE_ID that validate demands comes from.
        d.hooks.newValues = [](TMasterRegisterForm &w, QVariantMap &values) {
            values.insert(QStringLiteral("COUNTRY_CODE_ID"), w.extra.value(QStringLiteral("COUNTRY_CODE_ID")));
            values.insert(QStringLiteral("COUNTRY_NAME"), w.extra.value(QStringLiteral("COUNTRY_NAME")));
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dlg) {
            Tpostcode_insupd_frm &f = pcDialog(dlg);
            static_cast<QLineEdit *>(dlg.Field(QStringLiteral("e_country_code")))->setReadOnly(true);
            dlg.FieldLabel(QStringLiteral("e_country_code"))->setEnabled(false);
            // The ids and names come from the record values in extra. Filling the boxes with
            // setText does not emit textEdited, so the ids set here are not reset to 0 by the
            // constructor's handlers.
            f.settlementId = dlg.extra.value(QStringLiteral("DOMICILIATION_ID")).toInt();
            f.countyId = dlg.extra.value(QStringLiteral("COUNTY_ID")).toInt();
            f.sme_domiciliation->setText(dlg.extra.value(QStringLiteral("DOMICILIATION")).toString());
            f.sme_county->setText(dlg.extra.value(QStringLiteral("COUNTY")).toString());
        };
        // The checks in their order; the first that fails wins.
        d.hooks.validate = [](TMasterEditDialog &dlg) {
            Tpostcode_insupd_frm &f = pcDialog(dlg);
            // Shows the warning, moves the focus to the given widget if it is enabled, and returns
            // false, so each check can report and stop in one statement.
            const auto refuse = [&dlg](int id, const char *text, QWidget *focus) {
                AppMessageDlg(GetLangText(id, QString::fromUtf8(text)), mtWarning, mbOK);
                if (focus && focus->isEnabled())
                    focus->setFocus();
                return false;
            };
            // The country box is read-only and the user cannot correct it in this dialog, so the
            // focus goes to Cancel instead.
            if (dlg.extra.value(QStringLiteral("COUNTRY_CODE_ID")).toInt() <= 0)
                return refuse(2102087, "Country required !", dlg.btn_Cancel);
            // Tests the id and not the text: a name that was typed but not chosen leaves the id at
            // 0 and is refused here. The county check works the same way.
            if (f.settlementId <= 0)
                return refuse(2102088, "Domiciliation required !", f.sme_domiciliation);
            if (f.countyId <= 0)
                return refuse(2102089, "County required !", f.sme_county);
            if (dlg.Text(QStringLiteral("e_zip_code")).trimmed().isEmpty())
                return refuse(2102090, "Postcode required !", dlg.Field(QStringLiteral("e_zip_code")));
            return true;
        };
        // Refuses a second record with the same postcode, settlement, county and country. The same
        // postcode with another settlement or county is accepted.
        d.hooks.validateLast = [](TMasterEditDialog &dlg) {
            Tpostcode_insupd_frm &f = pcDialog(dlg);
            // Deleted postcodes count too.
            const QList<QVariantMap> rows = RegisterQueryRows(
                QStringLiteral("select postcode_id from postcode where zip_code = :pzip_code and domiciliation_id = "
                               ":pdomiciliation_id and county_id = :pcounty_id and country_code_id = :pcountry_code_id"),
                {{QStringLiteral("pzip_code"), dlg.Text(QStringLiteral("e_zip_code"))},
                 {QStringLiteral("pdomiciliation_id"), f.settlementId},
                 {QStringLiteral("pcounty_id"), f.countyId},
                 {QStringLiteral("pcountry_code_id"), dlg.extra.value(QStringLiteral("COUNTRY_CODE_ID")).toInt()}});
            for (const QVariantMap &row : rows) {
                const int found = row.value(QStringLiteral("POSTCODE_ID")).toInt();
                // The record being edited may find itself: with recordId 7, a found id 7 passes,
                // while a found id 12 is refused.
                if (found > 0 && found != dlg.recordId)
                    return dlg.Refuse(2102091, QStringLiteral("Duplicated postcode !"), QStringLiteral("e_zip_code"));
            }
            return true;
        };
        d.hooks.extraParams = [](TMasterEditDialog &dlg, QList<QPair<QString, QVariant>> &params) {
            Tpostcode_insupd_frm &f = pcDialog(dlg);
            params.append({QStringLiteral("pZIP_CODE"), dlg.Text(QStringLiteral("e_zip_code"))});
            // The dialog has no box for the street, so the parameter is sent with an unset value.
            params.append({QStringLiteral("pSTREET"), QVariant()});
            params.append({QStringLiteral("pDOMICILIATION_ID"), f.settlementId});
            params.append({QStringLiteral("pCOUNTY_ID"), f.countyId});
            params.append({QStringLiteral("pCOUNTRY_CODE_ID"), dlg.extra.value(QStringLiteral("COUNTRY_CODE_ID")).toInt()});
        };
        d.dialogFactory = MakeRegisterDialog<Tpostcode_insupd_frm>;
        return d;
    }();
    return def;
}

} // namespace qiro::crm

Tpostcode_frm::Tpostcode_frm(QWidget *owner) : TMasterRegisterForm(qiro::crm::PostcodeRegister(), owner)
{
    resize(742, 453);
}

// The base class creates the fields of the definition; the settlement and county rows are added
// below them here, each a text box with a button that opens its chooser.
Tpostcode_insupd_frm::Tpostcode_insupd_frm(QWidget *owner) : TMasterEditDialog(qiro::crm::PostcodeRegister(), owner)
{
    // Takes the member pointer by reference, because it creates the box and stores it there. The
    // button is returned so that the caller can connect it.
    const auto chooserBox = [this](const char *name, int textId, const char *label, QLineEdit *&box) {
        box = new QLineEdit(pnl_edit);
        box->setObjectName(QLatin1String(name));
        auto *button = NamedButton(pnl_edit, (QByteArray(name) + "Button").constData(), QStringLiteral("..."));
        // Clicking the button leaves the focus in the box. Otherwise the click itself would end
        // the editing, and the editingFinished handler could open the chooser as well.
        button->setFocusPolicy(Qt::NoFocus);
        auto *row = new QHBoxLayout;
        row->addWidget(box, 1);
        row->addWidget(button);
        auto *caption = new QLabel(GetLangText(textId, QString::fromUtf8(label)), pnl_edit);
        caption->setBuddy(box);
        // The row number is read once, before anything is added. Adding the caption raises
        // rowCount, so asking again would put the box one row below its caption.
        const int at = editLayout->rowCount();
        editLayout->addWidget(caption, at, 0);
        editLayout->addLayout(row, at, 1);
        return button;
    };
    TZButton *settlementButton = chooserBox("sme_domiciliation", 1000165, "&Város", sme_domiciliation);
    TZButton *countyButton = chooserBox("sme_county", 2102075, "M&egye", sme_county);
    connect(settlementButton, &QPushButton::clicked, this, [this] { sme_domiciliationButtonClick(); });
    connect(countyButton, &QPushButton::clicked, this, [this] { sme_countyButtonClick(); });
    // A typed name is no choice until it is chosen; leaving the box chooses.
    connect(sme_domiciliation, &QLineEdit::textEdited, this, [this] { settlementId = 0; });
    connect(sme_county, &QLineEdit::textEdited, this, [this] { countyId = 0; });
    connect(sme_domiciliation, &QLineEdit::editingFinished, this, [this] {
        // Opens the chooser only for text that has no id yet. Typing "Bud" sets the id to 0, so
        // leaving the box opens it; an untouched box with id 12 does not, nor does an emptied one,
        // which validate refuses later. In view mode (2) nothing opens.
        if (mode != 2 && settlementId <= 0 && !sme_domiciliation->text().trimmed().isEmpty())
            sme_domiciliationButtonClick();
    });
    connect(sme_county, &QLineEdit::editingFinished, this, [this] {
        if (mode != 2 && countyId <= 0 && !sme_county->text().trimmed().isEmpty())
            sme_countyButtonClick();
    });
}

void Tpostcode_insupd_frm::sme_domiciliationButtonClick()
{
    // Works on a copy of the text, which goes to the chooser as the starting name and comes back
    // as the chosen one.
    QString name = sme_domiciliation->text();
    const int id = ChooseSettlement(settlementId, extra.value(QStringLiteral("COUNTRY_NAME")).toString(), name,
                                    extra.value(QStringLiteral("COUNTRY_CODE_ID")).toInt());
    // Id and text change together. If the id comes back unchanged the box keeps its text, so a
    // typed name without a choice stays visible with id 0.
    if (id != settlementId) {
        settlementId = id;
        sme_domiciliation->setText(name);
    }
}

// Same pattern as the settlement: the chooser is given the dialog's country, and the box is
// rewritten only when another id comes back.
void Tpostcode_insupd_frm::sme_countyButtonClick()
{
    QString name = sme_county->text();
    const int id = ChooseCounty(countyId, extra.value(QStringLiteral("COUNTRY_NAME")).toString(), name,
                                extra.value(QStringLiteral("COUNTRY_CODE_ID")).toInt());
    if (id != countyId) {
        countyId = id;
        sme_county->setText(name);
    }
}

// Opens the register as a chooser. The setup callback passes country, filters and sorting to the
// new window, and the values of the chosen row are copied into `choice` at the end.
int ChoosePostcode(int id, TPostcodeChoice &choice, bool sortByZipCode, bool allowNew, bool allowModify)
{
    // A copy goes to the chooser, so `choice` keeps its own postcode if nothing is chosen.
    QString zip = choice.zipCode;
    TChooseResult result;
    const int chosen = ChooseFromRegister(
        [](QWidget *owner) { return new Tpostcode_frm(owner); }, id, zip, allowNew, allowModify, nullptr,
        [&](TMasterRegisterForm &w) {
            // With country 0 neither entry is set, so the window is left to its default country.
            if (choice.countryId != 0) {
                w.extra.insert(QStringLiteral("COUNTRY_CODE_ID"), choice.countryId);
                w.extra.insert(QStringLiteral("COUNTRY_NAME"), choice.countryName);
            }
            w.extra.insert(pcZipFilter, choice.zipCode.trimmed());
            w.extra.insert(pcSettlementFilter, choice.settlement.trimmed());
            // Both columns are used directly below, so the fields ZIP_CODE and DOMICILIATION must
            // stay in the definition's column list.
            TZcxGridDBColumn *zipColumn = w.tv->ColumnByFieldName(QStringLiteral("ZIP_CODE"));
            TZcxGridDBColumn *settlementColumn = w.tv->ColumnByFieldName(QStringLiteral("DOMICILIATION"));
            TZcxGridDBColumn *sorted = sortByZipCode ? zipColumn : settlementColumn;
            TZcxGridDBColumn *unsorted = sortByZipCode ? settlementColumn : zipColumn;
            // The definition marks the postcode column as sorted. The other column's order is
            // cleared first, so that the wanted one is left as the leading sort column.
            unsorted->SetSortOrder(qiro::grid::SortOrder::None);
            sorted->SetSortOrder(qiro::grid::SortOrder::Ascending);
            sorted->SetSortIndex(0);
        },
        &result);
    // An empty row means there is nothing to copy; returning here is what leaves `choice`
    // untouched.
    if (result.row.isEmpty())
        return chosen;
    const QVariantMap &row = result.row;
    // The names read here must match the columns and aliases of listSql. The ids are selected
    // there although the grid has no columns for them.
    choice.countryId = row.value(QStringLiteral("COUNTRY_CODE_ID")).toInt();
    choice.countryName = row.value(QStringLiteral("COUNTRY_NAME")).toString();
    choice.zipCode = row.value(QStringLiteral("ZIP_CODE")).toString();
    choice.settlement = row.value(QStringLiteral("DOMICILIATION")).toString();
    choice.county = row.value(QStringLiteral("COUNTY")).toString();
    choice.settlementId = row.value(QStringLiteral("DOMICILIATION_ID")).toInt();
    choice.countyId = row.value(QStringLiteral("COUNTY_ID")).toInt();
    return chosen;
}

// The keys are spelled like the list's columns, the same names the dialog hooks look up in extra,
// so a renamed key has to change in both places.
bool EditPostcode(int id, int langId, int mode, int &newId, const TPostcodeChoice &values)
{
    return EditRegisterRecord(qiro::crm::PostcodeRegister(), id, langId, mode,
                              {{QStringLiteral("COUNTRY_CODE_ID"), values.countryId},
                               {QStringLiteral("COUNTRY_NAME"), values.countryName},
                               {QStringLiteral("ZIP_CODE"), values.zipCode},
                               {QStringLiteral("DOMICILIATION"), values.settlement},
                               {QStringLiteral("COUNTY"), values.county},
                               {QStringLiteral("DOMICILIATION_ID"), values.settlementId},
                               {QStringLiteral("COUNTY_ID"), values.countyId}},
                              newId, MakeRegisterDialog<Tpostcode_insupd_frm>);
}

void RegisterPostcodeOpeners()
{
    // The partner's address editor chooses its postcode and city here.
    qiro::partners::TPartnerSearchHooks::Postcode() = [](qiro::partners::TPartnerPostcode &p, bool sortByPostcode) {
        TPostcodeChoice choice;
        choice.countryId = p.countryId;
        choice.countryName = p.countryName;
        // Only the field being searched by becomes a filter. With postcode 1011 and sorting by
        // postcode, the city is left empty, so all postcodes starting with 1011 are listed
        // whatever city the address held before.
        choice.zipCode = sortByPostcode ? p.postcode : QString();
        choice.settlement = sortByPostcode ? QString() : p.city;
        // The given id is 0, so Cancel and OK without a row both end here, before anything in the
        // address is changed.
        if (ChoosePostcode(0, choice, sortByPostcode, false, false) <= 0)
            return false;
        p.postcode = choice.zipCode;
        p.city = choice.settlement;
        p.county = choice.county;
        p.countyId = choice.countyId;
        return true;
    };
    // An earlier area's postcode and city fields (a worker's): a QString * with the
    // postcode, one with the city, sorted by postcode or by city; the register opens
    // filtered by the field's text and its choice fills both, answering true.
    TModuleOpeners::Register(QStringLiteral("ChoosePostcode"), [](QWidget *, const QVariantList &args) {
        // The caller passes pointers to its own strings as void pointers, and they must stay valid
        // until the chooser closes. A missing argument yields a null pointer, which the test below
        // answers with false.
        auto *postcode = static_cast<QString *>(args.value(0).value<void *>());
        auto *city = static_cast<QString *>(args.value(1).value<void *>());
        const bool byPostcode = args.value(2).toBool();
        if (!postcode || !city)
            return false;
        // No country is set, so this route opens the register on the default country.
        TPostcodeChoice choice;
        choice.zipCode = byPostcode ? *postcode : QString();
        choice.settlement = byPostcode ? QString() : *city;
        if (ChoosePostcode(0, choice, byPostcode, false, false) <= 0)
            return false;
        *postcode = choice.zipCode;
        *city = choice.settlement;
        return true;
    });
    // Opens the register on its own, without filters, if the user may open the partner registers.
    // The answer is true in either case.
    TModuleOpeners::Register(QStringLiteral("Tpostcode_frm"), [](QWidget *, const QVariantList &) {
        if (qiro::crm::MayOpenPartnerRegisters())
            OpenRegister([](QWidget *owner) { return new Tpostcode_frm(owner); });
        return true;
    });
}
