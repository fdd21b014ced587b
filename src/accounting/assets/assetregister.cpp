/*
 * Runs the fixed-asset register as a modal window: a filtered list, the card of one asset, and
 * key, movement and accessory lists that follow the current row. frissit turns the filters into
 * one query, and moving the cursor then makes tetelek_be copy the row to the card and reopen the
 * item lists for assetId, unless m_searching or m_modifying is set. panelok_enable switches
 * between searching, listing and editing. A save goes through fej_ir for one asset or
 * saveChosenAssets for several, each by a stored procedure. An assetId of 0 means a card with no
 * stored asset behind it. RegisterFixedAssets makes this window and its neighbours openable by
 * name.
 */
#include "accounting/assets/assetregister.h"
#include "accounting/assets/assetgroups.h"
#include "accounting/assets/assetmovementtypes.h"
#include "accounting/assets/depreciationmethods.h"
#include "accounting/assets/assetwidgets.h"
#include "accounting/dialogs/kmsavedcriteria.h"

#include "accounting/core/assetrules.h"
#include "accounting/core/kmglobals.h"
#include "accounting/common/accountingservices.h"
#include "accounting/data/kmdatamodule.h"

#include "base/clock.h"
#include "base/langtext.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zdbgrid.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "finance/desks/deskgrid.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "shell/gridexportprint.h"
#include "shell/moduleopeners.h"
#include "shell/savedsearch.h"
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
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace qiro::masterdata;
using namespace assetui;
using qiro::Decimal;

namespace {

// The register's saved criteria: the window and its list's layout group.
constexpr int kSavedWindow = 120;
// saveLayout stores the grid under this group and applyLayout reads it back with the same number,
// so the two uses have to change together. Layouts already stored under an old number would no
// longer be found.
constexpr int kLayoutGroup = 300;

// An unfinished statement: the inner select ends in "where 1 = 1" so that frissit can append " and
// ..." terms, then close it with the group by and filter the outer q. The outer level derives the
// nets, so a BRUTTO of 100000 with a HALMECS of 30000 gives a NETTO of 70000. The left join makes
// count(f.id) 0 for an asset without movements; its amounts then come from its own row, otherwise
// they are summed from its movements. The year columns subtract the total at :pev_kezd from that
// at :pdat, so 120000 less 90000 gives 30000.
const char kListSql[] =
    "select q.*, q.BRUTTO - q.HALMECS NETTO, q.BRUTTO - q.THALMECS TNETTO, q.BRUTTO - q.OHALMECS ONETTO, "
    "q.BRUTTO - q.OHALMECS_T ONETTO_T, q.BRUTTO - q.KONSZ_HALM_ECS KONSZ_NETTO from (select e.id ID, e.azonosito AZONOSITO, e.megnevezes MEGNEVEZES, "
    "e.telep TELEP, e.leltszam LELTSZAM, e.leltdat LELTDAT, e.csoport CSOPORT, e.koltseghely KOLTSEGHELY, "
    "e.mennyiseg MENNYISEG, e.egysegar EGYSEGAR, e.ebrutto EBRUTTO, e.tart_ert TART_ERT, e.maradvert MARADVERT, "
    "e.bszamla_id BSZAMLA_ID, e.gyari_szam GYARI_SZAM, e.uzhely_dat UZHELY_DAT, e.fejl_tart FEJL_TART, "
    "e.torolve TOROLVE, e.megjegyzes MEGJEGYZES, e.ut_ecs UT_ECS, e.prefix PREFIX, e.prefix_num PREFIX_NUM, "
    "e.dolgozo DOLGOZO, e.szallito SZALLITO, e.fejl_tartertek FEJL_TARTERTEK, e.fejl_tarttol FEJL_TARTTOL, "
    "e.fejl_tartig FEJL_TARTIG, e.rendeles RENDELES, "
    "e.project PROJECT, e.ksh_id KSH_ID, sz.knyvcim_nev SZALLITO_NEV, e.gyart_dat GYART_DAT, e.garancia_v "
    "GARANCIA_V, e.szall_dat SZALL_DAT, e.ukarb_dat UKARB_DAT, e.gyart_orsz GYART_ORSZ, e.gyarto_nev GYARTO_NEV, "
    "e.eszamla_id ESZAMLA_ID, e.itj_bto ITJ_BTO, e.karb_gyak_n KARB_GYAK_N, count(f.id) FORG_DB, "
    "case when count(f.id) = 0 then nvl(e.brutto, 0) else nvl(sum(te_brutto(f.id, :pdat)), 0) end BRUTTO, "
    "case when count(f.id) = 0 then nvl(e.halmecs, 0) else nvl(sum(te_halmecs(f.id, 'A')), 0) end HALMECS, "
    "case when count(f.id) = 0 then nvl(e.thalmecs, 0) else nvl(sum(te_halmecs(f.id, 'T')), 0) end THALMECS, "
    "case when count(f.id) = 0 then nvl(e.evesecs, 0) else nvl(sum(te_evesecs(f.id, 'A', :pev)), 0) end EVESECS, "
    "case when count(f.id) = 0 then nvl(e.konsz_halm_ecs, 0) else nvl(sum(te_halmecs(f.id, 'K')), 0) end "
    "KONSZ_HALM_ECS, "
    "case when count(f.id) = 0 then nvl(e.konsz_eves_ecs, 0) else nvl(sum(te_evesecs(f.id, 'K', :pev)), 0) end "
    "KONSZ_EVES_ECS, "
    "case when count(f.id) = 0 then nvl(e.tevesecs, 0) else nvl(sum(te_evesecs(f.id, 'T', :pev)), 0) end "
    "TEVESECS, "
    "case when count(f.id) = 0 then nvl(e.halmecs, 0) else nvl(sum(te_halmecs(f.id, 'A', :pdat)), 0) end OHALMECS, "
    "case when count(f.id) = 0 then nvl(e.thalmecs, 0) else nvl(sum(te_halmecs(f.id, 'T', :pdat)), 0) end "
    "OHALMECS_T, "
    // What of the accumulated depreciation falls in the reference day's year.
    "case when count(f.id) = 0 then 0 else nvl(sum(te_halmecs(f.id, 'A', :pdat)), 0) - "
    "nvl(sum(te_halmecs(f.id, 'A', :pev_kezd)), 0) end OHALMECS_YEAR, "
    "case when count(f.id) = 0 then 0 else nvl(sum(te_halmecs(f.id, 'T', :pdat)), 0) - "
    "nvl(sum(te_halmecs(f.id, 'T', :pev_kezd)), 0) end OHALMECS_T_YEAR, "
    "max(te_out_date(f.id)) OUT_DATE, nvl(pc.description, c.megnev) CSNEV, t.nev TELEPNEV, "
    "k.k_ktg_megnevezes KOLTSEGHELYNEV, u.k_ugyi_nev K_UGYI_NEV, decode(e.torolve, 1, :ptorolt, :pnemtorolt) "
    "STOROL, kk.kulcs KULCS, kk.torvkulcs TORVKULCS, m1.megnev LEIRASIMOD, m2.megnev LEIRASIMOD_ADO "
    "from targyi_eszk e left join targyi_forg f on f.targyi_id = e.id "
    "left join targyi_eszk_csop c on c.id = e.csoport "
    "left join params_name pc on pc.table_id = 'TARGYI_ESZK_CSOP' and pc.lang_id = :plang and pc.record_id = "
    "e.csoport left join k_telephely t on t.telephely = e.telep "
    "left join k_koltseghely k on k.k_ktg_id = e.koltseghely left join k_ugyintezok u on u.k_ugyi_id = e.kezelo "
    "left join konyvelesi_cimek sz on sz.knyvcim_id = e.szallito "
    "left join targyi_kulcsok kk on kk.id = tekulcs_id(e.id) left join ecs_tipus m1 on m1.id = kk.leirasimod "
    "left join ecs_tipus m2 on m2.id = kk.leirasimod_ado where 1 = 1";

} // namespace

// Queries come first, then their data sources, then the pages, because buildSearchPage already
// binds the grid to m_listSource. The lookup boxes stay unfilled here; ShowAssetRegister calls
// fillLookups, nullaz and panelok_enable on the finished form.
TtargyiForm::TtargyiForm(QWidget *owner) : TZForm(owner)
{
    setObjectName(QStringLiteral("targyiForm"));
    setWindowTitle(tr9(9200522, "Tárgyi eszközök"));
    targyiq = makeQuery(this);
    tkulcs = makeQuery(this);
    tforg = makeQuery(this);
    tartozekq = makeQuery(this);
    m_listSource = std::make_unique<TDataSource>();
    m_listSource->SetDataSet(targyiq.get());
    m_keySource = std::make_unique<TDataSource>();
    m_keySource->SetDataSet(tkulcs.get());
    m_moveSource = std::make_unique<TDataSource>();
    m_moveSource->SetDataSet(tforg.get());
    m_accSource = std::make_unique<TDataSource>();
    m_accSource->SetDataSet(tartozekq.get());

    Targyik = new QTabWidget(this);
    Targyik->setObjectName(QStringLiteral("Targyik"));
    // panelok_enable, nullaz and sor_to_panel reach widgets by member pointer without testing
    // them, so the pages must be built before any of these runs.
    buildSearchPage();
    buildCardPage();
    buildKeyPage();
    buildMovementPage();
    buildAccessoryPage();
    buildProtocolPage();

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(Targyik);
    resize(1180, 680);

    // The order of the entries is the status code less one: TOROLVE 1 is entry 0, "Törölt", and 6
    // is entry 5, "Élő". sor_to_panel and nullaz select by that arithmetic, so entries cannot be
    // reordered or inserted freely.
    cbAllapot->addItems({tr9(-30244, "Törölt"), tr9(9001400, "Nem élő"), tr9(1008109, "Felfüggesztett"),
                         tr9(1101019, "Kivezetett"), GetLangText(1012061, QString()), tr9(9001380, "Élő")});
    // One scroll reloads the card and runs three queries. frissit and saveChosenAssets move the
    // cursor themselves and raise m_searching meanwhile, so that passing over rows neither loads
    // them nor overwrites the card.
    targyiq->AfterScroll = [this](TDataSet *) {
        // While a movement is modified the card stays on its asset.
        if (!m_searching && !m_modifying)
            tetelek_be();
    };
    // Lets eventFilter turn Enter, Insert and Delete in the list into modify, new and delete.
    targyigrid->installEventFilter(this);
    // The user's default layout of the list, when exactly one is set.
    applyLayout(DefaultSavedSearchSetId(kSavedWindow));
}

TtargyiForm::~TtargyiForm()
{
    // The grids are child widgets and are destroyed by the base class, after the members holding
    // the sources and queries are gone. Detaching them here keeps them from pointing at freed
    // sources in between.
    targyigrid->SetDataSource(nullptr);
    for (TZDBGrid *g : {kulcsgrid, forggrid, tartgrid})
        g->SetDataSource(nullptr);
}

// Creates the filter panel, the list and the list's buttons, and wires the buttons. searchPanel
// and listButtons are separate containers because panelok_enable enables the one and hides the
// other as a whole.
void TtargyiForm::buildSearchPage()
{
    auto *w = new QWidget(Targyik);
    searchPanel = new QWidget(w);
    eAzonTol = lineEdit(searchPanel, "eAzonTol", 8);
    eAzonIg = lineEdit(searchPanel, "eAzonIg", 8);
    eNevSzuro = lineEdit(searchPanel, "eNevSzuro", 50);
    cbCsopSzuro = comboBox(searchPanel, "cbCsopSzuro");
    cbKtgSzuro = comboBox(searchPanel, "cbKtgSzuro");
    cbTelepSzuro = comboBox(searchPanel, "cbTelepSzuro");
    eAktTol = dateEdit(searchPanel, "eAktTol");
    eAktIg = dateEdit(searchPanel, "eAktIg");
    eKivTol = dateEdit(searchPanel, "eKivTol");
    eKivIg = dateEdit(searchPanel, "eKivIg");
    eRefDatum = dateEdit(searchPanel, "eRefDatum");
    cbToroltek = new QCheckBox(tr9(9000020, "Törölttek is látszanak"), searchPanel);
    cbCsakBrutto = new QCheckBox(tr9(9000152, "Csak aminek van bruttó értéke"), searchPanel);
    cbKivezetettNelkul = new QCheckBox(tr9(9000462, "Kivezetettek nélkül"), searchPanel);
    // Discarded assets are hidden by default. Giving a discard-date bound clears this box, by
    // typing, by the period button or at the latest in frissit.
    cbKivezetettNelkul->setChecked(true);
    keresButton = button(searchPanel, "keresButton", 9000138, "Keres");
    torolBitBtn = button(searchPanel, "torolBitBtn", 9001013, "Új keresés");

    auto *grid = new QGridLayout(searchPanel);
    int row = 0;
    // Puts a caption with one or two fields in the next grid row and steps the row on. A null
    // second widget leaves the third column empty.
    auto pair = [&](int text, const char *caption, QWidget *a, QWidget *b) {
        grid->addWidget(new QLabel(tr9(text, caption), searchPanel), row, 0);
        grid->addWidget(a, row, 1);
        if (b)
            grid->addWidget(b, row, 2);
        ++row;
    };
    pair(9000028, "Azonosító", eAzonTol, eAzonIg);
    pair(9000032, "Megnevezés", eNevSzuro, nullptr);
    pair(9000893, "Csoport", cbCsopSzuro, nullptr);
    pair(9000305, "Költséghely", cbKtgSzuro, nullptr);
    pair(9000894, "Telep", cbTelepSzuro, nullptr);
    pair(9000970, "Üzembeh. dátuma", eAktTol, eAktIg);
    pair(9000383, "Kivezetés dátuma", eKivTol, eKivIg);
    pair(9000384, "Korábbi számviteli érték dátuma", eRefDatum, nullptr);
    aktPeriod = periodButton(searchPanel, "btAktPeriod", eAktTol, eAktIg);
    kivPeriod = button(searchPanel, "btKivPeriod", 9000006, "---");
    // Rows 5 and 6 are where the activation and discard dates land through the order of the pair
    // calls above. A caption inserted before them would shift the dates but not these buttons.
    grid->addWidget(aktPeriod, 5, 3);
    grid->addWidget(kivPeriod, 6, 3);
    connect(kivPeriod, &QPushButton::clicked, this, [this] {
        // textEdited reports typing only, so dates put in by code do not reach the handlers wired
        // further down. That is why the bounds are tested again once the period has been chosen.
        choosePeriod(this, eKivTol, eKivIg);
        // A discard-date bound lists the discarded assets of the range.
        if (DeskDay(eKivTol).isValid() || DeskDay(eKivIg).isValid())
            cbKivezetettNelkul->setChecked(false);
    });
    grid->addWidget(cbToroltek, 0, 3);
    grid->addWidget(cbCsakBrutto, 1, 3);
    grid->addWidget(cbKivezetettNelkul, 2, 3);
    grid->addWidget(keresButton, 3, 3);
    grid->addWidget(torolBitBtn, 4, 3);
    // A discard-date bound lists the discarded assets of the range.
    for (TZDateEdit *e : {eKivTol, eKivIg})
        connect(e, &QLineEdit::textEdited, this, [this] { cbKivezetettNelkul->setChecked(false); });

    targyigridBox = new TZcxGrid(w);
    targyigridBox->setObjectName(QStringLiteral("targyigridbox"));
    // The first item of each entry names a column of kListSql, so renaming or dropping a column
    // there needs the same change here.
    targyigrid = groupedList(targyigridBox, "targyigrid", {{"AZONOSITO", 9000028, "Azon", true},
                            {"MEGNEVEZES", 9000032, "Megnevezés", true},
                            {"BRUTTO", 9000938, "Brutto", true},
                            {"NETTO", 9000939, "Netto", true},
                            {"K_UGYI_NEV", 9000036, "Ügyintéző", true},
                            {"STOROL", 9001003, "Törölve", true},
                            {"CSNEV", 2001783, "Csoport", true},
                            {"UZHELY_DAT", 9000970, "Üzembeh. dátuma", true},
                            {"KOLTSEGHELYNEV", 9000305, "Költséghely", false},
                            {"TELEPNEV", 9000894, "Telep", false},
                            {"LELTSZAM", 9000961, "Leltári szám", false},
                            {"MENNYISEG", -10217, "Mennyiség", false},
                            {"MEGJEGYZES", -30031, "Megjegyzés", false},
                            {"GYARI_SZAM", 9000965, "Gyári szám", false},
                            {"KULCS", 9000984, "Leírási kulcs", false},
                            {"TORVKULCS", 9000985, "Adótv", false},
                            {"OUT_DATE", 9000383, "Kivezetés", false},
                            {"ONETTO", 9000396, "Korábbi", false},
                            {"OHALMECS", 9000927, "Számviteli halm. écs.", false},
                            {"ONETTO_T", 9000924, "Korábbi adótv. nettó", true},
                            {"OHALMECS_T", 9000928, "Adótv. halm. écs.", true},
                            {"OHALMECS_YEAR", 9000925, "Tárgyévi számv. écs.", false},
                            {"OHALMECS_T_YEAR", 9000926, "Tárgyévi adótv. écs.", false},
                            {"LEIRASIMOD", 9000983, "Leírási mód", true},
                            {"LEIRASIMOD_ADO", 9000991, "Adótv. leírási mód", true},
                            {"EVESECS", 9001017, "Éves écs.", true},
                            {"TEVESECS", 9001018, "Adótv. éves écs.", true},
                            {"MARADVERT", 9000967, "Maradványérték", false},
                            {"FEJL_TARTERTEK", 9002266, "Fejl. t. érték", false}},
                             m_listSource.get(), nullptr, {});
    // Selecting more than one row is what turns "Módosítás" into a change of several assets; see
    // severalSelected.
    targyigrid->SetMultiSelect(true);

    listButtons = new QWidget(w);
    ujbizbtn = button(listButtons, "ujbizbtn", 9001011, "Új eszköz");
    modositbtn = button(listButtons, "modositbtn", 9000018, "Módosítás");
    btnTorles = button(listButtons, "btnTorles", 9200152, "Töröltté tesz");
    btn_lista = button(listButtons, "btn_lista", 9000027, "Lista");
    btn_karton = button(listButtons, "btn_karton", 9637060, "T.eszk. karton");
    kilepbtn = button(listButtons, "kilepbtn", 9001012, "Kilép");
    bt_mezok = button(listButtons, "bt_mezok", 9002271, "Mezok");
    btn_leltar = button(listButtons, "btn_leltar", 1005331, "leltár");
    bt_feltetel = button(listButtons, "bt_feltetel", 9002724, "Feltétel betöltés");
    felt_ment = button(listButtons, "felt_ment", 1002285, "Feltétel mentése");
    // Two rows, so that every caption fits a 1366 px screen.
    auto *bl = new QGridLayout(listButtons);
    // The rows fill columns 0 to 4 and 0 to 3. Column 5 stays empty and takes the spare width,
    // which pushes kilepbtn in column 6 to the right edge.
    int column = 0;
    for (QPushButton *b : {ujbizbtn, modositbtn, btnTorles, btn_karton, btn_lista})
        bl->addWidget(b, 0, column++);
    column = 0;
    for (QPushButton *b : {btn_leltar, bt_feltetel, felt_ment, bt_mezok})
        bl->addWidget(b, 1, column++);
    bl->setColumnStretch(5, 1);
    bl->addWidget(kilepbtn, 1, 6);

    auto *l = new QVBoxLayout(w);
    l->addWidget(searchPanel);
    l->addWidget(targyigridBox, 1);
    l->addWidget(listButtons);
    Targyik->addTab(w, tr9(9200522, "Tárgyi eszközök"));

    // When nothing is found, frissit has already gone back to the bare search state through
    // torolBitBtnClick. The list is therefore enabled and focused only when it has rows.
    connect(keresButton, &QPushButton::clicked, this, [this] {
        frissit();
        if (targyiq->Active() && !targyiq->IsEmpty()) {
            panelok_enable(true, true, false, false, false, false);
            targyigrid->setFocus();
        }
    });
    connect(torolBitBtn, &QPushButton::clicked, this, &TtargyiForm::torolBitBtnClick);
    connect(felt_ment, &QPushButton::clicked, this, &TtargyiForm::saveLayout);
    connect(bt_feltetel, &QPushButton::clicked, this, &TtargyiForm::loadLayout);
    connect(btn_leltar, &QPushButton::clicked, this, &TtargyiForm::printInventory);
    connect(bt_mezok, &QPushButton::clicked, this, [this] {
        // The visible columns on the right; after a search exactly the chosen ones show.
        TZDualListDialog *chooser = fieldChooser(this);
        // The chooser knows columns by caption alone: visible ones start on the chosen side,
        // hidden ones on the other.
        for (int i = 0; i < targyigrid->ColumnCount(); ++i) {
            TZcxGridDBColumn *c = targyigrid->GetColumn(i);
            (c->Visible() ? chooser->DstItems : chooser->SrcItems) << c->Caption();
        }
        const bool chosen = chooser->Execute();
        // Copied out before the chooser is deleted, since the loop after the search still needs
        // the captions.
        const QStringList shown = chooser->DstItems;
        delete chooser;
        if (!chosen)
            return;
        frissit();
        // Visibility is set after frissit so that the choice has the last word over the new
        // search. Columns are matched by caption, so two columns with the same caption would show
        // and hide together.
        for (int i = 0; i < targyigrid->ColumnCount(); ++i)
            targyigrid->GetColumn(i)->SetVisible(shown.contains(targyigrid->GetColumn(i)->Caption()));
    });
    connect(ujbizbtn, &QPushButton::clicked, this, &TtargyiForm::ujbizbtnClick);
    connect(modositbtn, &QPushButton::clicked, this, &TtargyiForm::modositbtnClick);
    connect(btnTorles, &QPushButton::clicked, this, &TtargyiForm::btnTorlesClick);
    connect(kilepbtn, &QPushButton::clicked, this, &QDialog::reject);
    // Prints the asset under the cursor, whatever other rows are selected. The question about
    // accessories defaults to No, the one about the screen to Yes.
    connect(btn_karton, &QPushButton::clicked, this, [this] {
        if (!targyiq->Active() || targyiq->IsEmpty())
            return;
        const bool withAccessories = AppMessageDlg(tr9(9000197, "A tartozékokat is nyomtatja?"), mtConfirmation,
                                                   mbYes | mbNo, mbNo) == mrYes;
        // Yes shows the card first, No prints it at once.
        const bool preview = AppMessageDlg(tr9(9002372, "Képernyőre kéri a kartont?"), mtConfirmation, mbYes | mbNo,
                                           mbYes) == mrYes;
        PrintAssetCard(this, targyiq->FieldByName(QStringLiteral("ID"))->Value().toLongLong(), preview ? u'K' : u'P',
                       withAccessories, QString());
    });
    connect(btn_lista, &QPushButton::clicked, this, [this] {
        // An open list is exported as it stands; filters changed since the last search take effect
        // only through a new one. Only a closed list is searched first.
        if (!targyiq->Active())
            frissit();
        ShowGridExportPrint(this, targyigridBox,
                            tr9(9200448, "Tárgyieszköz") + QLatin1Char('\n') + tr9(9200449, "Eszköz lista"),
                            tr9(9200449, "Eszköz lista"), true, true, QString(), QString(), 1);
    });
}

// Stores the grid's current layout under this window's number, which is what the constructor,
// loadLayout and printInventory later look up.
void TtargyiForm::saveLayout()
{
    Tssc_saveform form(this);
    form.Set_formid(kSavedWindow, QString());
    form.add_grid_layout(kLayoutGroup, targyigrid);
    form.exec();
}

void TtargyiForm::loadLayout()
{
    Tsscload_frm form(this);
    form.Set_formid(kSavedWindow);
    if (form.exec() == QDialog::Accepted)
        applyLayout(form.SelectedSetId());
}

// Only the list's layout comes back; the filters keep their values.
bool TtargyiForm::applyLayout(const QString &setId)
{
    // An empty id, a set that does not open and a set without layout rows all leave the grid
    // untouched and return false. The constructor, loadLayout and printInventory ignore the result
    // and go on with the columns already there, so a missing layout is not an error.
    if (setId.isEmpty())
        return false;
    Tsscload_frm load(this);
    load.Set_formid(kSavedWindow);
    if (!load.open_ssc(setId))
        return false;
    TZMemTable layout;
    load.load_layout_table(kLayoutGroup, &layout);
    if (layout.IsEmpty())
        return false;
    KMApplyGridLayout(targyigrid, &layout);
    return true;
}

// "leltár": the list in the layout saved as "LELT", printed as the stock-take list.
void TtargyiForm::printInventory()
{
    // The layout stays on the grid after printing; nothing puts the former columns back.
    applyLayout(SavedSearchSetIdByName(kSavedWindow, QStringLiteral("LELT")));
    if (!targyiq->Active()) {
        // Only a closed list is searched, and the panels are then switched so that the list can be
        // used once the print window is gone. An open list keeps its rows, its filters and its
        // panel state.
        frissit();
        panelok_enable(true, true, false, false, false, false);
        targyigrid->setFocus();
    }
    ShowGridExportPrint(this, targyigridBox, tr9(1005331, "Leltár"), tr9(1005331, "Leltár"), true, true, QString(),
                        QString(), 1);
}

// Lays the card out in three pairs of caption and field columns, then wires the checks that run
// when a field is left. The widgets exist from here on for the life of the form; sor_to_panel,
// nullaz and fej_ir only read and write them.
void TtargyiForm::buildCardPage()
{
    cardPage = new QWidget(Targyik);
    eAzonosito = lineEdit(cardPage, "eAzonosito", 8);
    eMegnevezes = lineEdit(cardPage, "eMegnevezes", 50);
    eLeltszam = lineEdit(cardPage, "eLeltszam", 20);
    eMennyiseg = lineEdit(cardPage, "eMennyiseg");
    eEgysegar = lineEdit(cardPage, "eEgysegar");
    eEbrutto = lineEdit(cardPage, "eEbrutto");
    eBrutto = lineEdit(cardPage, "eBrutto");
    eNetto = lineEdit(cardPage, "eNetto");
    eHalmecs = lineEdit(cardPage, "eHalmecs");
    eEvesecs = lineEdit(cardPage, "eEvesecs");
    eTnetto = lineEdit(cardPage, "eTnetto");
    eThalmecs = lineEdit(cardPage, "eThalmecs");
    eTevesecs = lineEdit(cardPage, "eTevesecs");
    eMaradvert = lineEdit(cardPage, "eMaradvert");
    eKonszHalmecs = lineEdit(cardPage, "eKonszHalmecs");
    eKonszEvesecs = lineEdit(cardPage, "eKonszEvesecs");
    eKonszNetto = lineEdit(cardPage, "eKonszNetto");
    eBszamla = lineEdit(cardPage, "eBszamla", 40);
    eGyariSzam = lineEdit(cardPage, "eGyariSzam", 30);
    eMegjegyzes = lineEdit(cardPage, "eMegjegyzes", 250);
    eFejlTartertek = lineEdit(cardPage, "eFejlTartertek");
    eFejlTarttol = dateEdit(cardPage, "eFejlTarttol");
    eFejlTartig = dateEdit(cardPage, "eFejlTartig");
    cbTelep = comboBox(cardPage, "cbTelep");
    cbCsoport = comboBox(cardPage, "cbCsoport");
    cbKoltseghely = comboBox(cardPage, "cbKoltseghely");
    cbAllapot = comboBox(cardPage, "cbAllapot");
    // For display only. fej_ir does not send the status; btnTorlesClick is where this form changes
    // it.
    cbAllapot->setEnabled(false);
    eUzhelyDat = dateEdit(cardPage, "eUzhelyDat");
    eLeltdat = dateEdit(cardPage, "eLeltdat");
    cbDolgozo = comboBox(cardPage, "cbDolgozo");
    // Gives the box a Delete key that empties it; see eventFilter.
    cbDolgozo->installEventFilter(this);
    cbProject = comboBox(cardPage, "cbProject");
    cbRendeles = comboBox(cardPage, "cbRendeles");
    cbKsh = comboBox(cardPage, "cbKsh");
    eSzallito = lineEdit(cardPage, "eSzallito", 80);
    eGyartDat = dateEdit(cardPage, "eGyartDat");
    eGaranciaV = dateEdit(cardPage, "eGaranciaV");
    eSzallDat = dateEdit(cardPage, "eSzallDat");
    eUkarbDat = dateEdit(cardPage, "eUkarbDat");
    eGyartOrsz = lineEdit(cardPage, "eGyartOrsz", 2);
    eGyartoNev = lineEdit(cardPage, "eGyartoNev", 30);
    eEszamla = lineEdit(cardPage, "eEszamla", 40);
    eItjBto = lineEdit(cardPage, "eItjBto", 30);
    eKarbGyak = lineEdit(cardPage, "eKarbGyak", 6);
    // Limits typing to whole numbers of up to six digits, which toInt in fej_ir can hold. An empty
    // field is allowed and is saved as null.
    eKarbGyak->setValidator(new QIntValidator(0, 999999, eKarbGyak));
    cbTartErt = new QCheckBox(tr9(9001916, "Jelenlegi brutto = ") + tr9(9000978, "Tartozékok értéke "), cardPage);
    cbFejlTart = new QCheckBox(tr9(9200524, "Fejlesztési tartalék"), cardPage);

    auto *grid = new QGridLayout;
    struct Cell
    {
        int text;
        const char *caption;
        QWidget *w;
    };
    const Cell left[] = {{9000028, "Azonosító", eAzonosito},   {9000032, "Megnevezés", eMegnevezes},
                         {9000894, "Telep", cbTelep},          {9000893, "Csoport", cbCsoport},
                         {9000305, "Költséghely", cbKoltseghely}, {9000961, "Leltári szám", eLeltszam},
                         {9000962, "Leltározva", eLeltdat},    {9000970, "Üzembeh. dátuma", eUzhelyDat},
                         {9000964, "Beérkezés szla. sz.", eBszamla}, {9000965, "Gyári szám", eGyariSzam},
                         {9000972, "Szállító", eSzallito},     {9000977, "Rendelés szám", cbRendeles},
                         {9002509, "Projekt", cbProject},      {9000619, "Ksh szám", cbKsh},
                         {9000989, "Dolgozó", cbDolgozo},
                         {9000186, "Megjegyzés", eMegjegyzes}, {9001918, "Állapot", cbAllapot}};
    const Cell right[] = {{9000954, "Mennyiség", eMennyiseg},    {9000955, "Egységár", eEgysegar},
                          {9000956, "Eredeti bruttó", eEbrutto}, {9860012, "Jelenlegi bruttó", eBrutto},
                          {9860013, "Számviteli nettó", eNetto}, {9860014, "Számviteli halm. écs.", eHalmecs},
                          {9860015, "Számviteli éves écs.", eEvesecs}, {9860016, "Adótv. nettó", eTnetto},
                          {9860017, "Adótv. halm. écs.", eThalmecs}, {9860018, "Adótv. éves écs.", eTevesecs},
                          {9002115, "Konsz. halm écs", eKonszHalmecs}, {9002114, "Konsz. éves écs", eKonszEvesecs},
                          {9002116, "Konsz. nettó", eKonszNetto},
                          {9000967, "Maradványérték", eMaradvert},
                          {9002266, "Fejl. t. érték", eFejlTartertek},
                          {9002267, "Fejl. t. tol", eFejlTarttol},
                          {9002268, "Fejl. t. ig ", eFejlTartig}};
    int r = 0;
    for (const Cell &c : left) {
        grid->addWidget(new QLabel(tr9(c.text, c.caption), cardPage), r, 0);
        grid->addWidget(c.w, r++, 1);
    }
    r = 0;
    // The consolidated values show only where the accounting keeps that kind.
    consolidated = KMGetSysParamFlag(QStringLiteral("targyi_konsz"));
    // All three consolidated fields are created and placed even when hidden, because sor_to_panel,
    // nullaz, amountLeft and fej_ir use them regardless. Only their visibility and that of their
    // labels depends on the parameter.
    for (const Cell &c : right) {
        auto *label = new QLabel(tr9(c.text, c.caption), cardPage);
        grid->addWidget(label, r, 2);
        grid->addWidget(c.w, r++, 3);
        if (c.w == eKonszHalmecs || c.w == eKonszEvesecs || c.w == eKonszNetto) {
            label->setVisible(consolidated);
            c.w->setVisible(consolidated);
        }
    }
    // r still points below the last amount, so the two check boxes continue the same column.
    grid->addWidget(cbTartErt, r++, 3);
    grid->addWidget(cbFejlTart, r, 3);
    const Cell third[] = {{9000969, "Gyártás dátuma", eGyartDat},     {9000966, "Gyártó", eGyartOrsz},
                          {9000968, "Üzembeh. neve", eGyartoNev},      {9000971, "Garancia vége", eGaranciaV},
                          {9000899, "Szállítás dátuma", eSzallDat},    {9000973, "Elad. számlaszám", eEszamla},
                          {9000963, "VTSZ-BTO", eItjBto},              {9000974, "Utolsó felülv.", eUkarbDat},
                          {9000975, "Felülv. gyakorisága", eKarbGyak}};
    r = 0;
    for (const Cell &c : third) {
        grid->addWidget(new QLabel(tr9(c.text, c.caption), cardPage), r, 4);
        grid->addWidget(c.w, r++, 5);
    }
    // r has already moved past the last field, so r - 1 is the row of eKarbGyak, and the unit
    // "nap" stands beside it.
    grid->addWidget(new QLabel(tr9(9000976, "nap"), cardPage), r - 1, 6);

    // Shown exactly while the card is being edited, and keyPressEvent relies on that: Escape means
    // "Mégsem" only while this container is visible.
    cardButtons = new QWidget(cardPage);
    szerkesztfelirbtn = button(cardButtons, "szerkesztfelirbtn", 1005021, "Felír");
    szerkeszmegsembtn = button(cardButtons, "szerkeszmegsembtn", 9000067, "Mégsem");
    auto *bl = new QHBoxLayout(cardButtons);
    bl->addStretch();
    bl->addWidget(szerkesztfelirbtn);
    bl->addWidget(szerkeszmegsembtn);
    auto *l = new QVBoxLayout(cardPage);
    l->addLayout(grid);
    l->addStretch();
    l->addWidget(cardButtons);
    Targyik->addTab(cardPage, tr9(9200523, "Alap adatok"));

    connect(szerkesztfelirbtn, &QPushButton::clicked, this, &TtargyiForm::szerkesztfelirbtnClick);
    connect(szerkeszmegsembtn, &QPushButton::clicked, this, &TtargyiForm::szerkeszmegsembtnClick);
    // Field checks on leaving a field.
    connect(cbCsoport, &QComboBox::activated, this, [this] { groupLeft(); });
    // The group's numbering also runs when project or order is left.
    for (QComboBox *b : {cbProject, cbRendeles})
        connect(b, &QComboBox::activated, this, [this] { groupLeft(); });
    // Typing makes the known partner void, so supplierLeft looks the new text up. setText does not
    // emit textEdited, which is why loading a row or choosing a partner keeps its supplierId.
    connect(eSzallito, &QLineEdit::textEdited, this, [this] { supplierId = 0; });
    // An empty name is said on leaving it, except towards "Mégsem".
    connect(eMegnevezes, &QLineEdit::editingFinished, this, [this] {
        // The test is skipped on the way to "Mégsem", when the card is closed, and when several
        // assets are being changed, since the name field is then disabled and rightly empty.
        if (szerkeszmegsembtn->hasFocus() || !cardPage->isEnabled() || !eMegnevezes->isEnabled() ||
            !eMegnevezes->text().trimmed().isEmpty())
            return;
        AppMessageDlg(tr9(9001896, "A megnevezés nem lehet üres!"), mtWarning, mbOK);
        refocus(eMegnevezes);
    });
    // siteLeft runs from eventFilter when this box loses the focus.
    cbTelep->installEventFilter(this);
    // Leaving the group (or project or order) without one is said at once.
    for (QComboBox *b : {cbCsoport, cbProject, cbRendeles})
        b->installEventFilter(this);
    // editingFinished comes on Enter as well as on losing the focus, so supplierLeft has to cope
    // with being called when nothing was typed.
    connect(eSzallito, &QLineEdit::editingFinished, this, [this] { supplierLeft(); });
    // One handler serves the amounts and gets the field as an argument, because amountLeft
    // recalculates differently for each. setText does not emit editingFinished, so the amounts it
    // writes do not set off further rounds.
    for (QLineEdit *e : {eMennyiseg, eEgysegar, eEbrutto, eBrutto, eNetto, eHalmecs, eEvesecs, eTnetto, eThalmecs,
                         eTevesecs, eKonszHalmecs, eKonszEvesecs, eKonszNetto, eMaradvert, eFejlTartertek})
        connect(e, &QLineEdit::editingFinished, this, [this, e] { amountLeft(e); });
    connect(eAzonosito, &QLineEdit::editingFinished, this, [this] {
        // A new asset's identifier field is disabled, so this check is for identifiers typed over
        // on an existing asset.
        if (m_cancelling || !eAzonosito->isEnabled())
            return;
        const QString id = eAzonosito->text().trimmed();
        if (id.isEmpty()) {
            AppMessageDlg(tr9(9001910, "Az azonosító nem lehet üres!"), mtWarning, mbOK);
            return;
        }
        // The asset's own row is excluded by pid, so an unchanged identifier is no duplicate. The
        // result is only a warning: the text stays, and the focus moves on.
        if (!RegisterQueryRows(QStringLiteral("select id ID from targyi_eszk where azonosito = :pazon and id <> :pid"),
                               {{QStringLiteral("pazon"), id}, {QStringLiteral("pid"), assetId}})
                 .isEmpty())
            AppMessageDlg(tr9(9001911, "Ilyen azonosítójú eszköz már van!"), mtWarning, mbOK);
    });
}

// Returns the descriptions of the numeric parameters in group "targyi" that are null or 0, in the
// user's language where a translation exists. It needs no form, and ShowAssetRegister does not
// open the window unless the list is empty.
QStringList TtargyiForm::MissingParameters()
{
    QStringList out;
    const auto rows = RegisterQueryRows(
        QStringLiteral("select nvl(pn.description, p.description) DESCR from system_params p join system_params g "
                       "on g.param_id = p.ref_id left join params_name pn on pn.table_id = 'SYSTEM_PARAMS' and "
                       "pn.lang_id = :plang and pn.record_id = p.param_id where g.code = 'targyi' and p.params_type = "
                       "'N' and nvl(p.num_value, 0) = 0 order by p.param_id"),
        {{QStringLiteral("plang"), RegisterLanguageId()}});
    for (const QVariantMap &row : rows)
        out << row.value(QStringLiteral("DESCR")).toString();
    return out;
}

// Filter and card boxes for the same data are filled alike, so a key means the same in both. This
// has to come before the first nullaz, which selects entry 0 as "nothing chosen".
void TtargyiForm::fillLookups()
{
    for (QComboBox *b : {cbCsopSzuro, cbCsoport})
        fillLookup(b, TAssetLookup::Groups);
    for (QComboBox *b : {cbKtgSzuro, cbKoltseghely})
        fillLookup(b, TAssetLookup::CostCentres);
    for (QComboBox *b : {cbTelepSzuro, cbTelep})
        fillLookup(b, TAssetLookup::Sites);
    fillLookup(cbDolgozo, TAssetLookup::Workers);
    fillLookup(cbProject, TAssetLookup::Projects);
    fillLookup(cbRendeles, TAssetLookup::Orders);
    fillLookup(cbKsh, TAssetLookup::StatisticalNumbers);
}

// Rebuilds and reopens the list from the filter fields, then returns to the asset the cursor was
// on. The inner conditions go to where and those on computed columns to outer; each adds its
// parameter along with its text. On success it ends by loading the card once, or by resetting the
// search if nothing was found.
void TtargyiForm::frissit()
{
    QVariant current;
    // Remembered by ID rather than by position, since the new search may hold other rows in other
    // places.
    if (targyiq->Active() && !targyiq->IsEmpty())
        current = targyiq->FieldByName(QStringLiteral("ID"))->Value();
    // Raised before the query is closed and kept until the cursor is back in place, so the moves
    // in between load nothing.
    m_searching = true;
    closeItemLists();
    targyiq->Close();
    QString where;
    QList<QPair<QString, QVariant>> params;
    // A null torolve compares neither equal nor unequal to 1, so such rows are left out here as
    // well and appear only with the box checked.
    if (!cbToroltek->isChecked())
        where += QStringLiteral(" and e.torolve <> 1");
    // Matches the beginning of the name in either case: "lap" finds "Laptop" but not "Alaplap". A
    // % or _ in the typed text works as a wildcard.
    if (!eNevSzuro->text().trimmed().isEmpty()) {
        where += QStringLiteral(" and upper(e.megnevezes) like upper(:pnev) || '%'");
        params.append({QStringLiteral("pnev"), eNevSzuro->text().trimmed()});
    }
    const TAssetCondition ids = AssetIdentifierCondition(eAzonTol->text(), eAzonIg->text(),
                                                         KMGlobals().localityVersion == QLatin1String("HU"));
    where += ids.sql;
    // The condition's text and its parameters belong together; taking over only the text would
    // leave placeholders without values.
    params += ids.params;
    // A box takes part only when it holds a key. With group 5 chosen and the other two empty, the
    // loop adds " and e.csoport = :pcsop" and the pair pcsop and 5, nothing more.
    const struct
    {
        QComboBox *box;
        const char *column, *param;
    } boxes[] = {{cbCsopSzuro, "e.csoport", "pcsop"}, {cbKtgSzuro, "e.koltseghely", "pktg"},
                 {cbTelepSzuro, "e.telep", "ptelep"}};
    for (const auto &b : boxes)
        if (keyOf(b.box).isValid()) {
            where += QStringLiteral(" and %1 = :%2").arg(QLatin1String(b.column), QLatin1String(b.param));
            params.append({QString::fromLatin1(b.param), keyOf(b.box)});
        }
    // Either bound may be missing, which leaves that end of the range open. Both bounds are
    // inclusive.
    if (DeskDay(eAktTol).isValid()) {
        where += QStringLiteral(" and e.uzhely_dat >= :pakt_tol");
        params.append({QStringLiteral("pakt_tol"), dayParam(eAktTol)});
    }
    if (DeskDay(eAktIg).isValid()) {
        where += QStringLiteral(" and e.uzhely_dat <= :pakt_ig");
        params.append({QStringLiteral("pakt_ig"), dayParam(eAktIg)});
    }
    // BRUTTO and OUT_DATE are results of the grouping, so they can be tested only outside the
    // inner select, under the alias q.
    QString outer;
    if (cbCsakBrutto->isChecked())
        outer += QStringLiteral(" and q.BRUTTO > 0");
    // With a discard-date bound and the box still checked, the query would ask for a date in a
    // range and for no date at once and find nothing. Repeating the step here covers bounds that
    // were set without typing.
    if (DeskDay(eKivTol).isValid() || DeskDay(eKivIg).isValid())
        cbKivezetettNelkul->setChecked(false);
    if (DeskDay(eKivTol).isValid()) {
        outer += QStringLiteral(" and q.OUT_DATE >= :pkiv_tol");
        params.append({QStringLiteral("pkiv_tol"), dayParam(eKivTol)});
    }
    if (DeskDay(eKivIg).isValid()) {
        outer += QStringLiteral(" and q.OUT_DATE <= :pkiv_ig");
        params.append({QStringLiteral("pkiv_ig"), dayParam(eKivIg)});
    }
    if (cbKivezetettNelkul->isChecked())
        outer += QStringLiteral(" and q.OUT_DATE is null");
    // Without a reference day the "Korábbi" values are those of today.
    const QDate ref = DeskDay(eRefDatum).isValid() ? DeskDay(eRefDatum) : qiro::ClockNow().date();
    // The first string leaves the inner select open and the second closes it, so the inner
    // conditions must all be in where and the outer ones in outer by now.
    targyiq->SetSql({QString::fromLatin1(kListSql) + where, QStringLiteral("group by e.id) q where 1 = 1") + outer,
                     QStringLiteral("order by q.ID")});
    // The remaining parameters are needed in each search, whatever the filters. The annual
    // depreciation goes by the working year, while pev_kezd is 1 January of the reference day's
    // own year: a day in May gives the January before it, even if the working year differs.
    params.append({QStringLiteral("plang"), RegisterLanguageId()});
    params.append({QStringLiteral("pev"), KMGlobals().workingYear});
    params.append({QStringLiteral("pdat"), QDateTime(ref, QTime(0, 0))});
    params.append({QStringLiteral("pev_kezd"), QDateTime(QDate(ref.year(), 1, 1), QTime(0, 0))});
    params.append({QStringLiteral("ptorolt"), tr9(9002340, "Törölt")});
    params.append({QStringLiteral("pnemtorolt"), tr9(9002341, "Nem")});
    for (const auto &p : params)
        SetRegisterParam(*targyiq, p.first, p.second);
    try {
        targyiq->Open();
    } catch (const std::exception &e) {
        // This way out must lower the flag too; otherwise AfterScroll would go on ignoring the
        // cursor.
        m_searching = false;
        ShowRegisterError(this, e);
        return;
    }
    formatAmounts(*targyiq, {"BRUTTO", "NETTO", "ONETTO", "OHALMECS", "ONETTO_T", "OHALMECS_T", "OHALMECS_YEAR",
                             "OHALMECS_T_YEAR", "EVESECS", "TEVESECS", "MARADVERT", "FEJL_TARTERTEK", "MENNYISEG"});
    // Still under m_searching, so finding the row again does not load it; tetelek_be below does
    // that once for the row finally reached.
    if (current.isValid())
        targyiq->Locate(QStringLiteral("ID"), current, 0);
    m_searching = false;
    // An empty result clears the main filters and puts the cursor back in the search panel, ready
    // for another try.
    if (!targyiq->IsEmpty())
        tetelek_be();
    else
        torolBitBtnClick();
}

// Also the way back when a search finds nothing, so it runs without a click too. It empties the
// three boxes, the identifier range, the name and "Törölttek is látszanak"; the dates and the
// other two check boxes keep their values for the next search.
void TtargyiForm::torolBitBtnClick()
{
    for (QComboBox *b : {cbCsopSzuro, cbKtgSzuro, cbTelepSzuro})
        b->setCurrentIndex(0);
    for (QLineEdit *e : {eAzonTol, eAzonIg, eNevSzuro})
        e->clear();
    cbToroltek->setChecked(false);
    // Switches the list off but leaves its query open, so the rows found earlier are still there.
    panelok_enable(true, false, false, false, false, false);
    if (Targyik->currentIndex() == 0)
        eAzonTol->setFocus();
}

// Closed lists also carry meaning: hasMovements answers false, and fej_ir skips the accessories'
// total. A blank card depends on this, or it would inherit both from the asset shown before.
void TtargyiForm::closeItemLists()
{
    tkulcs->Close();
    tforg->Close();
    tartozekq->Close();
}

// Reads the lists for the assetId set at that moment, so sor_to_panel has to come first, as in
// tetelek_be.
void TtargyiForm::openItemLists()
{
    closeItemLists();
    const QList<QPair<QString, QVariant>> id{{QStringLiteral("pid"), assetId}};
    tkulcs->SetSql({QStringLiteral(
        "select k.id ID, k.leirasimod LEIRASIMOD_ID, k.leirasimod_ado LEIRASIMOD_ADO_ID, nvl(k.kulcs, 0) KULCS, "
        "nvl(k.torvkulcs, 0) TORVKULCS, nvl(k.konsz_kulcs, 0) KONSZ_KULCS, k.mikortol MIKORTOL, k.lej_datum "
        "LEJ_DATUM, k.torvlej_datum TORVLEJ_DATUM, k.konsz_lej_datum KONSZ_LEJ_DATUM, "
        "k.felv_datum FELV_DATUM, k.koltsegh KOLTSEGH, k.szazalek SZAZALEK, k.dolgozo DOLGOZO, m1.megnev LEIRASIMOD, "
        "m2.megnev LEIRASIMOD_ADO, u.k_ugyi_nev K_UGYI_NEV from targyi_kulcsok k left join ecs_tipus m1 on m1.id = "
        "k.leirasimod left join ecs_tipus m2 on m2.id = k.leirasimod_ado left join k_ugyintezok u on u.k_ugyi_id = "
        "k.kezelo where k.targyi_id = :pid order by k.mikortol, k.id")});
    // The movement's name comes from the translation in the user's language, or from the movement
    // type itself when there is none. The order by id keeps the movements in the order of their
    // keys, not of their dates.
    tforg->SetSql({QStringLiteral(
        "select f.id ID, f.sorszam SORSZAM, f.datumtol DATUMTOL, f.datumig DATUMIG, nvl(p.description, m.megnev) "
        "MEGNEVEZES, nvl(f.ertek, 0) ERTEK, nvl(f.ertekcsokk, 0) ERTEKCSOKK, nvl(f.tertekcsokk, 0) TERTEKCSOKK, "
        "nvl(f.brutto, 0) BRUTTO, nvl(f.netto, 0) NETTO, nvl(f.tnetto, 0) TNETTO, nvl(f.halmertekcsokk, 0) "
        "HALMERTEKCSOKK, nvl(f.thalmertekcsokk, 0) THALMERTEKCSOKK, nvl(f.evesertekcsokk, 0) EVESERTEKCSOKK, "
        "nvl(f.tevesertekcsokk, 0) TEVESERTEKCSOKK, nvl(f.konsz_ecs, 0) KONSZ_ECS, nvl(f.konsz_halm_ecs, 0) "
        "KONSZ_HALM_ECS, f.fok_feladas FOK_FELADAS, f.mozgaskod MOZGASKOD, f.tart TART, "
        "u.k_ugyi_nev K_UGYI_NEV from targyi_forg f join targyi_mozg m on m.id = f.mozgaskod left join params_name p "
        "on p.table_id = 'TARGYI_MOZG' and p.lang_id = :plang and p.record_id = m.id left join k_ugyintezok u on "
        "u.k_ugyi_id = f.kezelo where f.targyi_id = :pid order by f.id")});
    // Only accessories with status 6 are read, the code btnTorlesClick also uses for a restored
    // asset. fej_ir totals this list, so others do not count towards the gross.
    tartozekq->SetSql({QStringLiteral(
        "select t.id ID, nvl(t.sorszam, 0) SORSZAM, t.megnevezes MEGNEVEZES, t.biz_szam BIZ_SZAM, nvl(t.ertek, 0) "
        "ERTEK, t.uzhely_dat UZHELY_DAT, t.muszaki_adatok MUSZAKI_ADATOK, t.torolve TOROLVE, u.k_ugyi_nev K_UGYI_NEV, "
        "nvl(t.ertekcs, 0) ERTEKCS, nvl(t.tertekcs, 0) TERTEKCS, nvl(t.konsz_eves_ecs, 0) KONSZ_EVES_ECS from "
        "targyi_tartozek t left join k_ugyintezok u on "
        "u.k_ugyi_id = t.kezelo where t.targyi_id = :pid and t.torolve = 6 order by t.id")});
    for (TZRpcClientDBQuery *q : {tkulcs.get(), tforg.get(), tartozekq.get()}) {
        SetRegisterParam(*q, QStringLiteral("pid"), assetId);
        // The movement query is the only one of the three whose text holds :plang, so the others
        // must not be given it.
        if (q == tforg.get())
            SetRegisterParam(*q, QStringLiteral("plang"), RegisterLanguageId());
        q->Open();
    }
    formatAmounts(*tkulcs, {"KULCS", "TORVKULCS"});
    formatAmounts(*tforg, {"ERTEK", "ERTEKCSOKK", "TERTEKCSOKK", "BRUTTO", "NETTO", "TNETTO", "HALMERTEKCSOKK",
                           "THALMERTEKCSOKK"});
    formatAmounts(*tartozekq, {"ERTEK", "ERTEKCS", "TERTEKCS"});
}

// Loads the current row into the card and then its item lists. The order matters: sor_to_panel
// sets assetId, and openItemLists queries by it.
void TtargyiForm::tetelek_be()
{
    sor_to_panel();
    openItemLists();
    if (targyiq->IsEmpty()) {
        torolBitBtnClick();
        return;
    }
    // The caption follows the same TOROLVE test that btnTorlesClick uses to choose between
    // deleting and restoring, so what the button says and does agree.
    const bool deleted = targyiq->FieldByName(QStringLiteral("TOROLVE"))->AsInteger() == 1;
    btnTorles->setText(deleted ? tr9(9200456, "Törölés vissza") : tr9(9200152, "Töröltté tesz"));
}

// Copies the row into the card and into the members that belong to it: assetId, the prefix pair
// and supplierId. It reads only the open list query, so the card is as fresh as the last search.
// Without a row nothing changes, and the card keeps what it held.
void TtargyiForm::sor_to_panel()
{
    if (!targyiq->Active() || targyiq->IsEmpty())
        return;
    // A field asked for here must be a column of kListSql, in its inner or its outer select.
    auto f = [this](const char *name) { return targyiq->FieldByName(QString::fromLatin1(name))->Value(); };
    assetId = f("ID").toLongLong();
    eAzonosito->setText(f("AZONOSITO").toString());
    eMegnevezes->setText(f("MEGNEVEZES").toString());
    eLeltszam->setText(f("LELTSZAM").toString());
    eBszamla->setText(f("BSZAMLA_ID").toString());
    eGyariSzam->setText(f("GYARI_SZAM").toString());
    eMegjegyzes->setText(f("MEGJEGYZES").toString());
    selectKey(cbTelep, f("TELEP"));
    selectKey(cbCsoport, f("CSOPORT"));
    selectKey(cbKoltseghely, f("KOLTSEGHELY"));
    setDay(eUzhelyDat, f("UZHELY_DAT"));
    setDay(eLeltdat, f("LELTDAT"));
    setDay(eFejlTarttol, f("FEJL_TARTTOL"));
    setDay(eFejlTartig, f("FEJL_TARTIG"));
    const struct
    {
        QLineEdit *e;
        const char *field;
    } amounts[] = {{eMennyiseg, "MENNYISEG"}, {eEgysegar, "EGYSEGAR"},   {eEbrutto, "EBRUTTO"},
                   {eBrutto, "BRUTTO"},       {eNetto, "NETTO"},         {eHalmecs, "HALMECS"},
                   {eEvesecs, "EVESECS"},     {eTnetto, "TNETTO"},       {eThalmecs, "THALMECS"},
                   {eTevesecs, "TEVESECS"},   {eMaradvert, "MARADVERT"}, {eFejlTartertek, "FEJL_TARTERTEK"},
                   {eKonszHalmecs, "KONSZ_HALM_ECS"}, {eKonszEvesecs, "KONSZ_EVES_ECS"}, {eKonszNetto, "KONSZ_NETTO"}};
    for (const auto &a : amounts)
        setAmount(a.e, Decimal::FromVariant(f(a.field)));
    cbTartErt->setChecked(f("TART_ERT").toString() == QLatin1String("I"));
    cbFejlTart->setChecked(f("FEJL_TART").toString() == QLatin1String("I"));
    const QVariant status = f("TOROLVE");
    // Status 6 selects entry 5, "Élő". A null status selects nothing.
    cbAllapot->setCurrentIndex(status.isNull() ? -1 : status.toInt() - 1);
    // Kept so that groupLeft can tell whether the asset still belongs to the prefix it was
    // numbered under, and so that fej_ir sends the pair back unchanged.
    m_prefix = f("PREFIX").toString();
    m_prefixNum = f("PREFIX_NUM").toLongLong();
    for (auto [edit, field] : {std::pair{eGyartDat, "GYART_DAT"}, std::pair{eGaranciaV, "GARANCIA_V"},
                               std::pair{eSzallDat, "SZALL_DAT"}, std::pair{eUkarbDat, "UKARB_DAT"}})
        setDay(edit, f(field));
    for (auto [edit, field] : {std::pair{eGyartOrsz, "GYART_ORSZ"}, std::pair{eGyartoNev, "GYARTO_NEV"},
                               std::pair{eEszamla, "ESZAMLA_ID"}, std::pair{eItjBto, "ITJ_BTO"},
                               std::pair{eKarbGyak, "KARB_GYAK_N"}})
        edit->setText(f(field).toString());
    selectKey(cbDolgozo, f("DOLGOZO"));
    selectKey(cbProject, f("PROJECT"));
    selectKey(cbRendeles, f("RENDELES"));
    selectKey(cbKsh, f("KSH_ID"));
    // A null supplier becomes 0, which means none throughout this form. The name is shown only
    // together with a key, so the field does not show a name that would not be saved.
    supplierId = f("SZALLITO").toInt();
    eSzallito->setText(supplierId != 0 ? f("SZALLITO_NEV").toString() : QString());
    const bool hasId = assetId != 0;
    modositbtn->setEnabled(hasId);
    btnTorles->setEnabled(hasId);
}

// Empties the card for a new asset or for a change of several. The caller's defaults are used
// here, so defaultActivation and defaultValue have to be set before the call.
void TtargyiForm::nullaz()
{
    for (QLineEdit *e : {eAzonosito, eMegnevezes, eLeltszam, eBszamla, eGyariSzam, eMegjegyzes})
        e->clear();
    for (QComboBox *b : {cbTelep, cbCsoport, cbKoltseghely, cbDolgozo, cbProject, cbRendeles, cbKsh})
        b->setCurrentIndex(0);
    eSzallito->clear();
    supplierId = 0;
    for (QLineEdit *e : {eGyartOrsz, eGyartoNev, eEszamla, eItjBto, eKarbGyak})
        e->clear();
    for (TZDateEdit *e : {eGyartDat, eGaranciaV, eSzallDat, eUkarbDat})
        setDay(e, QVariant());
    // The nets start at 0 even when a default value is given. For a new asset fej_ir takes a net
    // of 0 as not filled in and works it out from the gross.
    for (QLineEdit *e :
         {eMennyiseg, eNetto, eHalmecs, eEvesecs, eTnetto, eThalmecs, eTevesecs, eKonszHalmecs, eKonszEvesecs,
          eKonszNetto, eMaradvert, eFejlTartertek})
        setAmount(e, Decimal());
    for (TZDateEdit *e : {eFejlTarttol, eFejlTartig})
        setDay(e, QVariant());
    for (QLineEdit *e : {eEgysegar, eEbrutto, eBrutto})
        setAmount(e, defaultValue);
    cbTartErt->setChecked(false);
    cbFejlTart->setChecked(false);
    setDay(eUzhelyDat, defaultActivation);
    setDay(eLeltdat, QVariant());
    // Entry 5 is "Élő", status 6.
    cbAllapot->setCurrentIndex(5);
    // fej_ir sends a null key for 0. A change of several assets has 0 here as well, but m_bulk
    // sends its save to saveChosenAssets instead.
    assetId = 0;
    // Without a remembered prefix groupLeft gives a fresh number as soon as a group is chosen.
    m_prefix.clear();
    m_prefixNum = 0;
}

// Sets the state of all panels in one go, so each call has to name the complete state. (true,
// true, false, false, false, false) is search and list together; (false, false, true, false,
// false, false) is the card being edited with none of its item editors open.
void TtargyiForm::panelok_enable(bool search, bool list, bool card, bool keys, bool movements, bool accessories)
{
    searchPanel->setEnabled(search);
    // A new key, movement or accessory can be started only while the card is open and that kind's
    // own editor is not already in use.
    ujkulcs->setEnabled(card && !keys);
    keyPanel->setEnabled(keys);
    ujforg->setEnabled(card && !movements);
    movePanel->setEnabled(movements);
    ujtart->setEnabled(card && !accessories);
    accPanel->setEnabled(accessories);
    listButtons->setVisible(search || list);
    targyigrid->setEnabled(list);
    cardPage->setEnabled(card);
    cardButtons->setVisible(card);
    // Searching and listing bring the first tab forward. Opening the card changes no tab, so the
    // callers do that themselves afterwards.
    if (search || list)
        Targyik->setCurrentIndex(0);
    // These three come last, once the panels have their new state.
    keyButtons();
    movementButtons();
    accessoryButtons();
}

// Sets only what may be typed into. Callers narrow the result afterwards, a new asset by its
// identifier and a change of several by name and quantity, so it has to run before those lines.
void TtargyiForm::adatok_enged(bool movements)
{
    for (QWidget *w : std::initializer_list<QWidget *>{eMegnevezes, eMennyiseg, eBszamla, eGyariSzam, eMegjegyzes,
                                                       eMaradvert, eUzhelyDat, cbFejlTart, cbTelep, cbCsoport,
                                                       cbKoltseghely, eSzallito, cbRendeles, cbProject, cbKsh,
                                                       cbDolgozo, eGyartDat, eGaranciaV, eSzallDat, eUkarbDat,
                                                       eGyartOrsz, eGyartoNev, eEszamla, eItjBto, eKarbGyak})
        w->setEnabled(true);
    // Once an asset has movements its values change only through movements.
    for (QWidget *w : std::initializer_list<QWidget *>{eEgysegar, eEbrutto, cbTartErt, eBrutto, eNetto, eHalmecs,
                                                       eEvesecs, eTnetto, eThalmecs, eTevesecs, eKonszHalmecs,
                                                       eKonszEvesecs, eKonszNetto, eLeltszam, eAzonosito,
                                                       eFejlTartertek, eFejlTarttol, eFejlTartig})
        w->setEnabled(!movements);
}

// Answers for the asset whose lists are open; with the lists closed it is false. modositbtnClick
// uses it to lock the values.
bool TtargyiForm::hasMovements() const
{
    return tforg->Active() && !tforg->IsEmpty();
}

// Takes the highest identifier among assets without a prefix and adds one: 1041 gives "1042", and
// an empty register gives "1". to_number raises an error on an identifier that is not a number,
// and the caller handles that.
QString TtargyiForm::identifierProposal() const
{
    const QVariantMap row = RegisterQueryRow(
        QStringLiteral("select nvl(max(to_number(t.azonosito)), 0) X from targyi_eszk t where prefix is null"));
    return QString::number(row.value(QStringLiteral("X")).toLongLong() + 1);
}

// Opens a blank card. Blanking and closing the item lists come before anything is proposed, so
// nothing of the asset last shown gets into the new one.
void TtargyiForm::ujbizbtnClick()
{
    if (!HasRight(kEditRight, true))
        return;
    // Clears what an earlier "Módosítás" may have left behind: its saves skip the search, and
    // m_bulk would send this save to the chosen assets.
    m_noSearchAfterSave = false;
    m_bulk = false;
    nullaz();
    closeItemLists();
    adatok_enged(false);
    // With "asset_prefix" on, the number depends on the group and is given by groupLeft once one
    // is chosen. Without it, a plain running number is proposed at once for both the identifier
    // and the inventory number.
    if (!KMGetSysParamFlag(QStringLiteral("asset_prefix"))) {
        QString proposal;
        try {
            proposal = identifierProposal();
        } catch (const std::exception &e) {
            // After a failed query the card still opens, with an empty identifier; fej_ir refuses
            // to save it that way.
            ShowRegisterError(this, e);
        }
        eAzonosito->setText(proposal);
        eLeltszam->setText(proposal);
    }
    // The identifier is numbered, never typed, for a new asset.
    eAzonosito->setEnabled(false);
    // Opening the card does not switch tabs, hence the separate step after it.
    panelok_enable(false, false, true, false, false, false);
    Targyik->setCurrentWidget(cardPage);
    // The card is filled in advance only for a single invoice item. With several there is no one
    // name or voucher to take, and they are dealt with when fej_ir calls writeInvoiceItems.
    if (invoiceItems.size() == 1) {
        const QVariantMap item = RegisterQueryRow(
            QStringLiteral("select t.t_sztorzs_megnevezes NEV, h.t_szlafej_bizszama BIZSZAMA, h.t_szlafej_teljdat "
                           "TELJDAT, c.knyvcim_id PARTNER, c.knyvcim_nev PARTNER_NEV from talca_szamla_torzs t join "
                           "talca_szamla_fej h on h.t_szlafej_id = t.t_szlafej_id left join konyvelesi_cimek c on "
                           "c.knyvcim_id = h.knyvcim_id where t.t_sztorzs_id = :pid"),
            {{QStringLiteral("pid"), invoiceItems.first()}});
        eMegnevezes->setText(item.value(QStringLiteral("NEV")).toString());
        eBszamla->setText(item.value(QStringLiteral("BIZSZAMA")).toString());
        // The invoice's performance date becomes the delivery date. The partner comes through a
        // left join, so it may be missing; supplierId is then 0 and the name stays empty.
        setDay(eSzallDat, item.value(QStringLiteral("TELJDAT")));
        supplierId = item.value(QStringLiteral("PARTNER")).toInt();
        eSzallito->setText(supplierId != 0 ? item.value(QStringLiteral("PARTNER_NEV")).toString() : QString());
    }
    eMegnevezes->setFocus();
}

bool TtargyiForm::severalSelected() const
{
    return selectedPositions().size() > 1;
}

// Turns the selected grid rows into zero-based record positions. Rows with a negative position
// have no record behind them and are dropped, so severalSelected does not count them.
QList<int> TtargyiForm::selectedPositions() const
{
    QList<int> out;
    for (int row : targyigrid->SelectedRows())
        if (const int position = targyigrid->RowPosition(row); position >= 0)
            out << position;
    return out;
}

void TtargyiForm::modositbtnClick()
{
    if (!HasRight(kEditRight, true) || !targyiq->Active() || targyiq->IsEmpty())
        return;
    // Several assets: an empty card whose filled fields the save puts onto each of them.
    m_bulk = severalSelected();
    // nullaz sets assetId to 0 here too, and the closed lists make hasMovements false, so the
    // value fields are locked by passing true outright. Name and quantity are locked in addition,
    // as they are not meant to be shared.
    if (m_bulk) {
        nullaz();
        closeItemLists();
        adatok_enged(true);
        eMegnevezes->setEnabled(false);
        eMennyiseg->setEnabled(false);
    } else {
        // The card is loaded again from the row, so nothing typed earlier remains in it.
        sor_to_panel();
        adatok_enged(hasMovements());
    }
    panelok_enable(false, false, true, false, false, false);
    // For saves that do not come from "Felír", which sets the flag back to false before saving. It
    // keeps such a save from searching again while the card is still open.
    m_noSearchAfterSave = true;
    Targyik->setCurrentWidget(cardPage);
    if (m_bulk)
        cbTelep->setFocus();
    else
        eMegnevezes->setFocus();
    // The order of the terms is the order of events: the question comes first, and fej_ir runs
    // only after OK. Since m_noSearchAfterSave is set, the save does not refresh the list, so that
    // is done here.
    if (!invoiceItems.isEmpty() && !m_bulk &&
        AppMessageDlg(tr9(9002353, "Hozzárendeli a kijelölt számlatételeket az eszközhöz?"), mtConfirmation,
                      mbOK | mbCancel, mbCancel) == mrOk &&
        fej_ir()) {
        frissit();
        panelok_enable(false, true, false, false, false, false);
        targyigrid->setFocus();
    }
}

// Sends the chosen assets' keys and the shared values in a single call. Of the card only site,
// group, cost centre, statistical number, note and stock-take date are passed on.
bool TtargyiForm::saveChosenAssets()
{
    QStringList ids;
    // Remembered because collecting the keys moves the cursor of the shared list query.
    const int current = targyiq->RecNo();
    // Walking the chosen rows must not load them into the card being saved.
    m_searching = true;
    for (int position : selectedPositions()) {
        // Positions count from 0 and RecNo from 1, so position 0 is record 1.
        targyiq->SetRecNo(position + 1);
        ids << targyiq->FieldByName(QStringLiteral("ID"))->Value().toString();
    }
    targyiq->SetRecNo(current);
    m_searching = false;
    try {
        // The keys travel as one text, for example "12,15,40". A note that is blank or only spaces
        // goes as null rather than as an empty text.
        RunRegisterProc(QStringLiteral("TARGYI_CSOPORTOS_MOD"),
                        {{QStringLiteral("pids"), ids.join(u',')},
                         {QStringLiteral("ptelep"), keyOf(cbTelep)},
                         {QStringLiteral("pcsoport"), keyOf(cbCsoport)},
                         {QStringLiteral("pgazdalkodo"), keyOf(cbKoltseghely)},
                         {QStringLiteral("pksh"), keyOf(cbKsh)},
                         {QStringLiteral("pmegjegyzes"), eMegjegyzes->text().trimmed().isEmpty()
                                                             ? QVariant()
                                                             : QVariant(eMegjegyzes->text())},
                         {QStringLiteral("pleltdat"), dayParam(eLeltdat)},
                         {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()}});
    } catch (const std::exception &e) {
        // m_bulk stays set and the card stays open, so the same save can be repeated.
        ShowRegisterError(this, e);
        return false;
    }
    // Lowered before the search, as the card belongs to a single asset again from here on.
    m_bulk = false;
    frissit();
    return true;
}

void TtargyiForm::supplierLeft()
{
    // Only a typed name is looked up; a chosen partner stays as it is.
    if (m_cancelling || supplierId != 0 || eSzallito->text().trimmed().isEmpty())
        return;
    int id = 0;
    QString name = eSzallito->text().trimmed().left(80), guid;
    // If no partner is chosen, the typed text remains but supplierId stays 0, and fej_ir then
    // sends a null supplier. The lookup text is cut to 80 characters, the length given for the
    // field.
    if (SelectAccountingPartnerGuid(this, id, name, guid)) {
        supplierId = id;
        eSzallito->setText(name);
    }
}

void TtargyiForm::szerkeszmegsembtnClick()
{
    // The question takes the focus from the field being edited, which sets off its leave check.
    // With the flag up, the identifier, supplier, amount and group checks keep quiet, so no
    // warning comes on top of the question.
    m_cancelling = true;
    const bool ok = AppMessageDlg(tr9(9001917, "Elveti a módosításokat?"), mtConfirmation, mbOK | mbCancel, mbCancel) ==
                    mrOk;
    m_cancelling = false;
    if (!ok)
        return;
    // The chosen rows stay selected, so "Módosítás" can start the change of several again.
    m_bulk = false;
    closeItemLists();
    panelok_enable(false, true, false, false, false, false);
    // The edits are dropped by loading the row again; the lists closed above are reopened with it.
    // Without a row the card is blanked instead.
    if (targyiq->Active() && !targyiq->IsEmpty())
        tetelek_be();
    else
        nullaz();
    targyigrid->setFocus();
}

// Saves the card and returns to the list only on success; after a refusal or an error the card
// stays open for correction.
void TtargyiForm::szerkesztfelirbtnClick()
{
    if (AppMessageDlg(tr9(9001890, "Felírja az eszköz adatait?"), mtConfirmation, mbOK | mbCancel, mbCancel) != mrOk)
        return;
    // modositbtnClick has left this set, but a save from this button is to refresh the list.
    m_noSearchAfterSave = false;
    // m_saveFromCard tells fej_ir that it may write the activation for the accessories' total. It
    // is set only on the single-asset branch, just before the call.
    if (m_bulk ? saveChosenAssets() : (m_saveFromCard = true, fej_ir())) {
        panelok_enable(false, true, false, false, false, false);
        targyigrid->setFocus();
    }
    // fej_ir uses the flag up late in its run. When it returns earlier, the flag would otherwise
    // survive into a save started elsewhere.
    m_saveFromCard = false;
}

// Checks that there is a group and, with "asset_prefix" on, numbers the asset under that group's
// prefix. While several assets are changed it does nothing, because an empty group is normal then
// and each keeps its own number.
void TtargyiForm::groupLeft()
{
    if (m_cancelling || m_bulk)
        return;
    if (!keyOf(cbCsoport).isValid()) {
        AppMessageDlg(tr9(9001914, "Válasszon csoportot!"), mtWarning, mbOK);
        cbCsoport->setFocus();
        return;
    }
    if (!KMGetSysParamFlag(QStringLiteral("asset_prefix")))
        return;
    const QString prefix =
        RegisterQueryRow(QStringLiteral("select prefix P from targyi_eszk_csop where id = :pid"),
                         {{QStringLiteral("pid"), keyOf(cbCsoport)}})
            .value(QStringLiteral("P"))
            .toString();
    // An asset keeps the number it was given under its own prefix.
    if (assetId != 0 && prefix == m_prefix && m_prefixNum > 0)
        return;
    // Numbers run separately for each prefix: if the highest under the group's prefix is 41, the
    // asset gets 42. An existing asset moved to a group with another prefix is renumbered too, and
    // a new asset on each call.
    const qint64 last = RegisterQueryRow(QStringLiteral("select nvl(max(prefix_num), 0) P_SORSZAM from targyi_eszk "
                                                        "where prefix = :p_prefix_value"),
                                         {{QStringLiteral("p_prefix_value"), prefix}})
                            .value(QStringLiteral("P_SORSZAM"))
                            .toLongLong();
    m_prefix = prefix;
    m_prefixNum = last + 1;
    eAzonosito->setText(AssetPrefixedIdentifier(prefix, m_prefixNum));
    // The inventory number follows the new identifier, overwriting what was typed there.
    eLeltszam->setText(eAzonosito->text());
    // The text is now derived from prefix and number; editing it by hand would part it from the
    // pair that fej_ir saves with it.
    eAzonosito->setEnabled(false);
}

// Leaving the site: one is needed (for a single asset), and the inventory number takes
// the identifier, also on the way to "Mégsem".
void TtargyiForm::siteLeft()
{
    // Assets changed together may leave the site empty, which means that it is not to be changed.
    if (!cardPage->isEnabled() || severalSelected())
        return;
    if (!keyOf(cbTelep).isValid()) {
        AppMessageDlg(tr9(9001897, "A telep nem lehet üres!"), mtWarning, mbOK);
        refocus(cbTelep);
        return;
    }
    eLeltszam->setText(eAzonosito->text());
}

// Checks the field just left and recalculates what depends on it. A refused value stays in the
// field, with the focus put back and nothing recalculated from it.
void TtargyiForm::amountLeft(QLineEdit *edit)
{
    if (m_cancelling)
        return;
    if (amountNegative(edit)) {
        AppMessageDlg(tr9(9002348, "Nem lehet negatív!"), mtWarning, mbOK);
        refocus(edit);
        return;
    }
    if (edit == eMennyiseg && edit->text().trimmed().isEmpty()) {
        AppMessageDlg(tr9(9001915, "Adja meg a mennyiséget!"), mtWarning, mbOK);
        refocus(edit);
        return;
    }
    if (edit == eEgysegar) {
        // Three pieces at 25000 put 75000 into the original gross, the current gross and the three
        // nets. Only leaving the unit price does this; a quantity changed afterwards takes effect
        // when the price field is left again.
        const Decimal gross = amountOf(eMennyiseg) * amountOf(eEgysegar);
        for (QLineEdit *e : {eEbrutto, eBrutto, eNetto, eTnetto, eKonszNetto})
            setAmount(e, gross);
    } else if (edit == eBrutto) {
        // A newly typed gross is taken as not yet depreciated, so the nets become equal to it.
        // Where accumulated amounts are present, leaving those fields or the check in fej_ir
        // brings the nets down.
        for (QLineEdit *e : {eNetto, eTnetto, eKonszNetto})
            setAmount(e, amountOf(eBrutto));
    } else if (edit == eHalmecs) {
        // A gross of 75000 with 15000 accumulated leaves a net of 60000. The tax and consolidated
        // pairs below work the same way, each with its own net.
        setAmount(eNetto, amountOf(eBrutto) - amountOf(eHalmecs));
    } else if (edit == eThalmecs) {
        setAmount(eTnetto, amountOf(eBrutto) - amountOf(eThalmecs));
    } else if (edit == eKonszHalmecs) {
        setAmount(eKonszNetto, amountOf(eBrutto) - amountOf(eKonszHalmecs));
    } else if (edit == eFejlTartertek) {
        // The reserve runs up to the tax expiry of the key in the key editor.
        const QDate start = AssetReserveStart(DeskDay(eTorvlejDatum), amountOf(eFejlTartertek), amountOf(eBrutto),
                                              amountOf(eTorvkulcs));
        // An invalid start day means that none could be worked out, and the day already in the
        // field stays.
        if (start.isValid())
            setDay(eFejlTarttol, start);
    }
}

// Checks the card, corrects the nets, saves the asset, then writes the activation for its
// accessories and the links to invoice items. False means that it stopped: before the save on a
// failed check, or after it when one of the later steps failed. The corrections are written into
// the card's fields, so the user sees what was saved.
bool TtargyiForm::fej_ir()
{
    // A save can also start while another tab is in front. The message still appears then, but the
    // focus is not moved to a field out of sight.
    const bool onCard = Targyik->currentWidget() == cardPage;
    auto refuse = [&](int id, const char *text, QWidget *focus) {
        AppMessageDlg(tr9(id, text), mtWarning, mbOK);
        if (focus && onCard)
            focus->setFocus();
        return false;
    };
    // No field gets the focus here, since the identifier is often numbered by the program and its
    // field disabled.
    if (eAzonosito->text().trimmed().isEmpty())
        return refuse(9001889, "Az azonosító nem lehet üres!", nullptr);
    if (!keyOf(cbCsoport).isValid())
        return refuse(9001894, "A csoport nem lehet üres!", cbCsoport);
    if (eMennyiseg->text().trimmed().isEmpty())
        return refuse(9001895, "A mennyiség nem lehet üres!", eMennyiseg);
    if (eMegnevezes->text().trimmed().isEmpty())
        return refuse(9001896, "A megnevezés nem lehet üres!", eMegnevezes);
    if (!keyOf(cbTelep).isValid())
        return refuse(9001897, "A telep nem lehet üres!", cbTelep);
    const Decimal gross = amountOf(eBrutto);
    // On a new asset a net of 0 counts as not filled in. With a gross of 75000 and 15000
    // accumulated it becomes 60000 here, so the check below has nothing to correct or report.
    if (assetId == 0) {
        if (amountOf(eNetto).IsZero())
            setAmount(eNetto, gross - amountOf(eHalmecs));
        if (amountOf(eTnetto).IsZero())
            setAmount(eTnetto, gross - amountOf(eThalmecs));
        if (amountOf(eKonszNetto).IsZero())
            setAmount(eKonszNetto, gross - amountOf(eKonszHalmecs));
    }
    const struct
    {
        QLineEdit *net, *accumulated;
        int text;
        const char *message;
    } nets[] = {{eNetto, eHalmecs, 9001898, "A számviteli nettó érték nem egyezik a bruttó és a halmozott écs. "
                                            "különbségével, javítva!"},
                {eTnetto, eThalmecs, 9001899, "Az adótörvény szerinti nettó érték nem egyezik a bruttó és a "
                                              "halmozott écs. különbségével, javítva!"},
                {eKonszNetto, eKonszHalmecs, 9002117, "A konszolidált nettó érték nem egyezik a bruttó és a "
                                                      "halmozott écs. különbségével, javítva!"}};
    // Whatever was typed, each net goes out as the value the check settled on. This does not stop
    // the save; the user is only told of the correction.
    for (const auto &n : nets) {
        const TAssetNetCheck check = CheckAssetNet(gross, amountOf(n.accumulated), amountOf(n.net));
        if (check.corrected) {
            // The consolidated net is corrected silently where its kind is not shown.
            if (n.net != eKonszNetto || consolidated)
                AppMessageDlg(tr9(n.text, n.message), mtWarning, mbOK);
            setAmount(n.net, check.net);
        }
    }
    // The current gross follows the accessories: a gross of 0 takes their total as its
    // unit price, and the card's own save activates the total.
    const TAssetCardValues before{amountOf(eBrutto),  amountOf(eNetto),    amountOf(eTnetto), amountOf(eEvesecs),
                                  amountOf(eHalmecs), amountOf(eTevesecs), amountOf(eThalmecs)};
    // Stays 0 unless cbTartErt is checked and the accessory list is open. The activation further
    // down relies on the same total.
    Decimal accessories;
    if (cbTartErt->isChecked() && tartozekq->Active()) {
        for (tartozekq->First(); !tartozekq->Eof(); tartozekq->Next())
            accessories += Decimal::FromVariant(tartozekq->FieldByName(QStringLiteral("ERTEK"))->Value());
        // Applies only to a gross of 0 and a total that differs from it by more than a hundredth.
        // An asset that already has a gross keeps it here, and its difference is left to the
        // activation.
        if ((accessories - gross).Abs() > Decimal::FromUnits(Decimal::One / 100) && gross.IsZero()) {
            setAmount(eEgysegar, accessories);
            // Called as if the unit price had just been typed, so gross and nets follow from it.
            // With a quantity of 1 and accessories of 50000 they all become 50000.
            amountLeft(eEgysegar);
        }
    }
    // Runs after the nets and the accessories' total are settled and before the parameters are
    // built, so the capped amounts are the ones saved.
    setAmount(eEvesecs, CapAnnualDepreciation(amountOf(eEvesecs), amountOf(eHalmecs)));
    setAmount(eTevesecs, CapAnnualDepreciation(amountOf(eTevesecs), amountOf(eThalmecs)));

    const QVariant none;
    const auto numberParam = [](QLineEdit *e) { return QVariant(amountOf(e).ToDouble()); };
    // A new asset starts with its activation day as put_ecs. An existing one sends back the value
    // loaded with the list, so saving the card does not disturb it.
    QVariant utEcs = dayParam(eUzhelyDat);
    if (assetId != 0 && targyiq->Active() && !targyiq->IsEmpty())
        utEcs = targyiq->FieldByName(QStringLiteral("UT_ECS"))->Value();
    // Prefix and number go together or not at all: if either is missing, both are sent as null.
    const bool prefixed = KMGetSysParamFlag(QStringLiteral("asset_prefix")) &&
                          !m_prefix.isEmpty() && m_prefixNum > 0;
    const QList<QPair<QString, QVariant>> params{
        {QStringLiteral("pid"), assetId != 0 ? QVariant(assetId) : none},
        {QStringLiteral("pgazdalkodo"), keyOf(cbKoltseghely)},
        {QStringLiteral("pazonosito"), eAzonosito->text().trimmed()},
        {QStringLiteral("pksh"), keyOf(cbKsh)},
        {QStringLiteral("pcsoport"), keyOf(cbCsoport)},
        {QStringLiteral("pmegnevezes"), eMegnevezes->text().trimmed()},
        {QStringLiteral("pmennyiseg"), numberParam(eMennyiseg)},
        {QStringLiteral("pegysegar"), numberParam(eEgysegar)},
        {QStringLiteral("pebrutto"), numberParam(eEbrutto)},
        {QStringLiteral("pbrutto"), numberParam(eBrutto)},
        {QStringLiteral("pmaradvert"), numberParam(eMaradvert)},
        {QStringLiteral("pnetto"), numberParam(eNetto)},
        {QStringLiteral("ptnetto"), numberParam(eTnetto)},
        {QStringLiteral("pkonsz_netto"), numberParam(eKonszNetto)},
        {QStringLiteral("pkonsz_halm_ecs"), numberParam(eKonszHalmecs)},
        {QStringLiteral("pkonsz_eves_ecs"), numberParam(eKonszEvesecs)},
        {QStringLiteral("pmegjegyzes"), eMegjegyzes->text()},
        {QStringLiteral("pfkv_szam"), QString()},
        {QStringLiteral("pdolgozo"), keyOf(cbDolgozo)},
        {QStringLiteral("pevesecs"), numberParam(eEvesecs)},
        {QStringLiteral("phalmecs"), numberParam(eHalmecs)},
        {QStringLiteral("ptevesecs"), numberParam(eTevesecs)},
        {QStringLiteral("pthalmecs"), numberParam(eThalmecs)},
        {QStringLiteral("pleltszam"), eLeltszam->text()},
        {QStringLiteral("pleltdat"), dayParam(eLeltdat)},
        {QStringLiteral("pbszamla_id"), eBszamla->text()},
        {QStringLiteral("pitj_bto"), eItjBto->text()},
        {QStringLiteral("pgyari_szam"), eGyariSzam->text()},
        {QStringLiteral("pgyarto_orsz"), eGyartOrsz->text()},
        {QStringLiteral("pgyarto_nev"), eGyartoNev->text()},
        {QStringLiteral("ptart_ert"), cbTartErt->isChecked() ? QStringLiteral("I") : QStringLiteral("N")},
        {QStringLiteral("pfejl_tart"), cbFejlTart->isChecked() ? QStringLiteral("I") : QStringLiteral("N")},
        {QStringLiteral("pgyart_dat"), dayParam(eGyartDat)},
        {QStringLiteral("puzhely_dat"), dayParam(eUzhelyDat)},
        {QStringLiteral("pgarancia_v"), dayParam(eGaranciaV)},
        {QStringLiteral("pszall_dat"), dayParam(eSzallDat)},
        {QStringLiteral("pszallito"), supplierId != 0 ? QVariant(QString::number(supplierId)) : none},
        {QStringLiteral("peszamla_id"), eEszamla->text()},
        {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()},
        {QStringLiteral("pukarb_dat"), dayParam(eUkarbDat)},
        {QStringLiteral("pkarb_gyak_n"), eKarbGyak->text().trimmed().isEmpty() ? none
                                                                                : QVariant(eKarbGyak->text().toInt())},
        {QStringLiteral("ptelep"), keyOf(cbTelep)},
        {QStringLiteral("pagazat"), QString()},
        {QStringLiteral("pfejl_tartertek"), numberParam(eFejlTartertek)},
        {QStringLiteral("pfejl_tarttol"), dayParam(eFejlTarttol)},
        {QStringLiteral("pfejl_tartig"), dayParam(eFejlTartig)},
        {QStringLiteral("put_ecs"), utEcs},
        {QStringLiteral("prendeles"), keyOf(cbRendeles)},
        {QStringLiteral("pproject"), keyOf(cbProject)},
        {QStringLiteral("pprefix"), prefixed ? QVariant(m_prefix) : none},
        {QStringLiteral("pprefix_num"), prefixed ? QVariant(m_prefixNum) : none}};
    qint64 saved = 0;
    try {
        // pid goes in as the key, null for a new asset, and comes back as the key of the saved
        // one.
        saved = RunRegisterProc(QStringLiteral("TARGYI_FELIRAS_FEJ"), params, {QStringLiteral("pid")})
                    .value(QStringLiteral("pid"))
                    .toLongLong();
    } catch (const std::exception &e) {
        ShowRegisterError(this, e);
        return false;
    }
    // Has to be read before assetId takes the new key, since afterwards a new asset can no longer
    // be told from an old one.
    const bool existedBefore = assetId != 0;
    if (assetId == 0)
        assetId = saved;
    if (std::exchange(m_saveFromCard, false) && cbTartErt->isChecked()) {
        // The activation brings the gross from what it was before this save to the
        // accessories' total; an unchanged total writes nothing.
        const Decimal value = accessories - before.gross;
        // With a gross of 100000 before the save and accessories of 130000, the activation is for
        // 30000; at 100000 it would be 0 and is left out. Accessories worth less than the gross
        // give a negative value, which is passed on as well.
        if (!value.IsZero()) {
            const struct
            {
                QLineEdit *edit;
                Decimal v;
            } back[] = {{eBrutto, before.gross},      {eNetto, before.net},         {eTnetto, before.taxNet},
                        {eEvesecs, before.annual},    {eHalmecs, before.accumulated}, {eTevesecs, before.taxAnnual},
                        {eThalmecs, before.taxAccumulated}};
            // The fields go back to what they held before the accessories' total and the cap were
            // applied, because the activation is to bring the difference on top of that.
            for (const auto &b : back)
                setAmount(b.edit, b.v);
            // An asset that was already stored with a gross gets the movement type set as
            // "targyi_r_akt". A new one, or one whose gross was 0, gets the type set as
            // "targyi_uj_akt".
            const qint64 kind = KMGetSysParamInt(existedBefore && !before.gross.IsZero()
                                                     ? QStringLiteral("targyi_r_akt")
                                                     : QStringLiteral("targyi_uj_akt"));
            // Holds back searching while the activation is being written, as a search would reload
            // the card in the middle of this save. The former value returns at once, so the search
            // at the end still depends on the caller.
            const bool noSearch = std::exchange(m_noSearchAfterSave, true);
            const bool ok = writeActivation(kind, value, DeskDay(eTartUzhely));
            m_noSearchAfterSave = noSearch;
            if (!ok)
                return false;
        }
    }
    // By now assetId holds a key for a new asset too. If this step fails, a further save goes out
    // with that key and not as another new asset.
    if (!invoiceItems.isEmpty() && !writeInvoiceItems(existedBefore))
        return false;
    // Moves the identifier filter to the saved asset, so that the search starts from it; the other
    // filters stay in force.
    eAzonTol->setText(eAzonosito->text().trimmed());
    eAzonIg->clear();
    if (!m_noSearchAfterSave)
        frissit();
    return true;
}

// Deletes or restores the asset under the cursor, depending on its status. Deleting is possible
// only without movements, while restoring does not look at them.
void TtargyiForm::btnTorlesClick()
{
    if (!HasRight(kEditRight, true) || !targyiq->Active() || targyiq->IsEmpty())
        return;
    const qint64 id = targyiq->FieldByName(QStringLiteral("ID"))->Value().toLongLong();
    // 0 stands for an answer of Cancel: nothing is sent, and only the list is refreshed.
    int status = 0;
    if (targyiq->FieldByName(QStringLiteral("TOROLVE"))->AsInteger() == 1) {
        if (AppMessageDlg(tr9(9001892, "Visszaállítja a törölt eszközt?"), mtConfirmation, mbOK | mbCancel,
                          mbCancel) == mrOk)
            status = 6;
    } else if (targyiq->FieldByName(QStringLiteral("FORG_DB"))->AsInteger() == 0) {
        // FORG_DB was counted by the list query, so the test reflects the movements as of the last
        // search.
        if (AppMessageDlg(tr9(9001891, "Töröltté teszi az eszközt?"), mtConfirmation, mbOK | mbCancel, mbCancel) ==
            mrOk)
            status = 1;
    } else {
        AppMessageDlg(tr9(4000440, "Mozgással rendelkező eszköz nem törölhető!"), mtWarning, mbOK);
        return;
    }
    if (status != 0) {
        try {
            // Status 1 marks the asset as deleted and 6 as live again. No row is removed from
            // here; the record just changes its status.
            RunRegisterProc(QStringLiteral("TARGYI_TOROL"),
                            {{QStringLiteral("ptorolt"), status},
                             {QStringLiteral("pfejid"), id},
                             {QStringLiteral("pkezelo"), TKMDataModule::Ensure()->AccountingUserId()}});
        } catch (const std::exception &e) {
            ShowRegisterError(this, e);
            return;
        }
    }
    frissit();
}

// Handles keys and focus changes of widgets that have no signal for them. The keys are consumed
// with true, while focus events are passed on so that the widgets still see them.
bool TtargyiForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == targyigrid && event->type() == QEvent::KeyPress) {
        // Returning true keeps the grid from acting on the same key as well.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            modositbtnClick();
            return true;
        case Qt::Key_Insert:
            ujbizbtnClick();
            return true;
        case Qt::Key_Delete:
            btnTorlesClick();
            return true;
        default:
            break;
        }
    }
    if (watched == cbDolgozo && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
        // Entry 0 is the empty one, so fej_ir saves no worker.
        cbDolgozo->setCurrentIndex(0);
        return true;
    }
    if (watched == cbTelep && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        // Opening the box's own drop-down and switching to another window also take the focus, but
        // the user has not left the field then.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            siteLeft();
    }
    if ((watched == cbCsoport || watched == cbProject || watched == cbRendeles) &&
        event->type() == QEvent::FocusOut) {
        // groupLeft is called only when no group is chosen, so from here it just gives its warning
        // and never renumbers. Going to "Mégsem" is let through, as the card is about to be
        // dropped.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason &&
            focusWidget() != szerkeszmegsembtn && cardPage->isEnabled() && !keyOf(cbCsoport).isValid())
            groupLeft();
    }
    if (watched == cbMozgas && event->type() == QEvent::FocusOut &&
        static_cast<QFocusEvent *>(event)->reason() != Qt::PopupFocusReason)
        askTransferAsset();
    return TZForm::eventFilter(watched, event);
}

// Puts the focus back on a refused field and keeps it there. When the field was left with Enter,
// that key reaches keyPressEvent only after the check and would move the focus on; m_refocus tells
// it not to.
void TtargyiForm::refocus(QWidget *field)
{
    field->setFocus();
    m_refocus = true;
    // Consumed by the Enter being handled, if any; otherwise forgotten.
    QTimer::singleShot(0, this, [this] { m_refocus = false; });
}

void TtargyiForm::keyPressEvent(QKeyEvent *event)
{
    // Taken before the base class sees it, because Escape in a dialog would close the whole
    // register, not just the card.
    if (event->key() == Qt::Key_Escape && cardButtons->isVisible()) {
        szerkeszmegsembtnClick();
        return;
    }
    // Enter steps to the next field, with Shift to the previous one. On a button it goes to the
    // base class, so that it can still press the button.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !qobject_cast<QPushButton *>(focusWidget())) {
        if (m_refocus)
            m_refocus = false;
        else
            focusNextPrevChild(!(event->modifiers() & Qt::ShiftModifier));
        return;
    }
    TZForm::keyPressEvent(event);
}

// Opens the register modally, for use on its own or for turning invoice items into an asset. The
// items, day and value become the form's defaults for a new asset.
void ShowAssetRegister(const QStringList &invoiceItems, const QString &activationDate, Decimal value)
{
    // Each missing parameter gets its own message, and the window opens only when there is none.
    const QStringList missing = TtargyiForm::MissingParameters();
    for (const QString &m : missing)
        AppMessageDlg(m, mtWarning, mbOK);
    if (!missing.isEmpty())
        return;
    // The movement and accessory dates are checked against the close dates.
    if (TKMDataModule *km = TKMDataModule::Ensure(); km && !km->CloseDate(7).isValid() && !km->CloseDate(6).isValid())
        km->KMLoadCloseDates();
    // The defaults have to be in place before nullaz, which copies the day and the value into the
    // blank card, and the boxes must be filled before it selects their first entry. The form lives
    // only for this call and is gone when the window closes.
    TtargyiForm form(QApplication::activeWindow());
    form.invoiceItems = invoiceItems;
    form.defaultActivation = activationDate;
    form.defaultValue = value;
    form.fillLookups();
    form.nullaz();
    form.panelok_enable(true, false, false, false, false, false);
    // There is no asset to change or delete until sor_to_panel loads a row and enables both
    // buttons.
    form.modositbtn->setEnabled(false);
    form.btnTorles->setEnabled(false);
    form.ShowModal();
}

// Starts without invoice items, so a new card is not filled in advance, its activation day is
// empty and its value is 0.
void OpenAssetRegister()
{
    ShowAssetRegister({}, QString(), Decimal());
}

// Ties the fixed-asset windows to the names by which they are opened. The names are lookup keys
// with uneven spelling, such as "Open_TARGY_leiras" beside "Open_targy_cs", so keep them letter
// for letter.
void RegisterFixedAssets()
{
    // The owner is not used here, because ShowAssetRegister takes the active window as its parent.
    // The answer is true even when missing parameters kept the register from opening.
    TModuleOpeners::Register(QStringLiteral("Open_targy_r"), [](QWidget *, const QVariantList &) {
        OpenAssetRegister();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_targy_mo"), [](QWidget *, const QVariantList &) {
        ShowAssetMovementTypeRegister();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_targyi_szla"), [](QWidget *owner, const QVariantList &) {
        ShowAssetInvoices(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_targy_fl"), [](QWidget *owner, const QVariantList &) {
        ShowAssetPostingList(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_targy_hl"), [](QWidget *, const QVariantList &) {
        OpenMonthlyDepreciationList();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_targy_list"), [](QWidget *owner, const QVariantList &) {
        ShowAssetList(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_targy_ecs"), [](QWidget *owner, const QVariantList &) {
        ShowDepreciationCalculation(owner);
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_targy_cs"), [](QWidget *, const QVariantList &) {
        ShowAssetGroupRegister();
        return true;
    });
    TModuleOpeners::Register(QStringLiteral("Open_TARGY_leiras"), [](QWidget *, const QVariantList &) {
        ShowDepreciationMethodRegister();
        return true;
    });
}
