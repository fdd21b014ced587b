/*
 * Runs the window that searches, shows and edits rental assets. The search page's fields become a
 * TAssetSearch, BuildAssetQuery turns it into one SQL statement, and the focused row of the list
 * sets m_currentId for the other pages. m_mode tells whether the open record is new (0), edited
 * (1) or viewed (2), and the enabled state of btn_save_asset doubles as the "changed" flag. The
 * pages of an existing asset open only after lockAsset has succeeded, and returnToSearch, reject
 * and closeEvent give the lock back. While loadAsset fills the fields m_loading must be true, or
 * the edit signals would mark the record as changed.
 */
#include "fleet/rental/faasset.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zbuttons.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbchecklist.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "fleet/rental/faassetfinance.h"
#include "fleet/rental/faborrowtype.h"
#include "fleet/rental/facal.h"
#include "fleet/rental/facontractsearch.h"
#include "fleet/rental/facodetables.h"
#include "fleet/rental/fadatamod.h"
#include "fleet/projects/projectpickers.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/register/registerservices.h"
#include "masterdata/sites/sites.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/gridlayouts.h"
#include "shell/lookupadapters.h"
#include "shell/shareddatamod.h"
#include "vehicles/register/vhcform.h"
#include "workshop/jobsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

using namespace qiro::masterdata;

namespace qiro::fleet {

namespace {

// The lend states of the state boxes after "free": reserved, contracted, released, received.
struct TLendWindow
{
    // State ids as text for an SQL "in" list, so one row can name several states, such as "2, 3".
    const char *states;
    // The two columns that bound the time the lend holds the asset: planned dates for states 2 and
    // 3, the real out_date for 4 and 5.
    const char *begin;
    const char *end;
};
// Row i belongs to state box i + 1, since box 0 is "free". BuildAssetQuery pairs them by index, so
// the order must follow kStateTexts.
const TLendWindow kBusy[4] = {{"2", "l.start_date", "l.end_date"},
                              {"3", "l.start_date", "l.end_date"},
                              {"4", "l.out_date", "l.expected_date"},
                              {"5", "l.out_date", "l.in_date"}};

// One bracketed condition on the lend alias l. Without a period the lend's window must contain
// sysdate; with one it must overlap the period, which means it ends no earlier than :fromda and
// begins no later than :todate. For kBusy[0] with both ends given the result is (l.lend_state_id
// in (2) and l.end_date >= :fromda and l.start_date <= :todate).
QString LendIn(const TLendWindow &w, bool period, bool hasFrom, bool hasTo)
{
    QStringList parts{QStringLiteral("l.lend_state_id in (%1)").arg(QLatin1String(w.states))};
    if (!period) {
        // A null date column makes the comparison unknown in SQL, so a lend with an open column
        // here does not match.
        parts << QStringLiteral("%1 <= sysdate and %2 >= sysdate")
                     .arg(QLatin1String(w.begin), QLatin1String(w.end));
    } else {
        // The start of the period is tested against the lend's end and the end of the period
        // against the lend's begin; that crossing is what finds overlaps rather than lends lying
        // wholly inside. A missing end drops its test and leaves the period open on that side.
        if (hasFrom)
            parts << QStringLiteral("%1 >= :fromda").arg(QLatin1String(w.end));
        if (hasTo)
            parts << QStringLiteral("%1 <= :todate").arg(QLatin1String(w.begin));
    }
    return QLatin1Char('(') + parts.join(QStringLiteral(" and ")) + QLatin1Char(')');
}

// Wraps the alternatives, joined with "or", in a subquery over the undeleted lends of the asset in
// the outer row. The list must not be empty, as that would leave empty brackets in the statement;
// the "free" branch fills at least one entry and the "busy" branch tests for it.
QString LendExists(const QStringList &alternatives, bool exists)
{
    return QStringLiteral(
               "%1 exists (select 1 from fa_lend l where l.fa_asset_id = a.fa_asset_id and l.deleted is "
               "null and (%2))")
        .arg(exists ? QString() : QStringLiteral("not"), alternatives.join(QStringLiteral(" or ")));
}

// A comparison that ignores case and matches the beginning of the column, or any place in it when
// anywhere is set. The typed text travels as a bind parameter, so quotes in it cannot break the
// statement. For a.name, pname and anywhere the result is nls_upper(a.name) like '%' ||
// nls_upper(:pname) || '%'.
QString TextCondition(const char *column, const char *param, bool anywhere)
{
    return QStringLiteral("nls_upper(%1) like %2nls_upper(:%3) || '%'")
        .arg(QLatin1String(column), anywhere ? QStringLiteral("'%' || ") : QString(), QLatin1String(param));
}

// An amount field with two decimals that always uses a decimal point, whatever the user's locale.
// The range starts at 0, and setValue moves a value outside the range to its nearest end. The
// parent owns the field.
QDoubleSpinBox *Money(QWidget *parent, const char *name, double max = 999999999.0)
{
    auto *spin = new QDoubleSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setLocale(QLocale::c());
    spin->setDecimals(2);
    spin->setRange(0, max);
    return spin;
}

QPushButton *Button(QWidget *parent, const char *name, int textId, const char *text)
{
    return NamedButton<QPushButton>(parent, name, textId, text);
}

// A maxLength of 0 keeps the line edit's own default limit.
QLineEdit *Edit(QWidget *parent, const char *name, int maxLength = 0)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// The key under which the list's column layout is stored. Loading and saving must use the same
// one, or a layout kept at closing is not found at the next opening.
const char kAssetGridLayout[] = "FA_ASSET";

QLabel *Caption(QWidget *parent, int textId, const char *text)
{
    return new QLabel(GetLangText(textId, QString::fromUtf8(text)), parent);
}

// Joins a date field and an optional time field. An empty or unusable date gives an invalid
// QDateTime, which the callers read as "no limit". Without a time field the result is midnight of
// that day; with one showing 08:30 it is the day at 08:30.
QDateTime EditDateTime(TZDateEdit *date, QTimeEdit *time)
{
    if (!date || !date->HasDateText())
        return {};
    // Text in the field is no proof of a date, so the converted day is tested as well.
    const QDate day = ToOptionalQDate(date->Date());
    if (!day.isValid())
        return {};
    return QDateTime(day, time ? time->time() : QTime(0, 0));
}

// The null variant for an empty field makes the stored procedures receive null instead of a
// made-up day. The value is midnight, as no time field is passed.
QVariant DateParam(TZDateEdit *date)
{
    const QDateTime at = EditDateTime(date, nullptr);
    return at.isValid() ? QVariant(at) : QVariant();
}

// The counterpart of DateParam for loading: null and unreadable values empty the field, and a time
// of day in the value is dropped.
void SetEditDate(TZDateEdit *edit, const QVariant &value)
{
    const QDateTime at = value.toDateTime();
    edit->SetDate(value.isNull() || !at.isValid() ? NoDate : ToDateTime(at.date()));
}

// Overload of the field builder above, told apart by its argument: this one reads the amount for a
// parameter list.
QVariant Money(QDoubleSpinBox *spin)
{
    return spin->value();
}

// "=" for one checked id, "in" for several, nothing for none; the ids are numbers.
void IdListCondition(QStringList &where, const char *column, const QList<int> &ids)
{
    // The ids are ints and can be written as digits into the statement, so a list of varying
    // length needs no bind parameter for each id. For a.asset_kind_id, the id 3 gives
    // "a.asset_kind_id = 3" and the ids 3 and 7 give "a.asset_kind_id in (3, 7)".
    QStringList texts;
    for (int id : ids)
        texts << QString::number(id);
    if (texts.size() == 1)
        where << QStringLiteral("%1 = %2").arg(QString::fromLatin1(column), texts.first());
    else if (!texts.isEmpty())
        where << QStringLiteral("%1 in (%2)").arg(QString::fromLatin1(column), texts.join(QStringLiteral(", ")));
}

// The keys of a check combo's checked rows.
QList<int> CheckedIds(TZDBCheckComboBox *combo)
{
    const qiro::CheckComboOf boxes(combo);
    QList<int> ids;
    // The index counts checked rows, not rows of the list. A key text that is not a number becomes
    // 0 through toInt.
    for (int i = 0; i < boxes.CheckedCount(); ++i)
        ids << boxes.CheckedFieldText(i, boxes.KeyField()).toInt();
    return ids;
}

// The sources bound here need the fields ID and DESCRIPTION, which is why the cost centre query of
// buildSearchPage renames its columns. The parent owns the box, the caller keeps the source.
TZDBCheckComboBox *SearchCheckCombo(QWidget *parent, const char *name, TDataSource *source)
{
    auto *combo = new TZDBCheckComboBox(parent);
    combo->setObjectName(QString::fromLatin1(name));
    combo->SetKeyField(QStringLiteral("ID"));
    combo->SetListField(QStringLiteral("DESCRIPTION"));
    combo->SetListSource(source);
    combo->MultipleText()->SetDefCaption(GetLangText(1010214, QStringLiteral("Több választás")));
    return combo;
}

// The index has one meaning across these texts, kStateIds, the arrays chk_now and chk_period and
// TAssetSearch: 0 is free, 1 to 4 are the rows of kBusy, 5 is temporarily withdrawn. Moving one
// entry means moving it in all of them.
const char *const kStateTexts[6] = {"Szabad",  "Foglalt",    "Szerződött",
                                    "Kiadott", "Visszavett", "Ideiglenesen kivonva"};
const int kStateIds[6] = {9604010, 9604011, 9604012, 9604013, 9604014, 9604015};

} // namespace

// Collects conditions in a list that is joined with "and" at the end, and beside it the parameters
// those conditions name. A criterion left empty adds neither. Nothing is run here; btn_searchClick
// closes the old result, binds the parameters and opens the query.
TAssetQuery BuildAssetQuery(const TAssetSearch &s)
{
    TAssetQuery q;
    const bool hasFrom = s.from.isValid(), hasTo = s.to.isValid();
    // One end is enough to make a period; the other side then stays open.
    q.withPeriod = hasFrom || hasTo;
    bool period[6];
    // A ticked period box counts only when an end is given. Without one LendIn would leave out
    // both date tests and match lends of that state from any time.
    for (int i = 0; i < 6; ++i)
        period[i] = q.withPeriod && s.period[i];
    QStringList where{QStringLiteral("a.deleted is null")};
    // The trimmed text is both tested and bound, so a field holding only blanks is no criterion
    // and stray blanks around a name do not spoil the match.
    if (!s.name.trimmed().isEmpty()) {
        where << TextCondition("a.name", "pname", s.namePart);
        q.params << qMakePair(QStringLiteral("pname"), QVariant(s.name.trimmed()));
    }
    if (!s.plate.trimmed().isEmpty()) {
        where << TextCondition("c.lic_plate_num", "pplate", s.platePart);
        q.params << qMakePair(QStringLiteral("pplate"), QVariant(s.plate.trimmed()));
    }
    if (!s.vin.trimmed().isEmpty()) {
        where << TextCondition("c.vin_number", "pvin", s.vinPart);
        q.params << qMakePair(QStringLiteral("pvin"), QVariant(s.vin.trimmed()));
    }
    // The order number has no box for partial search, so it is looked for anywhere in the column.
    if (!s.orderNo.trimmed().isEmpty()) {
        where << TextCondition("a.own_order_number", "porder", true);
        q.params << qMakePair(QStringLiteral("porder"), QVariant(s.orderNo.trimmed()));
    }
    IdListCondition(where, "a.asset_kind_id", s.kindIds);
    IdListCondition(where, "a.asset_group_id", s.groupIds);
    // The id goes through the same comparison as the names, so a row that holds it in another
    // letter case is found too.
    if (!s.projectGuid.isEmpty()) {
        where << TextCondition("a.projectguid", "pproject", true);
        q.params << qMakePair(QStringLiteral("pproject"), QVariant(s.projectGuid));
    }
    // The blank first entry of the fuel box carries 0, which means any fuel.
    if (s.fuelId > 0) {
        where << QStringLiteral("c.fuel_id = :pfuel");
        q.params << qMakePair(QStringLiteral("pfuel"), QVariant(s.fuelId));
    }
    IdListCondition(where, "a.costcover_id", s.costcoverIds);
    // Set by Preset and not shown on the page; it narrows the list to the one asset a caller has
    // asked for.
    if (s.assetId > 0) {
        where << QStringLiteral("a.asset_id = :passet");
        q.params << qMakePair(QStringLiteral("passet"), QVariant(s.assetId));
    }
    // Free: no lend that holds the asset now (or in the period); busy: a lend in a state asked.
    const bool freeNow = s.now[0], freePeriod = period[0];
    QStringList busy;
    // Box i + 1 asks for the state in row i of kBusy. A state can be asked for now, for the period
    // or for both, and each tick adds one more alternative.
    for (int i = 0; i < 4; ++i) {
        if (s.now[i + 1])
            busy << LendIn(kBusy[i], false, hasFrom, hasTo);
        if (period[i + 1])
            busy << LendIn(kBusy[i], true, hasFrom, hasTo);
    }
    QStringList stateParts;
    if (freeNow || freePeriod) {
        // The ways in which a lend can hold the asset. They are put under a single "not exists",
        // so when both "free" boxes are ticked the asset must be free now and in the period as
        // well.
        QStringList holding;
        // Row 1 is left out because states 2 and 3 use the same date columns; the first pass tests
        // both at once as "2, 3".
        for (const TLendWindow &w : {kBusy[0], kBusy[2], kBusy[3]}) {
            // This compares addresses, not texts. It works because w is a copy of the kBusy row
            // and holds the same pointer.
            const TLendWindow both{w.states == kBusy[0].states ? "2, 3" : w.states, w.begin, w.end};
            if (freeNow)
                holding << LendIn(both, false, hasFrom, hasTo);
            if (freePeriod)
                holding << LendIn(both, true, hasFrom, hasTo);
        }
        stateParts << LendExists(holding, false);
    }
    if (!busy.isEmpty())
        stateParts << LendExists(busy, true);
    // The state boxes widen the result among themselves: with "free" and "reserved" ticked an
    // asset qualifies by either. The outer brackets keep this "or" from mixing with the "and" of
    // the other conditions.
    if (!stateParts.isEmpty())
        where << QLatin1Char('(') + stateParts.join(QStringLiteral(" or ")) + QLatin1Char(')');
    // Without the box for other sites, the database function self_site() limits the list to the
    // assets of the own site.
    if (!s.otherSites)
        where << QStringLiteral("a.site_id = self_site()");
    if (!s.notValidToo) {
        // Validity is measured at the same time as the state asked for: over the period when a
        // period state is ticked, otherwise today. The array period already includes the test for
        // a given end, so at least one of the two conditions below is added when periodBox is
        // true.
        bool periodBox = false;
        // The loop stops before box 5: asking for withdrawn assets alone does not move the
        // validity test to the period.
        for (int i = 0; i < 5; ++i)
            periodBox = periodBox || period[i];
        if (periodBox) {
            if (hasFrom)
                where << QStringLiteral("(a.valid_to is null or a.valid_to >= :fromda)");
            if (hasTo)
                where << QStringLiteral("(a.valid_from is null or a.valid_from <= :todate)");
        } else {
            where << QStringLiteral(
                "(a.valid_from is null or a.valid_from <= sysdate) and (a.valid_to is null or "
                "a.valid_to >= trunc(sysdate))");
        }
    }
    // Withdrawal is joined with "and", so it narrows what the state boxes have found instead of
    // adding to it. The comparison goes by whole days, so a withdrawal starting later today counts
    // already.
    if (s.now[5])
        where << QStringLiteral(
            "exists (select 1 from fa_asset_no_disposable d where d.asset_id = a.asset_id and "
            "trunc(d.date_from) <= trunc(sysdate) and trunc(d.date_to) >= trunc(sysdate))");
    if (period[5]) {
        // An overlap test as in LendIn: the withdrawal begins by the end of the period and ends no
        // earlier than its start.
        QString removed =
            QStringLiteral("exists (select 1 from fa_asset_no_disposable d where d.asset_id = a.asset_id");
        if (hasTo)
            removed += QStringLiteral(" and d.date_from <= :todate");
        if (hasFrom)
            removed += QStringLiteral(" and d.date_to >= :fromda");
        where << removed + QLatin1Char(')');
    }
    // An end that is given is named at least by the day columns below, even when no period box is
    // ticked.
    if (hasFrom)
        q.params << qMakePair(QStringLiteral("fromda"), QVariant(s.from));
    if (hasTo)
        q.params << qMakePair(QStringLiteral("todate"), QVariant(s.to));
    q.params << qMakePair(QStringLiteral("langid"), QVariant(TFaDataMod::LangId()));
    // The day columns over the period; an open end is passed as null (the other end counts).
    QString days = QStringLiteral("0 disp_days, 0 lend_days, 0 lend_usage, ");
    // Without a period the three columns stay in the result as zeros, so the grid's fields exist
    // either way. With only a start, args is (a.asset_id, :fromda, null), and arg puts it at each
    // of the three markers.
    if (q.withPeriod) {
        const QString args = QStringLiteral("(a.asset_id, %1, %2)")
                                 .arg(hasFrom ? QStringLiteral(":fromda") : QStringLiteral("null"),
                                      hasTo ? QStringLiteral(":todate") : QStringLiteral("null"));
        days = QStringLiteral("get_asset_disp_days%1 disp_days, get_asset_lend_days%1 lend_days, "
                              "get_asset_usage_percent%1 lend_usage, ")
                   .arg(args);
    }
    // Both texts go in with one arg call, which replaces all markers in a single pass; the percent
    // signs inside the conditions are therefore not taken for markers. The text in days has to end
    // with a comma, as it stands right before cc.name. Joining the car by the highest car_id of
    // its car_guid keeps one list row for an asset whose guid has several car rows.
    q.sql =
        QStringLiteral(
            "select a.asset_id, a.car_guid, a.name, a.memo, paramsname('FA_ASSET_KIND', :langid, "
            "a.asset_kind_id) "
            "asset_kind, paramsname('FA_ASSET_GROUP', :langid, a.asset_group_id) asset_group, a.advance, "
            "a.max_damage, a.max_damage_percent, c.cartype_desc, c.vehicle_licence_number, "
            "c.fuel_tank_capacity, "
            "c.lic_plate_num, c.vin_number, c.tolls_date, paramsname('FUEL', :langid, c.fuel_id) fuel_desc, "
            "%2cc.name costcover, a.own_order_number, a.valid_from, a.valid_to, p.proj_name proj_name from fa_asset a "
            "left join projects p on p.proj_id = a.projectguid left join car c "
            "on "
            "c.car_id = (select max(x.car_id) from car x where x.car_guid = a.car_guid) left join costcover "
            "cc on "
            "cc.costcover_id = a.costcover_id where %1 order by a.name")
            .arg(where.join(QStringLiteral(" and ")), days);
    // The caller needs withPeriod as well as the statement, to decide whether the day columns are
    // shown.
    return q;
}

// Creates the tabs first and then fills them, since updatePages and the tab handler need all four
// pages in place. The window size is set last, so that a stored size can replace the default one.
Tfa_asset::Tfa_asset(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("fa_asset"));
    setWindowTitle(GetLangText(2001004, QStringLiteral("Állóeszközök karbantartása")));
    PageControlMain = new QTabWidget(this);
    PageControlMain->setObjectName(QStringLiteral("PageControlMain"));
    tsSearch = new QWidget(PageControlMain);
    tsData = new QWidget(PageControlMain);
    PageControlMain->addTab(tsSearch, GetLangText(1000038, QStringLiteral("Keresés")));
    PageControlMain->addTab(tsData, GetLangText(2001650, QStringLiteral("Eszköz adatai")));
    tsFinance = new Tfa_asset_finance(PageControlMain);
    PageControlMain->addTab(tsFinance, GetLangText(1010399, QStringLiteral("Pénzügyi adatok")));
    tsContracts = new QWidget(PageControlMain);
    tsContracts->setObjectName(QStringLiteral("p_lends"));
    new QVBoxLayout(tsContracts);
    PageControlMain->addTab(tsContracts, GetLangText(2001003, QStringLiteral("Szerződések")));
    auto *layout = new QVBoxLayout(this);
    // The window never gets narrower than its texts need.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    layout->addWidget(PageControlMain);
    buildSearchPage();
    buildDataPage();
    // A check box keeps the width of its text.
    for (QCheckBox *box : findChildren<QCheckBox *>())
        box->setSizePolicy(QSizePolicy::Minimum, box->sizePolicy().verticalPolicy());
    updatePages();
    // Connected after the tabs were added, because adding the first tab already changes the
    // current page. Changes to the search and record pages are left alone here: showDataPage and
    // returnToSearch take care of the lock on those ways.
    connect(PageControlMain, &QTabWidget::currentChanged, this, [this](int index) {
        QWidget *page = PageControlMain->widget(index);
        if (page != tsContracts && page != tsFinance)
            return;
        // The asset's documents and contracts are shown only under its lock, as its record is.
        if (m_currentId <= 0 || !lockAsset(m_currentId, m_currentName)) {
            // This changes the current page again and so enters the handler a second time, which
            // leaves at once because the search page is neither of the two it serves.
            returnToSearch(false);
            return;
        }
        if (page == tsContracts) {
            showAssetContracts();
            return;
        }
        tsFinance->SetAsset(m_currentId);
        tsFinance->LoadFinance();
    });
    // Nothing is edited before a record page is open.
    btn_save_asset->setEnabled(false);
    FinishCreate();
    // The size for a window that has no stored one; what LoadFormDimensions finds comes after it
    // and wins.
    resize(1200, 700);
    // The size the user left the window in, also a smaller one.
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(this, false, QString(), false);
}

// Covers the ways out that pass neither reject nor closeEvent. When the lock has already been
// returned, unlockAsset does nothing.
Tfa_asset::~Tfa_asset()
{
    unlockAsset();
}

// Builds the criteria, the result list and its buttons. The criteria's change signals are
// connected at the end, after the boxes have been filled, and they lead to the one lambda that
// enables Search.
void Tfa_asset::buildSearchPage()
{
    auto *page = new QVBoxLayout(tsSearch);
    auto *criteria = new QGridLayout;
    page->addLayout(criteria);

    auto *car = new QGroupBox(GetLangText(9604032, QStringLiteral("Jármű adatai")), tsSearch);
    auto *carGrid = new QGridLayout(car);
    const auto partBox = [](QWidget *parent, const char *name) {
        auto *c = new QCheckBox(GetLangText(9604033, QStringLiteral("Résznév szerint")), parent);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };
    e_s_plate = Edit(car, "e_s_plate", 20);
    chk_s_plate = partBox(car, "chk_s_plate");
    e_s_vin = Edit(car, "e_s_vin", 30);
    chk_s_vin = partBox(car, "chk_s_vin");
    e_s_orderno = Edit(car, "e_s_orderno", 30);
    carGrid->addWidget(Caption(car, 2002018, "Rendszám"), 0, 0);
    carGrid->addWidget(e_s_plate, 0, 1);
    carGrid->addWidget(chk_s_plate, 0, 2);
    carGrid->addWidget(Caption(car, 2002019, "Alvázszám"), 1, 0);
    carGrid->addWidget(e_s_vin, 1, 1);
    carGrid->addWidget(chk_s_vin, 1, 2);
    carGrid->addWidget(Caption(car, 1006027, "Rendelési szám"), 2, 0);
    carGrid->addWidget(e_s_orderno, 2, 1);
    criteria->addWidget(car, 0, 0);

    auto *asset = new QGroupBox(GetLangText(2001094, QStringLiteral("Eszköz adatai")), tsSearch);
    auto *assetGrid = new QGridLayout(asset);
    e_s_name = Edit(asset, "e_s_name", 50);
    chk_s_name = partBox(asset, "chk_s_name");
    // The kinds and groups the rental data module lists, as the other rental searches offer them.
    TFaDataMod *fa = FaDataMod();
    // The kinds and groups are opened before the boxes are made, so the boxes are bound to sources
    // that already have rows. Without the rental data module the boxes get no source.
    if (fa) {
        fa->OpenAssetKinds();
        fa->OpenAssetGroups();
    }
    ccb_s_asset_kind = SearchCheckCombo(asset, "ccb_s_asset_kind", fa ? fa->ds_asset_kind.get() : nullptr);
    ccb_s_asset_group = SearchCheckCombo(asset, "ccb_s_asset_group", fa ? fa->ds_asset_groups.get() : nullptr);
    assetGrid->addWidget(Caption(asset, 2002003, "Megnevezés"), 0, 0);
    assetGrid->addWidget(e_s_name, 0, 1);
    assetGrid->addWidget(chk_s_name, 0, 2);
    assetGrid->addWidget(Caption(asset, 2002016, "Állóeszköz fajta"), 1, 0);
    assetGrid->addWidget(ccb_s_asset_kind, 1, 1);
    assetGrid->addWidget(Caption(asset, 2002017, "Állóeszköz csoport"), 2, 0);
    assetGrid->addWidget(ccb_s_asset_group, 2, 1);
    cmb_s_fuel = new QComboBox(asset);
    cmb_s_fuel->setObjectName(QStringLiteral("cmb_s_fuel"));
    // The blank entry carries 0, which BuildAssetQuery takes as no fuel criterion, so the user can
    // undo a choice.
    cmb_s_fuel->addItem(QString(), 0);
    for (const QVariantMap &row :
         RegisterQueryRows(QStringLiteral("select fuel_id id, paramsname('FUEL', :l, fuel_id) d from fuel order by 2"),
                           {{QStringLiteral("l"), TFaDataMod::LangId()}}))
        cmb_s_fuel->addItem(row.value(QStringLiteral("D")).toString(), row.value(QStringLiteral("ID")).toInt());
    // The query and its source are members because the cost centre box is bound to them long after
    // this method has ended.
    m_costcovers = std::make_unique<TZRpcClientDBQuery>();
    m_costcovers->SetSession(TFaDataMod::Session());
    m_costcovers->SetSql({QStringLiteral(
        "select costcover_id id, name description from costcover where deleted is null order by name")});
    m_costcovers->Open();
    m_costcoverSource = std::make_unique<TDataSource>();
    m_costcoverSource->SetDataSet(m_costcovers.get());
    ccmbCostcover = SearchCheckCombo(asset, "ccmbCostcover", m_costcoverSource.get());
    // The system parameter decides only whether the project widgets are visible. They are created
    // either way, so the other methods can use them without testing for null.
    const bool projects = Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("project_exists"));
    e_s_project = Edit(asset, "e_s_project");
    // The field shows a name while the criterion itself is the id in m_searchProjectGuid. Typing
    // would set the two apart, so the text changes only through the dialog or the Delete key,
    // which eventFilter handles.
    e_s_project->setReadOnly(true);
    e_s_project->installEventFilter(this);
    s_prjsel = Button(asset, "s_prjsel", 0, "...");
    QLabel *projectCaption = Caption(asset, 1000104, "Projekt");
    assetGrid->addWidget(projectCaption, 5, 0);
    assetGrid->addWidget(e_s_project, 5, 1);
    assetGrid->addWidget(s_prjsel, 5, 2);
    for (QWidget *w : {static_cast<QWidget *>(projectCaption), static_cast<QWidget *>(e_s_project),
                       static_cast<QWidget *>(s_prjsel)})
        w->setVisible(projects);
    assetGrid->addWidget(Caption(asset, 9604022, "Üzemanyag típus"), 3, 0);
    assetGrid->addWidget(cmb_s_fuel, 3, 1);
    assetGrid->addWidget(Caption(asset, 9604005, "Költséghely"), 4, 0);
    assetGrid->addWidget(ccmbCostcover, 4, 1);
    criteria->addWidget(asset, 0, 1);

    // Fills the caller's array with six boxes in two columns: box i goes to row i / 2 and column i
    // % 2, so box 5 stands in row 2, column 1. Row 3 is therefore free for the date fields of the
    // period group.
    const auto stateGroup = [this](int textId, const char *text, const char *prefix, QCheckBox **boxes) {
        auto *box = new QGroupBox(GetLangText(textId, QString::fromUtf8(text)), tsSearch);
        auto *grid = new QGridLayout(box);
        for (int i = 0; i < 6; ++i) {
            boxes[i] = new QCheckBox(GetLangText(kStateIds[i], QString::fromUtf8(kStateTexts[i])), box);
            boxes[i]->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(i));
            grid->addWidget(boxes[i], i / 2, i % 2);
        }
        return box;
    };
    criteria->addWidget(stateGroup(2001096, "Jelenlegi állapot", "chk_now_", chk_now), 1, 0);
    QGroupBox *periodBox = stateGroup(2001097, "Időszaki állapot", "chk_period_", chk_period);
    // The cast holds because stateGroup gives its box a QGridLayout.
    auto *periodGrid = static_cast<QGridLayout *>(periodBox->layout());
    auto *dates = new QHBoxLayout;
    de_p_from = new TZDateEdit(periodBox);
    de_p_from->setObjectName(QStringLiteral("de_p_from"));
    te_p_from = new QTimeEdit(periodBox);
    te_p_from->setObjectName(QStringLiteral("te_p_from"));
    te_p_from->setDisplayFormat(QStringLiteral("HH:mm"));
    de_p_to = new TZDateEdit(periodBox);
    de_p_to->setObjectName(QStringLiteral("de_p_to"));
    // With the default end time of 23:59 a period given by days alone takes in its last day.
    te_p_to = new QTimeEdit(QTime(23, 59), periodBox);
    te_p_to->setObjectName(QStringLiteral("te_p_to"));
    te_p_to->setDisplayFormat(QStringLiteral("HH:mm"));
    dates->addWidget(de_p_from);
    dates->addWidget(te_p_from);
    dates->addWidget(new QLabel(QStringLiteral("-"), periodBox));
    dates->addWidget(de_p_to);
    dates->addWidget(te_p_to);
    btn_set_date = new QPushButton(QStringLiteral("&---"), periodBox);
    btn_set_date->setObjectName(QStringLiteral("btn_set_date"));
    // Keeps Enter for the default button; otherwise this button could take it while it has the
    // focus or stands next in line.
    btn_set_date->setAutoDefault(false);
    dates->addWidget(btn_set_date);
    periodGrid->addLayout(dates, 3, 0, 1, 2);
    connect(btn_set_date, &QPushButton::clicked, this, [this, periodBox] {
        ShowDateIntervalDialog(periodBox->title(), de_p_from, de_p_to, m_datePreset);
    });
    criteria->addWidget(periodBox, 1, 1);

    auto *options = new QVBoxLayout;
    chk_not_valid = new QCheckBox(GetLangText(2001812, QStringLiteral("Nem érvényesek is")), tsSearch);
    chk_not_valid->setObjectName(QStringLiteral("chk_not_valid"));
    chk_other_sites = new QCheckBox(GetLangText(2002036, QStringLiteral("Más telephelyiek is")), tsSearch);
    chk_other_sites->setObjectName(QStringLiteral("chk_other_sites"));
    btn_clear_search = Button(tsSearch, "btn_clear_search", 2001524, "Feltételek törlése");
    btn_search = Button(tsSearch, "btn_search", 1000038, "Keresés");
    btn_search->setDefault(true);
    options->addWidget(chk_not_valid);
    options->addWidget(chk_other_sites);
    options->addStretch();
    options->addWidget(btn_clear_search);
    options->addWidget(btn_search);
    criteria->addLayout(options, 0, 2, 2, 1);

    // Stays closed and without SQL until the first btn_searchClick, so code that reads the list
    // has to test Active first, as CurrentAssetId and updateSearchButtons do.
    q_asset = std::make_unique<TZRpcClientDBQuery>();
    q_asset->SetSession(TFaDataMod::Session());
    m_source = std::make_unique<TDataSource>();
    m_source->SetDataSet(q_asset.get());
    grid = new TZcxGrid(tsSearch);
    grid->setObjectName(QStringLiteral("grid"));
    // The three day columns start hidden. btn_searchClick shows them when the search had a period,
    // as without one the query delivers zeros.
    tv = CreateRegisterView(
        grid,
        {{.field = QStringLiteral("OWN_ORDER_NUMBER"),
          .textId = 1006027,
          .caption = QStringLiteral("Rendelési szám")},
         {.field = QStringLiteral("NAME"), .textId = 9604001, .caption = QStringLiteral("Név"), .width = 220},
         {.field = QStringLiteral("ASSET_KIND"),
          .textId = 2002016,
          .caption = QStringLiteral("Állóeszköz fajta")},
         {.field = QStringLiteral("ASSET_GROUP"),
          .textId = 2002017,
          .caption = QStringLiteral("Állóeszköz csoport")},
         {.field = QStringLiteral("LIC_PLATE_NUM"), .textId = 2002018, .caption = QStringLiteral("Rendszám")},
         {.field = QStringLiteral("VIN_NUMBER"), .textId = 2002019, .caption = QStringLiteral("Alvázszám")},
         {.field = QStringLiteral("COSTCOVER"), .textId = 9604005, .caption = QStringLiteral("Költséghely")},
         {.field = QStringLiteral("VALID_FROM"),
          .textId = 2001810,
          .caption = QStringLiteral("Érvényes -tól"),
          .displayFormat = QStringLiteral("yyyy.MM.dd")},
         {.field = QStringLiteral("VALID_TO"),
          .textId = 2001811,
          .caption = QStringLiteral("Érvényes -ig"),
          .displayFormat = QStringLiteral("yyyy.MM.dd")},
         {.field = QStringLiteral("TOLLS_DATE"),
          .textId = 2205800,
          .caption = QStringLiteral("Autópálya matrica érvényessége"),
          .displayFormat = QStringLiteral("yyyy.MM.dd")},
         {.field = QStringLiteral("PROJ_NAME"), .textId = 9800030, .caption = QStringLiteral("Projekt")},
         {.field = QStringLiteral("MEMO"),
          .textId = 9604002,
          .caption = QStringLiteral("Megjegyzés"),
          .width = 200},
         {.field = QStringLiteral("DISP_DAYS"),
          .textId = 2002689,
          .caption = QStringLiteral("Rendelkezésreálo napok"),
          .visible = false},
         {.field = QStringLiteral("LEND_DAYS"),
          .textId = 9637070,
          .caption = QStringLiteral("Kiadott napok"),
          .visible = false},
         {.field = QStringLiteral("LEND_USAGE"),
          .textId = 9637071,
          .caption = QStringLiteral("Kihasználtcság"),
          .visible = false}},
        m_source.get());
    tv->setObjectName(QStringLiteral("tv"));
    // The list's Enter and Insert keys are handled in eventFilter.
    tv->installEventFilter(this);
    // The user's own column layout of the list, kept when the window closes.
    LoadGridLayout(QString::fromLatin1(kAssetGridLayout), tv);
    page->addWidget(grid, 1);

    auto *buttons = new QHBoxLayout;
    btn_insert_asset = Button(tsSearch, "btn_insert_asset", 1000045, "Új");
    btn_update_asset = Button(tsSearch, "btn_update_asset", 1000046, "Módosít");
    btn_view_asset = Button(tsSearch, "btn_view_asset", 9604006, "Megtekint");
    btn_calendar = Button(tsSearch, "btn_calendar", 2001005, "Naptár");
    btn_list = Button(tsSearch, "btn_list", 1000934, "&Listáz");
    btn_log = Button(tsSearch, "btn_log", 2102002, "&Esemény Napló");
    btn_ok = Button(tsSearch, "btn_ok", 1000519, "&Kiválaszt");
    btn_exit = Button(tsSearch, "btn_exit", 1000142, "Kilép");
    for (QPushButton *b :
         {btn_insert_asset, btn_update_asset, btn_view_asset, btn_calendar, btn_list, btn_log})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_exit);
    // Appears only in choose mode, through SetChooseMode.
    btn_ok->hide();
    page->addLayout(buttons);

    connect(btn_search, &QPushButton::clicked, this, [this] { btn_searchClick(); });
    connect(btn_clear_search, &QPushButton::clicked, this, [this] { btn_clear_searchClick(); });
    connect(btn_insert_asset, &QPushButton::clicked, this, [this] { btn_insert_assetClick(); });
    connect(btn_update_asset, &QPushButton::clicked, this, [this] { b_mod_recClick(); });
    connect(btn_view_asset, &QPushButton::clicked, this, [this] { btn_view_assetClick(); });
    connect(btn_list, &QPushButton::clicked, this, [this] { ShowRegisterList(this, tv); });
    connect(btn_calendar, &QPushButton::clicked, this, [] { ShowRentalCalendar(); });
    connect(btn_log, &QPushButton::clicked, this,
            [this] { ShowRegisterLog(QStringLiteral("FA_asset"), CurrentAssetId(), CurrentAssetName()); });
    connect(btn_exit, &QPushButton::clicked, this, [this] { reject(); });
    // This way out does the same housekeeping as reject and closeEvent, before the dialog ends.
    // The chosen row is read afterwards by ChooseAsset, so the query must stay open.
    connect(btn_ok, &QPushButton::clicked, this, [this] {
        if (CurrentAssetId() <= 0)
            return;
        unlockAsset();
        keepLayout();
        accept();
    });
    // A double click picks the row in choose mode and views it otherwise. Going through click()
    // respects the enabled state of the button.
    connect(tv, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (index.isValid())
            m_choosing ? btn_ok->click() : btn_view_assetClick();
    });
    connect(tv, &TZcxGridDBTableView::FocusedRowChanged, this, [this](int) { updateSearchButtons(); });
    // Search waits for a changed criterion; the window's own filling changes none.
    const auto changed = [this] {
        if (!m_loading)
            btn_search->setEnabled(true);
    };
    // The date fields report by their text, so dates written by the interval dialog enable Search
    // just like typed ones.
    for (QLineEdit *e : {static_cast<QLineEdit *>(e_s_name), static_cast<QLineEdit *>(e_s_plate),
                         static_cast<QLineEdit *>(e_s_vin), static_cast<QLineEdit *>(e_s_orderno),
                         static_cast<QLineEdit *>(e_s_project), static_cast<QLineEdit *>(de_p_from),
                         static_cast<QLineEdit *>(de_p_to)})
        connect(e, &QLineEdit::textChanged, this, changed);
    for (QTimeEdit *t : {te_p_from, te_p_to})
        connect(t, &QTimeEdit::timeChanged, this, changed);
    for (QCheckBox *c : {chk_s_name, chk_s_plate, chk_s_vin, chk_not_valid, chk_other_sites})
        connect(c, &QCheckBox::toggled, this, changed);
    for (int i = 0; i < 6; ++i) {
        connect(chk_now[i], &QCheckBox::toggled, this, changed);
        connect(chk_period[i], &QCheckBox::toggled, this, changed);
    }
    for (TZDBCheckComboBox *c : {ccb_s_asset_kind, ccb_s_asset_group, ccmbCostcover})
        connect(c->CheckList(), &TZDBCheckListBox::OnCheckedChanged, this, changed);
    connect(cmb_s_fuel, &QComboBox::currentIndexChanged, this, changed);
    // Nothing is listed yet, so this turns off the actions that need a row.
    updateSearchButtons();
}

// Builds the record page and connects it to setDirty. Some signals used here fire only for the
// user's own input, others also when code sets a value; the second kind relies on the m_loading
// test in setDirty.
void Tfa_asset::buildDataPage()
{
    auto *page = new QVBoxLayout(tsData);
    auto *columns = new QHBoxLayout;
    page->addLayout(columns, 1);

    auto *basic = new QGroupBox(GetLangText(2001094, QStringLiteral("Eszköz adatai")), tsData);
    basic->setObjectName(QStringLiteral("grp_basic"));
    auto *form = new QGridLayout(basic);
    int row = 0;
    // Places one captioned line and moves row on, so the line added last is row - 1. The optional
    // third widget is usually the button that opens a picker.
    const auto add = [&](int textId, const char *text, QWidget *w, QWidget *extra = nullptr) {
        form->addWidget(Caption(basic, textId, text), row, 0);
        form->addWidget(w, row, 1);
        if (extra)
            form->addWidget(extra, row, 2);
        ++row;
    };
    eb_name = Edit(basic, "eb_name", 100);
    add(2002003, "Megnevezés", eb_name);
    auto *kinds = new QWidget(basic);
    auto *kindRow = new QHBoxLayout(kinds);
    kindRow->setContentsMargins(0, 0, 0, 0);
    // One text holds both captions, separated by a comma. If a translation has only one part,
    // value(1) gives an empty caption instead of failing.
    const QStringList kindTexts = GetLangText(2002008, QStringLiteral("Gépjármű,Tartozék")).split(u',');
    rb_vehicle = new QRadioButton(kindTexts.value(0).trimmed(), kinds);
    rb_vehicle->setObjectName(QStringLiteral("rb_vehicle"));
    rb_accessory = new QRadioButton(kindTexts.value(1).trimmed(), kinds);
    rb_accessory->setObjectName(QStringLiteral("rb_accessory"));
    kindRow->addWidget(rb_vehicle);
    kindRow->addWidget(rb_accessory);
    kindRow->addStretch();
    add(2002007, "Állóeszköz fajta", kinds);
    cmbe_asset_group = Edit(basic, "cmbe_asset_group");
    btn_group = Button(basic, "btn_group", 0, "...");
    add(2002004, "Állóeszköz csoport", cmbe_asset_group, btn_group);
    ce_advance = Money(basic, "ce_advance");
    add(2002006, "Kaukció", ce_advance);
    auto *damage = new QWidget(basic);
    auto *damageRow = new QHBoxLayout(damage);
    damageRow->setContentsMargins(0, 0, 0, 0);
    ce_max_damage = Money(damage, "ce_max_damage");
    ce_max_damage_percent = Money(damage, "ce_max_damage_percent", 100);
    damageRow->addWidget(ce_max_damage);
    damageRow->addWidget(new QLabel(QStringLiteral("/"), damage));
    damageRow->addWidget(ce_max_damage_percent);
    damageRow->addWidget(new QLabel(QStringLiteral("%"), damage));
    add(2002005, "Biztosítási önrész", damage);
    de_valid_from = new TZDateEdit(basic);
    de_valid_from->setObjectName(QStringLiteral("de_valid_from"));
    add(2001810, "Érvényes -tól", de_valid_from);
    de_valid_to = new TZDateEdit(basic);
    de_valid_to->setObjectName(QStringLiteral("de_valid_to"));
    add(2001811, "Érvényes -ig", de_valid_to);
    cmbe_site = Edit(basic, "cmbe_site");
    // The site comes only from the picker, which keeps the shown name in step with m_siteId.
    cmbe_site->setReadOnly(true);
    btn_site = Button(basic, "btn_site", 0, "...");
    add(2002034, "Anya telephely", cmbe_site, btn_site);
    e_project = Edit(basic, "e_project");
    e_project->setReadOnly(true);
    e_project->installEventFilter(this);
    b_prjsel = Button(basic, "b_prjsel", 0, "...");
    add(1000104, "Projekt", e_project, b_prjsel);
    {
        const bool projects =
            Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(QStringLiteral("project_exists"));
        // The project line was the last one added, so it is row - 1. Its caption, field and button
        // are hidden together when projects are not in use.
        for (int c = 0; c < 3; ++c)
            if (QLayoutItem *item = form->itemAtPosition(row - 1, c); item && item->widget())
                item->widget()->setVisible(projects);
    }
    de_beszerz_date = new TZDateEdit(basic);
    de_beszerz_date->setObjectName(QStringLiteral("de_beszerz_date"));
    add(2001931, "Beszerzés dátuma", de_beszerz_date);
    ce_beszerz_value = Money(basic, "ce_beszerz_value");
    add(2001930, "Beszerzési érték", ce_beszerz_value);
    dbcmbCostcover = new QComboBox(basic);
    dbcmbCostcover->setObjectName(QStringLiteral("dbcmbCostcover"));
    // The blank entry carries a null variant, so an asset without a cost centre is saved with null
    // rather than with 0.
    dbcmbCostcover->addItem(QString(), QVariant());
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select costcover_id, name from costcover where deleted is null order by name")))
        dbcmbCostcover->addItem(r.value(QStringLiteral("NAME")).toString(),
                                r.value(QStringLiteral("COSTCOVER_ID")));
    add(9604005, "Költséghely", dbcmbCostcover);
    e_orderno = Edit(basic, "e_orderno");
    // For display only: btn_save_assetClick sends no order number.
    e_orderno->setReadOnly(true);
    add(1003010, "Rendelési szám", e_orderno);
    columns->addWidget(basic, 1);

    auto *right = new QVBoxLayout;
    grp_vehicle = new QGroupBox(GetLangText(2002002, QStringLiteral("Gépjármű adatok")), tsData);
    grp_vehicle->setObjectName(QStringLiteral("grp_vehicle"));
    auto *vehicle = new QGridLayout(grp_vehicle);
    cmbe_lic_plate_num = Edit(grp_vehicle, "cmbe_lic_plate_num", 20);
    cmbe_vin = Edit(grp_vehicle, "cmbe_vin", 30);
    btn_vehicle = Button(grp_vehicle, "btn_vehicle", 0, "...");
    vehicle->addWidget(Caption(grp_vehicle, 2002018, "Rendszám"), 0, 0);
    vehicle->addWidget(cmbe_lic_plate_num, 0, 1);
    vehicle->addWidget(btn_vehicle, 0, 2);
    vehicle->addWidget(Caption(grp_vehicle, 2002019, "Alvázszám"), 1, 0);
    vehicle->addWidget(cmbe_vin, 1, 1);
    int vrow = 2;
    // The label is taken as a reference to the pointer, so the call fills the member that
    // showVehicle writes to later.
    const auto info = [&](int textId, const char *text, QLabel *&label, const char *name) {
        label = new QLabel(grp_vehicle);
        label->setObjectName(QString::fromLatin1(name));
        vehicle->addWidget(Caption(grp_vehicle, textId, text), vrow, 0);
        vehicle->addWidget(label, vrow++, 1);
    };
    info(9604020, "Típus", lbl_model, "lbl_model");
    info(9604021, "Forgalmi engedély száma", lbl_licence, "lbl_licence");
    info(9604022, "Üzemanyag típus", lbl_fuel, "lbl_fuel");
    info(9604023, "Üzemanyag kapacitás", lbl_tank, "lbl_tank");
    info(9604024, "Műszaki érvényesség", lbl_car_valid, "lbl_car_valid");
    info(9604025, "Autópálya matrica érvényesség", lbl_tolls, "lbl_tolls");
    info(2002015, "KM óra állása", lbl_km, "lbl_km");
    info(2001311, "Reviziótól", lbl_km_from, "lbl_km_from");
    right->addWidget(grp_vehicle);

    auto *tabs = new QTabWidget(tsData);
    tabs->setObjectName(QStringLiteral("tabs_record"));
    auto *accPage = new QWidget(tabs);
    auto *accLayout = new QVBoxLayout(accPage);
    // Holds the names alone. The ids are found again at saving through m_accNames and m_accIds.
    ListBox2 = new QListWidget(accPage);
    ListBox2->setObjectName(QStringLiteral("ListBox2"));
    btn_accessories = Button(accPage, "btn_accessories", 1004078, "Tartozékok megadása");
    accLayout->addWidget(ListBox2);
    accLayout->addWidget(btn_accessories, 0, Qt::AlignLeft);
    tabs->addTab(accPage, GetLangText(9604026, QStringLiteral("Tartozékok")));
    m_memo = new QPlainTextEdit(tabs);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    LimitMemoLength(m_memo, 2000);
    tabs->addTab(m_memo, GetLangText(9604002, QStringLiteral("Megjegyzés")));
    auto *noPage = new QWidget(tabs);
    noPage->setObjectName(QStringLiteral("ts_nodisp"));
    auto *noLayout = new QVBoxLayout(noPage);
    q_nodisp = std::make_unique<TZRpcClientDBQuery>();
    q_nodisp->SetSession(TFaDataMod::Session());
    m_nodispSource = std::make_unique<TDataSource>();
    m_nodispSource->SetDataSet(q_nodisp.get());
    grid_nodisp = new TZcxGrid(noPage);
    grid_nodisp->setObjectName(QStringLiteral("grid_nodisp"));
    tv_nodisp = CreateRegisterView(
        grid_nodisp,
        {{.field = QStringLiteral("NAME"), .textId = 9604001, .caption = QStringLiteral("Név"), .width = 160},
         {.field = QStringLiteral("DATE_FROM"),
          .textId = 9604027,
          .caption = QStringLiteral("Kezdet"),
          .displayFormat = QStringLiteral("yyyy.MM.dd HH:mm")},
         {.field = QStringLiteral("DATE_TO"),
          .textId = 9604028,
          .caption = QStringLiteral("Vége"),
          .displayFormat = QStringLiteral("yyyy.MM.dd HH:mm")},
         {.field = QStringLiteral("MEMO"),
          .textId = 9604002,
          .caption = QStringLiteral("Megjegyzés"),
          .width = 160}},
        m_nodispSource.get());
    tv_nodisp->setObjectName(QStringLiteral("tv_nodisp"));
    noLayout->addWidget(grid_nodisp);
    auto *noButtons = new QHBoxLayout;
    btnNoDispoNew = Button(noPage, "btnNoDispoNew", 1000045, "Új");
    btnNoDispoEdit = Button(noPage, "btnNoDispoEdit", 1000046, "Módosít");
    btnNoDispoDel = Button(noPage, "btnNoDispoDel", 9604029, "Törlés");
    noButtons->addWidget(btnNoDispoNew);
    noButtons->addWidget(btnNoDispoEdit);
    noButtons->addWidget(btnNoDispoDel);
    noButtons->addStretch();
    noLayout->addLayout(noButtons);
    tabs->addTab(noPage, GetLangText(2002685, QStringLiteral("Ideiglenes felfüggesztés")));
    right->addWidget(tabs, 1);
    columns->addLayout(right, 1);

    auto *buttons = new QHBoxLayout;
    btn_modify = Button(tsData, "btn_modify", 1000046, "Módosít");
    btn_save_asset = Button(tsData, "btn_save_asset", 9604030, "&Mentés");
    btn_cancel = Button(tsData, "btn_cancel", 9604031, "&Vissza");
    btn_workforms = Button(tsData, "btn_workforms", 1004561, "Javítási előzmények");
    buttons->addWidget(btn_modify);
    buttons->addWidget(btn_workforms);
    buttons->addStretch();
    buttons->addWidget(btn_save_asset);
    buttons->addWidget(btn_cancel);
    page->addLayout(buttons);

    connect(btn_modify, &QPushButton::clicked, this, [this] { btn_modifyClick(); });
    connect(btn_save_asset, &QPushButton::clicked, this, [this] { btn_save_assetClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { btn_cancelClick(); });
    connect(btn_workforms, &QPushButton::clicked, this, [this] { btn_workformsClick(); });
    connect(btn_group, &QPushButton::clicked, this, [this] { ChooseAssetGroup(); });
    connect(btn_vehicle, &QPushButton::clicked, this, [this] { ChooseAssetVehicle(); });
    connect(btn_accessories, &QPushButton::clicked, this, [this] { DefineAccessories(); });
    connect(b_prjsel, &QPushButton::clicked, this, [this] {
        // The dialog works on copies, so cancelling it leaves the asset's project as it was.
        QString id = m_projectGuid, name;
        if (!SelectProject(id, name, false))
            return;
        m_projectGuid = id;
        e_project->setText(name);
        setDirty();
    });
    connect(s_prjsel, &QPushButton::clicked, this, [this] {
        QString id = m_searchProjectGuid, name;
        if (!SelectProjectForSearch(id, name))
            return;
        // The id is set before the text, because the text's change signal is what enables Search
        // again.
        m_searchProjectGuid = id;
        e_s_project->setText(name);
    });
    connect(btn_site, &QPushButton::clicked, this, [this] {
        QString code, name;
        const int site = ChooseSite(m_siteId, code, name, false, false, false, false);
        // Zero means no choice, and picking the same site again does not count as a change.
        if (site > 0 && site != m_siteId) {
            m_siteId = site;
            cmbe_site->setText(name);
            setDirty();
        }
    });
    // Typed text is no longer the chosen group, so the id is dropped and saving asks for a group
    // until one is picked. textEdited fires for typing but not for setText, so loading and the
    // picker leave the id alone.
    connect(cmbe_asset_group, &QLineEdit::textEdited, this, [this] {
        m_groupId = 0;
        setDirty();
    });
    // Plate and chassis number name one vehicle together, so typing in either field gives up the
    // chosen car. Saving as a vehicle then needs a new choice through ChooseAssetVehicle.
    for (QLineEdit *e : {cmbe_lic_plate_num, cmbe_vin})
        connect(e, &QLineEdit::textEdited, this, [this] {
            m_carId = 0;
            m_carGuid.clear();
            setDirty();
        });
    // The two buttons exclude each other, so the toggled signal of one reports both directions.
    connect(rb_vehicle, &QRadioButton::toggled, this, [this] {
        applyKind();
        setDirty();
    });
    connect(eb_name, &QLineEdit::textEdited, this, [this] { setDirty(); });
    // valueChanged also fires when loadAsset sets the amounts; only m_loading keeps that from
    // looking like an edit.
    for (QDoubleSpinBox *s : {ce_advance, ce_max_damage, ce_max_damage_percent, ce_beszerz_value})
        connect(s, &QDoubleSpinBox::valueChanged, this, [this] { setDirty(); });
    for (TZDateEdit *d : {de_valid_from, de_valid_to, de_beszerz_date})
        connect(d, &TZDateEdit::OnExit, this, [this] { setDirty(); });
    // activated reports the user's choice but not setCurrentIndex, so filling the box does not
    // count as a change.
    connect(dbcmbCostcover, &QComboBox::activated, this, [this] { setDirty(); });
    connect(m_memo, &QPlainTextEdit::textChanged, this, [this] { setDirty(); });
    connect(btnNoDispoNew, &QPushButton::clicked, this, [this] { editNoDisposal(0); });
    connect(btnNoDispoEdit, &QPushButton::clicked, this, [this] { editNoDisposal(1); });
    connect(btnNoDispoDel, &QPushButton::clicked, this, [this] {
        if (!q_nodisp->Active() || q_nodisp->RecordCount() == 0 ||
            AppMessageDlg(GetLangText(-30090, QStringLiteral("Valóban törli a kijelölt rekordot?")),
                          mtConfirmation, mbYes | mbNo) != mrYes)
            return;
        // The block commits by itself, so the deletion is final at once and does not wait for
        // Save. The list is then read again from the database.
        RegisterExec(QStringLiteral("begin delete from fa_asset_no_disposable where id = :pid; commit; end;"),
                     {{QStringLiteral("pid"), FaInt(q_nodisp.get(), "ID")}});
        loadNoDisposals();
    });
    // Accessories named by the lookup, in its order.
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral(
                 "select acc_id, paramsname('ACCESSORIES', :l, acc_id) accname from accessories where "
                 "deleted is null order by acc_id"),
             {{QStringLiteral("l"), TFaDataMod::LangId()}})) {
        // Both lists grow together, so a position in one is valid in the other. The names are
        // trimmed here and in loadAccessories, as they are matched by exact text when saving.
        m_accNames << r.value(QStringLiteral("ACCNAME")).toString().trimmed();
        m_accIds << r.value(QStringLiteral("ACC_ID")).toInt();
    }
}

// Sets the role of the window and has to be called before it is shown. In choose mode a double
// click or Enter in the list picks the row instead of viewing it, and btn_ok takes over as the
// default button. newAllowed is kept as well, because the Insert key reaches btn_insert_assetClick
// without using the button.
void Tfa_asset::SetChooseMode(bool choose, bool newAllowed)
{
    m_choosing = choose;
    m_newAllowed = newAllowed;
    btn_ok->setVisible(choose);
    btn_ok->setDefault(choose);
    updateSearchButtons();
}

// Takes over the caller's criteria. A name alone is only written into its field and the user
// starts the search; any date, group or asset id makes the window search at once, so the list is
// filled when it opens.
void Tfa_asset::Preset(int assetId, const QString &name, int groupId, const QDateTime &start,
                       const QDateTime &end)
{
    e_s_name->setText(name.trimmed());
    if (start.isValid() || end.isValid() || groupId > 0 || assetId > 0) {
        if (start.isValid()) {
            de_p_from->SetDate(ToDateTime(start.date()));
            te_p_from->setTime(start.time());
        }
        if (end.isValid()) {
            de_p_to->SetDate(ToDateTime(end.date()));
            te_p_to->setTime(end.time());
        }
        // Box 0 is "free", so a caller who gives a period is offered the assets that no lend holds
        // during it.
        if (start.isValid() || end.isValid())
            chk_period[0]->setChecked(true);
        if (groupId > 0) {
            qiro::CheckComboOf groups(ccb_s_asset_group);
            // Clearing first leaves the given group as the only one that counts.
            groups.ClearChecked();
            CheckComboSetKeys(groups, QString::number(groupId), false);
        }
        // Stays in force for later searches too, until btn_clear_searchClick sets it back to 0.
        m_presetAssetId = assetId;
        // The chooser lists the assets by their data, not by a name typed elsewhere.
        if (assetId > 0)
            e_s_name->clear();
        btn_searchClick();
    }
}

// The id of the focused row, or 0 when nothing is listed or no search has run yet; callers treat 0
// as "no asset".
int Tfa_asset::CurrentAssetId() const
{
    return q_asset->Active() && q_asset->RecordCount() > 0 ? FaInt(q_asset.get(), "ASSET_ID") : 0;
}

QString Tfa_asset::CurrentAssetName() const
{
    return q_asset->Active() && q_asset->RecordCount() > 0 ? FaText(q_asset.get(), "NAME") : QString();
}

// Reads the page without changing it. Besides the visible fields it takes two values that live
// only in members: the project id, since the field shows just a name, and the asset id given by
// Preset.
TAssetSearch Tfa_asset::searchCriteria() const
{
    TAssetSearch s;
    s.name = e_s_name->text();
    s.namePart = chk_s_name->isChecked();
    s.plate = e_s_plate->text();
    s.platePart = chk_s_plate->isChecked();
    s.vin = e_s_vin->text();
    s.vinPart = chk_s_vin->isChecked();
    s.orderNo = e_s_orderno->text();
    s.kindIds = CheckedIds(ccb_s_asset_kind);
    s.groupIds = CheckedIds(ccb_s_asset_group);
    s.fuelId = cmb_s_fuel->currentData().toInt();
    s.costcoverIds = CheckedIds(ccmbCostcover);
    s.projectGuid = m_searchProjectGuid;
    s.assetId = m_presetAssetId;
    for (int i = 0; i < 6; ++i) {
        s.now[i] = chk_now[i]->isChecked();
        s.period[i] = chk_period[i]->isChecked();
    }
    s.from = EditDateTime(de_p_from, te_p_from);
    s.to = EditDateTime(de_p_to, te_p_to);
    s.notValidToo = chk_not_valid->isChecked();
    s.otherSites = chk_other_sites->isChecked();
    return s;
}

// Runs the search and brings the page in line with it: the focused asset, the day columns and the
// buttons. The asset that was current before is looked up again, so a repeated search keeps the
// user's place.
void Tfa_asset::btn_searchClick()
{
    TAssetSearch s = searchCriteria();
    // Period boxes have no effect without a date, so they are unticked for the user to see. That
    // fires their change signals, which is one reason why Search is disabled only at the end.
    if (!s.from.isValid() && !s.to.isValid())
        for (QCheckBox *box : chk_period)
            box->setChecked(false);
    const TAssetQuery query = BuildAssetQuery(s);
    // Read before the query is closed, because afterwards the old focused row is gone.
    const int kept = m_currentId;
    q_asset->Close();
    q_asset->SetSql({query.sql});
    // The period's values go only where a condition names them.
    for (const auto &p : query.params)
        if (query.sql.contains(QLatin1Char(':') + p.first))
            TFaDataMod::SetParam(*q_asset, p.first, p.second);
    q_asset->Open();
    // The day columns count only over a period.
    for (const char *field : {"DISP_DAYS", "LEND_DAYS", "LEND_USAGE"})
        if (TZcxGridDBColumn *c = tv->ColumnByFieldName(QString::fromLatin1(field)))
            c->SetVisible(query.withPeriod);
    if (kept > 0)
        q_asset->Locate(QStringLiteral("ASSET_ID"), kept, {});
    // Taken from the row that is focused now. If the former asset is no longer listed, the current
    // asset becomes another one, or 0 for an empty list.
    m_currentId = CurrentAssetId();
    m_currentName = CurrentAssetName();
    // The list now matches the criteria, so Search rests until one of them changes.
    btn_search->setEnabled(false);
    updateSearchButtons();
}

void Tfa_asset::btn_clear_searchClick()
{
    for (QLineEdit *e : {e_s_name, e_s_plate, e_s_vin, e_s_orderno})
        e->clear();
    // Every kind and every group checked, no cost centre.
    for (TZDBCheckComboBox *combo : {ccb_s_asset_kind, ccb_s_asset_group}) {
        qiro::CheckComboOf boxes(combo);
        CheckComboCheckAll(boxes);
    }
    cmb_s_fuel->setCurrentIndex(0);
    // No checked cost centre means no condition, so assets without a cost centre are listed as
    // well.
    qiro::CheckComboOf(ccmbCostcover).ClearChecked();
    m_searchProjectGuid.clear();
    e_s_project->clear();
    de_p_from->SetDate(NoDate);
    de_p_to->SetDate(NoDate);
    for (int i = 0; i < 5; ++i) {
        chk_now[i]->setChecked(false);
        chk_period[i]->setChecked(false);
    }
    chk_other_sites->setChecked(false);
    // Without this the hidden asset id from Preset would go on limiting the list although every
    // visible field is empty.
    m_presetAssetId = 0;
    // Clearing fields that were already empty fires no signal, so Search is enabled here directly.
    btn_search->setEnabled(true);
}

// The list's actions need a focused row, while New depends only on what the caller has allowed.
void Tfa_asset::updateSearchButtons()
{
    const bool rows = q_asset && q_asset->Active() && q_asset->RecordCount() > 0;
    btn_update_asset->setEnabled(rows);
    btn_view_asset->setEnabled(rows);
    btn_list->setEnabled(rows);
    btn_log->setEnabled(rows);
    btn_calendar->setEnabled(rows);
    btn_ok->setEnabled(rows);
    btn_insert_asset->setEnabled(m_newAllowed);
}

// The window holds at most one lock. Asking again for the asset already held succeeds without
// another request; for a different asset the old lock is given back first, so after a refusal none
// is held. The record, finance and contract pages depend on the result.
bool Tfa_asset::lockAsset(int id, const QString &name)
{
    if (m_lockedId == id)
        return true;
    unlockAsset();
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !dm->LockRecordGuid(
                   QStringLiteral("FA_ASSET"), QString::number(id), name,
                   GetLangText(1008380, QStringLiteral("A kiválasztott jármű kartont más szerkeszti."))))
        return false;
    m_lockedId = id;
    return true;
}

// Can be called at any time: with no lock held it returns at once, and the id is cleared so that a
// second call does nothing.
void Tfa_asset::unlockAsset()
{
    if (m_lockedId <= 0)
        return;
    if (Tdata_mod *dm = Tdata_mod::Instance())
        dm->UnlockRecordGuid(QStringLiteral("FA_ASSET"), QString::number(m_lockedId), true);
    m_lockedId = 0;
}

void Tfa_asset::btn_insert_assetClick()
{
    // The Insert key and Ctrl+Enter arrive here without the button, so m_newAllowed is tested
    // again.
    if (!m_newAllowed || !Tdata_mod::Instance() ||
        !Tdata_mod::Instance()->CheckRight(QStringLiteral("rent_car_new")))
        return;
    // A new asset has no row to lock, so the lock of the asset shown before must not linger while
    // it is entered.
    unlockAsset();
    m_currentId = 0;
    showDataPage(0);
}

void Tfa_asset::b_mod_recClick()
{
    if (CurrentAssetId() <= 0 || !Tdata_mod::Instance() ||
        !Tdata_mod::Instance()->CheckRight(QStringLiteral("rent_car_edit")))
        return;
    // Set before showDataPage, which locks and loads whatever m_currentId names.
    m_currentId = CurrentAssetId();
    m_currentName = CurrentAssetName();
    showDataPage(1);
}

void Tfa_asset::btn_view_assetClick()
{
    if (CurrentAssetId() <= 0)
        return;
    m_currentId = CurrentAssetId();
    m_currentName = CurrentAssetName();
    // Viewing takes the lock too, which lets btn_modifyClick switch to editing without asking for
    // it.
    showDataPage(2);
}

void Tfa_asset::btn_modifyClick()
{
    if (m_mode != 2 || !Tdata_mod::Instance() ||
        !Tdata_mod::Instance()->CheckRight(QStringLiteral("rent_car_edit")))
        return;
    // The fields are loaded and the lock is held since the page was opened, so changing the mode
    // and enabling the fields is enough.
    m_mode = 1;
    applyViewMode();
}

// Opens the record page for m_currentId, or empty for a new asset. The mode must be set before
// loading, because loadAsset decides by it whether to read a row, and the page must be current
// before updatePages, which reads it.
void Tfa_asset::showDataPage(int mode)
{
    if (mode != 0 && !lockAsset(m_currentId, m_currentName)) {
        returnToSearch(false);
        return;
    }
    m_mode = mode;
    loadAsset();
    PageControlMain->setCurrentWidget(tsData);
    updatePages();
    // A record just loaded counts as unchanged.
    btn_save_asset->setEnabled(false);
}

// Derives the enabled tabs from the current page and the mode, so it has to follow every change of
// either. With a record open the search tab is disabled: the way back leads through
// btn_cancelClick, which asks about unsaved changes.
void Tfa_asset::updatePages()
{
    const bool searching = PageControlMain->currentWidget() == tsSearch;
    PageControlMain->setTabEnabled(PageControlMain->indexOf(tsSearch), searching);
    PageControlMain->setTabEnabled(PageControlMain->indexOf(tsData), !searching);
    // A new asset has no documents yet.
    PageControlMain->setTabEnabled(PageControlMain->indexOf(tsFinance),
                                   !searching && m_mode != 0 && m_currentId > 0);
    PageControlMain->setTabEnabled(PageControlMain->indexOf(tsContracts),
                                   !searching && m_mode != 0 && m_currentId > 0);
}

void Tfa_asset::showAssetContracts()
{
    // One embedded search at a time, restricted to the asset, without its filters and New.
    delete contractSearch;
    // Made anew at each visit of the tab, so the contracts belong to the asset that is current now
    // and not to one opened earlier.
    contractSearch = new Tfa_contract_search(nullptr, tsContracts);
    contractSearch->p_main->hide();
    contractSearch->pc_filters->hide();
    contractSearch->p_buttons->hide();
    contractSearch->btn_new->hide();
    contractSearch->SetShownFields({0, 6, 8, 3, 4, 11, 12, 19, 44});
    contractSearch->BuildGridColumns();
    contractSearch->cbe_s_asset->setText(m_currentName);
    contractSearch->cbe_s_asset->SetCustomValue(m_currentId);
    contractSearch->Search();
}

// The common way back from a record. With search true the query runs again to show saved data;
// otherwise only the asset's row is focused in the list as it stands.
void Tfa_asset::returnToSearch(bool search)
{
    unlockAsset();
    // With nothing open the mode rests at viewing, in which setDirty ignores signals from the
    // record page.
    m_mode = 2;
    btn_save_asset->setEnabled(false);
    PageControlMain->setCurrentWidget(tsSearch);
    updatePages();
    if (search)
        btn_searchClick();
    else if (m_currentId > 0 && q_asset->Active())
        q_asset->Locate(QStringLiteral("ASSET_ID"), m_currentId, {});
    updateSearchButtons();
    tv->setFocus();
}

// Tells whether the caller may leave the record. It returns true when nothing was changed, when
// the changes were saved and when the user gives them up; it returns false only if saving was
// chosen and did not succeed.
bool Tfa_asset::askSaveChanges()
{
    if (!btn_save_asset->isEnabled())
        return true;
    if (AppMessageDlg(GetLangText(9604034, QStringLiteral("Menti az eszköz változásait?")), mtConfirmation,
                      mbYes | mbNo) == mrYes)
        return btn_save_assetClick();
    // Clears the flag for the changes given up, so a second call on the way out does not ask
    // again.
    btn_save_asset->setEnabled(false);
    return true;
}

void Tfa_asset::btn_cancelClick()
{
    if (askSaveChanges())
        returnToSearch(false);
}

// Ignores signals that come from filling the fields or while the record is only viewed, so an
// enabled Save button means an edit by the user.
void Tfa_asset::setDirty()
{
    if (!m_loading && m_mode != 2)
        btn_save_asset->setEnabled(true);
}

// Fills the record page according to m_mode. For a new asset row stays empty and its values read
// as null, so the same assignments blank the fields and no separate reset is needed.
void Tfa_asset::loadAsset()
{
    m_loading = true;
    QVariantMap row;
    if (m_mode != 0)
        row = RegisterQueryRow(
            QStringLiteral(
                "select a.asset_id, a.car_guid, a.name, a.asset_kind_id, a.asset_group_id, "
                "paramsname('FA_ASSET_GROUP', :l, a.asset_group_id) asset_group, a.advance, a.max_damage, "
                "a.max_damage_percent, a.memo, c.car_id, a.valid_from, a.valid_to, a.site_id, s.name "
                "site_name, a.beszerz_date, a.beszerz_value, a.costcover_id, a.own_order_number, a.projectguid from "
                "fa_asset a left join car c on c.car_id = (select max(x.car_id) from car x where "
                "x.car_guid = a.car_guid) left join site s on s.site_id = a.site_id where a.asset_id = :a"),
            {{QStringLiteral("l"), TFaDataMod::LangId()}, {QStringLiteral("a"), m_currentId}});
    eb_name->setText(row.value(QStringLiteral("NAME")).toString());
    // Kind 1 is an accessory, as btn_save_assetClick writes it. A missing value reads as 0, so a
    // new asset starts as a vehicle.
    const bool accessory = row.value(QStringLiteral("ASSET_KIND_ID")).toInt() == 1;
    (accessory ? rb_accessory : rb_vehicle)->setChecked(true);
    m_groupId = row.value(QStringLiteral("ASSET_GROUP_ID")).toInt();
    cmbe_asset_group->setText(row.value(QStringLiteral("ASSET_GROUP")).toString());
    ce_advance->setValue(row.value(QStringLiteral("ADVANCE")).toDouble());
    ce_max_damage->setValue(row.value(QStringLiteral("MAX_DAMAGE")).toDouble());
    ce_max_damage_percent->setValue(row.value(QStringLiteral("MAX_DAMAGE_PERCENT")).toDouble());
    SetEditDate(de_valid_from, row.value(QStringLiteral("VALID_FROM")));
    SetEditDate(de_valid_to, row.value(QStringLiteral("VALID_TO")));
    SetEditDate(de_beszerz_date, row.value(QStringLiteral("BESZERZ_DATE")));
    ce_beszerz_value->setValue(row.value(QStringLiteral("BESZERZ_VALUE")).toDouble());
    // findData gives -1 for a value the box does not hold, and max turns that into 0, the blank
    // entry.
    dbcmbCostcover->setCurrentIndex(
        std::max(0, dbcmbCostcover->findData(row.value(QStringLiteral("COSTCOVER_ID")))));
    e_orderno->setText(row.value(QStringLiteral("OWN_ORDER_NUMBER")).toString());
    m_memo->setPlainText(row.value(QStringLiteral("MEMO")).toString());
    m_projectGuid = row.value(QStringLiteral("PROJECTGUID")).toString();
    e_project->setText(m_projectGuid.isEmpty() ? QString() : GetProjectName(m_projectGuid));
    // A new asset starts at the own site. There is no row to bring the site's name, so it is read
    // separately.
    if (m_mode == 0) {
        Tdata_mod *dm = Tdata_mod::Instance();
        m_siteId = dm ? dm->OwnSiteId() : 0;
        cmbe_site->setText(RegisterQueryRow(QStringLiteral("select name from site where site_id = :s"),
                                            {{QStringLiteral("s"), m_siteId}})
                               .value(QStringLiteral("NAME"))
                               .toString());
    } else {
        m_siteId = row.value(QStringLiteral("SITE_ID")).toInt();
        cmbe_site->setText(row.value(QStringLiteral("SITE_NAME")).toString());
    }
    // Set before showVehicle, which replaces it only when there is a car row to read.
    m_carGuid = accessory ? QString() : row.value(QStringLiteral("CAR_GUID")).toString();
    showVehicle(accessory ? 0 : row.value(QStringLiteral("CAR_ID")).toInt());
    loadAccessories(m_mode == 0 ? 0 : m_currentId);
    loadNoDisposals();
    // Called directly because toggled does not fire when the kind is the same as that of the
    // record shown before.
    applyKind();
    applyViewMode();
    // Switched off last, after every field has been set and its signal has gone by.
    m_loading = false;
}

// Shows the car's data and makes it the asset's vehicle. For 0 the map stays empty, which blanks
// all the fields, while m_carGuid keeps what the caller has set.
void Tfa_asset::showVehicle(int carId)
{
    m_carId = carId;
    // The macro's text is joined with the literals around it at compile time. The km_from value is
    // the odometer reading less what that expression yields for the car.
    const QVariantMap car =
        carId > 0 ? RegisterQueryRow(
                        QStringLiteral("select car_guid, lic_plate_num, vin_number, cartype_desc, "
                                       "vehicle_licence_number, paramsname('FUEL', :l, fuel_id) fuel, "
                                       "fuel_tank_capacity, car_valid, tolls_date, odometer_reading, "
                                       "odometer_reading - " FA_LAST_SERVICE_KM("car.car_id") " km_from from "
                                       "car where car_id = :c"),
                        {{QStringLiteral("l"), TFaDataMod::LangId()}, {QStringLiteral("c"), carId}})
                  : QVariantMap();
    if (carId > 0)
        m_carGuid = car.value(QStringLiteral("CAR_GUID")).toString();
    cmbe_lic_plate_num->setText(car.value(QStringLiteral("LIC_PLATE_NUM")).toString());
    cmbe_vin->setText(car.value(QStringLiteral("VIN_NUMBER")).toString());
    lbl_model->setText(car.value(QStringLiteral("CARTYPE_DESC")).toString());
    lbl_licence->setText(car.value(QStringLiteral("VEHICLE_LICENCE_NUMBER")).toString());
    lbl_fuel->setText(car.value(QStringLiteral("FUEL")).toString());
    lbl_tank->setText(car.value(QStringLiteral("FUEL_TANK_CAPACITY")).toString());
    // A null date becomes an invalid QDate, whose text is empty, so the label stays blank.
    lbl_car_valid->setText(
        car.value(QStringLiteral("CAR_VALID")).toDate().toString(QStringLiteral("yyyy.MM.dd")));
    lbl_tolls->setText(
        car.value(QStringLiteral("TOLLS_DATE")).toDate().toString(QStringLiteral("yyyy.MM.dd")));
    lbl_km->setText(car.value(QStringLiteral("ODOMETER_READING")).toString());
    // The repair history depends on a vehicle and not on the mode, so applyViewMode leaves this
    // button alone.
    btn_workforms->setEnabled(carId > 0);
    lbl_km_from->setText(car.value(QStringLiteral("KM_FROM")).toString());
}

// Lists the names of the stored accessories; an id of 0 just empties the list, as needed for a new
// asset.
void Tfa_asset::loadAccessories(int assetId)
{
    ListBox2->clear();
    if (assetId <= 0)
        return;
    for (const QVariantMap &r : RegisterQueryRows(
             QStringLiteral("select f.acc_id, paramsname('ACCESSORIES', :l, f.acc_id) accname from "
                            "fa_asset_accesories f where f.asset_id = :a order by f.acc_id"),
             {{QStringLiteral("l"), TFaDataMod::LangId()}, {QStringLiteral("a"), assetId}}))
        ListBox2->addItem(r.value(QStringLiteral("ACCNAME")).toString().trimmed());
}

void Tfa_asset::loadNoDisposals()
{
    q_nodisp->Close();
    q_nodisp->SetSql(
        {QStringLiteral("select id, asset_id, name, date_from, date_to, memo from fa_asset_no_disposable "
                        "where asset_id = :a order by date_from")});
    // A new asset is asked for with id 0. The query is opened in that case too, so the grid shows
    // an empty list instead of the previous asset's periods.
    TFaDataMod::SetParam(*q_nodisp, QStringLiteral("a"), m_mode == 0 ? 0 : m_currentId);
    q_nodisp->Open();
}

// Mode 0 adds a period, 1 changes the focused one. It works only while a saved asset is being
// edited, since the period needs the asset's id.
void Tfa_asset::editNoDisposal(int mode)
{
    if (m_mode == 2 || m_currentId <= 0 || m_mode == 0)
        return;
    int id = 0;
    bool saved = false;
    if (mode == 0) {
        // A new period is offered as today on both ends.
        const QDate today = qiro::ClockToday();
        saved = EditAssetUnavailability(id, m_currentId, QString(), today, today, QString(), 0, this);
    } else {
        if (!q_nodisp->Active() || q_nodisp->RecordCount() == 0)
            return;
        id = FaInt(q_nodisp.get(), "ID");
        saved = EditAssetUnavailability(
            id, m_currentId, FaText(q_nodisp.get(), "NAME"), FaDateTime(q_nodisp.get(), "DATE_FROM").date(),
            FaDateTime(q_nodisp.get(), "DATE_TO").date(), FaText(q_nodisp.get(), "MEMO"), 1, this);
    }
    // A cancelled dialog has changed nothing, so the list is read again only after saving.
    if (saved)
        loadNoDisposals();
}

// The repairs of the asset's vehicle; an asset without a vehicle has none to show.
void Tfa_asset::btn_workformsClick()
{
    if (m_carId <= 0)
        return;
    TRepairHistoryRequest request;
    request.carId = m_carId;
    request.plate = cmbe_lic_plate_num->text().trimmed();
    request.vin = cmbe_vin->text().trimmed();
    ShowRepairHistory(request, this);
}

// Only hides the vehicle group. The chosen car stays in m_carId, so switching to accessory and
// back loses nothing; saving decides by the kind whether the car's guid is sent.
void Tfa_asset::applyKind()
{
    grp_vehicle->setVisible(rb_vehicle->isChecked());
}

void Tfa_asset::applyViewMode()
{
    // New and edited records count alike as editable here.
    const bool edit = m_mode != 2;
    for (QWidget *w : std::initializer_list<QWidget *>{
             eb_name,      rb_vehicle,      rb_accessory,          cmbe_asset_group, btn_group,
             ce_advance,   ce_max_damage,   ce_max_damage_percent, de_valid_from,    de_valid_to,
             btn_site,     de_beszerz_date, ce_beszerz_value,      dbcmbCostcover,   cmbe_lic_plate_num,
             cmbe_vin,     btn_vehicle,     btn_accessories,       btnNoDispoNew,    btnNoDispoEdit,
             btnNoDispoDel})
        w->setEnabled(edit);
    // Read-only instead of disabled, so a long remark can still be scrolled and copied while
    // viewing.
    m_memo->setReadOnly(!edit);
    // Periods of unavailability belong to a saved asset.
    for (QPushButton *b : {btnNoDispoNew, btnNoDispoEdit, btnNoDispoDel})
        b->setEnabled(edit && m_mode == 1);
    btn_modify->setEnabled(m_mode == 2);
    if (edit)
        eb_name->setFocus();
}

// Typing has set m_groupId to 0, so after it any group picked counts as a change and its proper
// name replaces the typed text. A cancelled choice leaves both as they are.
void Tfa_asset::ChooseAssetGroup()
{
    QString name = cmbe_asset_group->text();
    TFaChooseOptions options;
    options.newAllowed = false;
    const int id = SelectAssetGroup(m_groupId, name, options);
    if (id > 0 && id != m_groupId) {
        m_groupId = id;
        cmbe_asset_group->setText(name);
        setDirty();
    }
}

void Tfa_asset::ChooseAssetVehicle()
{
    // The typed plate and chassis number are handed over as the starting point of the choice.
    QString vin = cmbe_vin->text().trimmed(), plate = cmbe_lic_plate_num->text().trimmed(), spare, guid;
    const int car =
        ChooseVehicle(m_carId, QString(), vin, plate, spare, guid, 0, false, true, true, false, false, false);
    // Picking the same car again is accepted as well: showVehicle then rewrites fields that had
    // been typed over and restores m_carId.
    if (car > 0) {
        showVehicle(car);
        setDirty();
    }
}

// Offers the known accessories that are not in the list yet on one side and the current ones on
// the other, matched by name. The result goes only into the list box; the database is written when
// the asset is saved.
void Tfa_asset::DefineAccessories()
{
    QStringList chosen;
    for (int i = 0; i < ListBox2->count(); ++i)
        chosen << ListBox2->item(i)->text();
    TZDualListDialog dialog(this);
    dialog.Title = GetLangText(1004078, QStringLiteral("Tartozékok megadása"));
    for (const QString &name : std::as_const(m_accNames))
        if (!chosen.contains(name))
            dialog.SrcItems << name;
    dialog.DstItems = chosen;
    if (!dialog.Execute())
        return;
    ListBox2->clear();
    ListBox2->addItems(dialog.DstItems);
    setDirty();
}

// Checks the record, writes it through stored procedures and goes back to the list. A false result
// tells askSaveChanges that the window must stay open.
bool Tfa_asset::btn_save_assetClick()
{
    // Shows the message with the field's caption in place of %s, moves the focus there and returns
    // false, so that a check can end the method with a single return.
    const auto required = [this](QWidget *focus, int labelId, const char *label) {
        AppMessageDlg(
            GetLangText(2205198, QStringLiteral("%s kötelező!"))
                .replace(QStringLiteral("%s"), GetLangText(labelId, QString::fromUtf8(label), true)),
            mtWarning, mbOK);
        focus->setFocus();
        return false;
    };
    if (eb_name->text().trimmed().isEmpty())
        return required(eb_name, 2002003, "Megnevezés");
    // The text of the field is not enough: only a group picked from the list sets the id.
    if (m_groupId <= 0)
        return required(cmbe_asset_group, 2002004, "Állóeszköz csoport");
    const bool vehicle = rb_vehicle->isChecked();
    // The car id shows that a vehicle was chosen, the guid is what gets saved; both are needed.
    if (vehicle && (m_carId <= 0 || m_carGuid.isEmpty()))
        return required(cmbe_lic_plate_num, 2002007, "Állóeszköz fajta");
    const QVariant validTo = DateParam(de_valid_to);
    // An end of validity must not cut off lends still to come. A new asset cannot have any, so
    // only an edited one is checked.
    if (m_mode == 1 && !validTo.isNull()) {
        // A lend counts from out_date if it has one, otherwise from its planned start, and a lend
        // without a state is treated as state 1. The end date is bound as midnight, so a lend
        // starting at 10:00 on the very day chosen already stands in the way.
        const QList<QVariantMap> late = RegisterQueryRows(
            QStringLiteral(
                "select c.contract_number, get_cus_name_by_id(c.cus_id) cus_name, l.start_date, l.end_date "
                "from fa_lend l left join fa_contract c on c.contract_id = l.contract_id where "
                "l.fa_asset_id = :a and l.deleted is null and coalesce(l.lend_state_id, 1) < 10 and "
                "coalesce(l.out_date, l.start_date) > :v order by l.start_date"),
            {{QStringLiteral("a"), m_currentId}, {QStringLiteral("v"), validTo}});
        if (!late.isEmpty()) {
            QStringList lines{
                GetLangText(2001813, QStringLiteral("Erre a napra nem zárható le, vannak még szerződései!"))};
            const QString format = QStringLiteral("yyyy.MM.dd HH:mm");
            for (const QVariantMap &l : late)
                lines << QStringLiteral("%1 - %2 ( %3 - %4 )")
                             .arg(l.value(QStringLiteral("CONTRACT_NUMBER")).toString(),
                                  l.value(QStringLiteral("CUS_NAME")).toString(),
                                  l.value(QStringLiteral("START_DATE")).toDateTime().toString(format),
                                  l.value(QStringLiteral("END_DATE")).toDateTime().toString(format));
            AppMessageDlg(lines.join(u'\r'), mtWarning, mbOK);
            btn_save_asset->setEnabled(false);
            de_valid_to->setFocus();
            return false;
        }
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    // The prefix is only tested for being present; its value is not passed on to the procedures
    // here.
    if (!dm || dm->GetSysParamStr(QStringLiteral("rent_asset_prefix")).trimmed().isEmpty()) {
        AppMessageDlg(
            GetLangText(2001559, QStringLiteral("A kölcsönzési eszközök előtagja (rent_asset_prefix) nincs "
                                                "beállítva!")),
            mtWarning, mbOK);
        btn_save_asset->setEnabled(false);
        return false;
    }
    const bool insert = m_mode == 0;
    // Both procedures share this list except for the last parameter: an insert passes a null
    // passet_guid, an update passes the asset's id as pid. An accessory is sent with a null car
    // guid even if a car is still loaded on the hidden group.
    const QList<QPair<QString, QVariant>> params = {
        {QStringLiteral("pname"), eb_name->text()},
        {QStringLiteral("passet_kind_id"), vehicle ? 0 : 1},
        {QStringLiteral("pcar_guid"), vehicle ? QVariant(m_carGuid) : QVariant()},
        {QStringLiteral("passet_group_id"), m_groupId},
        {QStringLiteral("pmax_damage"), Money(ce_max_damage)},
        {QStringLiteral("pmax_damage_percent"), Money(ce_max_damage_percent)},
        {QStringLiteral("padvance"), Money(ce_advance)},
        {QStringLiteral("pmemo"), m_memo->toPlainText()},
        {QStringLiteral("pPROJECTGUID"), m_projectGuid.isEmpty() ? QVariant() : QVariant(m_projectGuid)},
        {QStringLiteral("pValid_from"), DateParam(de_valid_from)},
        {QStringLiteral("pValid_to"), validTo},
        {QStringLiteral("pSITE_ID"), FaIdParam(m_siteId)},
        {QStringLiteral("pBESZERZ_DATE"), DateParam(de_beszerz_date)},
        {QStringLiteral("pBESZERZ_VALUE"), Money(ce_beszerz_value)},
        {QStringLiteral("pCOSTCOVER_ID"), dbcmbCostcover->currentData()},
        {QStringLiteral("pCOMMIT"), QStringLiteral("y")},
        {insert ? QStringLiteral("passet_guid") : QStringLiteral("pid"),
         insert ? QVariant() : QVariant(m_currentId)}};
    try {
        const QVariantMap out =
            RunRegisterProc(insert ? QStringLiteral("FA_INSERT_ASSET") : QStringLiteral("FA_UPDATE_ASSET"),
                            params, insert ? QStringList{QStringLiteral("pid")} : QStringList());
        // The accessory calls below need the id, which for a new asset is known only now from the
        // procedure's output.
        if (insert)
            m_currentId = out.value(QStringLiteral("pid")).toInt();
        // Accessories by the names the lookup knows; a name it no longer knows is dropped.
        RunRegisterProc(
            QStringLiteral("FA_DELETE_ASSET_ACCS"),
            {{QStringLiteral("pASSET_ID"), m_currentId}, {QStringLiteral("pCommit"), QStringLiteral("y")}});
        // The asset's accessory links have just been removed, so every name in the list is
        // inserted again, the unchanged ones included.
        for (int i = 0; i < ListBox2->count(); ++i) {
            const qsizetype at = m_accNames.indexOf(ListBox2->item(i)->text());
            if (at >= 0)
                RunRegisterProc(QStringLiteral("FA_INSERT_ASSET_ACCS"),
                                {{QStringLiteral("pASSET_ID"), m_currentId},
                                 {QStringLiteral("pACC_ID"), QString::number(m_accIds.at(at))},
                                 {QStringLiteral("pCommit"), QStringLiteral("y")}});
        }
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    btn_save_asset->setEnabled(false);
    m_currentName = eb_name->text().trimmed();
    if (insert) {
        // The new asset is found by its name, every other criterion cleared.
        btn_clear_searchClick();
        e_s_name->setText(m_currentName);
    }
    // The search sets m_currentId anew: the saved asset if it is listed, otherwise the focused row
    // or 0. It also gives back the lock, which is why a new asset is locked after this call and
    // only with an id above 0.
    returnToSearch(true);
    // A new asset stays locked while the list shows it, until another page or the close.
    if (insert && m_currentId > 0)
        lockAsset(m_currentId, m_currentName);
    return true;
}

// Gives the read-only project fields their Delete key and the list its keyboard actions. A handled
// key returns true and goes no further, so Enter in the list does not also press the default
// button.
bool Tfa_asset::eventFilter(QObject *watched, QEvent *event)
{
    // The Delete key in a project edit clears the project.
    if ((watched == e_project || watched == e_s_project) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // The id and the shown name are cleared together, as the name alone is not what gets saved
        // or searched for.
        if (watched == e_project) {
            m_projectGuid.clear();
            e_project->clear();
            setDirty();
        } else {
            m_searchProjectGuid.clear();
            e_s_project->clear();
        }
        return true;
    }
    if (watched == tv && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Ctrl+Enter starts a new asset, though only when a row is focused; plain Enter does
            // what a double click does.
            if (key->modifiers() & Qt::ControlModifier) {
                if (CurrentAssetId() > 0)
                    btn_insert_assetClick();
            } else if (m_choosing) {
                btn_ok->click();
            } else {
                btn_view_assetClick();
            }
            return true;
        }
        if (key->key() == Qt::Key_Insert) {
            // No test is needed here, as btn_insert_assetClick checks both the permission of the
            // caller and the user's right.
            btn_insert_assetClick();
            return true;
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Closing stops if the changes could not be saved. Should the base class end the dialog through
// reject, as QDialog does, the steps there find the Save button off and the lock returned, so
// nothing is asked twice.
void Tfa_asset::closeEvent(QCloseEvent *event)
{
    if (!askSaveChanges()) {
        event->ignore();
        return;
    }
    unlockAsset();
    keepLayout();
    TZForm::closeEvent(event);
}

// The user's column layout of the list and the window's size, for the next opening.
void Tfa_asset::keepLayout()
{
    SaveGridLayout(QString::fromLatin1(kAssetGridLayout), tv);
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(this, QString(), true);
}

// The Exit button comes this way. The same order as in closeEvent applies: the question about
// changes comes first, since a failed save must leave the window open with its lock held.
void Tfa_asset::reject()
{
    if (!askSaveChanges())
        return;
    unlockAsset();
    keepLayout();
    TZForm::reject();
}

// Lets the user pick an asset. When the choice is cancelled or the rental data module is not
// available, the id passed in is returned and assetName is left untouched, so the caller can
// assign the result without a test.
int ChooseAsset(int assetId, QString &assetName, int assetGroupId, const QDateTime &start,
                const QDateTime &end, bool newAllowed, QWidget *owner)
{
    if (!EnsureFaDataMod())
        return assetId;
    Tfa_asset window(owner);
    // The mode is set before Preset, whose search fills the list before the window is shown.
    window.SetChooseMode(true, newAllowed);
    window.Preset(assetId, assetName, assetGroupId, start, end);
    if (window.exec() != QDialog::Accepted || window.CurrentAssetId() <= 0)
        return assetId;
    // The window object still exists after exec, and its query is still open, so the focused row
    // can be read from it.
    assetName = window.CurrentAssetName();
    return window.CurrentAssetId();
}

// Opens the same window for maintenance: nothing is picked, new assets are allowed, and no search
// runs until the user starts one.
void ShowAssetRegister()
{
    if (!EnsureFaDataMod())
        return;
    Tfa_asset window(QApplication::activeWindow());
    window.SetChooseMode(false, true);
    window.exec();
}

} // namespace qiro::fleet
