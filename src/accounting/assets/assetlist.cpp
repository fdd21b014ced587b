// "Tárgyi eszközök" list: the assets with movements and their values as of a day (gross,
// nets, yearly and accumulated depreciation by accounting and by tax law, and their
// differences), summed per asset on the server from the movement rows, by group; the
// list and the difference list print through the grid's export and print dialog.

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "accounting/core/assetrules.h"
#include "accounting/core/kmglobals.h"

#include "base/clock.h"
#include "controls/zduallist.h"
#include "controls/zform.h"
#include "shell/gridexportprint.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace assetui;

namespace {

// The columns of the details band, hidden for the difference list.
const QStringList kDetailColumns{
    QStringLiteral("MENNYISEG"), QStringLiteral("EGYSEGAR"),   QStringLiteral("LELTSZAM"),
    QStringLiteral("LELTDAT"),   QStringLiteral("BSZAMLA_ID"), QStringLiteral("ESZAMLA_ID"),
    QStringLiteral("ITJ_BTO"),   QStringLiteral("GYARI_SZAM"), QStringLiteral("GARANCIA_V"),
    QStringLiteral("MARADVERT"), QStringLiteral("FKV_SZAM")};

// The aliases show what the placeholders stand for: %1 gross, %2 and %3 accumulated depreciation
// by accounting and by tax law, %4 and %5 the yearly ones. With a gross of 1000000, accumulated
// 300000 and 250000, NETTO is 700000, TNETTO 750000 and TELT 50000. Assets whose gross sums to 0
// show no residual value.
QString assetListSql()
{
    // AZON_SZAM is the identifier as a number where the asset has no prefix, so that 9 sorts
    // before 10; prefixed identifiers get null there and sort by their text. The closing "1 = 1"
    // lets search() append its conditions, which begin with "and".
    return assetValueSums(QStringLiteral(
        "select te.id ID, to_number(case when te.prefix is null then te.azonosito end) AZON_SZAM, "
        "te.azonosito "
        "AZONOSITO, te.megnevezes MEGNEVEZES, te.tipus TIPUS, te.telep TELEP, te.agazat AGAZAT, te.csoport "
        "CSOPORT, kk.k_ktg_megnevezes KOLTSEGHELY, %1 BRUTTO, %1 - %2 NETTO, %1 - %3 "
        "TNETTO, %4 EVESECS, %5 TEVESECS, %2 HALMECS, %3 THALMECS, %4 - %5 ELT, %2 - %3 TELT, case when "
        "nvl(sum(te_brutto(tf.id)), 0) = 0 then 0 else nvl(te.maradvert, 0) end MARADVERT, "
        "nvl(cp.description, "
        "tcs.megnev) TCSNEV, tcs.tfokonyv TFOKONYV, te.mennyiseg MENNYISEG, te.egysegar EGYSEGAR, te.ebrutto "
        "EBRUTTO, te.leltszam LELTSZAM, te.leltdat LELTDAT, te.bszamla_id BSZAMLA_ID, te.eszamla_id "
        "ESZAMLA_ID, "
        "te.itj_bto ITJ_BTO, te.gyari_szam GYARI_SZAM, te.garancia_v GARANCIA_V, te.fkv_szam FKV_SZAM, "
        "nvl(te.fejl_tartertek, 0) FEJL_TARTERTEK, te.torolve TOROLVE from targyi_eszk te join targyi_forg "
        "tf "
        "on tf.targyi_id = te.id join targyi_mozg tm on tm.id = tf.mozgaskod left join targyi_eszk_csop tcs "
        "on "
        "tcs.id = te.csoport left join params_name cp on cp.table_id = 'TARGYI_ESZK_CSOP' and cp.lang_id = "
        ":plang and cp.record_id = tcs.id left join k_koltseghely kk on kk.k_ktg_id = te.koltseghely where 1 "
        "= "
        "1"));
}

// The window around one query. search() builds a TAssetFilter from the controls and opens
// targyifej, which the grouped view shows through source. print() sends the grid, or through
// printCards() the cards of the assets, to paper, searching first if the list is closed.
// showBands() decides the visible columns from the chosen fields and the kind of list, without
// touching the rows.
class Telist : public TZForm
{
public:
    explicit Telist(QWidget *owner) : TZForm(owner)
    {
        setObjectName(QStringLiteral("elist"));
        setWindowTitle(tr9(9000917, "Tárgyi eszközök"));
        targyifej = makeQuery(this);
        source = std::make_unique<TDataSource>();
        source->SetDataSet(targyifej.get());
        csoport = lookupBox(this, "csoport", TAssetLookup::Groups);
        telep = lookupBox(this, "telep", TAssetLookup::Sites);
        koltseghely = lookupBox(this, "koltseghely", TAssetLookup::CostCentres);
        clearOnDelete(this, {csoport, telep, koltseghely});
        // The edits arrive as a tuple, so the order of the names here must match the order in
        // which rangeEdits() returns them.
        std::tie(aztol, azig, gyszam, bertektol, bertekig, nertektol, nertekig) = rangeEdits(this);
        datig = dateEdit(this, "datig");
        // Buttons get the ids 0, 1, 2 and so on in the order of the captions. search(),
        // showBands() and print() test these numbers, so reordering the captions changes what a
        // choice does.
        const auto radios = [this](const char *name,
                                   std::initializer_list<std::pair<int, const char *>> items,
                                   QButtonGroup *&group) {
            auto *box = new QGroupBox(this);
            box->setObjectName(QString::fromLatin1(name));
            auto *l = new QVBoxLayout(box);
            l->setContentsMargins(4, 2, 4, 2);
            // The box owns the group and the buttons; the member only points to the group.
            group = new QButtonGroup(box);
            int i = 0;
            for (const auto &[id, text] : items) {
                auto *r = new QRadioButton(tr9(id, text), box);
                r->setObjectName(QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i));
                group->addButton(r, i++);
                l->addWidget(r);
            }
            return box;
        };
        QWidget *statusBox = radios("csoportosit",
                                    {{9637001, "Minden élő"},
                                     {9637002, "Nem élő kartonok"},
                                     {9637003, "0-ra leírtak"},
                                     {9637004, "Minden"}},
                                    status);
        QWidget *reserveBox = radios(
            "rg_fejtart", {{9637005, "Feljesztési tart"}, {9637006, "Nem fejl. tart."}, {9637004, "Minden"}},
            reserve);
        QWidget *kindBox = radios(
            "tipus",
            {{9637008, "Adatok listázása"}, {9637009, "Kartonok listázása"}, {9637010, "Eltérés lista"}},
            kind);
        grid = new TZcxGrid(this);
        grid->setObjectName(QStringLiteral("elistgridbox"));
        view = groupedList(grid, "elistgrid", {{"TCSNEV", 9000893, "Csoport", true},
                          {"AZONOSITO", 9000028, "Azonosító", true},
                          {"MEGNEVEZES", 9000032, "Név", true},
                          {"TELEP", 9000894, "Telep", false},
                          {"KOLTSEGHELY", 9000305, "Költséghely", false},
                          {"FEJL_TARTERTEK", 9637011, "Fej.tart.", true},
                          {"MENNYISEG", 9637012, "Mennyiség", true},
                          {"EGYSEGAR", 9637013, "Egységár", true},
                          {"LELTSZAM", 9637014, "Leltári sz.", true},
                          {"LELTDAT", 9637015, "Leltár. dát.", true},
                          {"BSZAMLA_ID", 9637016, "V. számlasz.", true},
                          {"ESZAMLA_ID", 9637017, "E. számlasz.", true},
                          {"ITJ_BTO", 9637018, "VTSZ", true},
                          {"GYARI_SZAM", 9000897, "Gyári szám", true},
                          {"GARANCIA_V", 9637019, "Garancia", true},
                          {"MARADVERT", 9637020, "Maradványért.", true},
                          {"FKV_SZAM", 9637021, "Főkönyvi szám", true},
                          {"BRUTTO", 9000914, "Brutto", true},
                          {"EBRUTTO", 9637022, "Eredeti Br.", true},
                          {"NETTO", 9000919, "Nettó", true},
                          {"TNETTO", 9000924, "Adótörvény sz. nettó", true},
                          {"EVESECS", 9001017, "Éves écs.", true},
                          {"TEVESECS", 9001018, "Adót sz. éves écs.", true},
                          {"HALMECS", 9000927, "Halmozott écs.", true},
                          {"THALMECS", 9000928, "Adót sz. halm. écs.", true},
                          {"ELT", 9200506, "Éves eltérés", false},
                          {"TELT", 9200507, "Halmozott eltérés", false}},
                           source.get(), "TCSNEV",
                           {"BRUTTO", "EBRUTTO", "NETTO", "TNETTO", "EVESECS", "TEVESECS", "HALMECS", "THALMECS",
                            "ELT", "TELT", "MARADVERT", "FEJL_TARTERTEK"});
        buttons = listButtons(this);
        mezok = button(this, "bt_mezok", 9002271, "Mezok");
        // Index 3 puts the button fourth in the common button row.
        buttons.layout->insertWidget(3, mezok);
        fieldChooser = assetui::fieldChooser(this);
        // The columns as they start; the chooser's first lists follow them.
        static const QStringList listed{
            QStringLiteral("AZONOSITO"), QStringLiteral("MEGNEVEZES"), QStringLiteral("BRUTTO"),
            QStringLiteral("NETTO"),     QStringLiteral("TNETTO"),     QStringLiteral("EVESECS"),
            QStringLiteral("HALMECS"),   QStringLiteral("TEVESECS"),   QStringLiteral("THALMECS"),
            QStringLiteral("TCSNEV"),    QStringLiteral("ELT"),        QStringLiteral("TELT")};
        // Records the visibility each column starts with, under its field name, and sorts the
        // captions into the chooser's two lists. showBands() uses the recorded state until fields
        // have been chosen.
        for (int i = 0; i < view->ColumnCount(); ++i) {
            TZcxGridDBColumn *c = view->GetColumn(i);
            startVisible.insert(c->FieldName(), c->Visible());
            (listed.contains(c->FieldName()) ? fieldChooser->DstItems : fieldChooser->SrcItems) << c->Caption();
        }
        // Cancelling the chooser changes nothing. An empty choice counts as none made, so
        // showBands() then returns to the starting columns.
        connect(mezok, &QPushButton::clicked, this, [this] {
            if (!fieldChooser->Execute())
                return;
            chosenFields = fieldChooser->DstItems;
            search();
            showBands();
        });
        QGridLayout *filters = filterGrid(this, {{9000893, "Csoport", csoport, nullptr},
                                                 {9000028, "Azonosító", aztol, azig},
                                                 {9000897, "Gyáriszám", gyszam, nullptr},
                                                 {9000894, "Telep", telep, nullptr},
                                                 {9000305, "Költséghely", koltseghely, nullptr},
                                                 {9000895, "Brutto értékig", bertektol, bertekig},
                                                 {9000896, "Netto értékig", nertektol, nertekig},
                                                 {9001016, "Utolsó dátum", datig, nullptr}});
        auto *options = new QHBoxLayout;
        for (QWidget *w : {statusBox, reserveBox, kindBox})
            options->addWidget(w);
        options->addStretch();
        auto *l = new QVBoxLayout(this);
        l->addLayout(filters);
        l->addLayout(options);
        l->addWidget(grid, 1);
        l->addLayout(buttons.layout);
        resize(1280, 660);
        connect(buttons.keres, &QPushButton::clicked, this, [this] { search(); });
        connect(buttons.lista, &QPushButton::clicked, this, [this] { print(); });
        connect(buttons.torl, &QPushButton::clicked, this, [this] { clearFilters(); });
        connect(buttons.megsem, &QPushButton::clicked, this, &QDialog::reject);
        // idClicked comes from the user's click and not from setChecked(), which is why
        // clearFilters() calls showBands() itself. A click here changes columns only; the rows
        // follow at the next search.
        connect(kind, &QButtonGroup::idClicked, this, [this] { showBands(); });
        connect(reserve, &QButtonGroup::idClicked, this, [this] { showBands(); });
        // Comes after the view, the radio groups and startVisible are ready, because it ends in
        // showBands(), which reads them.
        clearFilters();
        // clearFilters() does not touch this group, so its starting choice is made here; id 2 adds
        // no condition.
        reserve->button(2)->setChecked(true);
    }
    // The data source and the query are members and are destroyed before the child widgets, so the
    // view is detached from them first.
    ~Telist() override { view->SetDataSource(nullptr); }

protected:
    void keyPressEvent(QKeyEvent *event) override
    {
        // In the list itself Enter keeps its usual handling; elsewhere it steps between the
        // controls, backwards with Shift.
        if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !view->hasFocus()) {
            focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
            return;
        }
        TZForm::keyPressEvent(event);
    }

private:
    // Restores the day to today, the plain list and status 3, and leaves the rows of the last
    // search in place.
    void clearFilters()
    {
        for (QComboBox *b : {csoport, telep, koltseghely})
            b->setCurrentIndex(0);
        for (QLineEdit *e : {aztol, azig, gyszam, bertektol, bertekig, nertektol, nertekig})
            e->clear();
        // The day is never left empty: search() and printCards() also fall back to today if the
        // edit holds no valid date.
        setDay(datig, qiro::ClockNow().date());
        kind->button(0)->setChecked(true);
        status->button(3)->setChecked(true);
        showBands();
    }

    // The chosen fields (as they start until chosen), without the details band for the
    // difference list.
    void showBands()
    {
        const bool differences = kind->checkedId() == 2;
        for (int i = 0; i < view->ColumnCount(); ++i) {
            TZcxGridDBColumn *c = view->GetColumn(i);
            // The group column shows as the group rows.
            if (c->GroupIndex() >= 0)
                continue;
            // The chooser works with captions, while startVisible and kDetailColumns hold field
            // names. Two columns sharing a caption would therefore be switched together.
            const bool shown = chosenFields.isEmpty() ? startVisible.value(c->FieldName(), true)
                                                      : chosenFields.contains(c->Caption());
            // For the difference list the details stay hidden even if they were chosen; the choice
            // itself is kept and applies again for the other kinds.
            c->SetVisible(shown && !(differences && kDetailColumns.contains(c->FieldName())));
        }
    }

    // The identifier bounds compare as numbers; each must be a whole number.
    // The identifier bounds compare as numbers; each must be a whole number.
    bool identifiersAreNumbers()
    {
        // Stops at the first bound that fails and puts the focus there; search() then gives up
        // before building the identifier condition.
        for (QLineEdit *edit : {aztol, azig})
            if (!AssetWholeNumber(edit->text().trimmed())) {
                AppMessageDlg(tr9(9860065, "Az érték nem szám!"), mtWarning, mbOK);
                edit->setFocus();
                return false;
            }
        return true;
    }

    // Returns true only once the query is open. Closing it first means that a refused or failed
    // search leaves an inactive list, so print() searches again instead of printing old rows.
    bool search()
    {
        targyifej->Close();
        TAssetFilter f;
        const QDate day = DeskDay(datig).isValid() ? DeskDay(datig) : qiro::ClockNow().date();
        // The day is passed as midnight, and a movement ending on that very day, stored without a
        // time, still counts because the comparison includes it.
        f.params = {{QStringLiteral("plang"), RegisterLanguageId()},
                    {QStringLiteral("pev"), KMGlobals().workingYear},
                    {QStringLiteral("pdat"), QDateTime(day, QTime(0, 0))}};
        // Indexed by the id of the status button, so the order must match the captions in the
        // constructor. Fully written down means a net below 0.1 either way: 0.04 counts, 0.1 does
        // not. This tests the net stored with the asset, not the NETTO column computed for the
        // chosen day.
        static const char *const statuses[] = {" and te.torolve in (6, 5)", " and te.torolve = 2",
                                               " and te.torolve = 5 and abs(nvl(te.netto, 0)) < 0.1",
                                               " and te.torolve <> 1"};
        // checkedId() is -1 if no button is checked; the bound turns that into the first entry
        // instead of reading before the array.
        f.where += QLatin1String(statuses[qBound(0, status->checkedId(), 3)]);
        // Id 0 keeps assets with a development reserve, id 1 those without, where null counts as
        // zero; id 2 adds nothing.
        if (reserve->checkedId() == 0)
            f.where += QStringLiteral(" and nvl(te.fejl_tartertek, 0) <> 0");
        else if (reserve->checkedId() == 1)
            f.where += QStringLiteral(" and nvl(te.fejl_tartertek, 0) = 0");
        f.box(csoport, "te.csoport", "pcsop", 9200416, "csoport:");
        f.box(telep, "te.telep", "ptelep", 9200420, "telep:");
        f.box(koltseghely, "te.koltseghely", "pktg", 9860066, "költséghely:");
        f.part(9200079, "%s dátumig", day.toString(QStringLiteral("yyyy.MM.dd.")));
        // Tested before identifierRange() gets the texts, since the bounds are to be compared as
        // numbers.
        if (!identifiersAreNumbers())
            return false;
        f.identifierRange(aztol->text(), azig->text(), true);
        f.serial(gyszam);
        // A refused amount range ends the search here with the list closed.
        if (!f.amounts(bertektol, bertekig, nertektol, nertekig))
            return false;
        // Only what was in use by the day, valued by its movements up to it.
        f.where +=
            QStringLiteral(" and te.uzhely_dat <= :pdat and (tf.datumig is null or tf.datumig <= :pdat)");
        // Kept for print(), which may run long after the filter controls have been changed, so the
        // heading still tells what the rows were searched by.
        description = f.description;
        // The conditions continue the "where 1 = 1" of the list's statement, and the grouping has
        // to follow them: it folds an asset's movement rows into one line. Ordering by group name
        // first keeps the rows of a group together.
        targyifej->SetSql({assetListSql() + f.where,
                           QStringLiteral("group by te.id order by TCSNEV, AZON_SZAM, te.azonosito")});
        for (const auto &p : f.params)
            SetRegisterParam(*targyifej, p.first, p.second);
        // The statement runs on the server and can fail there; the error is shown and false keeps
        // print() from going on.
        try {
            targyifej->Open();
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return false;
        }
        formatAmounts(*targyifej, {"BRUTTO", "NETTO", "TNETTO", "EVESECS", "TEVESECS", "HALMECS", "THALMECS",
                                   "ELT", "TELT", "MARADVERT", "FEJL_TARTERTEK", "EBRUTTO", "EGYSEGAR"});
        // Opens the group rows, so the assets are visible without unfolding them one by one.
        view->FullExpand();
        view->setFocus();
        return true;
    }

    // An open list is printed as it stands, without a new search. Kind 2 prints the grid under the
    // title of the difference list, kind 1 prints cards, and the remaining kind prints the grid as
    // the asset list.
    void print()
    {
        if (!targyifej->Active() && !search())
            return;
        if (kind->checkedId() == 2) {
            ShowGridExportPrint(this, grid,
                                tr9(9200437, "Tárgyieszköz") + u' ' +
                                    tr9(9200450, "Eltétés a számviteli törvény és az adótörvény szerinti écs "
                                                 "számításban"),
                                description, true, true);
            return;
        }
        if (kind->checkedId() == 1) {
            printCards();
            return;
        }
        ShowGridExportPrint(this, grid, tr9(9200448, "Tárgyieszköz") + u' ' + tr9(9200449, "Eszköz lista"),
                            description, true, true);
    }

    // The cards of the listed assets as of the list's day, one after the other until
    // "Mégsem" is pressed, or the current asset's only.
    void printCards()
    {
        if (targyifej->IsEmpty())
            return;
        // Reset for this run, because an earlier press of "Mégsem" would otherwise end the loop
        // before its first card.
        stopped = false;
        const bool withAccessories = AppMessageDlg(tr9(9000197, "A tartozékokat is nyomtatja?"),
                                                   mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
        const QDate day = DeskDay(datig).isValid() ? DeskDay(datig) : qiro::ClockNow().date();
        const QString dayText = day.toString(QStringLiteral("yyyy.MM.dd"));
        // RecNo counts from 1 and the loop from 0; the lower limit of 0 covers a dataset without a
        // current record.
        const int current = qMax(0, targyifej->RecNo() - 1);
        // The question about all assets comes only if there is more than one, and No is the
        // default.
        const bool all = targyifej->RecordCount() > 1 &&
                         AppMessageDlg(tr9(9002366, "Minden listázott eszköz kartonját nyomtatja?"),
                                       mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
        // On the third of five assets current is 2: Yes runs from 0 to 4, No prints row 2 alone.
        const int first = all ? 0 : current, last = all ? targyifej->RecordCount() - 1 : current;
        // stopped is looked at between cards, so a card already begun is finished before the loop
        // ends.
        for (int r = first; r <= last && !stopped; ++r)
            PrintAssetCard(this,
                           targyifej->ValueAt(r, targyifej->FieldByName(QStringLiteral("ID"))).toLongLong(),
                           u'K', withAccessories, dayText);
    }

    // "Mégsem" and Escape both arrive here. The flag has to be set as well as closing the window,
    // since closing alone would not end a running loop in printCards().
    void reject() override
    {
        stopped = true;
        TZForm::reject();
    }

    // Declared before source, so that the data source is destroyed first and does not refer to a
    // query already gone.
    std::unique_ptr<TZRpcClientDBQuery> targyifej;
    std::unique_ptr<TDataSource> source;
    QComboBox *csoport = nullptr, *telep = nullptr, *koltseghely = nullptr;
    QLineEdit *aztol = nullptr, *azig = nullptr, *gyszam = nullptr, *bertektol = nullptr, *bertekig = nullptr,
              *nertektol = nullptr, *nertekig = nullptr;
    TZDateEdit *datig = nullptr;
    QButtonGroup *status = nullptr, *reserve = nullptr, *kind = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *view = nullptr;
    TListButtons buttons;
    QString description;
    // Set by reject() and read by the loop in printCards().
    bool stopped = false;
    QPushButton *mezok = nullptr;
    TZDualListDialog *fieldChooser = nullptr;
    QHash<QString, bool> startVisible;
    // Captions, not field names; empty means that the starting columns apply.
    QStringList chosenFields;
};

} // namespace

void ShowAssetList(QWidget *owner)
{
    // The window lives on the stack, so its filters and chosen fields last until it is closed and
    // the next call starts afresh.
    Telist window(owner);
    window.ShowModal();
}
