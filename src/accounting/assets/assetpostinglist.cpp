// "Feladás lista": the value changes and depreciation of the assets of a period with the
// accounts of their groups, and the posting of the rows not yet posted
// (FKV_FORGALOM_TARGYI_INS).

#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetwidgets.h"

#include "base/clock.h"
#include "controls/zform.h"
#include "controls/zmessagedlg.h"
#include "shell/gridexportprint.h"
#include "shell/shareddatamod.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace assetui;

namespace {

// post() asks for this right at the click. Neither opening the window nor searching in it asks for
// the right here, so a user without it can still read the list.
const QString kPostRight = QStringLiteral("konyvfunc_targyieszk_felad");

// Builds the select up to an open where clause with no closing order, so search() can append
// further " and ..." conditions and pass the sorting separately. It contains :plang, :pdattol and
// :pdat, which must be bound on every opening. The group, the translated name and the posting head
// are left joins: an asset without a group stays listed with empty accounts, and a row not yet
// posted has no SORSZAM. Rows whose amount and depreciation are both zero or null are dropped.
QString postingListSql()
{
    // The upper-case aliases are the field names the grid columns, the footers and formatAmounts()
    // look up in this file. Renaming one here means renaming it there too.
    return QStringLiteral("select nvl(p.description, tm.megnev) MEGNEVEZES, te.telep TELEP, te.azonosito AZONOSITO, ") +
           signedValueSql() +
           QStringLiteral(" OSSZEG, tf.datumig DATUMIG, cs.tfokonyv TNKOD, cs.kfokonyv KNKOD, cs.tcsfokonyv TCKOD, "
                          "cs.kcsfokonyv KCKOD, ") +
           signedDepreciationSql(false) +
           QStringLiteral(
               " ERTEKCSOKK, cs.tecsfokonyv TEKOD, cs.kecsfokonyv KEKOD, tf.koltsegh KOLTSEGH, k.sorszam SORSZAM, "
               "tf.ecs_szaz_sz ECS_SZAZ_SZ, tf.ecs_szaz_t ECS_SZAZ_T, tf.id ID from targyi_forg tf join targyi_eszk te "
               "on te.id = tf.targyi_id left join targyi_eszk_csop cs on cs.id = te.csoport join targyi_mozg tm on "
               "tm.id = tf.mozgaskod left join params_name p on p.table_id = 'TARGYI_MOZG' and p.lang_id = :plang and "
               "p.record_id = tm.id left join k_vegyes_fej k on k.k_vegyes_fejid = tf.fok_feladas where tf.mozgaskod > "
               "0 and te.torolve <> 1 and (nvl(tf.ertek, 0) <> 0 or nvl(tf.ertekcsokk, 0) <> 0) and tf.datumig >= "
               ":pdattol and tf.datumig <= :pdat");
}

// The modal window of the list. search() turns the filters into conditions and opens the one query
// the grid shows, post() calls the posting procedure and then searches again. The posting and list
// buttons stay disabled until a search has found rows.
class Tfeladlist : public TZForm
{
public:
    explicit Tfeladlist(QWidget *owner) : TZForm(owner)
    {
        setObjectName(QStringLiteral("feladlist"));
        setWindowTitle(tr9(9000891, "Feladás lista"));
        teteles = makeQuery(this);
        source = std::make_unique<TDataSource>();
        source->SetDataSet(teteles.get());
        dattol = dateEdit(this, "dattol");
        datig = dateEdit(this, "datig");
        csoport = lookupBox(this, "csoport", TAssetLookup::Groups);
        telep = lookupBox(this, "telep", TAssetLookup::Sites);
        koltseghely = lookupBox(this, "koltseghely", TAssetLookup::CostCentres);
        leiras = comboBox(this, "leiras");
        // The names are fetched in the register's language under the same parameter name, :plang,
        // as in the list itself. A method without a translation falls back to its own megnev.
        const QList<QPair<QString, QVariant>> lang{{QStringLiteral("plang"), RegisterLanguageId()}};
        fillBox(leiras,
                QStringLiteral("select t.id KEY, nvl(p.description, t.megnev) NAME from ecs_tipus t left join "
                               "params_name p on p.table_id = 'ECS_TIPUS' and p.lang_id = :plang and p.record_id = t.id "
                               "order by t.id"),
                lang);
        clearOnDelete(this, {csoport, telep, koltseghely, leiras});
        teteles_r = new QRadioButton(tr9(9860060, "Tételes lista"), this);
        teteles_r->setObjectName(QStringLiteral("tipus0"));
        mozgasonkent = new QRadioButton(tr9(9860061, "Mozgásonként"), this);
        mozgasonkent->setObjectName(QStringLiteral("tipus1"));
        // Radio buttons exclude each other among the children of one parent. The layout of this
        // box moves its two buttons into it, and feladBox does the same for the other pair, so the
        // two choices are independent. Left directly on the window, the four buttons would form
        // one group and only one of them could be checked.
        auto *tipusBox = new QWidget(this);
        auto *tl = new QHBoxLayout(tipusBox);
        tl->addWidget(teteles_r);
        tl->addWidget(mozgasonkent);
        nemFeladott = new QRadioButton(tr9(9860062, "Nem feladott"), this);
        nemFeladott->setObjectName(QStringLiteral("feladott0"));
        feladott = new QRadioButton(tr9(9860063, "Feladott"), this);
        feladott->setObjectName(QStringLiteral("feladott1"));
        auto *feladBox = new QWidget(this);
        auto *fl = new QHBoxLayout(feladBox);
        fl->addWidget(nemFeladott);
        fl->addWidget(feladott);
        felad_sorsz = lineEdit(this, "felad_sorsz", 30);
        sorszLabel = new QLabel(tr9(9002358, "Feladás száma"), this);
        grid = new TZcxGrid(this);
        grid->setObjectName(QStringLiteral("tetelesgridbox"));
        // The columns are bound by field name to the aliases of postingListSql(). The rows are
        // grouped by movement name, and the last list names the two amount fields whose footers
        // are formatted below.
        view = groupedList(grid, "tetelesgrid", {{"MEGNEVEZES", 9860064, "Mozgás", true},
                          {"TELEP", 9000040, "Telep", true},
                          {"AZONOSITO", 9000028, "Azonosító", true},
                          {"OSSZEG", 9000318, "Összeg", true},
                          {"DATUMIG", 9000041, "Dátum", true},
                          {"TNKOD", 9002206, "Tart. br. ért. növ", true},
                          {"KNKOD", 9002207, "Köv. br. ért. növ", true},
                          {"TCKOD", 9002208, "Tart. br. ért. csökk.", true},
                          {"KCKOD", 9002209, "Köv. br. ért. csökk.", true},
                          {"ERTEKCSOKK", 9002205, "Értékcs.", true},
                          {"TEKOD", 9002210, "Tart. ért. csökk.", true},
                          {"KEKOD", 9002211, "Köv. ért. csökk.", true},
                          {"SORSZAM", 9002358, "Feladás száma", true},
                          {"ECS_SZAZ_SZ", 9000984, "Leírási kulcs", true},
                          {"ECS_SZAZ_T", 9000985, "Adótv", true}},
                           source.get(), "MEGNEVEZES", {"OSSZEG", "ERTEKCSOKK"});
        // Footers show whole amounts; the part after the semicolon is the form for negative sums.
        // A column that is not found is skipped instead of being dereferenced.
        for (const char *field : {"OSSZEG", "ERTEKCSOKK"})
            if (TZcxGridDBColumn *c = view->ColumnByFieldName(QLatin1String(field)))
                c->FooterFormat = c->GroupFooterFormat = QStringLiteral("#,0;-#,0");
        // The depreciation keys keep two decimals, unlike the whole sums in the footers.
        for (const char *field : {"ECS_SZAZ_SZ", "ECS_SZAZ_T"})
            if (TZcxGridDBColumn *c = view->ColumnByFieldName(QLatin1String(field)))
                c->DisplayFormat = QStringLiteral(",##0.00;-,##0.00");
        period = periodButton(this, "btperiod", dattol, datig);
        keres = button(this, "bb_keres", 9000138, "Keres");
        felad = button(this, "bt_felad", 9000900, "Feladás");
        lista = button(this, "bt_lista", 9000027, "Lista");
        torl = button(this, "torl", 1005046, "Feltétel törlés");
        megsem = button(this, "bt_megsem", 9000067, "Mégsem");
        auto *filters = new QHBoxLayout;
        filters->addWidget(new QLabel(tr9(9000892, "Értékvált. dátuma"), this));
        filters->addWidget(dattol);
        filters->addWidget(datig);
        filters->addWidget(period);
        const struct
        {
            int text;
            const char *caption;
            QWidget *w;
        } boxes[] = {{9000893, "Csoport", csoport},
                     {9000894, "Telep", telep},
                     {9000305, "Költséghely", koltseghely}};
        for (const auto &b : boxes) {
            filters->addWidget(new QLabel(tr9(b.text, b.caption), this));
            filters->addWidget(b.w);
        }
        // The depreciation mode starts the second row: one row of every filter is
        // wider than a 1366 px screen once the dates show whole.
        auto *second = new QHBoxLayout;
        second->addWidget(new QLabel(tr9(9000983, "Leírási mód"), this));
        second->addWidget(leiras);
        second->addWidget(tipusBox);
        second->addWidget(feladBox);
        second->addWidget(sorszLabel);
        second->addWidget(felad_sorsz);
        second->addStretch();
        auto *buttons = new QHBoxLayout;
        for (QPushButton *b : {keres, felad, lista, torl})
            buttons->addWidget(b);
        buttons->addStretch();
        buttons->addWidget(megsem);
        auto *l = new QVBoxLayout(this);
        l->addLayout(filters);
        l->addLayout(second);
        l->addWidget(grid, 1);
        l->addLayout(buttons);
        resize(1300, 600);
        connect(keres, &QPushButton::clicked, this, [this] { search(); });
        connect(felad, &QPushButton::clicked, this, [this] { post(); });
        connect(lista, &QPushButton::clicked, this, [this] {
            ShowGridExportPrint(this, grid, tr9(9000904, "Tárgyieszköz"), tr9(9000891, "Feladás lista"), true, true);
        });
        connect(torl, &QPushButton::clicked, this, [this] { clearFilters(); });
        connect(megsem, &QPushButton::clicked, this, &QDialog::reject);
        enterSteps(this, grid);
        // The posting number makes sense for posted rows alone, so its label and field follow this
        // button. The signal comes only on a change: the button starts unchecked, and checking the
        // other one below does not toggle it. That is why the two widgets are also hidden
        // explicitly at the end of the constructor.
        connect(feladott, &QRadioButton::toggled, this, [this](bool on) {
            sorszLabel->setVisible(on);
            felad_sorsz->setVisible(on);
        });
        // Runs after the boxes and date fields exist and before the first search, so the window
        // opens with today as both ends of the period.
        clearFilters();
        teteles_r->setChecked(true);
        nemFeladott->setChecked(true);
        sorszLabel->setVisible(false);
        felad_sorsz->setVisible(false);
        felad->setEnabled(false);
        lista->setEnabled(false);
    }
    // The view is a child widget and is deleted by the base class after the members source and
    // teteles are gone. Detaching it here, while both still exist, keeps it from holding a pointer
    // to a destroyed data source.
    ~Tfeladlist() override { view->SetDataSource(nullptr); }

    // Resets the four boxes to their first entry and both dates to today. The radio buttons and
    // the posting number keep their state, and the rows already shown stay until the next search.
    void clearFilters()
    {
        for (QComboBox *b : {csoport, telep, koltseghely, leiras})
            b->setCurrentIndex(0);
        const QVariant today = qiro::ClockNow().date();
        setDay(dattol, today);
        setDay(datig, today);
    }

    // Collects conditions and parameters side by side, so that a placeholder is bound only if its
    // condition is in the text. With group 7 chosen and "Nem feladott" checked, the text gains "
    // and te.csoport = :pcsop and nvl(tf.fok_feladas, 0) = 0", and pcsop = 7 joins the three fixed
    // parameters. A null posting reference counts as not posted, the same as 0.
    void search()
    {
        teteles->Close();
        QString where;
        QList<QPair<QString, QVariant>> params{{QStringLiteral("plang"), RegisterLanguageId()},
                                               {QStringLiteral("pdattol"), dayParam(dattol)},
                                               {QStringLiteral("pdat"), dayParam(datig)}};
        if (keyOf(csoport).isValid()) {
            where += QStringLiteral(" and te.csoport = :pcsop");
            params.append({QStringLiteral("pcsop"), keyOf(csoport)});
        }
        // The method belongs to the asset's keys, and an asset may have several. The exists test
        // keeps one row per movement; a join would repeat the movement for each matching key and
        // inflate the sums.
        if (keyOf(leiras).isValid()) {
            where += QStringLiteral(" and exists (select 1 from targyi_kulcsok kk where kk.targyi_id = te.id and "
                                    "kk.leirasimod = :pleiras)");
            params.append({QStringLiteral("pleiras"), keyOf(leiras)});
        }
        where += nemFeladott->isChecked() ? QStringLiteral(" and nvl(tf.fok_feladas, 0) = 0")
                                          : QStringLiteral(" and nvl(tf.fok_feladas, 0) <> 0");
        if (keyOf(telep).isValid()) {
            where += QStringLiteral(" and te.telep = :ptelep");
            params.append({QStringLiteral("ptelep"), keyOf(telep)});
        }
        // The cost centre compared is the one stored on the movement row, not the one on the
        // asset's card.
        if (keyOf(koltseghely).isValid()) {
            where += QStringLiteral(" and tf.koltsegh = :pkts");
            params.append({QStringLiteral("pkts"), keyOf(koltseghely)});
        }
        // Matches the beginning of the number in upper case: " ab12 " is bound as AB12 and finds
        // AB12, AB123 and so on. The radio button is tested as well because the hidden field keeps
        // its text when the user switches back to the rows not posted.
        if (feladott->isChecked() && !felad_sorsz->text().trimmed().isEmpty()) {
            where += QStringLiteral(" and k.sorszam like :psorsz || '%'");
            params.append({QStringLiteral("psorsz"), felad_sorsz->text().trimmed().toUpper()});
        }
        // The text is set before the parameters, since the chosen conditions decide which
        // placeholders exist. Sorting by identifier and then movement id keeps the movements of
        // one asset together.
        teteles->SetSql({postingListSql() + where, QStringLiteral("order by te.azonosito, tf.id")});
        for (const auto &p : params)
            SetRegisterParam(*teteles, p.first, p.second);
        try {
            teteles->Open();
        } catch (const std::exception &) {
            AppMessageDlg(tr9(9002856, "A lista nem kérdezhető le!"), mtError, mbOK);
            return;
        }
        formatAmounts(*teteles, {"OSSZEG", "ERTEKCSOKK"});
        view->FullExpand();
        const bool rows = !teteles->IsEmpty();
        // Posting is offered just for a non-empty list of rows not posted; printing needs nothing
        // more than rows.
        felad->setEnabled(rows && nemFeladott->isChecked());
        lista->setEnabled(rows);
    }

    // Posts every row of the period, group, site and cost centre not posted yet; the
    // method and the posting number only narrow the list.
    void post()
    {
        if (!HasRight(kPostRight, true))
            return;
        const QDate from = DeskDay(dattol);
        try {
            // The values come from the filters as they stand at the click, not from the rows in
            // the grid. ptipus is 1 for "Mozgásonként" and 0 for the itemised choice. The year is
            // the text of the period's first day, so 2024-03-01 passes "2024", and an invalid date
            // passes a null text.
            RunRegisterProc(QStringLiteral("FKV_FORGALOM_TARGYI_INS"),
                            {{QStringLiteral("ptipus"), mozgasonkent->isChecked() ? 1 : 0},
                             {QStringLiteral("pcsop"), keyOf(csoport)},
                             {QStringLiteral("pev"), from.isValid() ? QString::number(from.year()) : QString()},
                             {QStringLiteral("pmegj"), QString()},
                             {QStringLiteral("pdattol"), dayParam(dattol)},
                             {QStringLiteral("pdat"), dayParam(datig)},
                             {QStringLiteral("ptelep"), keyOf(telep)},
                             {QStringLiteral("pkts"), keyOf(koltseghely)}});
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
        // Reached only if the procedure raised no error. The fresh search drops the rows that now
        // have a posting and disables the button once none is left.
        search();
    }

    // Members are destroyed in reverse order, so source goes before the query it points to. Keep
    // this order of declaration.
    std::unique_ptr<TZRpcClientDBQuery> teteles;
    std::unique_ptr<TDataSource> source;
    TZDateEdit *dattol = nullptr, *datig = nullptr;
    QComboBox *csoport = nullptr, *telep = nullptr, *koltseghely = nullptr, *leiras = nullptr;
    QRadioButton *teteles_r = nullptr, *mozgasonkent = nullptr, *nemFeladott = nullptr, *feladott = nullptr;
    QLineEdit *felad_sorsz = nullptr;
    QLabel *sorszLabel = nullptr;
    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *view = nullptr;
    QPushButton *period = nullptr;
    QPushButton *keres = nullptr, *felad = nullptr, *lista = nullptr, *torl = nullptr, *megsem = nullptr;
};

} // namespace

void ShowAssetPostingList(QWidget *owner)
{
    Tfeladlist window(owner);
    window.ShowModal();
}
