/*
 * Keeps the register of claim and cost types for vehicle sales: a filtered list, its edit dialog
 * and a chooser that other modules call. One shared register definition supplies the SQL, columns,
 * procedures and hooks to both windows, and the hooks call back into the dialog to fill, check and
 * save the settings the field list does not cover. Filters travel from a TVhcClaimTypeFilter
 * through the form's extra map into the list's query parameters, and a chosen row travels back the
 * same way into the filter. A type takes its module, claim or cost kind, direction and category
 * from its parent, so choosing a parent copies these and locks the controls. Booking codes are
 * written to the database at once, not when the dialog is saved, which is why a new type may have
 * to be stored before its first code.
 */
#include "vehiclesales/claims/vhcclaimtypes.h"

#include "base/format.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "documents/prefixes/prefixchooser.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "service/jogcim.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "vehiclesales/common/vhccodefields.h"
#include "vehiclesales/common/vhcsalesservices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QVariantList>

using namespace qiro::masterdata;

namespace {

const QString kTable = QStringLiteral("vhc_claim_type");
// The prefixes of claim vouchers: internal vouchers of group 7, types 13 (and 14).
constexpr int kPrefixGroup = 7;
// Typed prefixes are looked up and created with type 13 only; the chooser at the end of
// ce_prefixButtonClick() offers 14 as well through its own literal list, so a change here has to
// be made there too.
constexpr int kClaimVoucherType = 13;

// The literals hold accented letters in UTF-8, so a Latin-1 conversion here would garble them.
QString ctText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// A key that was never set reads as 0, which the list's SQL takes as "no filter". The names must
// match those ChooseVhcClaimType() inserts.
int filterValue(const TMasterRegisterForm &form, const char *name)
{
    return form.extra.value(QLatin1String(name)).toInt();
}

// 1 or 2 filters, anything else does not.
int oneOrTwo(int value)
{
    // So 1 and 2 pass unchanged, while 3 or -1 becomes 0 and switches the filter off.
    return value == 1 || value == 2 ? value : 0;
}

// Without a data module the answer is no, and Load() then hides the booking code panel.
bool bookingEnabled()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->GetSysParamFlag(QStringLiteral("vhc_claim_booking_enabled"));
}

// Gives 0 when there is no data module; Load() and CheckRequired() both treat 0 as no currency
// chosen.
int homeCurrency()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->DefaultCurrencyData().currency_id : 0;
}

bool checkRight(const char *right)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(QLatin1String(right));
}

// The cast is not checked at run time. It holds because the register's dialogFactory builds this
// very class; another dialog class put there would make every hook that uses this undefined
// behaviour.
Tvhc_claim_type_insupd_frm &dialogOf(TMasterEditDialog &dialog)
{
    return static_cast<Tvhc_claim_type_insupd_frm &>(dialog);
}

// Builds the whole definition once for VhcClaimTypeRegister(). The hooks capture nothing and get
// the form or dialog as an argument, so they can outlive this call and serve several windows.
TRegisterDef makeRegister()
{
    TRegisterDef d;
    d.SetWindow(QStringLiteral("vhc_claim_type_frm"), 2204545, QStringLiteral("Jármű visszaigénylés / költség típusok"),
                QString());
    d.SetTable(QStringLiteral("VHC_CLAIM_TYPE"), kTable, QStringLiteral("claim_type_id"), QStringLiteral("ID"));
    d.logTable = kTable;
    d.codeField = QStringLiteral("CODE");
    // The first entry ends in a condition that is true for every stored type, so the following
    // lines can each start with "and". The default booking code is tested in the join, not in the
    // where, so types without one stay listed; a type with two defaults would appear twice. In the
    // filters 0 means off: with :pf_vhc_type = 1 a null type becomes 1 and passes, a type of 2 is
    // compared as 2 = 1 and drops out.
    d.listSql = {
        QStringLiteral(
            "select tab.claim_type_id ID, tab.claim_type_guid GUID, tab.parent_id PARENT_ID, tab.deleted DELETED, "
            "tab.vhc_type VHC_TYPE, tab.in_out IN_OUT, tab.claim_cost CLAIM_COST, tab.claim_type_code CODE, "
            "tab.claim_type_cat_id CLAIM_TYPE_CAT_ID, tab.currency_id CURRENCY_ID, "
            "decode(tab.deleted, null, 'N', 'Y') DELETED_IND, "
            "decode(tab.claim_type_code, null, 'N', 'Y') SYSTEM_CATEGORY, "
            "decode(tab.vhc_type, 1, :pvhc_type_ncar, 2, :pvhc_type_ucar, :pvhc_type_all) VHC_TYPE_IND, "
            "decode(tab.in_out, 1, :pincoming, 2, :poutgoing, null) IN_OUT_IND, "
            "decode(tab.claim_cost, 1, :pclaim, 2, :pcost, null) CLAIM_COST_IND, "
            "paramsname('vhc_claim_type_cat', :langid, tab.claim_type_cat_id) CLAIM_TYPE_CAT_DESC, "
            "paramsname('vhc_claim_type', :langid, tab.parent_id) PARENT_DESC, "
            "paramsname('vhc_claim_type', :langid, tab.claim_type_id) DESCRIPTION, "
            "paramsmemo('vhc_claim_type', :langid, tab.claim_type_id) MEMO, "
            "bk.book_id DEF_BOOK_ID, bk.k_jogc_id DEF_BOOK_CODE, bk.description DEF_BOOK_DESC, "
            "tab.prefix_id PREFIX_ID, px.prefix_value PREFIX, px.description PREFIX_DESC "
            "from vhc_claim_type tab "
            "left join vhc_claim_type_book tb on tb.claim_type_id = tab.claim_type_id and tb.default_rec is not null "
            "left join inv_booking_codes bk on bk.book_id = tb.book_id "
            "left join prefix px on px.prefix_id = tab.prefix_id "
            "where tab.claim_type_id is not null"),
        // Types for both modules (null) pass every module filter; types without claim/cost
        // or direction pass those filters.
        QStringLiteral("and (:pf_vhc_type = 0 or nvl(tab.vhc_type, :pf_vhc_type) = :pf_vhc_type)"),
        QStringLiteral("and (:pf_claim_cost = 0 or nvl(tab.claim_cost, :pf_claim_cost) = :pf_claim_cost)"),
        QStringLiteral("and (:pf_in_out = 0 or nvl(tab.in_out, :pf_in_out) = :pf_in_out)"),
        QStringLiteral("and (:pf_system = 0 or tab.claim_type_code is not null)"),
        QStringLiteral("and tab.deleted is null")};
    // Counted from 0, entry 5 of listSql is the "deleted is null" line, the same text as
    // liveFilter. A filter line added before it shifts this number.
    d.filterLine = 5;
    d.liveFilter = QStringLiteral("and tab.deleted is null");
    // The category serves as the grouping of the list, so its own column stays hidden.
    TRegisterColumn category{QStringLiteral("CLAIM_TYPE_CAT_DESC"), 0, QStringLiteral("Kategória")};
    category.visible = false;
    category.grouped = true;
    TRegisterColumn system{QStringLiteral("SYSTEM_CATEGORY"), 2205410, QStringLiteral("Rendszer kategória")};
    system.checkBox = true;
    TRegisterColumn deleted{QStringLiteral("DELETED_IND"), 1000267, QStringLiteral("Törölt")};
    deleted.deletedOnly = true;
    deleted.checkBox = true;
    d.columns = {{QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés"), true},
                 category,
                 {QStringLiteral("VHC_TYPE_IND"), 0, QStringLiteral("Jármű modul")},
                 {QStringLiteral("CLAIM_COST_IND"), 0, QStringLiteral("Igény / Költség")},
                 {QStringLiteral("IN_OUT_IND"), 0, QStringLiteral("Irány")},
                 system,
                 {QStringLiteral("PREFIX"), 0, QStringLiteral("Prefix")},
                 deleted};
    // The chooser and each action check their own rights.
    d.chooserChecksRights = false;
    d.deleteTextId = 1000141;
    d.logTextId = 1000505;
    d.listAndLogFollowRows = true;
    d.deleteProc = QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_TYPE");
    d.deleteIdParam = QStringLiteral("pID");
    d.deletedParam = QStringLiteral("pDELETED");

    // The three titles follow the dialog's mode: 0 new, 1 modify, 2 view.
    d.SetDialog(QStringLiteral("vhc_claim_type_insupd_frm"), {2204546, 2204547, 2204548},
                {QStringLiteral("Új igény / költség típus"), QStringLiteral("Igény / költség típus módosítása"),
                 QStringLiteral("Igény / költség típus adatai")},
                QString());
    d.dialogFactory = &MakeRegisterDialog<Tvhc_claim_type_insupd_frm>;
    // The user never picks this value: Load() disables the control, and choosing a parent fills
    // it. It is still a normal field, so it is loaded and saved with the others.
    TRegisterField cat{QStringLiteral("dblcmbCLAIM_TYPE_CAT"), QStringLiteral("CLAIM_TYPE_CAT_ID"),
                       QStringLiteral("pTYPE_CAT_ID"), 0, QStringLiteral("Kategória")};
    cat.kind = TFieldKind::Lookup;
    cat.lookupSql = QStringLiteral("select claim_type_cat_id, paramsname('vhc_claim_type_cat', :langid, "
                                   "claim_type_cat_id) from vhc_claim_type_cat order by 2");
    TRegisterField currency{QStringLiteral("dblcmbCurrency"), QStringLiteral("CURRENCY_ID"),
                            QStringLiteral("pCURRENCY_ID"), 0, QStringLiteral("Devizanem")};
    currency.kind = TFieldKind::Lookup;
    // Deleted currencies are not offered.
    currency.lookupSql = QStringLiteral("select currency_id, iso_code from currency where deleted is null order by 2");
    // The name is checked among the others, in their order.
    d.fields = {VhcNameField("e_description", "pdescription", false), VhcMemoField("m_memo", "pmemo"), cat, currency};
    d.insertProc = QStringLiteral("VHC_CLAIM_PCK.INSERT_VHC_CLAIM_TYPE");
    d.updateProc = QStringLiteral("VHC_CLAIM_PCK.UPDATE_VHC_CLAIM_TYPE");
    d.idParam = QStringLiteral("pid");
    d.langParam = QStringLiteral("plang");
    d.commitParam = false;
    // One name over every type, deleted ones too, whatever the case.
    SetVhcDuplicateCheck(d,
                         QStringLiteral("select tab.claim_type_id from vhc_claim_type tab where "
                                        "nls_upper(paramsname('vhc_claim_type', NULL, tab.claim_type_id)) = "
                                        "upper(:pcode)"),
                         "e_description");

    // Binds each placeholder of listSql except :langid. The texts are bound here rather than
    // written into the SQL, so the indicator columns come out in the user's language.
    d.hooks.beforeOpen = [](TMasterRegisterForm &form, TZRpcClientDBQuery &query) {
        SetRegisterParam(query, QStringLiteral("pvhc_type_ncar"), ctText(1008002, "Új jármű"));
        SetRegisterParam(query, QStringLiteral("pvhc_type_ucar"), ctText(1008290, "Használt jármű"));
        SetRegisterParam(query, QStringLiteral("pvhc_type_all"), ctText(1003302, "Mind"));
        SetRegisterParam(query, QStringLiteral("pincoming"), ctText(1011190, "Bejövő"));
        SetRegisterParam(query, QStringLiteral("poutgoing"), ctText(1011191, "Kimenő"));
        SetRegisterParam(query, QStringLiteral("pclaim"), ctText(4000906, "Igény"));
        SetRegisterParam(query, QStringLiteral("pcost"), ctText(4000907, "Költség"));
        SetRegisterParam(query, QStringLiteral("pf_vhc_type"), oneOrTwo(filterValue(form, "vehicleType")));
        SetRegisterParam(query, QStringLiteral("pf_claim_cost"), oneOrTwo(filterValue(form, "claimCost")));
        SetRegisterParam(query, QStringLiteral("pf_in_out"), oneOrTwo(filterValue(form, "direction")));
        // Not narrowed like the other three: the SQL only asks whether it is 0, so a non-zero
        // value limits the list to types that have a code.
        SetRegisterParam(query, QStringLiteral("pf_system"), filterValue(form, "systemOnly"));
    };
    // New asks for the insert right alone, and every other action that reaches this guard asks for
    // the update right, deleting included.
    d.hooks.guardBeforeRight = [](TMasterRegisterForm &form, TRegisterAction action) {
        if (action == TRegisterAction::New)
            return checkRight("ncar_func_claim_insert");
        if (!checkRight("ncar_func_claim_update"))
            return false;
        // The program refers to the system categories by their codes: never deleted.
        if (action == TRegisterAction::Delete &&
            form.CurrentValue(QStringLiteral("SYSTEM_CATEGORY")).toString() == QLatin1String("Y")) {
            AppMessageDlg(ctText(2205689, "\"Rendszer kategória\" típusú rekord nem törölhető!"), mtWarning, mbOK);
            return false;
        }
        // Modifying a system category is allowed; Load() then locks its name and parent.
        return true;
    };
    // A new type starts from the list's filters, the home currency and no direction.
    d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
        values.insert(QStringLiteral("CURRENCY_ID"), homeCurrency());
        // A filter of 0 is stored as it is and leaves both radio buttons empty, so the user has to
        // choose or take over a parent's setting.
        values.insert(QStringLiteral("CLAIM_COST"), oneOrTwo(filterValue(form, "claimCost")));
        const int module = oneOrTwo(filterValue(form, "vehicleType"));
        // Null stands for both modules, so without a module filter Load() ticks both boxes.
        values.insert(QStringLiteral("VHC_TYPE"), module > 0 ? QVariant(module) : QVariant());
    };
    // Load() reads the extra map and the currency and category fields, so it relies on these being
    // filled before this hook runs.
    d.hooks.setupDialog = [](TMasterEditDialog &dialog) { dialogOf(dialog).Load(); };
    d.hooks.validate = [](TMasterEditDialog &dialog) { return dialogOf(dialog).CheckRequired(); };
    // Adds the procedure parameters whose values come from the dialog's own controls or from the
    // loaded row, not from the fields in d.fields.
    d.hooks.extraParams = [](TMasterEditDialog &dialog, QList<QPair<QString, QVariant>> &params) {
        // Inside this hook d is the dialog; it hides the register definition of the same name.
        Tvhc_claim_type_insupd_frm &d = dialogOf(dialog);
        // Only the update gets the GUID of the loaded row; a new type has none to send.
        if (d.mode == 1)
            params.append({QStringLiteral("pguid"), d.extra.value(QStringLiteral("GUID"))});
        // The code cannot be edited in the dialog, so the loaded value is passed back unchanged;
        // otherwise saving a system category would lose what marks it as one.
        params.append({QStringLiteral("pcode"), d.extra.value(QStringLiteral("CODE")).toString()});
        const int parent = d.ParentId();
        // An id of 0 means no parent and is sent as null, not as a reference to a record 0. The
        // prefix below follows the same rule.
        params.append({QStringLiteral("pPARENT_ID"), parent > 0 ? QVariant(parent) : QVariant()});
        params.append({QStringLiteral("pVHC_TYPE"), d.VhcTypeValue()});
        // Claim or cost and direction are sent as plain numbers, where 0 would mean undecided;
        // CheckRequired() refuses such a dialog first.
        params.append({QStringLiteral("pCLAIM_COST"), d.ClaimCostValue()});
        params.append({QStringLiteral("pIN_OUT"), d.DirectionValue()});
        const int prefix = d.PrefixId();
        params.append({QStringLiteral("pPREFIX_ID"), prefix > 0 ? QVariant(prefix) : QVariant()});
    };
    return d;
}

} // namespace

// Built on the first call and kept for the life of the program. The list and the dialog hold the
// same definition, so it must not be changed for one of them.
const TRegisterDef &VhcClaimTypeRegister()
{
    static const TRegisterDef def = makeRegister();
    return def;
}

Tvhc_claim_type_frm::Tvhc_claim_type_frm(QWidget *owner) : TMasterRegisterForm(VhcClaimTypeRegister(), owner)
{
    resize(760, 520);
}

// ---------------------------------------------------------------------------------
// The edit dialog

Tvhc_claim_type_insupd_frm::Tvhc_claim_type_insupd_frm(QWidget *owner)
    : TMasterEditDialog(VhcClaimTypeRegister(), owner)
{
    // The base class has already laid out the rows of d.fields; this dialog's rows start after
    // them, at first to first + 3, so a new register field needs no renumbering here.
    const int first = editLayout->rowCount();
    auto addRow = [this](int row, QLabel *label, QWidget *control) {
        if (label)
            editLayout->addWidget(label, row, 0, Qt::AlignTop);
        editLayout->addWidget(control, row, 1);
    };
    auto *lbParent = new QLabel(ctText(0, "Szülő"), pnl_edit);
    lbParent->setObjectName(QStringLiteral("lbParent"));
    // The text is what the user sees, while CustomValue holds the id that gets saved. An id of 0
    // beside a non-empty text means the text was typed and not yet matched to a type. The prefix
    // field works the same way.
    cmbeParent = new TZComboEdit(pnl_edit);
    cmbeParent->setObjectName(QStringLiteral("cmbeParent"));
    lbParent->setBuddy(cmbeParent);
    addRow(first, lbParent, cmbeParent);

    gbVhcType = new QGroupBox(ctText(0, "Jármű modul"), pnl_edit);
    gbVhcType->setObjectName(QStringLiteral("gbVhcType"));
    auto *vhcLayout = new QHBoxLayout(gbVhcType);
    // Check boxes, not radio buttons, because a type may belong to both modules at once.
    cbNew = new QCheckBox(ctText(1008002, "Új jármű"), gbVhcType);
    cbNew->setObjectName(QStringLiteral("cbNew"));
    cbUsed = new QCheckBox(ctText(1008290, "Használt jármű"), gbVhcType);
    cbUsed->setObjectName(QStringLiteral("cbUsed"));
    vhcLayout->addWidget(cbNew);
    vhcLayout->addWidget(cbUsed);
    gbClaimCost = new QGroupBox(ctText(4000906, "Igény") + QStringLiteral(" / ") + ctText(4000907, "Költség"), pnl_edit);
    gbClaimCost->setObjectName(QStringLiteral("gbClaimCost"));
    auto *ccLayout = new QHBoxLayout(gbClaimCost);
    // Each pair of radio buttons has its own group box as parent. Qt makes auto-exclusive buttons
    // exclude their siblings, so with one common parent choosing a direction would clear the claim
    // or cost choice.
    rbClaim = new QRadioButton(ctText(4000906, "Igény"), gbClaimCost);
    rbClaim->setObjectName(QStringLiteral("rbClaim"));
    rbCost = new QRadioButton(ctText(4000907, "Költség"), gbClaimCost);
    rbCost->setObjectName(QStringLiteral("rbCost"));
    ccLayout->addWidget(rbClaim);
    ccLayout->addWidget(rbCost);
    gbDirection = new QGroupBox(ctText(0, "Irány"), pnl_edit);
    gbDirection->setObjectName(QStringLiteral("gbDirection"));
    auto *dirLayout = new QHBoxLayout(gbDirection);
    rbIncoming = new QRadioButton(ctText(1011190, "Bejövő"), gbDirection);
    rbIncoming->setObjectName(QStringLiteral("rbIncoming"));
    rbOutgoing = new QRadioButton(ctText(1011191, "Kimenő"), gbDirection);
    rbOutgoing->setObjectName(QStringLiteral("rbOutgoing"));
    dirLayout->addWidget(rbIncoming);
    dirLayout->addWidget(rbOutgoing);
    auto *groups = new QWidget(pnl_edit);
    auto *groupsLayout = new QHBoxLayout(groups);
    groupsLayout->setContentsMargins(0, 0, 0, 0);
    groupsLayout->addWidget(gbVhcType);
    groupsLayout->addWidget(gbClaimCost);
    groupsLayout->addWidget(gbDirection);
    editLayout->addWidget(groups, first + 1, 0, 1, 2);

    cbSystemCategory = new QCheckBox(ctText(2205410, "Rendszer kategória"), pnl_edit);
    cbSystemCategory->setObjectName(QStringLiteral("cbSystemCategory"));
    // For display only: whether a type is a system category depends on its code.
    // IsSystemCategory() reads this box, so it has to be set before that is asked.
    cbSystemCategory->setEnabled(false);
    editLayout->addWidget(cbSystemCategory, first + 2, 0, 1, 2);

    // Booking codes and prefix share this panel, so that Load() can hide everything to do with
    // booking in one step.
    pnlGrid = new QWidget(pnl_edit);
    pnlGrid->setObjectName(QStringLiteral("pnlGrid"));
    auto *gridLayout = new QVBoxLayout(pnlGrid);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(new QLabel(ctText(4200145, "Kapcsolódó jogcímek"), pnlGrid));
    // Only prepared here; load_booking_codes() binds :pid and opens it, since the record id
    // matters only once the dialog is loaded.
    m_books = std::make_unique<TZRpcClientDBQuery>();
    m_books->SetOwner(this);
    m_books->SetSession(RegisterSession());
    m_books->SetSql({QStringLiteral(
        "select b.book_id BOOK_ID, b.k_jogc_id CODE, b.description DESCRIPTION, decode(t.default_rec, null, 'N', "
        "'Y') DEFAULT_REC_IND, t.default_rec DEFAULT_REC from vhc_claim_type_book t join inv_booking_codes b on "
        "b.book_id = t.book_id where t.claim_type_id = :pid order by t.default_rec desc, b.k_jogc_id")});
    m_booksSource = std::make_unique<TDataSource>();
    m_booksSource->SetDataSet(m_books.get());
    gridBook = new TZcxGrid(pnlGrid);
    gridBook->setObjectName(QStringLiteral("gridBook"));
    TRegisterColumn defaultRec{QStringLiteral("DEFAULT_REC_IND"), 0, QStringLiteral("Alapértelmezett")};
    defaultRec.checkBox = true;
    tvBook = CreateRegisterView(gridBook,
                                {{QStringLiteral("CODE"), 0, QStringLiteral("Kód")},
                                 {QStringLiteral("DESCRIPTION"), 1000053, QStringLiteral("Megnevezés")},
                                 defaultRec},
                                m_booksSource.get());
    gridBook->setMinimumHeight(110);
    gridLayout->addWidget(gridBook);
    auto *bookButtons = new QHBoxLayout;
    btnInsert = new TZButton(pnlGrid);
    btnInsert->setObjectName(QStringLiteral("btnInsert"));
    btnInsert->setText(ctText(1000045, "Új"));
    btnDelete = new TZButton(pnlGrid);
    btnDelete->setObjectName(QStringLiteral("btnDelete"));
    btnDelete->setText(ctText(0, "Törlés"));
    btnDefault = new TZButton(pnlGrid);
    btnDefault->setObjectName(QStringLiteral("btnDefault"));
    btnDefault->setText(ctText(0, "Alapértelmezett"));
    bookButtons->addWidget(btnInsert);
    bookButtons->addWidget(btnDelete);
    bookButtons->addWidget(btnDefault);
    bookButtons->addStretch(1);
    gridLayout->addLayout(bookButtons);
    auto *prefixRow = new QHBoxLayout;
    auto *lbPrefix = new QLabel(ctText(0, "Prefix"), pnlGrid);
    lbPrefix->setObjectName(QStringLiteral("lbPrefix"));
    ce_prefix = new TZComboEdit(pnlGrid);
    ce_prefix->setObjectName(QStringLiteral("ce_prefix"));
    // Matches the lookup in ce_prefixButtonClick(), which converts the typed text to upper case
    // before it searches.
    ce_prefix->SetCharCase2(TZEdit::ecUpperCase);
    ce_prefix->setMaxLength(10);
    lbPrefix->setBuddy(ce_prefix);
    prefixRow->addWidget(lbPrefix);
    prefixRow->addWidget(ce_prefix, 1);
    gridLayout->addLayout(prefixRow);
    editLayout->addWidget(pnlGrid, first + 3, 0, 1, 2);
    resize(620, 560);
    // What saving asks for one by one stands out while it is empty.
    for (QWidget *control : {Field(QStringLiteral("e_description")), static_cast<QWidget *>(cmbeParent),
                             Field(QStringLiteral("dblcmbCLAIM_TYPE_CAT")), Field(QStringLiteral("dblcmbCurrency"))})
        if (control)
            MarkRequiredControl(control);

    connect(cmbeParent, &TZCustomComboEdit::OnButtonClick, this, [this] { cmbeParentButtonClick(); });
    // textEdited comes only from the user's typing, not from setText(), so filling the field in
    // code does not throw away the id set beside it.
    connect(cmbeParent, &QLineEdit::textEdited, this, [this] { cmbeParentChange(); });
    connect(ce_prefix, &TZCustomComboEdit::OnButtonClick, this, [this] { ce_prefixButtonClick(); });
    // A changed text no longer belongs to the stored id. With the id at 0, leaving the field
    // starts a new lookup.
    connect(ce_prefix, &QLineEdit::textEdited, this, [this] {
        if (!m_loading)
            ce_prefix->SetCustomValue(0);
    });
    connect(ce_prefix, &QLineEdit::editingFinished, this, [this] {
        // Leaving for Cancel looks nothing up.
        if (!btn_Cancel->hasFocus())
            ce_prefixExit();
    });
    connect(btnInsert, &QAbstractButton::clicked, this, [this] { btnInsertClick(); });
    connect(btnDelete, &QAbstractButton::clicked, this, [this] { btnDeleteClick(); });
    connect(btnDefault, &QAbstractButton::clicked, this, [this] { btnDefaultClick(); });
}

// Defined here because destroying the unique_ptr members needs the full types of the query and the
// data source, which this file includes.
Tvhc_claim_type_insupd_frm::~Tvhc_claim_type_insupd_frm() = default;

// Fills the controls the base class does not know from the extra map, then decides what may be
// edited. The order counts: parent, category and system flag must be in place before
// set_groups_enabled() judges them.
void Tvhc_claim_type_insupd_frm::Load()
{
    // Keeps the change handlers from taking the values set below for the user's edits and clearing
    // the ids.
    m_loading = true;
    const int module = extra.value(QStringLiteral("VHC_TYPE")).toInt();
    // 1 ticks only the new box, 2 only the used one, and null, read as 0, ticks both.
    // VhcTypeValue() turns the boxes back the same way.
    cbNew->setChecked(module != 2);
    cbUsed->setChecked(module != 1);
    const int claimCost = extra.value(QStringLiteral("CLAIM_COST")).toInt();
    rbClaim->setChecked(claimCost == 1);
    rbCost->setChecked(claimCost == 2);
    const int direction = extra.value(QStringLiteral("IN_OUT")).toInt();
    // Qt ignores setChecked(false) on the checked button of an exclusive group. Lifting the
    // exclusivity for a moment lets an undecided direction show as two empty buttons.
    rbIncoming->setAutoExclusive(false);
    rbIncoming->setChecked(direction == 1);
    rbOutgoing->setChecked(direction == 2);
    rbIncoming->setAutoExclusive(true);
    // Undecided claim or cost: the two calls above could not clear a button that was already
    // checked, so it is done here without exclusivity.
    if (claimCost != 1 && claimCost != 2) {
        rbClaim->setAutoExclusive(false);
        rbClaim->setChecked(false);
        rbCost->setChecked(false);
        rbClaim->setAutoExclusive(true);
    }
    cmbeParent->setText(extra.value(QStringLiteral("PARENT_DESC")).toString());
    cmbeParent->SetCustomValue(extra.value(QStringLiteral("PARENT_ID")).toInt());
    cbSystemCategory->setChecked(extra.value(QStringLiteral("SYSTEM_CATEGORY")).toString() == QLatin1String("Y"));
    ce_prefix->setText(extra.value(QStringLiteral("PREFIX")).toString());
    ce_prefix->SetCustomValue(extra.value(QStringLiteral("PREFIX_ID")).toInt());
    // A record stored without a currency gets the home currency, which saving then writes.
    if (Value(QStringLiteral("dblcmbCurrency")).toInt() <= 0)
        SetValue(QStringLiteral("dblcmbCurrency"), homeCurrency());
    // The category follows the parent: never chosen here.
    if (QWidget *category = Field(QStringLiteral("dblcmbCLAIM_TYPE_CAT")))
        category->setEnabled(false);
    // The program knows system categories by their code and they stand without a parent, so
    // neither name nor parent can be edited.
    if (IsSystemCategory()) {
        SoftEnableControl(false, cmbeParent);
        SoftEnableControl(false, Field(QStringLiteral("e_description")));
    }
    // Needs the parent id, the category and the system box set above; called earlier, it would
    // judge the previous state.
    set_groups_enabled();
    if (!bookingEnabled()) {
        // Without booked claims the dialog is the shorter by the booking codes' panel.
        const int panel = pnlGrid->isHidden() ? 0 : pnlGrid->sizeHint().height();
        pnlGrid->hide();
        resize(width(), height() - panel);
    } else {
        load_booking_codes();
    }
    // Viewing only: nothing that writes to the database at once may be reached, so the booking
    // buttons and the prefix are switched off whatever the list holds.
    if (mode == 2) {
        for (QWidget *w : {static_cast<QWidget *>(btnInsert), static_cast<QWidget *>(btnDelete),
                           static_cast<QWidget *>(btnDefault), static_cast<QWidget *>(ce_prefix)})
            w->setEnabled(false);
    }
    m_loading = false;
}

bool Tvhc_claim_type_insupd_frm::IsSystemCategory() const
{
    return cbSystemCategory->isChecked();
}

// The type's own settings only while nothing decides them: no category, no parent and not
// a system category.
void Tvhc_claim_type_insupd_frm::set_groups_enabled()
{
    // In practice this leaves the groups open on a new type until its parent is chosen. With
    // parent id 12, for example, they are locked and show the parent's settings.
    const bool free = Value(QStringLiteral("dblcmbCLAIM_TYPE_CAT")).toInt() <= 0 && ParentId() == 0 &&
                      !IsSystemCategory();
    for (QWidget *group : {static_cast<QWidget *>(gbVhcType), static_cast<QWidget *>(gbClaimCost),
                           static_cast<QWidget *>(gbDirection)})
        SoftEnableChildren(free, group);
}

// Null is returned for both boxes and for neither. CheckRequired() refuses neither, so a null that
// is saved means both modules.
QVariant Tvhc_claim_type_insupd_frm::VhcTypeValue() const
{
    if (cbNew->isChecked() && !cbUsed->isChecked())
        return 1;
    if (cbUsed->isChecked() && !cbNew->isChecked())
        return 2;
    return QVariant();
}

// 0 means no button is checked; CheckRequired() refuses it, and the chooser takes it as no filter.
int Tvhc_claim_type_insupd_frm::ClaimCostValue() const
{
    return rbClaim->isChecked() ? 1 : rbCost->isChecked() ? 2 : 0;
}

int Tvhc_claim_type_insupd_frm::DirectionValue() const
{
    return rbIncoming->isChecked() ? 1 : rbOutgoing->isChecked() ? 2 : 0;
}

int Tvhc_claim_type_insupd_frm::ParentId() const
{
    // 0 as well when the user typed a name without choosing a type, so typed text alone never
    // counts as a parent.
    return cmbeParent->CustomValue().toInt();
}

int Tvhc_claim_type_insupd_frm::PrefixId() const
{
    return ce_prefix->CustomValue().toInt();
}

// Returns false in every case, so a check can warn, move the focus and fail in a single return
// statement.
bool Tvhc_claim_type_insupd_frm::refuseRequired(const QString &label, QWidget *focus)
{
    QString caption = label;
    // Labels may carry the & that marks a shortcut key; in a message it would show as a plain
    // character.
    caption.remove(QLatin1Char('&'));
    AppMessageDlg(FormatB(ctText(2205198, "%s kötelező!"), {caption}), mtWarning, mbOK);
    if (focus)
        focus->setFocus();
    return false;
}

// Stops at the first missing value, so the user sees one message at a time. It also stands between
// the undecided 0 values of the radio groups and the procedures, because extraParams passes them
// on as they are.
bool Tvhc_claim_type_insupd_frm::CheckRequired()
{
    if (!cbNew->isChecked() && !cbUsed->isChecked())
        return refuseRequired(gbVhcType->title(), cbNew);
    if (ClaimCostValue() == 0)
        return refuseRequired(gbClaimCost->title(), rbClaim);
    if (DirectionValue() == 0)
        return refuseRequired(gbDirection->title(), rbIncoming);
    if (Text(QStringLiteral("e_description")).trimmed().isEmpty())
        return refuseRequired(FieldLabel(QStringLiteral("e_description"))->text(), Field(QStringLiteral("e_description")));
    // System categories are the top level and need no parent; every other type does.
    if (!IsSystemCategory() && ParentId() <= 0)
        return refuseRequired(ctText(0, "Szülő"), cmbeParent);
    // The focus goes to the parent, not the category: the category control is disabled and gets
    // its value from the parent chosen.
    if (Value(QStringLiteral("dblcmbCLAIM_TYPE_CAT")).toInt() <= 0)
        return refuseRequired(FieldLabel(QStringLiteral("dblcmbCLAIM_TYPE_CAT"))->text(), cmbeParent);
    if (Value(QStringLiteral("dblcmbCurrency")).toInt() <= 0)
        return refuseRequired(FieldLabel(QStringLiteral("dblcmbCurrency"))->text(), Field(QStringLiteral("dblcmbCurrency")));
    return true;
}

// Typing over the parent's name breaks the link to it. The category came from that parent and goes
// too, which opens the groups again; their settings stay as the old parent left them until they
// are changed.
void Tvhc_claim_type_insupd_frm::cmbeParentChange()
{
    if (m_loading)
        return;
    cmbeParent->SetCustomValue(0);
    SetValue(QStringLiteral("dblcmbCLAIM_TYPE_CAT"), QVariant());
    set_groups_enabled();
}

// Offers system categories only, narrowed by what the dialog already shows, and copies the chosen
// parent's settings into the dialog.
void Tvhc_claim_type_insupd_frm::cmbeParentButtonClick()
{
    TVhcClaimTypeFilter filter;
    filter.claimTypeId = ParentId();
    filter.systemOnly = true;
    // Both boxes ticked gives null, passed as 0, so parents of either module are offered.
    filter.vehicleType = VhcTypeValue().isNull() ? 0 : VhcTypeValue().toInt();
    filter.claimCost = ClaimCostValue();
    filter.direction = DirectionValue();
    filter.name = cmbeParent->text();
    filter.allowNew = filter.allowModify = false;
    const int chosen = ChooseVhcClaimType(filter);
    // filter.name changes only when a row was really chosen, so closing the list with the same id
    // and name leaves the dialog untouched. The same id under a new name goes on and refreshes the
    // text.
    if (chosen <= 0 || (chosen == ParentId() && filter.name == cmbeParent->text()))
        return;
    m_loading = true;
    cmbeParent->setText(filter.name);
    cmbeParent->SetCustomValue(chosen);
    // Read from the table because the filter does not bring back the module of the chosen row.
    const QVariantMap parent =
        RegisterQueryRow(QStringLiteral("select vhc_type, claim_cost, in_out, claim_type_cat_id, currency_id from "
                                        "vhc_claim_type where claim_type_id = :pid"),
                         {{QStringLiteral("pid"), chosen}});
    const int module = parent.value(QStringLiteral("VHC_TYPE")).toInt();
    cbNew->setChecked(module != 2);
    cbUsed->setChecked(module != 1);
    const int claimCost = parent.value(QStringLiteral("CLAIM_COST")).toInt();
    const int direction = parent.value(QStringLiteral("IN_OUT")).toInt();
    // Each pair is set by value: for claimCost 2, rbClaim gets 2 == 1, false, and rbCost gets 2 ==
    // 1 + 1, true. A value of 0 clears both, which works only while exclusivity is off.
    for (auto [button, other, value, own] : {std::tuple{rbClaim, rbCost, claimCost, 1},
                                             std::tuple{rbIncoming, rbOutgoing, direction, 1}}) {
        button->setAutoExclusive(false);
        other->setAutoExclusive(false);
        button->setChecked(value == own);
        other->setChecked(value == own + 1);
        button->setAutoExclusive(true);
        other->setAutoExclusive(true);
    }
    SetValue(QStringLiteral("dblcmbCLAIM_TYPE_CAT"), parent.value(QStringLiteral("CLAIM_TYPE_CAT_ID")));
    // A parent without a currency leaves the one already in the dialog.
    if (parent.value(QStringLiteral("CURRENCY_ID")).toInt() > 0)
        SetValue(QStringLiteral("dblcmbCurrency"), parent.value(QStringLiteral("CURRENCY_ID")));
    m_loading = false;
    // Has to follow the new parent id and category, as it locks the groups on the strength of
    // them.
    set_groups_enabled();
}

// Run again after each change to the booking codes. The focused row is kept by index: after
// removing the first of three rows, the focus stays on row 0, while an index past the new end is
// not restored.
void Tvhc_claim_type_insupd_frm::load_booking_codes()
{
    const int row = tvBook->FocusedRowIndex();
    m_books->Close();
    // The query has to be closed before :pid is bound; while open it would still hold the rows of
    // the earlier run.
    SetRegisterParam(*m_books, QStringLiteral("pid"), recordId);
    m_books->Open();
    if (row >= 0 && row < tvBook->RowCount())
        tvBook->SetFocusedRowIndex(row);
    const bool rows = tvBook->RowCount() > 0;
    // Delete and default both work on the focused row, so they make no sense on an empty list.
    btnDelete->setEnabled(mode != 2 && rows);
    btnDefault->setEnabled(mode != 2 && rows);
}

// Adds one booking code and writes it straight to the database, without waiting for the dialog to
// be saved.
void Tvhc_claim_type_insupd_frm::btnInsertClick()
{
    // The booking codes offered depend on the direction, so it has to be known before the chooser
    // opens.
    if (DirectionValue() == 0) {
        refuseRequired(gbDirection->title(), rbIncoming);
        return;
    }
    // A booking code belongs to a type that exists: a new type is written first (with its
    // checks) and the dialog goes on modifying it.
    if (mode == 0 && recordId <= 0) {
        try {
            if (!write_data(Def().insertProc))
                return;
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        // From here on saving must update the stored row, not insert a second one, and reject()
        // must report the type even if the user cancels.
        mode = 1;
        m_writtenEarly = true;
    }
    QString code, name;
    int index = 0, bookId = 0;
    if (!ChooseJogcim(this, code, name, DirectionValue(), QStringLiteral("0"), 3, nullptr, index, bookId) ||
        bookId <= 0)
        return;
    try {
        const QVariantMap own = RegisterQueryRow(
            QStringLiteral("select count(*) N from vhc_claim_type_book where claim_type_id = :pid and book_id = :pbook"),
            {{QStringLiteral("pid"), recordId}, {QStringLiteral("pbook"), bookId}});
        // A code this type already has is neither checked nor written again, which also leaves its
        // default mark alone; the question about the prefix below still follows.
        if (own.value(QStringLiteral("N")).toInt() == 0) {
            // A booking code belongs to one type only.
            const QList<QVariantMap> others = RegisterQueryRows(
                QStringLiteral("select paramsname('vhc_claim_type', :langid, t.claim_type_id) NAME from "
                               "vhc_claim_type_book t where t.book_id = :pbook and t.claim_type_id <> :pid order by 1"),
                {{QStringLiteral("langid"), langId}, {QStringLiteral("pbook"), bookId}, {QStringLiteral("pid"), recordId}});
            if (!others.isEmpty()) {
                QStringList names;
                for (const QVariantMap &o : others)
                    names << o.value(QStringLiteral("NAME")).toString();
                AppMessageDlg(FormatB(ctText(4200146, "FIGYELEM! \"%s\" jogcím már hozzá van rendelve az alábbi "
                                                      "igény/költség típus(ok)hoz, ezért a művelet nem "
                                                      "folytatható!%b%b%s"),
                                      {name, names.join(QLatin1Char('\n'))}),
                              mtWarning, mbOK);
                return;
            }
            // Stored without the default mark; btnDefaultClick() calls the same procedure with "y"
            // to set it.
            RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.WRITE_VHC_CLAIM_TYPE_BOOK"),
                            {{QStringLiteral("pCLAIM_TYPE_ID"), recordId},
                             {QStringLiteral("pBOOK_ID"), bookId},
                             {QStringLiteral("pDEFAULT_REC"), QVariant()}});
            // A type with booking codes books through its prefix.
            ce_prefix->Required()->SetRequired(true);
            load_booking_codes();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return;
    }
    // Only a reminder: the booking code is already stored and stays, even if the user gives no
    // prefix now.
    if (PrefixId() <= 0)
        refuseRequired(ctText(0, "Prefix"), ce_prefix);
}

// In a QDialog the Escape key ends here too, so it follows the same rule as Cancel.
void Tvhc_claim_type_insupd_frm::reject()
{
    // A type written for its booking codes exists: the list is told of it also on Cancel.
    if (m_writtenEarly) {
        done(QDialog::Accepted);
        return;
    }
    TMasterEditDialog::reject();
}

void Tvhc_claim_type_insupd_frm::btnDeleteClick()
{
    // The buttons may be clicked with no row focused or with the query closed; reading a value by
    // position would then have no row to read.
    if (tvBook->FocusedRowIndex() < 0 || !m_books->Active() || m_books->RecordCount() == 0)
        return;
    // Grid row and dataset position are separate numbers, so the focused row is translated before
    // ValueAt() reads from the dataset.
    const int position = tvBook->RowPosition(tvBook->FocusedRowIndex());
    const int bookId = m_books->ValueAt(position, m_books->FindField(QStringLiteral("BOOK_ID"))).toInt();
    const QString name = m_books->ValueAt(position, m_books->FindField(QStringLiteral("DESCRIPTION"))).toString();
    const QVariant defaultRec = m_books->ValueAt(position, m_books->FindField(QStringLiteral("DEFAULT_REC")));
    try {
        // A booking code a claim already uses stays.
        const QVariantMap used = RegisterQueryRow(
            QStringLiteral("select count(*) N from vhc_claim where book_id = :pbook"), {{QStringLiteral("pbook"), bookId}});
        if (used.value(QStringLiteral("N")).toInt() > 0) {
            AppMessageDlg(FormatB(ctText(4200147, "FIGYELEM! \"%s\" jogcím már hozzá van rendelve 1 vagy több "
                                                  "igény/költség rekordhoz, ezért a művelet nem folytatható!"),
                                  {name}),
                          mtWarning, mbOK);
            return;
        }
        RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.DELETE_VHC_CLAIM_TYPE_BOOK"),
                        {{QStringLiteral("pCLAIM_TYPE_ID"), recordId},
                         {QStringLiteral("pBOOK_ID"), bookId},
                         {QStringLiteral("pDEFAULT_REC"), defaultRec}});
        load_booking_codes();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Marks the focused booking code as the type's default, the one the list query joins in and the
// chooser returns as defaultBookId.
void Tvhc_claim_type_insupd_frm::btnDefaultClick()
{
    if (tvBook->FocusedRowIndex() < 0 || !m_books->Active() || m_books->RecordCount() == 0)
        return;
    const int position = tvBook->RowPosition(tvBook->FocusedRowIndex());
    const int bookId = m_books->ValueAt(position, m_books->FindField(QStringLiteral("BOOK_ID"))).toInt();
    try {
        RunRegisterProc(QStringLiteral("VHC_CLAIM_PCK.WRITE_VHC_CLAIM_TYPE_BOOK"),
                        {{QStringLiteral("pCLAIM_TYPE_ID"), recordId},
                         {QStringLiteral("pBOOK_ID"), bookId},
                         {QStringLiteral("pDEFAULT_REC"), QStringLiteral("y")}});
        load_booking_codes();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// Looks up only typed text that has no id yet. An emptied field is left alone, so leaving it does
// not open the chooser.
void Tvhc_claim_type_insupd_frm::ce_prefixExit()
{
    if (m_loading || PrefixId() > 0 || ce_prefix->text().trimmed().isEmpty())
        return;
    ce_prefixButtonClick();
}

// Tries to turn typed text into a prefix id, offers to create an unknown one, and opens the
// chooser if there is still no id. It serves both the button and leaving the field.
void Tvhc_claim_type_insupd_frm::ce_prefixButtonClick()
{
    try {
        const QString typed = ce_prefix->text().trimmed().toUpper();
        if (PrefixId() <= 0 && !typed.isEmpty()) {
            const QVariantMap found = RegisterQueryRow(
                QStringLiteral("select prefix_id, prefix_group_id from prefix where prefix_value = :pprefix and "
                               "internal_voucher_type_id = :pintv_type"),
                {{QStringLiteral("pprefix"), typed}, {QStringLiteral("pintv_type"), kClaimVoucherType}});
            // The search is by value and voucher type, not by group, so a prefix of another group
            // is found and refused with its own message instead of being offered for creation.
            if (!found.isEmpty()) {
                if (found.value(QStringLiteral("PREFIX_GROUP_ID")).toInt() != kPrefixGroup) {
                    AppMessageDlg(ctText(1012860, "A prefix nem ebbe a csoportba tartozik!"), mtWarning, mbOK);
                    ce_prefix->clear();
                    return;
                }
                ce_prefix->SetCustomValue(found.value(QStringLiteral("PREFIX_ID")));
            } else if (AppMessageDlg(FormatB(ctText(1012861, "A(z) %s prefix nem létezik. Létrehozza?"), {typed}),
                                     mtConfirmation, mbYes | mbNo, mbNo) == mrYes) {
                // The new prefix takes its description from the type's name field and its
                // direction from the radio buttons, where anything but incoming counts as 2. Its
                // id comes back in the output parameter pid.
                const QVariantMap out = RunRegisterProc(
                    QStringLiteral("insert_prefix"),
                    {{QStringLiteral("pgroup"), kPrefixGroup},
                     {QStringLiteral("pser_length"), 5},
                     {QStringLiteral("plang"), langId},
                     {QStringLiteral("pdescription"), Text(QStringLiteral("e_description"))},
                     {QStringLiteral("pprefix"), typed},
                     {QStringLiteral("pinternal_voucher_type_id"), kClaimVoucherType},
                     {QStringLiteral("pin_out"), rbIncoming->isChecked() ? 1 : 2}},
                    {QStringLiteral("pid")});
                ce_prefix->SetCustomValue(out.value(QStringLiteral("pid")).toInt());
            } else {
                // The user declined to create it. With the text gone and no id set, the code goes
                // on to the chooser.
                ce_prefix->clear();
            }
        }
        // An id that was already set, found or just created ends the work here. The chooser is
        // reached only with an empty field or after a declined creation.
        if (PrefixId() > 0)
            return;
        int prefixId = 0, voucherType = 0;
        const QString chosen = ChooseInternalVoucherPrefix(0, QStringLiteral("(13,14)"), prefixId, voucherType);
        if (!chosen.isEmpty()) {
            ce_prefix->setText(chosen);
            ce_prefix->SetCustomValue(prefixId);
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// ---------------------------------------------------------------------------------
// Routines

int ChooseVhcClaimType(TVhcClaimTypeFilter &filter)
{
    // Any one of the three rights is enough to open the list; what can be done in it is decided by
    // guardBeforeRight.
    if (!HasRight(QStringLiteral("ncar_func_claim_view"), false) &&
        !HasRight(QStringLiteral("ncar_func_claim_insert"), false) &&
        !HasRight(QStringLiteral("ncar_func_claim_update"), false)) {
        for (const char *right : {"ncar_func_claim_view", "ncar_func_claim_insert", "ncar_func_claim_update"})
            checkRight(right);
        return filter.claimTypeId;
    }
    TChooseResult result;
    // The chooser works on a copy, so filter.name keeps its value if no row is chosen.
    QString name = filter.name;
    // The setup function puts the filters into the form's extra map, under the names beforeOpen
    // and newValues read. It holds the filter by reference, so it must not be kept beyond this
    // call.
    const int id = ChooseFromRegister(
        [](QWidget *owner) { return new Tvhc_claim_type_frm(owner); }, filter.claimTypeId, name, filter.allowNew,
        filter.allowModify, nullptr,
        [&filter](TMasterRegisterForm &form) {
            form.extra.insert(QStringLiteral("vehicleType"), filter.vehicleType);
            form.extra.insert(QStringLiteral("claimCost"), filter.claimCost);
            form.extra.insert(QStringLiteral("direction"), filter.direction);
            form.extra.insert(QStringLiteral("systemOnly"), filter.systemOnly ? 1 : 0);
            RegisterBrowseOnly(filter.browse)(form);
        },
        &result);
    // The returned id alone does not tell a fresh choice from one that was there before, so
    // callers have to look at this flag.
    filter.chosen = !result.row.isEmpty();
    if (!filter.chosen)
        return id;
    const QVariantMap &row = result.row;
    filter.claimTypeId = id;
    filter.name = row.value(QStringLiteral("DESCRIPTION")).toString();
    filter.defaultBookId = row.value(QStringLiteral("DEF_BOOK_ID")).toInt();
    filter.defaultBookCode = row.value(QStringLiteral("DEF_BOOK_CODE")).toString();
    filter.defaultBookName = row.value(QStringLiteral("DEF_BOOK_DESC")).toString();
    // From here direction and claimCost stop being filters and carry the chosen type's own values:
    // a filter of 1 may come back as 0 when the type has no direction. vehicleType keeps the
    // filter value.
    filter.direction = row.value(QStringLiteral("IN_OUT")).toInt();
    filter.claimCost = row.value(QStringLiteral("CLAIM_COST")).toInt();
    filter.categoryId = row.value(QStringLiteral("CLAIM_TYPE_CAT_ID")).toInt();
    filter.currencyId = row.value(QStringLiteral("CURRENCY_ID")).toInt();
    return id;
}

// Opens the same list for browsing; nothing waits for a choice, so the result is dropped.
void ShowVhcClaimTypes()
{
    TVhcClaimTypeFilter filter;
    filter.browse = true;
    ChooseVhcClaimType(filter);
}

// Connects this module to its two entry points, the opener by name and the service slot. It has to
// run before either is used.
void RegisterVhcClaimTypes()
{
    TModuleOpeners::Register(QStringLiteral("Open_vhc_claim_type"), [](QWidget *, const QVariantList &) {
        ShowVhcClaimTypes();
        return true;
    });
    // Lets other vehicle sales code choose a type without knowing these windows. The request is
    // changed only after a real choice, so on false the caller still has its own values.
    TVehicleSalesServices::ChooseVhcClaimTypeSlot() = [](TVhcClaimTypeChoice &request) {
        TVhcClaimTypeFilter filter;
        filter.claimTypeId = request.claimTypeId;
        filter.name = request.name;
        filter.vehicleType = request.vehicleKind;
        filter.claimCost = request.claimCostKind;
        filter.direction = request.direction;
        const int id = ChooseVhcClaimType(filter);
        if (!filter.chosen)
            return false;
        request.claimTypeId = id;
        request.name = filter.name;
        // Written back from the chosen row, so kind and direction may differ from what was asked
        // for. vehicleKind is not touched.
        request.claimCostKind = filter.claimCost;
        request.direction = filter.direction;
        request.currencyId = filter.currencyId;
        return true;
    };
}
