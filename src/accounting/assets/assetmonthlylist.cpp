// "Értékváltozás lista": the assets' movement rows with their signed amounts by the
// filters of a search, printed through the grid's export and print dialog.

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/assetrules.h"
#include "accounting/core/kmglobals.h"
#include "accounting/data/kmdatamodule.h"

#include "base/clock.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "shell/gridexportprint.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace assetui;

namespace {

// Shows movement rows in a grid grouped by asset identifier, fed by the single query tforg. Rows
// get there by two routes, search for the filters set in the window and listAfterRun for the
// bounds of a finished run, and both end in openRows. Each route closes the query, builds its
// condition text together with the parameters that text names, and leaves a readable summary in
// description. The print button reads that summary when it is pressed, so the printed heading
// follows the last accepted conditions.
class Thaviecs : public TZForm
{
public:
    explicit Thaviecs(QWidget *owner) : TZForm(owner)
    {
        setObjectName(QStringLiteral("haviecs"));
        setWindowTitle(tr9(9000908, "Értékváltozás  lista"));
        // The query and its data source have to exist before groupedList, which is handed
        // source.get() for the view.
        tforg = makeQuery(this);
        source = std::make_unique<TDataSource>();
        source->SetDataSet(tforg.get());
        dattol = dateEdit(this, "dattol");
        datig = dateEdit(this, "datig");
        csoport = lookupBox(this, "csoport", TAssetLookup::Groups);
        telep = lookupBox(this, "telep", TAssetLookup::Sites);
        koltseghely = lookupBox(this, "koltseghely", TAssetLookup::CostCentres);
        mozg = comboBox(this, "mozg");
        const QList<QPair<QString, QVariant>> lang{{QStringLiteral("plang"), RegisterLanguageId()}};
        // nvl prefers the name in the register's language and falls back to megnev, so a kind
        // without a translation still appears. A null torolt counts as 'N' and keeps the kind in
        // the box.
        fillBox(mozg,
                QStringLiteral(
                    "select m.id KEY, nvl(p.description, m.megnev) NAME from targyi_mozg m left join "
                    "params_name p on p.table_id = 'TARGYI_MOZG' and p.lang_id = :plang and p.record_id = "
                    "m.id where nvl(m.torolt, 'N') <> 'Y' order by m.id"),
                lang);
        // The assignment goes by position and all seven targets are QLineEdit pointers, so a
        // changed order in rangeEdits would still compile and swap the filters.
        std::tie(aztol, azig, gyszam, bertektol, bertekig, nertektol, nertekig) = rangeEdits(this);
        clearOnDelete(this, {csoport, mozg, koltseghely});
        grid = new TZcxGrid(this);
        grid->setObjectName(QStringLiteral("forggridbox"));
        view = groupedList(grid, "forggrid", {{"AZONOSITO", 9000902, "Azonosító", true},
                          {"MEGNEVEZES", 9000032, "Megnevezés", true},
                          {"MEGNEVEZES_2", 9000903, "Mozgás", true},
                          {"ERTEK", 9000495, "Érték", true},
                          {"ERTEKCSOKK", 9000911, "Értékcsökkesés", true},
                          {"TERTEKCSOKK", 9000931, "Adót sz. értékcs.", true},
                          {"DATUMTOL", 9002359, "Dátumtól", true},
                          {"DATUMIG", 9000929, "Dátumig", true},
                          {"BRUTTO", 9000914, "Brutto", true},
                          {"ECS_SZAZ_SZ", 9000984, "Leírási kulcs", true},
                          {"ECS_SZAZ_T", 9000985, "Adótv", true}},
                           source.get(), "AZONOSITO", {"ERTEK", "ERTEKCSOKK", "TERTEKCSOKK", "BRUTTO"});
        buttons = listButtons(this);
        period = periodButton(this, "btperiod", dattol, datig);
        collapse = button(this, "bt_bezar", 9002436, "Minden csoportot bezár");
        expand = button(this, "bt_kinyit", 9002435, "Minden csoportot kinyit");
        // Both buttons go in at index 3, so the second pushes the first along: bt_kinyit ends up
        // at 3 and bt_bezar at 4.
        for (QPushButton *b : {collapse, expand})
            buttons.layout->insertWidget(3, b);
        connect(collapse, &QPushButton::clicked, this, [this] { view->FullCollapse(); });
        connect(expand, &QPushButton::clicked, this, [this] { view->FullExpand(); });
        QGridLayout *filters = filterGrid(this, {{9000892, "Értékvált. dátuma", dattol, datig},
                                                 {9000028, "Azonosító", aztol, azig},
                                                 {9000895, "Brutto értékig", bertektol, bertekig},
                                                 {9000896, "Netto értékig", nertektol, nertekig},
                                                 {9000893, "Csoport", csoport, nullptr},
                                                 {9000894, "Telep", telep, nullptr},
                                                 {9000305, "Költséghely", koltseghely, nullptr},
                                                 {9000903, "Mozgás", mozg, nullptr},
                                                 {9000897, "Gyáriszám", gyszam, nullptr}});
        filters->addWidget(period, 0, 6);
        auto *l = new QVBoxLayout(this);
        l->addLayout(filters);
        l->addWidget(grid, 1);
        l->addLayout(buttons.layout);
        resize(1200, 620);
        connect(buttons.keres, &QPushButton::clicked, this, [this] { search(); });
        connect(buttons.lista, &QPushButton::clicked, this, [this] {
            ShowGridExportPrint(this, grid, tr9(9002269, "Tárgyieszköz"),
                                tr9(9002270, "Értékcsökkenés lista") + QLatin1Char('\n') + description +
                                    QStringLiteral("\n "),
                                true, true);
        });
        connect(buttons.torl, &QPushButton::clicked, this, [this] { clearFilters(); });
        connect(buttons.megsem, &QPushButton::clicked, this, &QDialog::reject);
        enterSteps(this, grid);
        // Runs last because it writes to the filter boxes and edits created above.
        clearFilters();
    }
    // The view is a child widget and is deleted by the QWidget base, after the members tforg and
    // source are gone. Detaching it here keeps it from reaching a destroyed source during that
    // later step.
    ~Thaviecs() override { view->SetDataSource(nullptr); }

    // Resets the inputs and leaves the query alone, so rows already listed stay until the next
    // search. With both dates on today, a search straight after it finds the movements that end
    // today.
    void clearFilters()
    {
        for (QComboBox *b : {csoport, telep, koltseghely, mozg})
            b->setCurrentIndex(0);
        for (QLineEdit *e : {aztol, azig, gyszam, bertektol, bertekig, nertektol, nertekig})
            e->clear();
        const QVariant today = qiro::ClockNow().date();
        setDay(dattol, today);
        setDay(datig, today);
    }

    // Turns each filled filter into a condition, its parameter and a piece of the description,
    // then loads the rows. The query is closed first, so a search that stops early leaves an empty
    // list instead of rows that no longer match the filters.
    void search()
    {
        tforg->Close();
        TAssetFilter f;
        // These two are bound whatever the filters are, because the fixed part of the statement in
        // openRows names :plang and :ptorl.
        f.params = {{QStringLiteral("plang"), RegisterLanguageId()}, {QStringLiteral("ptorl"), 1}};
        f.box(csoport, "te.csoport", "pcsop", 9200416, "csoport:");
        f.box(mozg, "tf.mozgaskod", "pmozg", 9200417, "mozgás:");
        f.box(telep, "te.telep", "ptelep", 9200420, "telep:");
        f.box(koltseghely, "te.koltseghely", "pktg", 9860066, "költséghely:");
        // Both bounds test the movement's end date. With 1 March to 31 March, a movement running
        // from 15 February to 10 March is listed, and one from 20 March to 5 April is not.
        const struct
        {
            TZDateEdit *edit;
            const char *op, *param;
            int text;
            const char *caption;
        } dates[] = {{dattol, ">=", "pdattol", 9200078, "%s dátumtol"},
                     {datig, "<=", "pdatig", 9200079, "%s dátumig"}};
        // An empty or unreadable date adds neither condition nor parameter, so that side of the
        // range stays open.
        for (const auto &d : dates)
            if (DeskDay(d.edit).isValid()) {
                f.where +=
                    QStringLiteral(" and tf.datumig %1 :%2").arg(QLatin1String(d.op), QLatin1String(d.param));
                f.params.append({QString::fromLatin1(d.param), dayParam(d.edit)});
                f.part(d.text, d.caption, DeskDay(d.edit).toString(QStringLiteral("yyyy.MM.dd.")));
            }
        identifierCondition(aztol->text(), azig->text(), f.where, f.params);
        if (!aztol->text().trimmed().isEmpty())
            f.part(9200422, "%s azonosítótól", aztol->text().trimmed());
        if (!azig->text().trimmed().isEmpty())
            f.part(9200423, "%s azonosítóig", azig->text().trimmed());
        f.serial(gyszam);
        // A refusal returns before description is replaced and before the query is opened.
        if (!f.amounts(bertektol, bertekig, nertektol, nertekig))
            return;
        description = f.description;
        if (openRows(QStringLiteral("targyi_forg"), false, f.where, f.params))
            view->setFocus();
    }

    // The signed rows of the movement table (targyi_forg, or the trial table) by the
    // conditions; the gross as of today, or as the row keeps it.
    bool openRows(const QString &table, bool storedValues, const QString &where,
                  const QList<QPair<QString, QVariant>> &params)
    {
        // The three expressions are needed twice, as columns and in the where clause, since SQL
        // does not let a where clause use a column alias of its own select. A row is kept when at
        // least one of the three is not zero.
        const QString value = signedValueSql();
        const QString depreciation = signedDepreciationSql(false);
        const QString taxDepreciation = signedDepreciationSql(true);
        // The table name is joined into the text because a bind parameter cannot stand for a
        // table; the callers pass fixed names. The where argument must start with " and", as it is
        // appended after the closed bracket of the fixed conditions, and params must hold a value
        // for each name used.
        tforg->SetSql(
            {QStringLiteral("select te.azonosito AZONOSITO, te.megnevezes MEGNEVEZES, nvl(p.description, "
                            "tm.megnev) MEGNEVEZES_2, ") +
                 value + QStringLiteral(" ERTEK, ") + depreciation + QStringLiteral(" ERTEKCSOKK, ") +
                 taxDepreciation +
                 QStringLiteral(" TERTEKCSOKK, tf.datumtol DATUMTOL, tf.datumig DATUMIG, ") +
                 (storedValues ? QStringLiteral("tf.brutto") : QStringLiteral("te_brutto(tf.id, sysdate)")) +
                 QStringLiteral(
                     " BRUTTO, tf.ecs_szaz_sz ECS_SZAZ_SZ, tf.ecs_szaz_t ECS_SZAZ_T, tf.netto NETTO, "
                     "tf.tnetto TNETTO, tf.halmertekcsokk HALMERTEKCSOKK, tf.thalmertekcsokk "
                     "THALMERTEKCSOKK, tf.id ID, tf.targyi_id TARGYI_ID from ") +
                 table +
                 QStringLiteral(
                     " tf join targyi_eszk te on te.id = tf.targyi_id left join targyi_eszk_csop tcs on "
                     "tcs.id = te.csoport join targyi_mozg tm on tm.id = tf.mozgaskod left join params_name "
                     "p on p.table_id = 'TARGYI_MOZG' and p.lang_id = :plang and p.record_id = tm.id where "
                     "te.torolve <> :ptorl and (") +
                 value + QStringLiteral(" <> 0 or ") + depreciation + QStringLiteral(" <> 0 or ") +
                 taxDepreciation + QStringLiteral(" <> 0)") + where,
             QStringLiteral("order by te.azonosito, tf.datumtol")});
        for (const auto &p : params)
            SetRegisterParam(*tforg, p.first, p.second);
        // A failed open is reported here, and the false result tells search not to move the focus
        // to the view.
        try {
            tforg->Open();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return false;
        }
        formatAmounts(*tforg, {"ERTEK", "ERTEKCSOKK", "TERTEKCSOKK", "BRUTTO", "ECS_SZAZ_SZ", "ECS_SZAZ_T"});
        view->FullExpand();
        return true;
    }

    // The identifier bounds on the head "te" (the condition names it "e").
    static void identifierCondition(const QString &from, const QString &to, QString &where,
                                    QList<QPair<QString, QVariant>> &params)
    {
        // Only an "e." after a space or an opening bracket is renamed, so "(e.azonosito" becomes
        // "(te.azonosito" while an alias that merely ends in e is left whole. A plain replacement
        // of "e." would turn "te." into "tte.".
        TAssetCondition ids =
            AssetIdentifierCondition(from, to, KMGlobals().localityVersion == QLatin1String("HU"));
        where += ids.sql.replace(QStringLiteral(" e."), QStringLiteral(" te."))
                     .replace(QStringLiteral("(e."), QStringLiteral("(te."));
        params += ids.params;
    }

    // The depreciation rows a run wrote up to the day (a trial run's from its own table;
    // after a real run only the rows changed within the last day), by the run's bounds.
    void listAfterRun(QChar mode, const QDate &day, const QString &from, const QString &to)
    {
        // Mode P selects the trial run: it changes the heading, drops the limit on the
        // modification time and reads targyi_forg_p instead of targyi_forg.
        const bool trialRun = mode == u'P';
        const QString dayText = day.toString(QStringLiteral("yyyy.MM.dd."));
        description = trialRun ? tr9(9200415, "Próba számolás") + u' ' + dayText + u' ' : dayText + u' ';
        // The filter fields are filled to show what the list covers; the query below takes its
        // values from the arguments, not from these fields.
        aztol->setText(from);
        azig->setText(to);
        setDay(datig, day);
        setDay(dattol, day);
        const qint64 kind = KMGetSysParamInt(QStringLiteral("targyi_ecs"));
        // Must come before the description is extended below, which takes the kind's name from the
        // box's current text.
        selectKey(mozg, kind);
        tforg->Close();
        QList<QPair<QString, QVariant>> params{{QStringLiteral("plang"), RegisterLanguageId()},
                                               {QStringLiteral("ptorl"), 1},
                                               {QStringLiteral("pmozg"), kind},
                                               {QStringLiteral("pdat"), QDateTime(day, QTime(0, 0))}};
        // :pdat is named twice but bound once: the asset must have been activated by that day and
        // the movement must end by it.
        QString where =
            QStringLiteral(" and tf.mozgaskod = :pmozg and te.uzhely_dat <= :pdat and tf.datumig <= :pdat");
        if (!trialRun) {
            where += QStringLiteral(" and tf.ut_mod_dat > :precent");
            // The limit is counted from the server's date, so a wrong clock on the workstation
            // does not shift it.
            params.append({QStringLiteral("precent"), KMGetServerDate().addDays(-1)});
        }
        description += tr9(9200417, "mozgás:") + u' ' + mozg->currentText() + u' ';
        // The run's own bounds: at least / at most, as the run chose its assets.
        TAssetFilter ids;
        ids.identifierRange(from, to, KMGlobals().localityVersion == QLatin1String("HU"));
        where += ids.where;
        params += ids.params;
        description += ids.description;
        // Stored values are asked for, so the gross shown is tf.brutto as the row holds it and not
        // the one te_brutto works out for sysdate.
        openRows(trialRun ? QStringLiteral("targyi_forg_p") : QStringLiteral("targyi_forg"), true, where,
                 params);
    }

    // Declared before source, so it is destroyed after it: members go in reverse order, and the
    // source points at this query.
    std::unique_ptr<TZRpcClientDBQuery> tforg;
    std::unique_ptr<TDataSource> source;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QComboBox *csoport = nullptr, *telep = nullptr, *koltseghely = nullptr, *mozg = nullptr;
    QLineEdit *aztol = nullptr, *azig = nullptr, *gyszam = nullptr, *bertektol = nullptr, *bertekig = nullptr,
              *nertektol = nullptr, *nertekig = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *view = nullptr;
    QPushButton *period = nullptr, *collapse = nullptr, *expand = nullptr;
    TListButtons buttons;
    // Printed under the list's title; search and listAfterRun both replace it.
    QString description;
};

} // namespace

// Opens with an empty list and today's dates; rows appear once the user searches. The window lives
// on the stack, which works because ShowModal returns only after it is closed.
void OpenMonthlyDepreciationList()
{
    Thaviecs window(QApplication::activeWindow());
    window.ShowModal();
}

// Loads the rows before the window is shown, so it opens already filled. A group of 0 or less
// leaves the group box on its first entry.
void ShowMonthlyDepreciationList(QWidget *owner, QChar mode, const QDate &day, const QString &from,
                                 const QString &to, int group)
{
    Thaviecs window(owner);
    if (group > 0)
        selectKey(window.csoport, group);
    window.listAfterRun(mode, day, from, to);
    window.ShowModal();
}
