/*
 * Builds the accounting titles register on the shared register form, together with its change log,
 * its text export and a modal picker for other windows. One register definition, made on first
 * use, supplies the SQL, the columns and the hooks. The form holds the state the hooks read,
 * namely the checked kind button and the validity date. setListParams turns both into query
 * parameters, so a changed kind or date reaches the list only through RefreshList. Modifying and
 * viewing are passed to the separate title editor, while deleting and restoring switch the row's
 * status.
 */
#include "accounting/masterdata/accountingmasterdata.h"
#include "accounting/masterdata/accountingtitles.h"
#include "accounting/masterdata/titleeditor.h"

#include "accounting/data/kmdatamodule.h"
#include "accounting/dialogs/kmdateedit.h"
#include "accounting/dialogs/kmlistoptions.h"
#include "accounting/masterdata/registerreports.h"
#include "accounting/reports/repwidgets.h"

#include "base/clock.h"
#include "base/exception.h"
#include "base/format.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "shell/gridexportprint.h"
#include "shell/runslot.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

const QString kTitlesViewRight = QStringLiteral("konyvfunc_jogcimek_lek");
const QString kTitlesEditRight = QStringLiteral("konyvfunc_jogcimek_edit");

// One title kind: the button caption with its & shortcut, the letter compared with k_jogc_tipus,
// and a language text id with its default text. The caption and the text are UTF-8 and have to be
// read with fromUtf8. A textId of 0 means that the kind has no name, and setListParams then binds
// no parameter for it.
struct TitleKind
{
    const char *caption, *letter;
    int textId;
    const char *text;
};

// The kinds by button; kind "V" has no kind text.
const TitleKind kKinds[] = {
    {"&Számla jogcímek", "S", 9001426, "Számla"},        {"&Raktar", "R", 9002691, "Raktár"},
    {"Be&lső biz. jogcímek", "L", 9001428, "Belső biz."}, {"&Bank jogcímek", "B", 9001425, "Bank"},
    {"&Pénztár jogcímek", "P", 9001427, "Pénztár"},       {"&Vegyes kont. jogcímek", "E", 9001429, "Vegyes kont."},
    {"&Vegyes  jogcímek", "V", 0, ""},                    {"&GK", "G", 9002690, "Gépkocsi"},
    {"&Nyitó jogcímek", "N", 9002689, "Nyitó"},           {"Minden", "M", 0, ""},
};

// The direction texts by kind and direction letter.
struct DirectionText
{
    // The bind parameter in the list query. The query picks it by kind and direction letter joined
    // together: 'S' with 'K' gives :pbk65, 'S' with 'B' gives :pbk66.
    const char *param;
    int textId;
    const char *text;
};
// The last entry, pbk74, is the query's fallback for pairs it does not list, for example any title
// of kind 'V'.
const DirectionText kDirections[] = {
    {"pbk65", 9001465, "Kimenő számla"}, {"pbk66", 9001466, "Bejövő számla"}, {"pbk67", 9001467, "Általános"},
    {"pbk68", 9001468, "Bevétel"},       {"pbk69", 9001469, "Kiadás"},        {"pbk70", 9001470, "Jóváírás"},
    {"pbk71", 9001471, "Terhelés"},      {"pbk74", 9001474, "Egyéb"},
};

// Hooks receive the base class type; this reaches the kind buttons and the date. The cast is
// unchecked, so the hooks of this definition may run only for a form that really is a
// Tfrm_Jogcimek_Karb.
Tfrm_Jogcimek_Karb &titlesOf(TMasterRegisterForm &form)
{
    return static_cast<Tfrm_Jogcimek_Karb &>(form);
}

void setListParams(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    Tfrm_Jogcimek_Karb &titles = titlesOf(form);
    // The letter 'M' makes the query's kind condition true for all rows; another letter keeps the
    // titles of that kind.
    SetRegisterParam(query, QStringLiteral("pkind"), titles.KindLetter());
    SetRegisterParam(query, QStringLiteral("pdate"), titles.validityDate);
    // V and M are skipped, in step with the query, whose TIPUS case has no branch for them; a V
    // title therefore shows an empty type. The other letters are lowered to form the names, so 'S'
    // binds :pt_s.
    for (const TitleKind &kind : kKinds)
        if (kind.textId != 0)
            SetRegisterParam(query, QStringLiteral("pt_%1").arg(QString::fromLatin1(kind.letter).toLower()),
                             GetLangText(kind.textId, QString::fromUtf8(kind.text)));
    for (const DirectionText &d : kDirections)
        SetRegisterParam(query, QString::fromLatin1(d.param), GetLangText(d.textId, QString::fromUtf8(d.text)));
    SetRegisterParam(query, QStringLiteral("ptech_y"), GetLangText(9001417, QStringLiteral("Igen")));
    SetRegisterParam(query, QStringLiteral("ptech_n"), GetLangText(9001418, QStringLiteral("Nem")));
}

// Deleting is refused for a title with sub-titles; both deleting and restoring change only
// the status, keyed by the id.
bool deleteOrRestoreTitle(TMasterRegisterForm &form)
{
    const QString id = form.CurrentValue(QStringLiteral("K_JOGC_ID")).toString();
    // The row's present state decides the direction: a live title is deleted, a deleted one is
    // restored.
    const bool deleted = form.CurrentRowDeleted();
    const QString question = deleted ? GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?"))
                                     : GetLangText(9001345, QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?"));
    if (AppMessageDlg(question, mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return false;
    // The procedure is called only before a deletion, and a result other than 0 stops it. For a
    // restore, the && ends before the call.
    if (!deleted && RunRegisterProc(QStringLiteral("JOGCIM_SZULO_E"), {{QStringLiteral("pID"), id}},
                                    {QStringLiteral("result")})
                            .value(QStringLiteral("result"))
                            .toInt() != 0) {
        AppMessageDlg(GetLangText(9660051, QStringLiteral("A jogcímnek vannak aljogcímei, nem törölhető!")), mtWarning,
                      mbOK);
        return false;
    }
    // Deleting stores status 'N' and torolt 'y'; restoring stores status 'E' and NULL, which is
    // what the empty QVariant binds. The two columns change together, although the list derives
    // its filter, check box and DELETED flag from status alone.
    form.ExecWork(QStringLiteral("update k_jogcimek set status = :pstatus, torolt = :ptorolt where k_jogc_id = :pid"),
                  {{QStringLiteral("pstatus"), deleted ? QStringLiteral("E") : QStringLiteral("N")},
                   {QStringLiteral("ptorolt"), deleted ? QVariant() : QVariant(QStringLiteral("y"))},
                   {QStringLiteral("pid"), id}});
    form.currentCode = id;
    return true;
}

// A modification opens the title editor, for the variant kinds its variant window.
bool modifyTitle(TMasterRegisterForm &form, TRegisterAction action)
{
    // Other actions pass through. A modification is carried out completely in this hook, which is
    // why it returns false for it even after a successful save.
    if (action != TRegisterAction::Modify)
        return true;
    Tfrm_Jogcimek_Karb &titles = titlesOf(form);
    const QString kind = form.CurrentValue(QStringLiteral("K_JOGC_TIPUS")).toString().trimmed().toUpper();
    // In the list of all kinds, the row's own kind is selected first: a 'B' row checks the bank
    // button and the list shrinks to bank titles. Checking a button from code does not emit the
    // group's buttonClicked, so the list has to be refreshed explicitly. The id is taken before
    // the refresh replaces the rows. An empty or unknown kind ends here with a message.
    if (titles.KindLetter() == QLatin1String("M") && kind != QLatin1String("M")) {
        const QString id = form.CurrentValue(QStringLiteral("K_JOGC_ID")).toString();
        if (!titles.CheckKind(kind)) {
            AppMessageDlg(GetLangText(9002858, QStringLiteral("Ismeretlen jogcím típus!")), mtWarning, mbOK);
            return false;
        }
        form.currentCode = id;
        form.RefreshList();
    }
    // The isEmpty test is needed because contains returns true for an empty string; without it a
    // title with no kind would count as a variant.
    const bool variant = QStringLiteral("ENGRV").contains(kind) && !kind.isEmpty();
    if (form.CurrentRowDeleted()) {
        AppMessageDlg(variant ? GetLangText(9001284, QStringLiteral("Törölt rekord nem módosítható!"))
                              : GetLangText(9660052, QStringLiteral("Törölt jogcím nem módosítható!")),
                      mtWarning, mbOK);
        return false;
    }
    // Read again because the refresh above may have changed the current row.
    const QString id = form.CurrentValue(QStringLiteral("K_JOGC_ID")).toString();
    try {
        if (EditAccountingTitle(&form, id, QStringLiteral("U"), variant)) {
            form.currentCode = id;
            form.RefreshList();
        }
    } catch (const std::exception &e) {
        ShowRegisterError(&form, e);
    }
    return false;
}

// listField must be an alias from listSql, since that is where the field's value comes from;
// renaming one means renaming the other.
TRegisterField titleField(const char *name, const char *listField, const char *label)
{
    return TRegisterField{QString::fromLatin1(name), QString::fromLatin1(listField), QString(), 0,
                          QString::fromUtf8(label)};
}

} // namespace

QString AccountingTitleKindText(const QString &letter)
{
    // Trimming and upper-casing make "s " find the text of kind S. V and M have an entry in the
    // table but no text, so they end like an unknown letter.
    const QString trimmed = letter.trimmed().toUpper();
    for (const TitleKind &kind : kKinds)
        if (kind.textId != 0 && trimmed == QLatin1String(kind.letter))
            return GetLangText(kind.textId, QString::fromUtf8(kind.text));
    return QString();
}

namespace qiro::masterdata {

const TRegisterDef &AccountingTitlesRegister()
{
    // Built by the lambda on the first call and shared unchanged by later callers. The hooks
    // capture nothing and take their state from the form or dialog passed to them, so several open
    // forms can use the same definition.
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("frm_Jogcimek_Karb"), 0, QStringLiteral("Jogcímek Karbantartása"), QString());
        d.SetTable(QStringLiteral("K_JOGCIMEK"), QStringLiteral("k_jogcimek"), QStringLiteral("k_jogc_id"),
                   QStringLiteral("K_JOGC_ID"));
        // The id is both the key and the code the user sees. It is text, which is why textKey is
        // set below.
        d.codeField = QStringLiteral("K_JOGC_ID");
        d.descriptionField = QStringLiteral("K_JOGC_MEGNEVEZES");
        d.textKey = true;
        // The upper-case aliases are the names that the columns, the fields and CurrentValue look
        // up. The title's name is the translation from params_name, or its own name where there is
        // none. FKV_SZAM combines two accounts: 381 with 454 gives "T-381 - K-454", while 381
        // without a second account stays "381". An empty valid_date_from or valid_date_to leaves
        // that end of the validity open.
        d.listSql = {
            QStringLiteral("select j.k_jogc_id K_JOGC_ID, nvl(p.description, j.k_jogc_megnevezes) K_JOGC_MEGNEVEZES, "
                           "p.memo MEMO, j.k_jogc_tipus K_JOGC_TIPUS, j.booking_category BOOKING_CATEGORY, j.k_jogc_id JKOD,"),
            QStringLiteral("  j.beki_tipus BEKI_TIPUS, j.k_jogc_fkvszam K_JOGC_FKVSZAM, j.k_jogc_fkvszam_k "
                           "K_JOGC_FKVSZAM_K, j.k_jogc_dimenziok K_JOGC_DIMENZIOK, j.vevo_szall VEVO_SZALL,"),
            QStringLiteral("  case when j.k_jogc_fkvszam_k is null then j.k_jogc_fkvszam else 'T-' || "
                           "j.k_jogc_fkvszam || ' - K-' || j.k_jogc_fkvszam_k end FKV_SZAM,"),
            QStringLiteral("  case when j.alternativ_enabled = 'Y' or j.k_alternativ_enabled = 'Y' then '+' else ' ' "
                           "end ALTER_JEL,"),
            QStringLiteral("  case j.k_jogc_tipus when 'S' then :pt_s when 'R' then :pt_r when 'L' then :pt_l when 'B' "
                           "then :pt_b when 'P' then :pt_p when 'E' then :pt_e when 'G' then :pt_g when 'N' then :pt_n "
                           "end TIPUS, decode(j.status, 'E', 'Y', 'N') STATUSD, j.status STATUS,"),
            QStringLiteral("  case j.k_jogc_tipus || j.beki_tipus when 'SK' then :pbk65 when 'LK' then :pbk65 when "
                           "'SB' then :pbk66 when 'LB' then :pbk66 when 'SM' then :pbk67 when 'PB' then :pbk68 when "
                           "'PK' then :pbk69"),
            QStringLiteral("  when 'BB' then :pbk70 when 'EB' then :pbk70 when 'RB' then :pbk70 when 'NB' then :pbk70 "
                           "when 'GB' then :pbk70 when 'BK' then :pbk71 when 'EK' then :pbk71 when 'RK' then :pbk71 "
                           "when 'NK' then :pbk71 when 'GK' then :pbk71 else :pbk74 end BE_KI,"),
            QStringLiteral("  case j.k_jogc_technikai when 'Y' then :ptech_y when 'N' then :ptech_n end TECHNIKAI, "
                           "t.megnevezes TAX_TYPE_NAME, decode(j.status, 'E', null, 'y') DELETED"),
            QStringLiteral("from k_jogcimek j left join params_name p on p.table_id = 'K_JOGCIMEK' and p.lang_id = "
                           ":langid and p.record_id = j.k_jogc_id left join k_tax_type t on t.tax_type_id = "
                           "j.tax_type_id where 1 = 1"),
            QStringLiteral("and j.status = 'E'"),
            QStringLiteral("and (:pkind = 'M' or j.k_jogc_tipus = :pkind) and (j.valid_date_from is null or "
                           "j.valid_date_from <= :pdate) and (j.valid_date_to is null or j.valid_date_to >= :pdate)"),
            QStringLiteral("order by j.k_jogc_megnevezes"),
        };
        // Counted from zero, entry 9 of listSql is the status condition, the same text as
        // liveFilter. Adding or removing an entry before it means changing this index. The "where
        // 1 = 1" in the entry before keeps the statement valid without the condition.
        d.filterLine = 9;
        d.liveFilter = QStringLiteral("and j.status = 'E'");
        TRegisterColumn status{QStringLiteral("STATUSD"), 0, QStringLiteral("Státusz")};
        status.checkBox = true;
        d.columns = {{QStringLiteral("K_JOGC_ID"), 0, QStringLiteral("Azonosító")},
                     {QStringLiteral("K_JOGC_MEGNEVEZES"), 0, QStringLiteral("Megnevezés"), true},
                     {QStringLiteral("FKV_SZAM"), 0, QStringLiteral("Fkv. szám")},
                     {QStringLiteral("ALTER_JEL"), 0, QStringLiteral("Alternatív")},
                     {QStringLiteral("TIPUS"), 0, QStringLiteral("Típus")},
                     status,
                     {QStringLiteral("BE_KI"), 0, QStringLiteral("Mozgásirány")},
                     {QStringLiteral("TECHNIKAI"), 0, QStringLiteral("Technikai")},
                     {QStringLiteral("TAX_TYPE_NAME"), 0, QStringLiteral("ÁFA típus")}};
        d.viewRight = kTitlesViewRight;
        d.editRight = kTitlesEditRight;
        d.SetDialog(QStringLiteral("frm_Jogcim_Karb_INSUPD"), {9660050, 9660050, 9660050},
                    {QStringLiteral("Jogcím"), QStringLiteral("Jogcím"), QStringLiteral("Jogcím")}, QString());
        d.fields = {titleField("e_id", "K_JOGC_ID", "&Azonosító"), titleField("e_name", "K_JOGC_MEGNEVEZES", "&Megnevezés"),
                    titleField("e_kind", "TIPUS", "&Típus"), titleField("e_direction", "BE_KI", "Mozgás&irány"),
                    titleField("e_account", "FKV_SZAM", "&Főkönyvi szám"),
                    titleField("e_dimensions", "K_JOGC_DIMENZIOK", "&Dimenziók")};
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.beforeOpen = &setListParams;
        d.hooks.deleteRow = &deleteOrRestoreTitle;
        d.hooks.guardAfterRight = &modifyTitle;
        // Viewing shows the title in its editor, read-only.
        d.hooks.editRecord = [](TMasterRegisterForm &form, int mode, int, int, const QVariantMap &, int &) {
            // Mode 2 is viewing. Modifications are already dealt with in modifyTitle, so the other
            // modes do nothing here.
            if (mode == 2) {
                try {
                    EditAccountingTitle(&form, form.CurrentValue(QStringLiteral("K_JOGC_ID")).toString(),
                                        QStringLiteral("N"));
                } catch (const std::exception &e) {
                    ShowRegisterError(&form, e);
                }
            }
            return false;
        };
        d.hooks.panelUpdated = [](TMasterRegisterForm &form) {
            // The title windows add no titles; the delete button keeps its caption both ways.
            form.b_new_rec->setVisible(false);
            form.b_del_rec->setText(GetLangText(9001350, QStringLiteral("Töröltté tesz")));
            // While the master data is locked, modifying and deleting are switched off; this hook
            // leaves the other buttons as they are.
            if (KMMasterDataLocked(false)) {
                form.b_mod_rec->setEnabled(false);
                form.b_del_rec->setEnabled(false);
            }
        };
        d.hooks.keyDown = [](TMasterRegisterForm &form, int key, Qt::KeyboardModifiers modifiers) {
            // True marks the key as handled, so Insert has no effect in this register.
            if (key == Qt::Key_Insert)
                return true;
            // Ctrl+E prints the log also where its button is disabled.
            if (key == Qt::Key_E && (modifiers & Qt::ControlModifier)) {
                RepGuarded(&form, [&form] { titlesOf(form).ShowChangeLog(); });
                form.tv->setFocus();
                return true;
            }
            return false;
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) { dialog.btn_Ok->setEnabled(dialog.mode != 2); };
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

Tfrm_Jogcimek_Karb::Tfrm_Jogcimek_Karb(QWidget *owner) : TMasterRegisterForm(AccountingTitlesRegister(), owner)
{
    // Must be set before the list is first loaded, because setListParams binds it. The picker
    // replaces it with the requested date after construction.
    validityDate = qiro::ClockToday();
    KMNameRegisterButtons(*this);
    b_new_rec->setVisible(false);
    allowNew = false;
    // "Eseménynapló" prints the titles' change log.
    disconnect(b_log, nullptr, this, nullptr);
    // The disconnect before this line removes what was connected from the button to this form, so
    // a click runs just this handler. In the reverse order the new handler would be removed too.
    connect(b_log, &QPushButton::clicked, this, [this] {
        RepGuarded(this, [this] { ShowChangeLog(); });
        tv->setFocus();
    });
    disconnect(b_list, nullptr, this, nullptr);
    connect(b_list, &QPushButton::clicked, this, [this] { ListTitles(); });

    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("gbKinds"));
    auto *row = new QGridLayout(box);
    auto *group = new QButtonGroup(this);
    int i = 0;
    // The buttons are appended in the order of kKinds, and KindLetter and CheckKind rely on the
    // equal indexes. Five go in a row: index 7, the 'G' button, lands in row 1, column 2.
    for (const TitleKind &kind : kKinds) {
        auto *button = new QRadioButton(QString::fromUtf8(kind.caption), box);
        button->setObjectName(QStringLiteral("ZRadio_%1").arg(QLatin1String(kind.letter)));
        group->addButton(button);
        row->addWidget(button, i / 5, i % 5);
        kindButtons << button;
        ++i;
    }
    // The invoice kind is preselected. No list is loaded by this, since buttonClicked answers only
    // to real clicks.
    kindButtons.first()->setChecked(true);
    connect(group, &QButtonGroup::buttonClicked, this, [this] { ZRadioSzamlaClick(); });
    // The cast relies on the base form having a QVBoxLayout. Inserting the box at 0 moves the base
    // form's items down by one, and position 2 for the key line below already counts with that.
    static_cast<QVBoxLayout *>(layout())->insertWidget(0, box);
    // The keys of the grid, on a line below it.
    keyGuide = new QLabel(QStringList{GetLangText(9001348, QStringLiteral("Ins: új")),
                                      GetLangText(9001357, QStringLiteral("Del: törlés")),
                                      GetLangText(9001358, QStringLiteral("Ctrl+Enter: módosítás")),
                                      GetLangText(9200294, QStringLiteral("Ctrl+E: eseménynapló")),
                                      GetLangText(9200047, QStringLiteral("Esc: kilépés"))}
                              .join(u' '),
                          this);
    keyGuide->setObjectName(QStringLiteral("lblKeys"));
    static_cast<QVBoxLayout *>(layout())->insertWidget(2, keyGuide);
    resize(1100, 600);
}

void Tfrm_Jogcimek_Karb::ShowChangeLog()
{
    const QDate today = qiro::ClockToday();
    // The proposal is the whole current year, in 2024 for example 1 January to 31 December.
    QDate from(today.year(), 1, 1), to(today.year(), 12, 31);
    QString site;
    if (!KMSelectPeriod(this, QString(), from, to, false, site, 0))
        return;
    bool lineGuide = true, noDataEntry = true, listAll = true;
    if (!ShowKMListOptions(this, lineGuide, noDataEntry, listAll))
        return;
    // The closing "where 1 = 1" lets later conditions start with "and". A logged type outside the
    // six listed, such as 'R' or 'G', comes out empty.
    QStringList sql{QStringLiteral(
        "select l.k_jogc_id, l.megnev, l.fkvszam, case l.tipus when 'B' then :pt_b when 'S' then :pt_s when 'P' then "
        ":pt_p when 'L' then :pt_l when 'E' then :pt_e when 'M' then :pt_m else '' end tipus, case l.technikai when "
        "'Y' then :pyes when 'N' then :ptech_n else '' end technikai, case l.status when 'E' then :pelo when 'N' then "
        ":pnelo else '' end status, case l.muvelet when 'I' then :pins when 'U' then :pupd else '' end muvelet, "
        "to_char(l.datetime, 'yyyy.mm.dd hh24:mi') modify_date, u.k_ugyi_nev, t.megnevezes tax_type_name, "
        "l.no_konyv, nvl(pe.description, e.k_jogc_megnevezes) elabe, l.termek_ert, l.zentho_code_flag, "
        "nvl(pk.description, k.k_ktg_megnevezes) kts_nev, l.utolagos_elszam, l.szlat_valaszthat, l.hatosagi_dij, "
        "l.not_costcover_to_book, l.system_code from k_jogcim_log l left join k_ugyintezok u on u.k_ugyi_id = "
        "l.k_ugyi_id left join k_tax_type t on t.tax_type_id = l.tax_type_id left join k_jogcimek e on e.k_jogc_id "
        "= l.elabe_jogc_id left join params_name pe on pe.table_id = 'K_JOGCIMEK' and pe.lang_id = :plang and "
        "pe.record_id = l.elabe_jogc_id left join k_koltseghely k on k.k_ktg_id = l.costcover_ktg_id left join "
        "params_name pk on pk.table_id = 'K_KOLTSEGHELY' and pk.lang_id = :plang and pk.record_id = "
        "l.costcover_ktg_id where 1 = 1")};
    // The technical flag's "no" is a text of its own.
    QList<QPair<QString, QVariant>> params = KMChangeLogTextParams();
    // The statement has :ptech_n and no :pno, so the shared entry is taken out instead of being
    // bound without a placeholder.
    params.removeIf([](const QPair<QString, QVariant> &p) { return p.first == QLatin1String("pno"); });
    params << qMakePair(QStringLiteral("ptech_n"), QVariant(GetLangText(9001418, QStringLiteral("Nem"))))
           << qMakePair(QStringLiteral("pt_m"), QVariant(GetLangText(9200578, QStringLiteral("Minden"))))
           << qMakePair(QStringLiteral("plang"), QVariant(RegisterLanguageId()));
    // Supplies the remaining letters of the statement's type case. "M" is added separately above,
    // because AccountingTitleKindText returns an empty string for it.
    for (const char *letter : {"B", "S", "P", "L", "E"})
        params << qMakePair(QStringLiteral("pt_%1").arg(QString::fromLatin1(letter).toLower()),
                            QVariant(AccountingTitleKindText(QString::fromLatin1(letter))));
    if (!listAll) {
        // Column and value are both trimmed, so an id padded with blanks still matches.
        sql << QStringLiteral("and rtrim(l.k_jogc_id) = :pid");
        params << qMakePair(QStringLiteral("pid"), QVariant(CurrentValue(QStringLiteral("K_JOGC_ID")).toString().trimmed()));
    }
    // The filter must come before the order clause, because the lines are joined in sequence.
    // Sorting by title, time and log id keeps the changes of one title together, with the id
    // deciding between equal times.
    KMChangeLogFilter(sql, params, noDataEntry, from, to);
    sql << QStringLiteral("order by l.k_jogc_id, l.datetime, l.id");
    // Each entry names a result column of the statement in upper case, for example KTS_NEV for the
    // name taken from k_koltseghely. An alias changed in the statement has to be changed here as
    // well.
    static const QList<KMReportColumn> first{{0, "Azonosító", "K_JOGC_ID", 60},     {0, "Megnevezés", "MEGNEV", 190},
                                             {0, "Fkv. szám", "FKVSZAM", 90},       {0, "Típus", "TIPUS", 70},
                                             {0, "Technikai", "TECHNIKAI", 50},     {0, "Státusz", "STATUS", 55},
                                             {0, "Művelet", "MUVELET", 60},         {0, "Művelet dátuma", "MODIFY_DATE", 90},
                                             {0, "Ügyintéző", "K_UGYI_NEV", 110}};
    static const QList<KMReportColumn> second{{0, "Áfa típus", "TAX_TYPE_NAME", 90},
                                              {0, "Nem könyvelendő jogcím", "NO_KONYV", 60},
                                              {0, "ELÁBÉ jogcim", "ELABE", 120},
                                              {0, "Termék ért", "TERMEK_ERT", 40},
                                              {0, "Zentho kód", "ZENTHO_CODE_FLAG", 40},
                                              {0, "Költségh", "KTS_NEV", 100},
                                              {0, "Utólagos elsz.", "UTOLAGOS_ELSZAM", 50},
                                              {0, "Számlát", "SZLAT_VALASZTHAT", 40},
                                              {0, "Hatósági", "HATOSAGI_DIJ", 40},
                                              {0, "Költs.", "NOT_COSTCOVER_TO_BOOK", 40},
                                              {0, "system", "SYSTEM_CODE", 40}};
    PreviewRegisterReport(this, GetLangText(9000580, QStringLiteral("Jogcímek eseménynaplója")), first,
                          RegisterQueryRows(sql.join(u' '), params), lineGuide, second);
}

void Tfrm_Jogcimek_Karb::ListTitles()
{
    bool lineGuide = false, noDataEntry = false, listAll = false;
    QString fileName;
    if (!ShowKMListFileOptions(this, lineGuide, noDataEntry, listAll, fileName))
        return;
    if (fileName.isEmpty()) {
        ShowGridExportPrint(this, tv, windowTitle(), windowTitle(), true, true);
        return;
    }
    QFile file(fileName);
    // Truncate discards the earlier content of an existing file. Without the Text flag, line ends
    // stay a plain "\n" on Windows too.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        AppMessageDlg(
            FormatB(GetLangText(9200160, QStringLiteral("A(z) %s állományt egy másik applikáció foglalja. "
                                                        "Szabadítsa fel, kezdje újra!")),
                    {fileName}),
            mtError, mbOK);
        return;
    }
    // The titles as a tab-separated text: code, name, ledger account and kind.
    static const char *const columns[] = {"K_JOGC_ID", "K_JOGC_MEGNEVEZES", "FKV_SZAM", "TIPUS"};
    // The headings are written even if the list is closed or has no rows; the file then consists
    // of this line alone.
    QStringList lines{QStringList{GetLangText(9200179, QStringLiteral("Jogcim kód")),
                                  GetLangText(9200180, QStringLiteral("Megnevezés")),
                                  GetLangText(9200181, QStringLiteral("Fkv. szám")),
                                  GetLangText(9200182, QStringLiteral("Tipus"))}
                          .join(u'\t')};
    TDataSet *titles = q_list.get();
    if (titles && titles->Active()) {
        for (int r = 0; r < titles->RecordCount(); ++r) {
            QStringList values;
            for (const char *column : columns) {
                // A column missing from the data set yields an empty value, so each line keeps its
                // four parts.
                const TField *field = titles->FindField(QLatin1String(column));
                values << (field ? titles->ValueAt(r, field).toString().trimmed() : QString());
            }
            lines << values.join(u'\t');
        }
        // Leaves the data set on its first row, whichever row was current before the export.
        titles->First();
    }
    file.write((lines.join(u'\n') + u'\n').toUtf8());
    file.close();
    AppMessageDlg(GetLangText(9200183, QStringLiteral("A szöveg exportállomány elkészült:")) + u' ' +
                      fileName,
                  mtInformation, mbOK);
}

QString Tfrm_Jogcimek_Karb::KindLetter() const
{
    // Button i belongs to kKinds[i]. With no button checked the result is "M", which lists all
    // kinds.
    for (int i = 0; i < kindButtons.size(); ++i)
        if (kindButtons.at(i)->isChecked())
            return QString::fromLatin1(kKinds[i].letter);
    return QStringLiteral("M");
}

bool Tfrm_Jogcimek_Karb::CheckKind(const QString &letter)
{
    // The comparison is exact, so callers pass a trimmed capital letter. A match only moves the
    // check mark, and refreshing the list is left to the caller.
    for (int i = 0; i < kindButtons.size(); ++i)
        if (letter == QLatin1String(kKinds[i].letter)) {
            kindButtons.at(i)->setChecked(true);
            return true;
        }
    return false;
}

void Tfrm_Jogcimek_Karb::ZRadioSzamlaClick()
{
    // Serves all the kind buttons, not just the invoice one. The refresh picks up the new letter
    // through setListParams. Errors are caught here because an exception must not pass from a slot
    // into Qt's event loop.
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

void ShowAccountingTitles()
{
    if (!HasRight(kTitlesViewRight, false) && !HasRight(kTitlesEditRight, false))
        return;
    OpenRegister([](QWidget *owner) { return new Tfrm_Jogcimek_Karb(owner); });
}

bool SelectAccountingTitle(TAccountingTitleChoice &request)
{
    // The form lives until this function returns, which keeps the reference to its chosen row
    // valid while the result is copied.
    std::unique_ptr<Tfrm_Jogcimek_Karb> form(
        new Tfrm_Jogcimek_Karb(request.owner ? request.owner : QApplication::activeWindow()));
    form->SetChooseMode(true);
    // The date and the kind must be in place before RefreshList, because the query binds them as
    // it opens. An invalid date is replaced by today.
    form->validityDate = request.date.isValid() ? request.date : qiro::ClockToday();
    // An unknown kind letter opens on the invoice titles.
    if (!form->CheckKind(request.kind.trimmed().toUpper()))
        form->kindButtons.first()->setChecked(true);
    // With a locked kind the user stays on the checked button, which is the invoice kind if the
    // requested letter was unknown.
    for (QRadioButton *button : std::as_const(form->kindButtons))
        button->setEnabled(!request.kindLocked);
    form->EnsureSetup();
    form->cachedLangId = RegisterLanguageId();
    try {
        form->RefreshList();
    } catch (const std::exception &e) {
        // The request has not been touched yet, so after a failed load the caller keeps its
        // earlier title.
        ShowRegisterError(form.get(), e);
        return false;
    }
    // Finding the caller's present title needs loaded rows, so this follows the refresh; the panel
    // is filled afterwards to match the row found.
    if (!request.title.k_jogc_id.isEmpty())
        form->LocateBy(QStringLiteral("K_JOGC_ID"), request.title.k_jogc_id, true);
    form->Data_to_panel();
    if (form->exec() != QDialog::Accepted || !form->hasChosen)
        return false;
    const QVariantMap &row = form->chosenRow;
    // Cuts a field to its first character and turns an empty or null value into one blank, so
    // typeLetter and side have exactly one character.
    auto letter = [&row](const char *field) {
        const QString value = row.value(QString::fromLatin1(field)).toString();
        return value.isEmpty() ? QStringLiteral(" ") : value.left(1);
    };
    // The reset clears members that are not filled below, so nothing of the previous title
    // remains. Cancelling returns earlier and leaves the old record intact.
    request.title = tjogcimrec();
    request.title.k_jogc_id = row.value(QStringLiteral("K_JOGC_ID")).toString();
    request.title.name = row.value(QStringLiteral("K_JOGC_MEGNEVEZES")).toString();
    request.title.typeLetter = letter("K_JOGC_TIPUS");
    request.title.side = letter("BEKI_TIPUS");
    return true;
}
