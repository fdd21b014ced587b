/*
 * Keeps the chart of accounts, one list per year: accounts are listed, added, edited, deleted or
 * restored, the chart is copied to the next year, an account's postings are shown, and other
 * dialogs can pick an account. One register definition supplies the SQL, columns and hooks; the
 * hooks cast the generic form or dialog back to Tfokszamfu or Tufokadat_Form to reach its state.
 * Queries read the data and server procedures write it. The year and the picker's settings must be
 * set before a refresh, because setFilters reads them. The changed flag gathers edits until the
 * collector flags are recomputed.
 */
#include "accounting/masterdata/accountingmasterdata.h"
#include "base/numbertext.h"
#include "accounting/masterdata/chartofaccounts.h"

#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"

#include "base/exception.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace {

// Either of the two rights opens the register in ShowChartOfAccounts; copying the chart to another
// year asks for the edit right alone.
const QString kChartViewRight = QStringLiteral("konyvfunc_szlatuk_fut");
const QString kChartEditRight = QStringLiteral("konyvfunc_szlatuk_edit");
// The dimension status holds one letter per dimension id.
constexpr int kStatusLength = 40;
// The line of the list query that holds the picker's filters.
constexpr int kPickerFilterLine = 7;

// Read from the globals at each call, so nothing here keeps an old working year, except a form
// that has already copied it into its own year.
int workingYear()
{
    return KMGlobals().workingYear;
}

// The cast is unchecked. It holds because the hooks calling it belong to ChartOfAccountsRegister,
// the definition Tfokszamfu passes to its base; a different form class using that definition would
// break it.
Tfokszamfu &chartOf(TMasterRegisterForm &form)
{
    return static_cast<Tfokszamfu &>(form);
}

// Normalises one-letter database flags for comparison: " y" becomes "Y", while a null or blank
// value becomes an empty string, which equals no flag letter and so falls to the default case.
QString firstLetter(const QVariant &value)
{
    return value.toString().trimmed().left(1).toUpper();
}

// The number of booked or entered postings of the live (non-collector) accounts with that
// number in the year.
int turnoverCount(const QString &number, int year)
{
    // Matches by number and year rather than by id. The nvl lets accounts whose collector flag is
    // null count as non-collectors; a plain comparison with null would drop them.
    return RegisterQueryRow(QStringLiteral("select count(*) N from fkv_forgalom f join fokonyvi_karton k on "
                                           "k.fkv_id = f.fkv_id where k.fkv_szamlaszam = :pnev and "
                                           "k.fkv_ervenyessegiev = :pev and nvl(k.fkv_gyujtoszam, 'N') <> 'Y'"),
                            {{QStringLiteral("pnev"), number}, {QStringLiteral("pev"), year}})
        .value(QStringLiteral("N"))
        .toInt();
}

// The year a text names: a four-digit number, else 0.
int yearOfText(const QString &text)
{
    bool ok = false;
    const int year = text.trimmed().toInt(&ok);
    // The range check turns down numbers that parse but are not full years: "2024" gives 2024,
    // while "202", "20245", "abc" and an empty text give 0. Callers use the 0 as "no year".
    return ok && year >= 1000 && year <= 9999 ? year : 0;
}

// Handles both directions with one procedure: the row's present state decides the question asked
// and whether "ch" is sent as Y or N. Cancelling the first question leaves before anything is sent
// to the server.
bool deleteOrRestoreAccount(TMasterRegisterForm &form)
{
    Tfokszamfu &chart = chartOf(form);
    const int id = form.CurrentValue(QStringLiteral("FKV_ID")).toInt();
    const bool deleted = form.CurrentRowDeleted();
    QList<QPair<QString, QVariant>> params;
    if (!deleted) {
        if (AppMessageDlg(GetLangText(9001345, QStringLiteral("Biztosan töröltté teszi a kijelölt tételt?")),
                          mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
            return false;
        // "patrak" is added only if the account has turnover and the user agrees to move it.
        // Refusing that second question does not stop the deletion; the procedure then simply gets
        // no "patrak".
        params = {{QStringLiteral("ch"), QStringLiteral("Y")}, {QStringLiteral("pid"), id}};
        // The year in the box is used for the turnover check, and the working year stands in when
        // the box holds no complete year.
        const int boxYear = yearOfText(chart.EditAktev->text());
        const QString number = form.CurrentValue(QStringLiteral("FKV_SZAMLASZAM")).toString();
        if (turnoverCount(number, boxYear > 0 ? boxYear : workingYear()) > 0 &&
            AppMessageDlg(GetLangText(9000406, QStringLiteral("A főkönyvi számon van forgalom. Átrakja a tételeit?")),
                          mtConfirmation, mbOK | mbCancel, mbOK) == mrOk)
            params.append({QStringLiteral("patrak"), QStringLiteral("I")});
    } else {
        if (AppMessageDlg(GetLangText(9001346, QStringLiteral("Visszaállítja a kijelölt tételt?")), mtConfirmation,
                          mbOK | mbCancel, mbCancel) != mrOk)
            return false;
        // A restore asks no question about turnover: "patrak" goes along each time.
        params = {{QStringLiteral("ch"), QStringLiteral("N")},
                  {QStringLiteral("pid"), id},
                  {QStringLiteral("patrak"), QStringLiteral("I")}};
    }
    RunRegisterProc(QStringLiteral("FKV_SZAM_DEL"), params);
    // Set only after the procedure has returned. If it throws, the flag keeps its value and no
    // recomputation of the collector flags is caused by this attempt.
    form.changed = true;
    form.currentId = id;
    form.currentDescription.clear();
    form.RefreshList();
    // A deleted account no longer listed: the first account whose id begins as its id does
    // without its last digit.
    if (!form.LocateBy(QStringLiteral("FKV_ID"), id)) {
        // For id 1234 the search text is "123". A one-digit id leaves an empty text, and the
        // search is skipped, since an empty beginning would fit every row.
        const QString prefix = QString::number(id).chopped(1);
        if (!prefix.isEmpty())
            form.LocateBy(QStringLiteral("FKV_ID"), prefix, true);
        // The current row may have moved to another account, so the panel and its buttons have to
        // be filled again from it.
        form.Data_to_panel();
    }
    // False is returned after success as well as after a cancel: the refresh and the choice of the
    // new current row have already been done above.
    return false;
}

// The picker's filters: postable accounts, current-account kinds and their dimension, each
// value a bound parameter.
void setFilters(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    Tfokszamfu &chart = chartOf(form);
    // Works on a copy of the query's lines and replaces one whole line, so repeated refreshes do
    // not pile up conditions; with no filter set, the line becomes empty again.
    QStringList sql = query.Sql();
    QStringList filter;
    // A collector account passes only if posting on the collector is allowed, meaning its second
    // flag is neither null nor N. Accounts that are not collectors pass regardless.
    if (chart.postableOnly)
        filter << QStringLiteral("and (nvl(f.fkv_gyujtoszam, 'N') <> 'Y' or nvl(f.fkv_gyujtorekont, 'N') <> 'N')");
    // One placeholder per letter: kinds "VS" gives ":pkind0, :pkind1", so the condition reads "in
    // (:pkind0, :pkind1)". The letters themselves never enter the SQL text.
    QStringList kindParams;
    for (int i = 0; i < chart.kinds.size(); ++i)
        kindParams << QStringLiteral(":pkind%1").arg(i);
    if (!kindParams.isEmpty()) {
        filter << QStringLiteral("and f.fkv_folyoszamlas in (%1)").arg(kindParams.join(QStringLiteral(", ")));
        // The dimension narrows the list only together with kinds. A dimension given without kinds
        // has no effect, and 0 means that no dimension is asked for.
        if (chart.dimension != 0)
            filter << QStringLiteral("and f.fkv_folyoszamla_dim_no = :pdimno");
    }
    if (sql.size() > kPickerFilterLine)
        sql[kPickerFilterLine] = filter.join(u' ');
    // The text is stored before the values are bound, and the kind and dimension values are bound
    // under the same conditions that put their placeholders into it. Keep both sides in step when
    // adding a filter.
    query.SetSql(sql);
    SetRegisterParam(query, QStringLiteral("langid"), RegisterLanguageId());
    SetRegisterParam(query, QStringLiteral("paktev"), chart.year);
    for (int i = 0; i < kindParams.size(); ++i)
        SetRegisterParam(query, QStringLiteral("pkind%1").arg(i), QString(chart.kinds.at(i)));
    if (!kindParams.isEmpty() && chart.dimension != 0)
        SetRegisterParam(query, QStringLiteral("pdimno"), chart.dimension);
}

// An empty result is reported with the year, as a year whose chart has not been created yet looks
// the same as a filter that matches nothing.
void openList(TMasterRegisterForm &form, TZRpcClientDBQuery &query)
{
    query.Open();
    if (query.RecordCount() == 0)
        AppMessageDlg(GetLangText(9002127, QStringLiteral("A számlatükör üres")) + QStringLiteral(": ") +
                          QString::number(chartOf(form).year),
                      mtInformation, mbOK);
}

void panelUpdated(TMasterRegisterForm &form)
{
    Tfokszamfu &chart = chartOf(form);
    // Modify and delete need both an editable year and a current row, while a new account needs
    // only the year and the form's allowNew. The details button below ignores the year, so old
    // postings can still be viewed.
    const bool editable = !chart.ReadOnlyYear();
    form.b_new_rec->setEnabled(editable && form.allowNew);
    form.b_mod_rec->setEnabled(editable && form.HasCurrentRow());
    form.b_del_rec->setEnabled(editable && form.HasCurrentRow());
    form.b_del_rec->setText(form.CurrentRowDeleted() ? GetLangText(9001351, QStringLiteral("Visszaállít"))
                                                     : GetLangText(9001350, QStringLiteral("Töröltté tesz")));
    if (chart.reszlet)
        chart.reszlet->setEnabled(form.HasCurrentRow());
}

// The dimensions of turnover an account can require, in the server's order, without the
// account and the date.
QList<QVariantMap> dimensionRows()
{
    // The nvl falls back to the dimension's own name if it has no translation in the user's
    // language. The order by id also fixes the order of the tick list and of the combo filled from
    // these rows.
    return RegisterQueryRows(
        QStringLiteral("select d.dim_id DIM_ID, nvl(p.description, d.megnevezes) MEGNEVEZES from dimenzio_leiro d "
                       "left join params_name p on p.table_id = 'DIMENZIO_LEIRO' and p.lang_id = :langid and "
                       "p.record_id = d.dim_id where d.fo_tipus = '2' and d.dim_id not in (1, 2) order by d.dim_id"),
        {{QStringLiteral("langid"), RegisterLanguageId()}});
}

// The checks run from the cheapest to the one that queries the server, and stop at the first
// failure. The duplicate check comes last because it needs a valid year; without one it would
// search the working year.
bool validateAccount(TMasterEditDialog &dialog)
{
    auto &form = static_cast<Tufokadat_Form &>(dialog);
    if (dialog.Text(QStringLiteral("NEV")).isEmpty())
        return dialog.Refuse(9001163, QStringLiteral("A megnevezés nem lehet üres!"), QStringLiteral("NEV"));
    if (dialog.Text(QStringLiteral("KOD")).isEmpty())
        return dialog.Refuse(9001164, QStringLiteral("A főkönyvi szám nem lehet üres!"), QStringLiteral("KOD"));
    // The chart is kept per year: the year must be one.
    if (yearOfText(dialog.Text(QStringLiteral("ervev"))) == 0)
        return dialog.Refuse(9001165, QStringLiteral("Az érvényesség éve nem lehet üres!"), QStringLiteral("ervev"));
    return !form.NameIsDuplicate(true);
}

// Saves the account itself first and then its statement breakdown. The hook's second argument is
// ignored, since the full parameter list is built here under the procedures' own names.
void writeAccount(TMasterEditDialog &dialog, const QList<QPair<QString, QVariant>> &)
{
    auto &form = static_cast<Tufokadat_Form &>(dialog);
    // Mode 0 is a new account and mode 2 a plain view, as FillFromRow shows; anything else that
    // reaches this point is an update of recordId.
    const bool insert = dialog.mode == 0;
    const QString number = dialog.Text(QStringLiteral("KOD"));
    const QString yearText = dialog.Text(QStringLiteral("ervev"));
    QList<QPair<QString, QVariant>> params;
    if (insert) {
        // An account under a parent with turnover: the server may move the parent's items.
        QVariant move;
        // The parent is found by dropping the last character: a new account 3111 asks about
        // turnover on 311. A one-character number has no parent, so no query is made.
        const QString parent = number.chopped(1);
        if (!parent.isEmpty() && turnoverCount(parent, yearOfText(yearText)) >= 1 &&
            AppMessageDlg(GetLangText(9000146, QStringLiteral("A szülő főkönyvi számon van forgalom. Átrakja a "
                                                              "tételeit az új főkönyvi számra?")),
                          mtConfirmation, mbOK | mbCancel, mbOK) == mrOk)
            move = QStringLiteral("I");
        // Sent for a new account in every case; it stays null if the parent has no turnover or the
        // user declines the move.
        params.append({QStringLiteral("patrak"), move});
    } else {
        params.append({QStringLiteral("pid"), dialog.recordId});
    }
    // The letters stand in the order of the combo entries, so the combo index is the array index.
    // Reordering the entries in the dialog without these tables would store the wrong letter, and
    // FillFromRow decodes by the same order.
    static const char *const kVat[] = {"", "V", "F"};
    static const char *const kTechnical[] = {"", "O", "C", "I", "F"};
    // Clamping keeps the index inside the table even if nothing is selected: index -1 becomes 0,
    // the entry for no VAT, and the same holds for the technical property below.
    const int vat = std::clamp(form.afa->currentIndex(), 0, 2);
    const int technical = std::clamp(form.Combo_techTul->currentIndex(), 0, 4);
    params.append({QStringLiteral("pszamlaszam"), number});
    params.append({QStringLiteral("pMegnevezes"), dialog.Text(QStringLiteral("NEV"))});
    params.append({QStringLiteral("pafa"), QString::fromLatin1(kVat[vat])});
    // The normal account is sent as null, unlike the VAT code above, which is sent as an empty
    // text.
    params.append({QStringLiteral("ptechnikai"),
                   technical == 0 ? QVariant() : QVariant(QString::fromLatin1(kTechnical[technical]))});
    params.append({QStringLiteral("pgyujto"), form.GYUJTO->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")});
    params.append(
        {QStringLiteral("pgyujtokont"), form.GYKONYV->isChecked() ? QStringLiteral("Y") : QStringLiteral("N")});
    if (form.variable->isChecked())
        params.append({QStringLiteral("pVARIABLE_SYMBOL"), QStringLiteral("Y")});
    if (form.Curr->isChecked())
        params.append({QStringLiteral("pCURR"), QStringLiteral("Y")});
    params.append({QStringLiteral("pev"), yearText});
    // On an update the two foreign names are sent even if empty, so that a cleared name reaches
    // the server; on an insert an empty one is left out. The sixth character of the field name, 1
    // or 2, selects the parameter.
    for (const char *name : {"IDNEV1", "IDNEV2"}) {
        const QString foreign = dialog.Text(QString::fromLatin1(name));
        if (!insert || !foreign.isEmpty())
            params.append({name[5] == '1' ? QStringLiteral("pinev1") : QStringLiteral("pinev2"), foreign});
    }
    params.append({QStringLiteral("plang"), dialog.langId});
    params.append({QStringLiteral("pdim"), form.DimensionStatus()});
    static const char *const kKinds[] = {"V", "S", "N"};
    // No selection (-1) counts as N, neither customer nor supplier. For a new account this is what
    // is stored if the user never touches the combo.
    const int kind = form.ZGrfolyosz->currentIndex();
    const QString kindLetter = QString::fromLatin1(kKinds[kind >= 0 && kind <= 2 ? kind : 2]);
    params.append({QStringLiteral("pfoly_sz"), kindLetter});
    // For kind N the dimension is sent as 0, whatever the combo still shows. With V or S and no
    // dimension chosen, the empty combo data also converts to 0.
    params.append({QStringLiteral("pfoly_sz_dim"),
                   kindLetter == QLatin1String("N") ? 0 : form.DBLOOKUPCOMBOBOX1->currentData().toInt()});
    // The insert must come before the breakdown calls, because the id returned by the server is
    // stored in recordId and the breakdown rows refer to it.
    if (insert)
        dialog.recordId =
            RunRegisterProc(QStringLiteral("FOKSZ_INS"), params, {QStringLiteral("pid")}).value("pid").toInt();
    else
        RunRegisterProc(QStringLiteral("FOKSZ_UPD"), params);
    // The statement breakdown is written anew in the order of its columns.
    RunRegisterProc(QStringLiteral("fkv_foksz_dim_del"), {{QStringLiteral("pfkv_id"), dialog.recordId}});
    // All old rows were removed just above, so a column the user has hidden disappears simply by
    // not being inserted again.
    for (const auto &[dimension, position] : form.Breakdown())
        RunRegisterProc(QStringLiteral("fkv_foksz_dim_ins"), {{QStringLiteral("pfkv_id"), dialog.recordId},
                                                               {QStringLiteral("psorsz"), position},
                                                               {QStringLiteral("pdim"), QString::number(dimension)}});
}

TRegisterField accountField(const char *name, const char *listField, const char *label, int maxLength)
{
    TRegisterField f{QString::fromLatin1(name), QString::fromLatin1(listField), QString(), 0,
                     QString::fromUtf8(label)};
    f.maxLength = maxLength;
    return f;
}

TRegisterColumn chartColumn(const char *field, const char *caption, bool sorted = false)
{
    return {QString::fromLatin1(field), 0, QString::fromUtf8(caption), sorted};
}

} // namespace

namespace qiro::masterdata {

// The definition is built once, at the first call, and the same object is returned from then on,
// so forms and dialogs can hold the reference. Because it is shared, state belonging to one window
// is kept in the form and not here.
const TRegisterDef &ChartOfAccountsRegister()
{
    static const TRegisterDef def = [] {
        TRegisterDef d;
        d.SetWindow(QStringLiteral("fokszamfu"), 0, QStringLiteral("Főkönyvi számok karbantartása"), QString());
        d.SetTable(QStringLiteral("FOKONYVI_KARTON"), QStringLiteral("fokonyvi_karton"), QStringLiteral("fkv_id"),
                   QStringLiteral("FKV_ID"));
        d.codeField = QStringLiteral("FKV_SZAMLASZAM");
        d.descriptionField = QStringLiteral("FKV_MEGNEVEZES");
        // The position of the lines matters: index 6 is the filter for deleted accounts and index
        // 7, empty here, is filled by setFilters. A line added above them shifts both. The columns
        // that the grid does not show are also needed: SelectLedgerAccount reads them by name, and
        // FillFromRow looks up the same names.
        d.listSql = {
            QStringLiteral("select f.fkv_id FKV_ID, f.fkv_szamlaszam FKV_SZAMLASZAM, nvl(p.description, "
                           "f.fkv_megnevezes) FKV_MEGNEVEZES, f.fkv_idegennev1 FKV_IDEGENNEV1,"),
            QStringLiteral("  f.fkv_idegennev2 FKV_IDEGENNEV2, f.fkv_ervenyessegiev FKV_ERVENYESSEGIEV, "
                           "nvl(f.fkv_torolt, 'N') FKV_TOROLT, f.fkv_gyujtoszam FKV_GYUJTOSZAM,"),
            QStringLiteral("  f.fkv_gyujtorekont FKV_GYUJTOREKONT, f.fkv_dimenzio_status FKV_DIMENZIO_STATUS, "
                           "f.fkv_folyoszamlas FKV_FOLYOSZAMLAS, f.fkv_folyoszamla_dim_no FKV_FOLYOSZAMLA_DIM_NO,"),
            QStringLiteral("  f.fkv_afa FKV_AFA, f.technikai_tul TECHNIKAI_TUL, f.variable_symbol VARIABLE_SYMBOL, "
                           "f.curr CURR, f.fkv_tnyito FKV_TNYITO, f.fkv_knyito FKV_KNYITO, f.fkv_tegyenleg "
                           "FKV_TEGYENLEG,"),
            QStringLiteral("  f.fkv_kegyenleg FKV_KEGYENLEG, f.muvelet MUVELET, f.k_ugyi_id K_UGYI_ID, :langid "
                           "LANGID, decode(f.fkv_torolt, 'Y', 'y', null) DELETED"),
            QStringLiteral("from fokonyvi_karton f left join params_name p on p.table_id = 'FOKONYVI_KARTON' and "
                           "p.lang_id = :langid and p.record_id = f.fkv_id where f.fkv_ervenyessegiev = :paktev"),
            QStringLiteral("and nvl(f.fkv_torolt, 'N') <> 'Y'"),
            QString(),
            QStringLiteral("order by f.fkv_szamlaszam"),
        };
        // Must point at the line holding the same text as liveFilter, counted from 0. The picker's
        // filter line follows directly after it.
        d.filterLine = 6;
        d.liveFilter = QStringLiteral("and nvl(f.fkv_torolt, 'N') <> 'Y'");
        d.columns = {chartColumn("FKV_SZAMLASZAM", "Számlaszám", true),
                     chartColumn("FKV_MEGNEVEZES", "Megnevezés"),
                     chartColumn("FKV_IDEGENNEV1", "Idegen név I."),
                     chartColumn("FKV_IDEGENNEV2", "Idegen név II."),
                     chartColumn("FKV_ERVENYESSEGIEV", "Év"),
                     chartColumn("FKV_TOROLT", "Törölt"),
                     chartColumn("FKV_GYUJTOSZAM", "Gyüjtő"),
                     chartColumn("FKV_FOLYOSZAMLAS", "Folyószámla"),
                     chartColumn("FKV_AFA", "ÁFA"),
                     chartColumn("VARIABLE_SYMBOL", "Variabilis szimbolum kötelező"),
                     chartColumn("CURR", "Deviza kötelező")};
        d.viewRight = kChartViewRight;
        d.editRight = kChartEditRight;
        d.SetDialog(QStringLiteral("ufokadat_Form"), {9001596, 9001597, 9001598},
                    {QStringLiteral("Új főkönyvi szám"), QStringLiteral("Főkönyvi szám módosítása"),
                     QStringLiteral("Főkönyvi szám megtekintése")},
                    QString());
        // The hooks cast the dialog to Tufokadat_Form without a check, so the factory has to go on
        // creating that class or one derived from it.
        d.dialogFactory = MakeRegisterDialog<Tufokadat_Form>;
        // The field names are the keys by which the dialog code finds its editors and texts: KOD,
        // NEV, IDNEV1, IDNEV2 and ervev. Renaming one here means renaming it in the validation,
        // writing and filling code too.
        TRegisterField number = accountField("KOD", "FKV_SZAMLASZAM", "Főkönyvi szám", 12);
        number.firstFocus = true;
        d.fields = {number, accountField("NEV", "FKV_MEGNEVEZES", "M&egnevezés:", 80),
                    accountField("IDNEV1", "FKV_IDEGENNEV1", "&Idegen név első", 80),
                    accountField("IDNEV2", "FKV_IDEGENNEV2", "I&degen név második", 80),
                    accountField("ervev", "FKV_ERVENYESSEGIEV", "&Érvényesség éve", 4)};
        // writeAccount passes the language itself as "plang", so no separate language parameter is
        // named here.
        d.langParam.clear();
        d.commitParam = false;
        d.hooks.beforeOpen = &setFilters;
        d.hooks.loadList = &openList;
        d.hooks.panelUpdated = &panelUpdated;
        d.hooks.deleteRow = &deleteOrRestoreAccount;
        // In a read-only year a request to modify is turned into a view of the row and the edit is
        // refused. The final return then refuses new and delete in such a year; in an editable
        // year every action goes on.
        d.hooks.guardBeforeRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            // Years before the previous one are only viewed.
            if (action == TRegisterAction::Modify && chartOf(form).ReadOnlyYear()) {
                form.Show_data_Click();
                return false;
            }
            return !(chartOf(form).ReadOnlyYear() && action != TRegisterAction::Modify);
        };
        d.hooks.guardAfterRight = [](TMasterRegisterForm &form, TRegisterAction action) {
            // Deleting is left out here because deleteOrRestoreAccount sets the flag itself, and
            // only once its procedure has run.
            if (action != TRegisterAction::Delete)
                form.changed = true;
            return true;
        };
        // A new account starts with the year in the box, so it lands in the chart the user is
        // looking at and not necessarily in the working year.
        d.hooks.newValues = [](TMasterRegisterForm &form, QVariantMap &values) {
            values.insert(QStringLiteral("FKV_ERVENYESSEGIEV"), chartOf(form).EditAktev->text().trimmed());
        };
        // Recomputes the flags for edits made since the last change of year; YearOrDeletedChanged
        // has dealt with the earlier ones. A form opened as a picker skips this.
        d.hooks.closed = [](TMasterRegisterForm &form, bool changed) {
            if (changed && !form.chooseMode)
                chartOf(form).UpdateCollectorFlags(chartOf(form).year);
        };
        d.hooks.setupDialog = [](TMasterEditDialog &dialog) { static_cast<Tufokadat_Form &>(dialog).FillFromRow(); };
        d.hooks.validate = &validateAccount;
        d.hooks.write = &writeAccount;
        return d;
    }();
    return def;
}

} // namespace qiro::masterdata

// ---------------------------------------------------------------------------------
// The register

Tfokszamfu::Tfokszamfu(QWidget *owner) : TMasterRegisterForm(ChartOfAccountsRegister(), owner)
{
    // Set before the year box is created, because the box takes its first text from it.
    year = workingYear();
    resize(1000, 600);
    KMNameRegisterButtons(*this);
    b_list->setText(GetLangText(9660004, QStringLiteral("Nyomtatás")));
    b_log->setVisible(false);
    // The list prints through the shared grid export and print window.
    disconnect(b_list, nullptr, this, nullptr);
    // Connected after the disconnect above; the other way round, the disconnect would remove this
    // handler as well.
    connect(b_list, &QPushButton::clicked, this, [this] { ShowGridExportPrint(this, tv, QString(), QString(), true, true); });
    connect(cbx_deleted_too, &QCheckBox::clicked, this, [this] { YearOrDeletedChanged(); });
    // A deleted account stands out in light red with black text.
    tv->OnCustomDrawRow = [this](int row, bool selected, QColor &text, QColor &brush) {
        // The query may be missing or closed when the grid paints, so the field is looked up only
        // on an active one. Without the field no row is coloured.
        const TField *deleted =
            q_list && q_list->Active() ? q_list->FindField(QStringLiteral("FKV_TOROLT")) : nullptr;
        // A painted row need not be the record of the same index, since the grid can be sorted.
        // The position is negative if no record belongs to the row, and the row is then left as it
        // is.
        const int position = tv->RowPosition(row);
        if (selected || !deleted || position < 0 ||
            q_list->ValueAt(position, deleted).toString().trimmed() != QLatin1String("Y"))
            return;
        brush = QColor(255, 225, 225);
        text = Qt::black;
    };

    auto *yearRow = new QHBoxLayout;
    auto *label = new QLabel(GetLangText(9660007, QStringLiteral("&Év:")), this);
    EditAktev = new QLineEdit(QString::number(year), this);
    EditAktev->setObjectName(QStringLiteral("EditAktev"));
    EditAktev->setMaxLength(4);
    EditAktev->setMaximumWidth(80);
    label->setBuddy(EditAktev);
    yearRow->addWidget(label);
    yearRow->addWidget(EditAktev);
    yearRow->addStretch(1);
    // The year's own actions stand by the year.
    BtnMasol = NamedButton(this, "BtnMasol", 9660005, "Számlatükör másolása");
    reszlet = NamedButton(this, "reszlet", 9660006, "Részletek");
    yearRow->addWidget(BtnMasol);
    yearRow->addWidget(reszlet);
    connect(BtnMasol, &QPushButton::clicked, this, [this] { BtnMasolClick(); });
    connect(reszlet, &QPushButton::clicked, this, [this] { reszletClick(); });
    // Puts the year row above everything else. The unchecked cast relies on the base form's top
    // layout being a QVBoxLayout.
    static_cast<QVBoxLayout *>(layout())->insertLayout(0, yearRow);
    // textEdited fires for typing but not for setText. Code that sets the box must therefore call
    // EditAktevChange itself, as YearOrDeletedChanged and SelectLedgerAccount do.
    connect(EditAktev, &QLineEdit::textEdited, this, [this] { EditAktevChange(); });
    // editingFinished also fires when the box merely loses focus; comparing with the year shown
    // avoids a needless reload. An invalid text yields 0, differs from any year shown, and so
    // reaches the warning.
    connect(EditAktev, &QLineEdit::editingFinished, this, [this] {
        if (yearOfText(EditAktev->text()) != year)
            YearOrDeletedChanged();
    });
    // The keys of the list, as its hint.
    tv->setToolTip(QStringList{GetLangText(9001348, QStringLiteral("Ins: új")), GetLangText(9001357, QStringLiteral("Del: törlés")),
                        GetLangText(9001358, QStringLiteral("Ctrl+Enter: módosítás")),
                        GetLangText(9001365, QStringLiteral("Enter: megtekintés")),
                        GetLangText(9200047, QStringLiteral("Esc: kilépés"))}
                .join(u' '));
}

// With working year 2025 the limit is "2024": 2023 is read-only, 2024 and 2025 are not. A
// half-typed "20" sorts before "2024", so the edit buttons are off until the year is complete. The
// panel is refreshed to apply this, but the list is not reloaded yet.
void Tfokszamfu::EditAktevChange()
{
    // Compared as text, as the year box holds it.
    m_readOnlyYear = EditAktev->text() < QString::number(workingYear() - 1);
    BtnMasol->setEnabled(true);
    Data_to_panel();
}

// Serves both the year box and the box for showing deleted accounts, which is why the year may be
// unchanged here. The list is reloaded in either case.
void Tfokszamfu::YearOrDeletedChanged()
{
    const int typed = yearOfText(EditAktev->text());
    if (typed == 0) {
        // The list needs a four-digit year: the box goes back to the year shown.
        AppMessageDlg(GetLangText(9660008, QStringLiteral("Az év négy számjegyű szám legyen!")), mtWarning, mbOK);
        EditAktev->setText(QString::number(year));
        EditAktevChange();
        return;
    }
    // Kept because the pending edits were made in the year shown until now; the collector flags
    // have to be recomputed for that year and not for the newly typed one.
    const int former = year;
    year = typed;
    try {
        RefreshList();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
    if (changed)
        UpdateCollectorFlags(former);
    // Cleared so that closing the form does not recompute flags already handled here.
    changed = false;
    // The focus moves to the list only after a real change of year; toggling the deleted accounts
    // leaves it where it was.
    if (typed != former)
        tv->setFocus();
}

// Lets the server work out again which accounts of the year are collectors. Adding or deleting
// accounts can change that for their parents, and the dialog does not allow the flag to be set by
// hand.
void Tfokszamfu::UpdateCollectorFlags(int ofYear)
{
    try {
        RunRegisterProc(QStringLiteral("set_fokonyvi_karton_gyujtoe"), {{QStringLiteral("pev"), ofYear}});
    } catch (const std::exception &) {
        // The flags are recomputed at the next change; the list stays usable meanwhile.
    }
}

// Copies from the year in the box to the one after it: with 2024 typed, the question shows
// "2024->2025". The default answer is No, and an incomplete year ends the call without a message.
// The list stays on its own year afterwards.
void Tfokszamfu::BtnMasolClick()
{
    if (!HasRight(kChartEditRight, true))
        return;
    const int from = yearOfText(EditAktev->text());
    if (from == 0)
        return;
    const QString question = GetLangText(9001973, QStringLiteral("Átmásolja a számlatükröt?")) + u' ' +
                             QString::number(from) + QStringLiteral("->") + QString::number(from + 1);
    if (AppMessageDlg(question, mtConfirmation, mbYes | mbNo, mbNo) != mrYes)
        return;
    try {
        RunRegisterProc(QStringLiteral("SZLATUKOR_MASOL"), {{QStringLiteral("pmit"), from},
                                                             {QStringLiteral("phova"), from + 1},
                                                             {QStringLiteral("plang"), RegisterLanguageId()}});
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

bool Tfokszamfu::eventFilter(QObject *watched, QEvent *event)
{
    // Typing a character in the grid first sorts by the column it would be looked for in: a digit
    // selects the account number, any other printable character the name. Ctrl combinations are
    // left alone, as they are commands.
    if (watched == tv && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const QString typed = key->text();
        if (!typed.isEmpty() && typed.at(0).isPrint() && !(key->modifiers() & Qt::ControlModifier)) {
            const QString field =
                typed.at(0).isDigit() ? QStringLiteral("FKV_SZAMLASZAM") : QStringLiteral("FKV_MEGNEVEZES");
            TZcxGridDBColumn *sorted = tv->ColumnByFieldName(field);
            // Only an unsorted column is changed. If the list is already sorted by it, in either
            // direction, the user's order stays and the grid is not arranged again at every key.
            if (sorted && sorted->SortOrder() == qiro::grid::SortOrder::None) {
                // Every column is cleared first, so the chosen one becomes the single sort key and
                // does not join an earlier one.
                for (int i = 0; i < tv->ColumnCount(); ++i) {
                    tv->GetColumn(i)->SetSortOrder(qiro::grid::SortOrder::None);
                    tv->GetColumn(i)->SetSortIndex(-1);
                }
                sorted->SetSortOrder(qiro::grid::SortOrder::Ascending);
                sorted->SetSortIndex(0);
                tv->ApplyArrangement();
            }
        }
    }
    // The key is always passed on, so the base form still handles it, now with the new order in
    // place.
    return TMasterRegisterForm::eventFilter(watched, event);
}

void Tfokszamfu::reszletClick()
{
    if (!HasCurrentRow())
        return;
    // The try also covers the construction, because the window runs its queries in the constructor
    // and a failing server call surfaces there.
    try {
        Tfoksztetf window(CurrentValue(QStringLiteral("FKV_ID")).toInt(), this);
        window.exec();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
    }
}

// ---------------------------------------------------------------------------------
// The account data window

Tufokadat_Form::Tufokadat_Form(QWidget *owner) : TMasterEditDialog(ChartOfAccountsRegister(), owner)
{
    auto *flags = new QHBoxLayout;
    auto check = [&](QCheckBox *&box, const char *name, int textId, const char *text) {
        box = new QCheckBox(GetLangText(textId, QString::fromUtf8(text)), pnl_edit);
        box->setObjectName(QLatin1String(name));
        flags->addWidget(box);
    };
    check(GYUJTO, "GYUJTO", 9660009, "Gyüjtő szám");
    check(GYKONYV, "GYKONYV", 9660010, "Gyüjtőre könyvel");
    check(variable, "variable", 9660011, "Variabilis szimbólum");
    check(Curr, "Curr", 9660012, "Deviza");
    // The collector flag is shown but cannot be edited. writeAccount sends back what was loaded,
    // which is N for a new account, and the server procedure called by UpdateCollectorFlags
    // recomputes it.
    GYUJTO->setEnabled(false);
    flags->addStretch(1);

    auto combo = [&](QComboBox *&box, const char *name, const QStringList &items) {
        box = new QComboBox(pnl_edit);
        box->setObjectName(QLatin1String(name));
        box->addItems(items);
    };
    // The order of the entries is part of the stored format: the index is translated to a letter
    // in writeAccount and back in FillFromRow. This applies to the next two combos too.
    combo(afa, "afa",
          {GetLangText(9660013, QStringLiteral("Nem áfa")), GetLangText(9660014, QStringLiteral("Visszaigényelhető áfa")),
           GetLangText(9660015, QStringLiteral("Fizetendő áfa"))});
    combo(Combo_techTul, "Combo_techTul",
          {GetLangText(9001699, QStringLiteral("Normál fkv. szám")), GetLangText(9001700, QStringLiteral("Nyitó mérleg számla")),
           GetLangText(9001701, QStringLiteral("Záró mérleg számla")),
           GetLangText(9001934, QStringLiteral("Folyószámla átvezetés")), GetLangText(9001947, QStringLiteral("Nem látható"))});
    combo(ZGrfolyosz, "ZGrfolyosz",
          {GetLangText(9660016, QStringLiteral("Vevő")), GetLangText(9660017, QStringLiteral("Szállító")),
           GetLangText(9660018, QStringLiteral("Egyiksem"))});
    combo(DBLOOKUPCOMBOBOX1, "DBLOOKUPCOMBOBOX1", {});
    auto *choices = new QFormLayout;
    choices->addRow(GetLangText(9660019, QStringLiteral("ÁFA")), afa);
    choices->addRow(GetLangText(9660020, QStringLiteral("&Technikai tulajdonság")), Combo_techTul);
    choices->addRow(GetLangText(9660021, QStringLiteral("Folyószámla")), ZGrfolyosz);
    choices->addRow(GetLangText(9660022, QStringLiteral("Folyószámla analitika tipusa")), DBLOOKUPCOMBOBOX1);

    TALCA_BOX = new QListWidget(pnl_edit);
    TALCA_BOX->setObjectName(QStringLiteral("TALCA_BOX"));
    ZDBGrKivonat = new QListWidget(pnl_edit);
    ZDBGrKivonat->setObjectName(QStringLiteral("ZDBGrKivonat"));
    // The breakdown's order is the user's to set by dragging.
    ZDBGrKivonat->setDragDropMode(QAbstractItemView::InternalMove);
    // The same rows fill the tick list and the combo for the current account's dimension, both
    // carrying the dimension id as user data. The query runs each time the dialog is created.
    for (const QVariantMap &row : dimensionRows()) {
        auto *item = new QListWidgetItem(row.value(QStringLiteral("MEGNEVEZES")).toString(), TALCA_BOX);
        item->setData(Qt::UserRole, row.value(QStringLiteral("DIM_ID")).toInt());
        // The user-tristate flag lets a click also reach the grey state, which stands for "allowed
        // but not required"; without it only the two outer states could be chosen.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsUserTristate);
        item->setCheckState(Qt::Unchecked);
        DBLOOKUPCOMBOBOX1->addItem(item->text(), item->data(Qt::UserRole));
    }
    // Qt selects the first entry when an empty combo is filled. Resetting to -1 keeps that
    // dimension from looking chosen and from being saved.
    DBLOOKUPCOMBOBOX1->setCurrentIndex(-1);
    // Connected after the list has been filled, so that setting up the items does not trigger the
    // handler.
    connect(TALCA_BOX, &QListWidget::itemChanged, this,
            [this](QListWidgetItem *item) { TALCA_BOXClick(TALCA_BOX->row(item)); });
    connect(ZGrfolyosz, &QComboBox::currentIndexChanged, this,
            [this](int index) { DBLOOKUPCOMBOBOX1->setEnabled(index >= 0); });

    auto *dims = new QGridLayout;
    auto *dimLabel = new QLabel(GetLangText(9002836, QStringLiteral("Kötelező dimenziók")), pnl_edit);
    auto *dimHint = new QLabel(GetLangText(9002837, QStringLiteral("Pipa: kötelező, szürke: lehet, üres: nem "
                                                                    "használható")),
                               pnl_edit);
    dimHint->setWordWrap(true);
    dims->addWidget(dimLabel, 0, 0);
    dims->addWidget(new QLabel(GetLangText(9660023, QStringLiteral("Kivonat bontása")), pnl_edit), 0, 1);
    dims->addWidget(TALCA_BOX, 1, 0);
    dims->addWidget(ZDBGrKivonat, 1, 1);
    dims->addWidget(dimHint, 2, 0, 1, 2);

    // The row count is taken once, before anything is added; the three blocks then go below the
    // generated fields at fixed offsets and span all columns.
    const int row = editLayout->rowCount();
    editLayout->addLayout(flags, row, 0, 1, editLayout->columnCount());
    editLayout->addLayout(choices, row + 1, 0, 1, editLayout->columnCount());
    editLayout->addLayout(dims, row + 2, 0, 1, editLayout->columnCount());

    if (auto *number = qobject_cast<QLineEdit *>(Field(QStringLiteral("KOD"))))
        connect(number, &QLineEdit::editingFinished, this, [this] { kodExit(); });
    // Gives the duplicate warning as soon as the name is left, without blocking the user;
    // validateAccount repeats the check on saving, and there it does refuse.
    if (auto *name = qobject_cast<QLineEdit *>(Field(QStringLiteral("NEV"))))
        connect(name, &QLineEdit::editingFinished, this, [this] {
            if (mode != 2)
                NameIsDuplicate(true);
        });
    // The validator only restricts typing to digits up to 9999. A short year such as 20 still gets
    // through and is refused by validateAccount.
    if (auto *yearEdit = qobject_cast<QLineEdit *>(Field(QStringLiteral("ervev"))))
        yearEdit->setValidator(new QIntValidator(0, 9999, yearEdit));
}

// Loads the editors the generic dialog does not know from the extra values of the row. Its three
// cases are a new account with defaults, an edit with everything filled, and a view that stops
// before the VAT, technical property and breakdown.
void Tufokadat_Form::FillFromRow()
{
    // Number and year identify the account within the charts, so they can be entered only for a
    // new one.
    Field(QStringLiteral("KOD"))->setEnabled(mode == 0);
    Field(QStringLiteral("ervev"))->setEnabled(mode == 0);
    btn_Ok->setEnabled(mode != 2);
    ZDBGrKivonat->clear();
    if (mode == 0) {
        afa->setCurrentIndex(0);
        Combo_techTul->setCurrentIndex(0);
        // A new account starts with no current-account kind selected, and the dimension combo
        // stays disabled until one is. The explicit disable is needed because an index that is
        // already -1 sends no change signal.
        ZGrfolyosz->setCurrentIndex(-1);
        DBLOOKUPCOMBOBOX1->setEnabled(false);
        return;
    }
    GYUJTO->setChecked(firstLetter(extra.value(QStringLiteral("FKV_GYUJTOSZAM"))) == u'Y');
    const QString onCollector = firstLetter(extra.value(QStringLiteral("FKV_GYUJTOREKONT")));
    GYKONYV->setChecked(onCollector == u'Y' || onCollector == u'I');
    variable->setChecked(firstLetter(extra.value(QStringLiteral("VARIABLE_SYMBOL"))) == u'Y');
    Curr->setChecked(firstLetter(extra.value(QStringLiteral("CURR"))) == u'Y');
    const QString kind = firstLetter(extra.value(QStringLiteral("FKV_FOLYOSZAMLAS")));
    ZGrfolyosz->setCurrentIndex(kind == u'V' ? 0 : kind == u'S' ? 1 : 2);
    // If the stored dimension is 0 or is not on the list, findData gives -1 and the combo shows
    // nothing, which is saved as 0 again.
    DBLOOKUPCOMBOBOX1->setCurrentIndex(
        DBLOOKUPCOMBOBOX1->findData(extra.value(QStringLiteral("FKV_FOLYOSZAMLA_DIM_NO")).toInt()));
    const QString status = extra.value(QStringLiteral("FKV_DIMENZIO_STATUS")).toString().toUpper();
    {
        // Without the blocker each tick set here would call TALCA_BOXClick, which adds a visible
        // column to the breakdown. The columns are built further down, hidden at first.
        const QSignalBlocker block(TALCA_BOX);
        for (int i = 0; i < TALCA_BOX->count(); ++i) {
            QListWidgetItem *item = TALCA_BOX->item(i);
            // The inverse of DimensionStatus: dimension 3 is read from index 2. A status shorter
            // than the id, or an empty one, reads as N, so old or missing values leave the
            // dimension unticked.
            const int at = item->data(Qt::UserRole).toInt() - 1;
            const QChar state = at >= 0 && at < status.size() ? status.at(at) : QChar(u'N');
            item->setCheckState(state == u'K' ? Qt::Checked : state == u'L' ? Qt::PartiallyChecked : Qt::Unchecked);
        }
    }
    // The view leaves VAT, technical property and breakdown unfilled.
    if (mode == 2) {
        afa->setCurrentIndex(-1);
        Combo_techTul->setCurrentIndex(-1);
        return;
    }
    const QString vat = firstLetter(extra.value(QStringLiteral("FKV_AFA")));
    afa->setCurrentIndex(vat == u'V' ? 1 : vat == u'F' ? 2 : 0);
    // The position in the text equals the combo index: O gives 1 and F gives 4. An empty value is
    // found at 0 and an unknown letter gives -1; both end up as the normal account.
    const int technical = QStringLiteral(" OCIF").indexOf(firstLetter(extra.value(QStringLiteral("TECHNIKAI_TUL"))));
    Combo_techTul->setCurrentIndex(technical > 0 ? technical : 0);
    // Every ticked dimension has a column, shown where the account is broken down by it:
    // the columns follow the dimension list, not the stored order.
    for (int i = 0; i < TALCA_BOX->count(); ++i) {
        if (TALCA_BOX->item(i)->checkState() != Qt::Checked)
            continue;
        auto *column = new QListWidgetItem(TALCA_BOX->item(i)->text(), ZDBGrKivonat);
        column->setData(Qt::UserRole, TALCA_BOX->item(i)->data(Qt::UserRole));
        column->setHidden(true);
    }
    const QList<QVariantMap> stored = RegisterQueryRows(
        QStringLiteral("select k.dim DIM_ID from fkv_kartondim k where k.fkv_id = :pfkv_id order by k.sorsz"),
        {{QStringLiteral("pfkv_id"), recordId}});
    // Makes visible those columns that the stored breakdown contains. A stored dimension that is
    // no longer ticked has no column, so it is passed over and will be missing after the next
    // save.
    for (const QVariantMap &row : stored)
        for (int i = 0; i < ZDBGrKivonat->count(); ++i)
            if (ZDBGrKivonat->item(i)->data(Qt::UserRole).toInt() == row.value(QStringLiteral("DIM_ID")).toInt())
                ZDBGrKivonat->item(i)->setHidden(false);
}

// Keeps the breakdown in step with the ticks. Only a fully ticked dimension can be a column; the
// grey state hides it just as the empty one does. Entry and column are paired by their text, not
// by the id.
void Tufokadat_Form::TALCA_BOXClick(int row)
{
    QListWidgetItem *entry = TALCA_BOX->item(row);
    if (!entry)
        return;
    bool found = false;
    for (int i = 0; i < ZDBGrKivonat->count(); ++i) {
        QListWidgetItem *column = ZDBGrKivonat->item(i);
        if (column->text() != entry->text())
            continue;
        found = true;
        // Hiding instead of removing keeps the place the user gave the column by dragging, so
        // ticking the dimension again brings it back where it was.
        column->setHidden(entry->checkState() != Qt::Checked);
    }
    // A newly ticked dimension becomes a visible column at the end and is therefore part of the
    // breakdown at once, unless the user unticks it.
    if (!found && entry->checkState() == Qt::Checked) {
        auto *column = new QListWidgetItem(entry->text(), ZDBGrKivonat);
        column->setData(Qt::UserRole, entry->data(Qt::UserRole));
    }
}

// Builds the text stored with the account: the letter for dimension id n stands at index n - 1.
// With dimension 3 ticked and 5 grey it begins "NNKNL" and continues with N up to 40 characters.
// Dimensions that are not listed stay N.
QString Tufokadat_Form::DimensionStatus() const
{
    QString status(kStatusLength, u'N');
    for (int i = 0; i < TALCA_BOX->count(); ++i) {
        const QListWidgetItem *item = TALCA_BOX->item(i);
        const int at = item->data(Qt::UserRole).toInt() - 1;
        // Ids below 1 or above 40 have no place in the text; skipping them avoids writing outside
        // it.
        if (at < 0 || at >= kStatusLength)
            continue;
        status[at] = item->checkState() == Qt::Checked ? u'K' : item->checkState() == Qt::PartiallyChecked ? u'L' : u'N';
    }
    return status;
}

// Gives pairs of dimension id and position for the visible columns. The position counts hidden
// entries too: with the first of three hidden, the others get 1 and 2. The gaps do no harm, since
// the stored rows are read back only by their order.
QList<QPair<int, int>> Tufokadat_Form::Breakdown() const
{
    QList<QPair<int, int>> out;
    for (int i = 0; i < ZDBGrKivonat->count(); ++i)
        if (!ZDBGrKivonat->item(i)->isHidden())
            out.append({ZDBGrKivonat->item(i)->data(Qt::UserRole).toInt(), i});
    return out;
}

// Looks for another account with the same name in the same year, comparing the translated names in
// the dialog's language. The show argument controls only the message, not the result.
bool Tufokadat_Form::NameIsDuplicate(bool show)
{
    // For the Czech and Slovak versions equal names are accepted, so the check ends before any
    // query.
    const QString locality = KMGetSysParamStr(QStringLiteral("locality_version")).trimmed().toUpper();
    if (locality == QLatin1String("CZ") || locality == QLatin1String("SK"))
        return false;
    // While the year is still incomplete, as can happen when the name field is left early, the
    // working year is searched instead.
    const int yearValue = yearOfText(Text(QStringLiteral("ervev")));
    const QList<QVariantMap> rows = RegisterQueryRows(
        QStringLiteral("select f.fkv_id FKV_ID from fokonyvi_karton f join params_name p on p.table_id = "
                       "'FOKONYVI_KARTON' and p.lang_id = :langid and p.record_id = f.fkv_id where p.description = "
                       ":pnev and f.fkv_ervenyessegiev = :pev"),
        {{QStringLiteral("langid"), langId},
         {QStringLiteral("pnev"), Text(QStringLiteral("NEV"))},
         {QStringLiteral("pev"), yearValue > 0 ? yearValue : workingYear()}});
    // When an account is edited its own row is found as well and must not count; for a new account
    // any hit is a duplicate.
    for (const QVariantMap &row : rows)
        if (mode == 0 || row.value(QStringLiteral("FKV_ID")).toInt() != recordId) {
            if (show)
                AppMessageDlg(GetLangText(9001166, QStringLiteral("Ilyen megnevezésű főkönyvi szám már van!")),
                              mtWarning, mbOK);
            return true;
        }
    return false;
}

// Warns at once if a new account's number is already used in the year. It is a warning only: the
// text stays and the focus is not forced back. Deleted accounts count too, as the query does not
// leave them out.
void Tufokadat_Form::kodExit()
{
    if (mode != 0 || Text(QStringLiteral("KOD")).isEmpty())
        return;
    const int yearValue = yearOfText(Text(QStringLiteral("ervev")));
    try {
        const QVariantMap found = RegisterQueryRow(
            QStringLiteral("select fkv_id FKV_ID from fokonyvi_karton where fkv_szamlaszam = :pnev and "
                           "fkv_ervenyessegiev = :pev"),
            {{QStringLiteral("pnev"), Text(QStringLiteral("KOD"))},
             {QStringLiteral("pev"), yearValue > 0 ? yearValue : workingYear()}});
        if (!found.isEmpty())
            AppMessageDlg(GetLangText(9001167, QStringLiteral("Ilyen főkönyvi szám már van!")), mtWarning, mbOK);
    } catch (const std::exception &e) {
        // Errors are shown here because the call comes from an editor's signal, and an exception
        // must not pass through Qt's event handling.
        ShowRegisterError(this, e);
    }
}

// ---------------------------------------------------------------------------------
// The postings of an account

Tfoksztetf::Tfoksztetf(int accountId, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("foksztetf"));
    setWindowTitle(GetLangText(9660024, QStringLiteral("Könyvelési tételek")));
    // The window owns the query and the data source through smart pointers, while the grid is a Qt
    // child. The two are destroyed at different times, which the destructor has to take into
    // account.
    foktetq = std::make_unique<TZRpcClientDBQuery>();
    foktetq->SetOwner(this);
    foktetq->SetSession(RegisterSession());
    // The subqueries and left joins bring in the document numbers, item names, site and title
    // without dropping postings: one that comes from a bank document has nulls in the cash desk
    // columns and still appears. The select names must match the grid columns below.
    foktetq->SetSql({
        QStringLiteral(
            "select f.kont_id KONT_ID, f.kont_kontirdat KONT_KONTIRDAT, f.t_osszeg TOSSZEG, f.k_osszeg "
            "KOSSZEG, f.kont_bizszam KONT_BIZSZAM, pj.description K_JOGC_MEGNEVEZES,"),
        // The source documents by their numbers and their items by name, as the tray keeps them.
        QStringLiteral("  f.kont_megjegyzes KONT_MEGJEGYZES, t.nev NEV,"),
        QStringLiteral(
            "  (select h.t_szlafej_iktatszam from talca_szamla_fej h where h.t_szlafej_id = f.t_szlafej_id) "
            "T_SZLAFEJ_BIZSZAMA,"),
        QStringLiteral("  (select i.t_sztorzs_megnevezes from talca_szamla_torzs i where i.t_sztorzs_id = "
                       "f.t_sztorzs_id) "
                       "T_SZTORZS_MEGNEVEZES,"),
        QStringLiteral(
            "  (select h.t_ptarfej_bizszama from talca_penztar_fej h where h.t_ptarfej_id = f.t_ptarfej_id) "
            "T_PTARFEJ_BIZSZAMA,"),
        QStringLiteral(
            "  (select i.t_ptorzs_megnevezes from talca_penztar_torzs i where i.t_ptorzs_id = f.t_ptorzs_id) "
            "T_PTORZS_MEGNEVEZES,"),
        QStringLiteral(
            "  (select h.t_bankfej_bszamlaszam from talca_bank_fej h where h.t_bankfej_id = f.t_bankfej_id) "
            "T_BANKFEJ_BSZAMLASZAM,"),
        QStringLiteral(
            "  (select i.t_btorzs_megnevezes from talca_bank_torzs i where i.t_btorzs_id = f.t_btorzs_id) "
            "T_BTORZS_MEGNEVEZES,"),
        QStringLiteral(
            "  (select h.t_befej_bizszama from talca_belsobiz_fej h where h.t_befej_id = f.t_befej_id) "
            "T_BEFEJ_BIZSZAMA,"),
        QStringLiteral("  (select i.t_betorzs_megnevezes from talca_belsobiz_torzs i where i.t_betorz_id = "
                       "f.t_betorz_id) "
                       "T_BETORZS_MEGNEVEZES,"),
        QStringLiteral(
            "  (select h.t_egyebfej_bizszama from talca_egyeb_fej h where h.t_egyebfej_id = f.t_egyebfej_id) "
            "T_EGYEBFEJ_BIZSZAMA,"),
        QStringLiteral(
            "  (select i.t_etorzs_megnevezes from talca_egyeb_torzs i where i.t_etorzs_id = f.t_etorzs_id) "
            "T_ETORZS_MEGNEVEZES"),
        QStringLiteral(
            "from fkv_forgalom f left join params_name pj on pj.table_id = 'K_JOGCIMEK' and pj.lang_id = "
            ":langid and pj.record_id = f.dim12_k_jogc_id"),
        QStringLiteral("left join k_telephely t on t.telephely = f.dim31_ktg_telephely"),
        QStringLiteral("where f.fkv_id = :pid and f.kont_status = 'K' order by f.kont_kontirdat, f.kont_id"),
    });
    SetRegisterParam(*foktetq, QStringLiteral("pid"), accountId);
    SetRegisterParam(*foktetq, QStringLiteral("langid"), RegisterLanguageId());
    ds = std::make_unique<TDataSource>();
    ds->SetDataSet(foktetq.get());
    grid = new TZcxGrid(this);
    grid->setObjectName(QStringLiteral("grid"));
    const QList<TRegisterColumn> columns = {
        chartColumn("KONT_KONTIRDAT", "Kontírozás dátuma"), chartColumn("TOSSZEG", "Tartozik"),
        chartColumn("KOSSZEG", "Követel"), chartColumn("KONT_BIZSZAM", "Kontirozás sz."),
        chartColumn("K_JOGC_MEGNEVEZES", "Jogcím"), chartColumn("KONT_MEGJEGYZES", "Megjegyzés"),
        chartColumn("NEV", "Telep"), chartColumn("T_SZLAFEJ_BIZSZAMA", "Számlasz."),
        chartColumn("T_SZTORZS_MEGNEVEZES", "Sz. tétel"), chartColumn("T_PTARFEJ_BIZSZAMA", "Pénztár sz."),
        chartColumn("T_PTORZS_MEGNEVEZES", "Pénztár tétel"), chartColumn("T_BANKFEJ_BSZAMLASZAM", "Bank biz. sz."),
        chartColumn("T_BTORZS_MEGNEVEZES", "Bank tétel"), chartColumn("T_BEFEJ_BIZSZAMA", "Belső biz. sz."),
        chartColumn("T_BETORZS_MEGNEVEZES", "Belső biz. tétel"), chartColumn("T_EGYEBFEJ_BIZSZAMA", "Egyéb biz. sz."),
        chartColumn("T_ETORZS_MEGNEVEZES", "Egyéb biz. tétel")};
    tv = CreateRegisterView(grid, columns, ds.get());
    foktetq->Open();

    // Uses the same account and status condition as the list, so the two sums belong to the rows
    // shown. Change both queries together, or the totals will no longer match the grid.
    const QVariantMap totals = RegisterQueryRow(
        QStringLiteral("select sum(t_osszeg) T, sum(k_osszeg) K from fkv_forgalom where fkv_id = :pid and "
                       "kont_status = 'K'"),
        {{QStringLiteral("pid"), accountId}});
    // Creates one read-only total box and stores it in the given member. The sum is null, not 0,
    // over no rows, and that is how an account without postings is told from one whose amounts
    // cancel out.
    auto total = [&](QLineEdit *&edit, const char *name, const QVariant &value) {
        edit = new QLineEdit(this);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        edit->setAlignment(Qt::AlignRight);
        // No postings: the boxes stay empty.
        if (!value.isNull())
            edit->setText(qiro::AmountText(value.toDouble(), KMGlobals().ledgerDecimals));
    };
    total(TellNumberEdit1, "TellNumberEdit1", totals.value(QStringLiteral("T")));
    total(TellNumberEdit2, "TellNumberEdit2", totals.value(QStringLiteral("K")));
    btnBezaras = NamedButton(this, "btnBezaras", GetLangText(9660025, QStringLiteral("Bezárás")));
    connect(btnBezaras, &QPushButton::clicked, this, &QDialog::reject);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(new QLabel(GetLangText(9660026, QStringLiteral("Tartozik")), this));
    bottom->addWidget(TellNumberEdit1);
    bottom->addWidget(new QLabel(GetLangText(9660027, QStringLiteral("Követel")), this));
    bottom->addWidget(TellNumberEdit2);
    bottom->addStretch(1);
    bottom->addWidget(btnBezaras);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(grid, 1);
    layout->addLayout(bottom);
    tv->setToolTip(GetLangText(9001365, QStringLiteral("Enter: megtekintés")) + u' ' +
            GetLangText(9200047, QStringLiteral("Esc: kilépés")));
    resize(1100, 560);
}

Tfoksztetf::~Tfoksztetf()
{
    // Members are destroyed before the child widgets, so the data source would be gone while the
    // grid's view still pointed to it. Detaching the view first prevents that.
    tv->SetDataSource(nullptr);
}

// ---------------------------------------------------------------------------------

TZButton *AddLedgerAccountPicker(TMasterEditDialog &dialog, const QString &field, const QString &kinds)
{
    // The field must already exist and lie directly in editLayout, because the button's place is
    // worked out from the field's position there.
    QWidget *box = dialog.Field(field);
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    dialog.editLayout->getItemPosition(dialog.editLayout->indexOf(box), &row, &column, &rowSpan, &columnSpan);
    TZButton *button = NamedButton(dialog.pnl_edit, (field + QStringLiteral("Button")).toLatin1().constData(),
                                   QStringLiteral("..."));
    button->setMaximumWidth(32);
    // The button goes into the first column after the field: a field in column 1 spanning 2
    // columns puts it in column 3 of the same row.
    dialog.editLayout->addWidget(button, row, column + columnSpan);
    // The dialog is the connection's context object, so the handler ends with the dialog and the
    // captured reference cannot outlive it. The field name and the kinds are captured as copies,
    // since the caller's strings may be gone by the time of the click.
    QObject::connect(button, &QPushButton::clicked, &dialog, [&dialog, field, kinds] {
        TLedgerAccountChoice request;
        request.owner = &dialog;
        request.account.FKV_SZAMLASZAM = dialog.Text(field);
        request.kinds = kinds;
        // Together with postableOnly this lets SelectLedgerAccount accept a number already typed
        // in the field without opening the list.
        request.acceptExact = true;
        request.postableOnly = true;
        if (!TAccountingServices::SelectLedgerAccount(request))
            return;
        // Reached only after a successful choice; a cancelled one leaves the typed text untouched.
        dialog.SetValue(field, request.account.FKV_SZAMLASZAM);
        dialog.btn_Ok->setFocus();
    });
    return button;
}

// Tells whether any live account number starts with the typed text, ignoring case: "31" is
// accepted if 311 exists. Year 0 searches the charts of all years, which can be useful before a
// year is known.
bool LedgerAccountNumberBegins(const QString &typed, int year)
{
    return !RegisterQueryRow(QStringLiteral("select fkv_id from fokonyvi_karton where (:paktev = 0 or "
                                            "fkv_ervenyessegiev = :paktev) and upper(fkv_szamlaszam) like "
                                            "upper(:pnev) || '%' and nvl(fkv_torolt, 'N') <> 'Y'"),
                             {{QStringLiteral("paktev"), year}, {QStringLiteral("pnev"), typed}})
                .isEmpty();
}

void ShowChartOfAccounts()
{
    // Holding one of the two rights is enough to open the register. Both are first tested quietly,
    // and only if both fail is the view right asked for again with the second argument set.
    if (!HasRight(kChartViewRight, false) && !HasRight(kChartEditRight, false)) {
        HasRight(kChartViewRight, true);
        return;
    }
    OpenRegister([](QWidget *owner) { return new Tfokszamfu(owner); });
}

// Runs the register as a picker. The request gives the starting account, the filters and the year,
// and on success its account record is replaced by the chosen one. On a cancel, an error or an
// empty row the function returns false and the record stays as it was.
bool SelectLedgerAccount(TLedgerAccountChoice &request)
{
    TFokonyviSzamRec &account = request.account;
    std::unique_ptr<Tfokszamfu> form(new Tfokszamfu(request.owner ? request.owner : QApplication::activeWindow()));
    form->SetChooseMode(true);
    form->setWindowTitle(GetLangText(9001602, QStringLiteral("Főkönyvi szám választása")));
    form->tv->setToolTip(GetLangText(9001365, QStringLiteral("Enter: megtekintés")));
    form->b_exit->setText(GetLangText(9660029, QStringLiteral("Mégsem")));
    for (QWidget *extra : {static_cast<QWidget *>(form->b_list), static_cast<QWidget *>(form->BtnMasol),
                           static_cast<QWidget *>(form->reszlet)})
        extra->setVisible(false);
    // A year of 0 in the request means the working year. The same year must go into the form and
    // into its box, as the list reads the former and the read-only check the latter.
    form->year = account.FKV_ERVENYESSEGIEV != 0 ? account.FKV_ERVENYESSEGIEV : workingYear();
    form->EditAktev->setText(QString::number(form->year));
    form->EditAktevChange();
    // The three filters have to be set before RefreshList, because setFilters takes them from the
    // form when the query is opened.
    form->dimension = account.FKV_FOLYOSZAMLA_DIM_NO;
    form->kinds = request.kinds;
    form->postableOnly = request.postableOnly;
    form->EnsureSetup();
    try {
        form->RefreshList();
    } catch (const std::exception &e) {
        // The form is closed unseen here: the error is shown and the caller gets the same answer
        // as after a cancel.
        ShowRegisterError(form.get(), e);
        return false;
    }
    bool foundByNumber = false;
    // The starting row is sought by number, else by id, else by name; only the first one given is
    // tried. Number and name are matched by their beginning, the id in full. Only a hit by number
    // can skip the window below.
    if (!account.FKV_SZAMLASZAM.isEmpty())
        foundByNumber = form->LocateBy(QStringLiteral("FKV_SZAMLASZAM"), account.FKV_SZAMLASZAM, true);
    else if (account.FKV_ID != 0)
        form->LocateBy(QStringLiteral("FKV_ID"), account.FKV_ID);
    else if (!account.FKV_MEGNEVEZES.isEmpty())
        form->LocateBy(QStringLiteral("FKV_MEGNEVEZES"), account.FKV_MEGNEVEZES, true);
    form->Data_to_panel();
    QVariantMap row;
    // The located row is taken at once, without showing the list, if the caller asked for it and
    // for postable accounts. In all other cases the user has to choose in the window.
    if (request.acceptExact && request.postableOnly && foundByNumber) {
        row = form->CurrentRow();
    } else {
        // Closing the window as accepted is not enough by itself; a row must also have been
        // chosen.
        if (form->exec() != QDialog::Accepted || !form->hasChosen)
            return false;
        row = form->chosenRow;
    }
    if (row.isEmpty())
        return false;
    // Cleared before it is filled, so nothing from the caller's starting values, such as an old
    // name or id, can remain in a field that is not set below. Nothing may be read from the old
    // record after this line.
    account = TFokonyviSzamRec();
    account.FKV_ID = row.value(QStringLiteral("FKV_ID")).toInt();
    account.FKV_SZAMLASZAM = row.value(QStringLiteral("FKV_SZAMLASZAM")).toString();
    account.FKV_MEGNEVEZES = row.value(QStringLiteral("FKV_MEGNEVEZES")).toString();
    account.FKV_MEGNEVEZES2 = row.value(QStringLiteral("FKV_IDEGENNEV1")).toString();
    account.FKV_MEGNEVEZES3 = row.value(QStringLiteral("FKV_IDEGENNEV2")).toString();
    account.FKV_ERVENYESSEGIEV = row.value(QStringLiteral("FKV_ERVENYESSEGIEV")).toInt();
    account.FKV_TOROLT = firstLetter(row.value(QStringLiteral("FKV_TOROLT")));
    account.FKV_GYUJTOSZAM = firstLetter(row.value(QStringLiteral("FKV_GYUJTOSZAM")));
    account.FKV_GYUJTOREKONT = firstLetter(row.value(QStringLiteral("FKV_GYUJTOREKONT")));
    account.FKV_NYITO_TARTOZIK = row.value(QStringLiteral("FKV_TNYITO")).toDouble();
    account.FKV_NYITO_KOVETEL = row.value(QStringLiteral("FKV_KNYITO")).toDouble();
    account.FKV_TEGYENLEG = row.value(QStringLiteral("FKV_TEGYENLEG")).toDouble();
    account.FKV_KEGYENLEG = row.value(QStringLiteral("FKV_KEGYENLEG")).toDouble();
    // The net balance is the difference of the two sides: 500 against 800 gives -300, so a
    // negative value means that the second side is larger.
    account.FKV_EGYENLEG = account.FKV_TEGYENLEG - account.FKV_KEGYENLEG;
    account.FKV_DIM_STATUS = row.value(QStringLiteral("FKV_DIMENZIO_STATUS")).toString();
    account.fkv_folyoszamlas = firstLetter(row.value(QStringLiteral("FKV_FOLYOSZAMLAS")));
    account.FKV_FOLYOSZAMLA_DIM_NO = row.value(QStringLiteral("FKV_FOLYOSZAMLA_DIM_NO")).toInt();
    account.FKV_MUVELET = firstLetter(row.value(QStringLiteral("MUVELET")));
    account.K_UGYI_ID = row.value(QStringLiteral("K_UGYI_ID")).toInt();
    account.FKV_AFA = row.value(QStringLiteral("FKV_AFA")).toString();
    // The variable-symbol and currency flags stay empty: callers needing them load the
    // account again by its id.
    return true;
}
