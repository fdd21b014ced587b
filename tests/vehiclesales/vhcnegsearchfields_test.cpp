// The negotiation search's fields and saved criteria: the 136 definitions with unique
// captions and the default choice, every offered field run on the reference server, the
// chooser's choice building the list, and the criteria sets of form 136 saved, applied by
// default (the user's own before everybody's) and reset to the built-in state.

#include "../vehicles/vhcsalesfixture.h"
#include "base/clock.h"

#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zduallist.h"
#include "controls/zgrid.h"
#include "controls/zgridcard.h"
#include "controls/zpivotchart.h"
#include "controls/zpivotgrid.h"
#include "framework/columndefs.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "admin/worker.h"
#include "controls/dateinterval.h"
#include "controls/lookuphelpers.h"
#include "shell/gridexportprint.h"
#include "shell/runslot.h"
#include "vehiclesales/common/vhcsalesservices.h"
#include "shell/lookupadapters.h"
#include "shell/savedsearch.h"
#include "vehiclesales/core/vhcnegsearchfields.h"
#include "vehiclesales/negotiation/vhcnegotiationdm.h"
#include "vehiclesales/negotiation/vhcnegsearch.h"
#include "vehiclesales/negotiation/vhcnegpivottables.h"
#include "waitwindowwatch.h"
#include "widgets/widgettestsupport.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QStackedWidget>
#include <QTabWidget>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTableWidget>
#include <QTest>

namespace {

using choosertest::OnModal;
using namespace qiro::vhcneg;

// Runs without the fixture, so the catalogue has to answer before any login or seeded row. The
// counts and places matter beyond this test: a saved set stores a field as its index in
// NegSearchOfferedFields, so a field inserted in the middle makes stored sets point at other
// fields.
TEST(VhcNegotiationSearchCatalogue, TheCatalogueOffersUniqueCaptionsAndItsDefaultChoice)
{
    const std::vector<TZColumnDef> &defs = NegSearchColumns();
    // Asserted, not just expected, because the loop below indexes the vector up to 135.
    ASSERT_EQ(defs.size(), 136u);
    const QStringList offered = NegSearchOfferedFields();
    // 136 definitions less the four hidden ones at places 132 to 135.
    EXPECT_EQ(offered.size(), 132);
    // The set drops repeats, so equal sizes mean no caption occurs twice. Captions act as keys
    // here: SetChosenFields and NegSearchSelectList take them, and indexOf turns them into saved
    // positions.
    EXPECT_EQ(QSet<QString>(offered.begin(), offered.end()).size(), offered.size());
    for (int i = 132; i < 136; ++i)
        EXPECT_TRUE(defs[size_t(i)].AlwaysHidden) << i;
    const QStringList defaults = NegSearchDefaultFields();
    // Stops here on a wrong size, since first() and last() may not be called on an empty list.
    ASSERT_EQ(defaults.size(), 15);
    EXPECT_EQ(defaults.first(), QStringLiteral("Rögzítés dátum"));
    EXPECT_EQ(defaults.last(), QStringLiteral("Rögzítés dátum (negyedév)"));
    // Groups prefix their fields; the pivot counts the serial numbers and sums the rest.
    EXPECT_TRUE(offered.contains(QStringLiteral("Finanszírozás - Vásárlásra szánt összeg")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Beszámítás - Rendszám")));
    EXPECT_TRUE(offered.contains(QStringLiteral("Média - Hirdetés")));
    // These four checks go by place, not by caption. A definition added before place 8 would move
    // each of them onto a neighbouring field.
    EXPECT_EQ(defs[8].PivotSummaryType, 0);
    EXPECT_EQ(defs[83].PivotSummaryType, 1);
    EXPECT_EQ(defs[84].PivotGroupInterval, 9);
    EXPECT_EQ(defs[86].PivotGroupInterval, 8);

    // The select lines: a name through its code table, a flag as Y/N, nothing for a county
    // and for the head's own serial number.
    EXPECT_TRUE(NegSearchSelectList({QStringLiteral("Darab")}).contains(QStringLiteral("TO_NUMBER(1) AS PIVOT_QTY")));
    EXPECT_TRUE(NegSearchSelectList({QStringLiteral("Státusz")}).contains(QStringLiteral("'VHC_NEG_STATUS'")));
    EXPECT_TRUE(NegSearchSelectList({QStringLiteral("Média - Hirdetés")}).contains(QStringLiteral("DECODE(")));
    // No select text does not mean no column: the server test finds a CUS_COUNTY column in the
    // grid with no field behind it in the data.
    EXPECT_TRUE(NegSearchSelectList({QStringLiteral("Partner megye"), QStringLiteral("Sorszám")}).isEmpty());
    // An unknown caption adds nothing and raises no error.
    EXPECT_TRUE(NegSearchSelectList({QStringLiteral("No such field")}).isEmpty());
    // The creation date three times, under three names.
    const QString dates = NegSearchSelectList(
        {QStringLiteral("Rögzítés dátum (év)"), QStringLiteral("Rögzítés dátum (hónap)"),
         QStringLiteral("Rögzítés dátum (negyedév)")});
    // One database column feeds three result fields, so it has to be selected once per chosen
    // caption. A list that merged repeats would give 1 here.
    EXPECT_EQ(dates.count(QStringLiteral("tbl.RECORD_CREATE_DATE")), 3);
    // The group decides, not the subject: one field of the Jármű group is enough for true, while
    // the trade-in's Modell, also a vehicle property, gives false.
    EXPECT_TRUE(NegSearchVehicleFieldChosen({QStringLiteral("Partner név"), QStringLiteral("Jármű - Gyártmány")}));
    EXPECT_FALSE(NegSearchVehicleFieldChosen({QStringLiteral("Partner név"), QStringLiteral("Beszámítás - Modell")}));
}

// Shared ground for the tests that open the real search window. The window loads its rows into
// mdSearch of the TdmVhcNegotiation instance, so row() can read the outcome without the window at
// hand, but it sees only what the latest search left there.
class VhcNegotiationSearchFields : public vhcsalestest::VhcSalesSuite
{
protected:
    // Builds one negotiation with exactly one vehicle, one financing offer, one trade-in and one
    // media link, so that joining them still yields a single row. The creation time comes from the
    // application's clock, the same one by which the window counts its date intervals.
    static void seed()
    {
        const QString today = qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        // The same id is used in each of the five tables, so one loop clears what an earlier run
        // left and the fixed keys can be inserted again.
        for (const char *table : {"vhc_negotiation", "vhc_neg_vehicle", "vhc_neg_financing", "vhc_neg_compensation",
                                  "media_advertising_link"})
            serverSql(QStringLiteral("delete from %1 where id = 18761").arg(QLatin1String(table)));
        serverSql(QStringLiteral("insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, "
                                 "serial_number_revision, state_id, status_id, salesman_usr_id, administrator_usr_id, "
                                 "cus_id, media_advertising, record_create_date) values (18761, 'F18761', 1, "
                                 "'TN/2026/761', 'TN', 1, 1, 1, 2, 2, 6, 'y', '%1')")
                      .arg(today));
        // The vehicle row names its negotiation in two columns, negotiation_id and
        // vhc_negotiation_id; both get 18761.
        serverSql(QStringLiteral("insert into vhc_neg_vehicle (id, negotiation_id, vhc_negotiation_id, guid, "
                                 "vhc_neg_vehicle_type_id, vhc_neg_vehicle_kind_id, brand) values (18761, 18761, "
                                 "18761, 'FV18761', 1, 1, 'Hyundai')"));
        serverSql(QStringLiteral("insert into vhc_neg_financing (id, guid, vhc_negotiation_id, fin_credit_amount, "
                                 "fin_offer_made) values (18761, 'FF18761', 18761, 3500000, 'y')"));
        serverSql(QStringLiteral("insert into vhc_neg_compensation (id, guid, vhc_negotiation_id, lic_plate_no) "
                                 "values (18761, 'FC18761', 18761, 'FLD-761')"));
        serverSql(QStringLiteral("insert into media_advertising_link (id, media_id, action_source_id, "
                                 "vhc_negotiation_id) values (18761, 1, 1, 18761)"));
    }
    static QString row(const char *field)
    {
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
        const TField *f = rows->Active() ? rows->FindField(QLatin1String(field)) : nullptr;
        return f ? f->AsString() : QStringLiteral("<none>");
    }
    // Opens the search of all negotiations and runs the action on it.
    void onSearch(const std::function<void(TfrmVhcNegotiationSearch *)> &action)
    {
        // The handler must stand before the window is shown, because the show call returns only
        // after the window has closed. An ASSERT that fails inside the action leaves just the
        // action, so reject() still runs and the modal loop ends.
        OnModal<TfrmVhcNegotiationSearch> on([&](TfrmVhcNegotiationSearch *w) {
            action(w);
            w->reject();
        });
        ShowVhcNegotiationSearch(0);
        // Fails if the window never came up; otherwise the checks inside the action would be
        // skipped without a trace.
        EXPECT_TRUE(on.answered());
    }
    // A criteria set of form 136 with its header row and the fields' positions.
    static void seedSet(const QString &id, const QString &name, const QList<int> &positions, const QString &serial)
    {
        // The header is the row with number 0 and no field id; its value holds the set's name. The
        // rows that follow belong to it through the same ssc_id.
        serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                                 "ssc_field_value, user_id) values ('%1', 136, 0, NULL, '%2', 1)")
                      .arg(id, name));
        // Numbering goes on from the header's 0. With two positions the fields take 1 and 2, the
        // serial number filter 3 and the creation preset 4.
        int n = 1;
        for (int p : positions)
            serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                                     "ssc_field_value, user_id) values ('%1', 136, %2, 1100, '%3', 1)")
                          .arg(id)
                          .arg(n++)
                          .arg(p));
        // Field 1 is the serial number filter and field 33 the creation date's preset; its value 5
        // is what DatePreset(3) returns once the set is loaded.
        serverSql(QStringLiteral("insert into saved_search_crit (ssc_id, ssc_form_id, ssc_sorszam, ssc_field_id, "
                                 "ssc_field_value, user_id) values ('%1', 136, %2, 1, '%3', 1), ('%1', 136, %4, 33, "
                                 "'5', 1)")
                      .arg(id)
                      .arg(n)
                      .arg(serial)
                      .arg(n + 1));
    }
    // Removes every set and every default of form 136, not only those seeded here, since the
    // window loads a default set on opening and a leftover one would change the fields other tests
    // expect.
    static void clearSets()
    {
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_form_id = 136"));
        serverSql(QStringLiteral("delete from saved_search_crit where ssc_form_id = 136"));
    }
    // Keeps the order of the list box, so comparing with an expected list checks the order of the
    // fields as well as their presence.
    static QStringList listed(TfrmVhcNegotiationSearch *w)
    {
        QStringList out;
        for (int i = 0; i < w->lboxFields->count(); ++i)
            out << w->lboxFields->item(i)->text();
        return out;
    }
};

// Choosing the whole offer at once puts each field's select text into a single query, so one wrong
// column or join is enough to make the search fail.
TEST_F(VhcNegotiationSearchFields, EveryOfferedFieldRunsOnTheServerAndTheChooserBuildsTheList)
{
    seed();
    login();
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        // Holds only while form 136 has no default set, which is why the tests that save sets
        // clear them on leaving.
        EXPECT_EQ(listed(w), NegSearchDefaultFields());
        w->SetChosenFields(NegSearchOfferedFields());
        // The choice was set by code, so the columns are rebuilt by code too, before the search.
        // The chooser button further down does this by itself.
        w->BuildResultColumns();
        w->ebSerialNumber->setText(QStringLiteral("TN/2026/761"));
        w->RunSearch();
        // One row per live vehicle, financing offer and trade-in: here one.
        EXPECT_EQ(TdmVhcNegotiation::Instance()->mdSearch->RecordCount(), 1);
        EXPECT_EQ(row("PIVOT_QTY"), QStringLiteral("1"));
        EXPECT_EQ(row("VHC_BRAND"), QStringLiteral("Hyundai"));
        // Seeded as a small y; the select turns the stored flag into the capital Y.
        EXPECT_EQ(row("FIN_OFFER_MADE_IND"), QStringLiteral("Y"));
        EXPECT_EQ(row("CMP_LIC_PLATE_NO"), QStringLiteral("FLD-761"));
        EXPECT_EQ(row("MEDIA_ADVERTISING"), QStringLiteral("Y"));
        // Only checked for being filled: the text comes from media record 1, which this test does
        // not create.
        EXPECT_FALSE(row("MEDIA_ADVERTISING_LIST").isEmpty());
        EXPECT_EQ(row("STATE_NAME"), QStringLiteral("Aktuális"));
        // The county has a column but no value.
        EXPECT_NE(w->tvSearch->ColumnByFieldName(QStringLiteral("CUS_COUNTY")), nullptr);
        EXPECT_EQ(row("CUS_COUNTY"), QStringLiteral("<none>"));

        // The chooser's choice: the result closes and the list gets exactly the chosen columns.
        OnModal<TZDualListForm> onChooser([](TZDualListForm *d) {
            // The chooser opens with the whole offer already chosen, so the chosen side is emptied
            // first and the wanted field is then moved back alone.
            d->ExclAllBtnClick();
            // Gives the source list a current row in any case. If the caption were not found, the
            // first field would be moved instead and the comparison of the list below would fail.
            d->SrcList->setCurrentRow(0);
            for (int i = 0; i < d->SrcList->count(); ++i)
                if (d->SrcList->item(i)->text() == QStringLiteral("Darab"))
                    d->SrcList->setCurrentRow(i);
            d->IncBtnClick();
            QTest::mouseClick(d->OkBtn, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnDefineFields, Qt::LeftButton);
        EXPECT_TRUE(onChooser.answered());
        // The old rows carry the fields of the former choice, so they are dropped and a new search
        // is needed before row() can answer again.
        EXPECT_FALSE(TdmVhcNegotiation::Instance()->mdSearch->Active());
        EXPECT_EQ(listed(w), QStringList{QStringLiteral("Darab")});
        EXPECT_EQ(w->tvSearch->ColumnByFieldName(QStringLiteral("VHC_BRAND")), nullptr);
        w->RunSearch();
        // The serial number typed earlier is still in the filter, so the new search finds the same
        // negotiation with the one field chosen now.
        EXPECT_EQ(row("PIVOT_QTY"), QStringLiteral("1"));
    });
}

// Goes through three stages by changing only the default rows between openings: the user's own
// beside everybody's, everybody's alone, and two at the same level. In default_ssc_user the user
// -1 stands for everybody.
TEST_F(VhcNegotiationSearchFields, TheUsersDefaultSetWinsOverEverybodysAndTheResetKeepsTheDefaultSet)
{
    clearSets();
    // The guard also runs when a failed ASSERT leaves the test early, so no default set is left
    // for the next test.
    const auto cleanup = qScopeGuard([] { clearSets(); });
    const QStringList offered = NegSearchOfferedFields();
    // Positions are looked up from the captions at run time, so the seeded sets keep meaning the
    // same fields when the catalogue is reordered.
    const int partner = int(offered.indexOf(QStringLiteral("Partner név")));
    const int brand = int(offered.indexOf(QStringLiteral("Jármű - Gyártmány")));
    const int qty = int(offered.indexOf(QStringLiteral("Darab")));
    // The two sets differ in both the fields and the serial number, so either one shows which set
    // was loaded.
    seedSet(QStringLiteral("NEG-SET-ALL"), QStringLiteral("Mindenkié"), {qty}, QStringLiteral("TN/ALL"));
    seedSet(QStringLiteral("NEG-SET-OWN"), QStringLiteral("Sajátom"), {partner, brand}, QStringLiteral("TN/OWN"));
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (136, -1, "
                             "'NEG-SET-ALL')"));
    // The own default can be written only after the login, because the row needs the id of the
    // user logged in.
    login();
    const int user = dm->LoggedUserData().id;
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (136, %1, "
                             "'NEG-SET-OWN')")
                  .arg(user));
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        EXPECT_EQ(listed(w), (QStringList{QStringLiteral("Partner név"), QStringLiteral("Jármű - Gyártmány")}));
        EXPECT_EQ(w->ebSerialNumber->text(), QStringLiteral("TN/OWN"));
        // The creation preset of the set: the last 30 days counted from today.
        EXPECT_EQ(w->DatePreset(3), 5);
        EXPECT_EQ(w->deRecordCreateDateTo->Date(), qiro::ToDateTime(qiro::ClockToday()));
        // The grid's columns follow the set as well, not only the list box: the brand is in the
        // set and gets a column, the status is not and has none.
        EXPECT_NE(w->tvSearch->ColumnByFieldName(QStringLiteral("VHC_BRAND")), nullptr);
        EXPECT_EQ(w->tvSearch->ColumnByFieldName(QStringLiteral("STATUS_NAME")), nullptr);
        // The reset empties the filters and the default set comes back.
        w->ebSerialNumber->setText(QStringLiteral("TN/TYPED"));
        // The seeded set has no row for this box. Coming back ticked, it shows that the reset
        // first lays down the built-in state and then applies the default set over it; the serial
        // number returns to TN/OWN for the same reason.
        w->cbVehicleTypeNew->setChecked(false);
        QTest::mouseClick(w->btnDeleteFilter, Qt::LeftButton);
        EXPECT_EQ(w->ebSerialNumber->text(), QStringLiteral("TN/OWN"));
        EXPECT_TRUE(w->cbVehicleTypeNew->isChecked());
    });
    // Without the user's own, everybody's set serves.
    serverSql(QStringLiteral("delete from default_ssc_user where ssc_user = %1 and ssc_form_id = 136").arg(user));
    // Each opening reads the defaults afresh, so changing the table between two openings is enough
    // and no new login is needed.
    onSearch([&](TfrmVhcNegotiationSearch *w) { EXPECT_EQ(listed(w), QStringList{QStringLiteral("Darab")}); });
    // Two sets for the same user: neither, the built-in fields.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (136, -1, "
                             "'NEG-SET-OWN')"));
    // The -1 row of NEG-SET-ALL is still there, so -1 now has two defaults. An ambiguous default
    // is ignored rather than settled by taking the first.
    onSearch([&](TfrmVhcNegotiationSearch *w) { EXPECT_EQ(listed(w), NegSearchDefaultFields()); });
}

// A full round trip: one window saves the set, the rows are checked on the server, and a second
// window loads them as the default. The server check fixes the stored form, which sets already
// saved depend on.
TEST_F(VhcNegotiationSearchFields, ASavedSetKeepsTheFiltersTheFieldsByPlaceAndTheListLayout)
{
    clearSets();
    const auto cleanup = qScopeGuard([] { clearSets(); });
    login();
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        // Both fields matter later: the trade-in's plate and the partner's name are the two stored
        // positions, and the partner's column is the one given its own width.
        w->SetChosenFields({QStringLiteral("Beszámítás - Rendszám"), QStringLiteral("Partner név")});
        w->BuildResultColumns();
        w->ebSerialNumber->setText(QStringLiteral("TN/2026/7"));
        w->cmbeCompensationLicPlateNo->setText(QStringLiteral("FLD"));
        // The trade-in's make and model are kept with their keys.
        auto *brand = w->cmbeCompensationBrand;
        auto *model = w->cmbeCompensationModel;
        brand->setText(QStringLiteral("Ford"));
        // The key goes in after the text. In the reason lookup further down, a new text resets the
        // key to 0, so the other order could lose it.
        brand->SetCustomValue(1);
        model->setText(QStringLiteral("Focus"));
        model->SetCustomValue(7);
        w->cbMEDIA_ADVERTISING->setChecked(true);
        w->tvSearch->ColumnByFieldName(QStringLiteral("CUS_NAME"))->SetWidth(222);
        w->tvSearch->SetGroupFootersMode(qiro::grid::gfAlwaysVisible);
        // The save dialog opens inside the search's own modal loop, so its handler has to be ready
        // before the button is clicked.
        OnModal<Tssc_saveform> save([&](Tssc_saveform *d) {
            qiro::test::typeText(d->e_sscname, QStringLiteral("Beszámításos"));
            QTest::mouseClick(d->ZButton1, Qt::LeftButton);
        });
        QTest::mouseClick(w->btnSaveFilter, Qt::LeftButton);
        EXPECT_TRUE(save.answered());
    });
    const QStringList offered = NegSearchOfferedFields();
    // The values are stored as text, and the cast sorts them as numbers; as text, 10 would come
    // before 9. The query therefore shows which positions were saved, not the order in which they
    // were chosen.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ssc_field_value, ',') from (select ssc_field_value from "
                                         "saved_search_crit where ssc_form_id = 136 and ssc_field_id = 1100 order by "
                                         "cast(ssc_field_value as integer))")),
              QStringLiteral("%1,%2")
                  .arg(offered.indexOf(QStringLiteral("Partner név")))
                  .arg(offered.indexOf(QStringLiteral("Beszámítás - Rendszám"))));
    // The header is the one row without a field id. The sets were cleared at the start, so only
    // the set just saved can answer.
    const QString setId =
        serverValue(QStringLiteral("select ssc_id from saved_search_crit where ssc_form_id = 136 and ssc_field_id is "
                                   "null"));
    // The id goes into the statements below; an empty one would make a default that points at no
    // set.
    ASSERT_FALSE(setId.isEmpty());
    EXPECT_EQ(serverValue(QStringLiteral("select ssc_field_value from saved_search_crit where ssc_id = '%1' and "
                                         "ssc_field_id = 9997")
                              .arg(setId)),
              QStringLiteral("2"));
    // Each lookup filter takes two ids, the text and then its key: 410 and 411 for the make, 412
    // and 413 for the model. The plate has a text but no key, so 405 is empty. ifnull keeps such a
    // row in the list, since joining a NULL gives NULL and group_concat skips it.
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(ssc_field_id || '=' || ifnull(ssc_field_value, ''), ',') "
                                         "from (select ssc_field_id, ssc_field_value from saved_search_crit where "
                                         "ssc_id = '%1' and ssc_field_id in (404, 405, 410, 411, 412, 413) order by "
                                         "ssc_field_id)")
                              .arg(setId)),
              QStringLiteral("404=FLD,405=,410=Ford,411=1,412=Focus,413=7"));
    // Loaded as the user's default: filters, fields, group footers and the column's
    // width come back.
    serverSql(QStringLiteral("insert into default_ssc_user (ssc_form_id, ssc_user, ssc_guid) values (136, -1, '%1')")
                  .arg(setId));
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        EXPECT_EQ(w->ebSerialNumber->text(), QStringLiteral("TN/2026/7"));
        EXPECT_EQ(w->cmbeCompensationLicPlateNo->text(), QStringLiteral("FLD"));
        auto *brand = w->cmbeCompensationBrand;
        auto *model = w->cmbeCompensationModel;
        EXPECT_EQ(brand->text(), QStringLiteral("Ford"));
        EXPECT_EQ(brand->CustomValue().toInt(), 1);
        EXPECT_EQ(model->text(), QStringLiteral("Focus"));
        EXPECT_EQ(model->CustomValue().toInt(), 7);
        // The plate's empty key comes back as a string, unlike the make and model, whose keys are
        // read as numbers.
        EXPECT_EQ(w->cmbeCompensationLicPlateNo->CustomValue().typeId(), QMetaType::QString);
        EXPECT_TRUE(w->cbMEDIA_ADVERTISING->isChecked());
        EXPECT_EQ(listed(w).size(), 2);
        TZcxGridDBColumn *name = w->tvSearch->ColumnByFieldName(QStringLiteral("CUS_NAME"));
        // Guards the width check below. Failing here leaves only the action, and the window is
        // still closed by onSearch.
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->Width(), 222);
        EXPECT_TRUE(TdmVhcNegotiation::Instance()->mdGidWidths->Active());
        EXPECT_EQ(w->tvSearch->GroupFootersMode(), qiro::grid::gfAlwaysVisible);
        // Without a default set, the built-in state empties them with the key 0.
        serverSql(QStringLiteral("delete from default_ssc_user where ssc_guid = '%1'").arg(setId));
        // A chosen sales category is cleared as well (the category is never saved).
        TZMemTable *categories = TdmVhcNegotiation::Instance()->mdVHC_NEG_SALES_CATEGORY;
        // The first category's key is taken from the data, so the list must not be empty.
        ASSERT_GT(categories->RecordCount(), 0);
        categories->First();
        CheckComboSelectKeys(w->dbccboxSalesCategory, categories->FieldByName(QStringLiteral("CUSTYPE_ID"))->AsString(),
                             QStringLiteral(","), true);
        // Makes sure a category really is ticked; without this the count of 0 after the reset
        // would prove nothing.
        ASSERT_EQ(qiro::CheckComboOf(w->dbccboxSalesCategory).CheckedCount(), 1);
        QTest::mouseClick(w->btnDeleteFilter, Qt::LeftButton);
        EXPECT_EQ(qiro::CheckComboOf(w->dbccboxSalesCategory).CheckedCount(), 0);
        EXPECT_TRUE(brand->text().isEmpty());
        EXPECT_EQ(brand->CustomValue().toInt(), 0);
        EXPECT_EQ(model->CustomValue().toInt(), 0);
    });
}

// Rebuilding the result's columns stands under the shared wait window, its bar following
// the chosen fields; the window goes once the columns stand.
TEST_F(VhcNegotiationSearchFields, RebuildingTheColumnsShowsTheWaitWindowAndClosesIt)
{
    login();
    // The starting values are chosen to fail: if the action never ran, the count, the position and
    // the open window would each break a check below.
    int chosen = 0, position = -1;
    QStringList shown;
    bool left = true;
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        chosen = w->lboxFields->count();
        // The watch is created after the window has opened, so it records only the wait window of
        // this rebuild and not one shown during the opening.
        vhcsalestest::TWaitWindowWatch watch;
        w->BuildResultColumns();
        shown = watch.shown;
        position = watch.position;
        left = vhcsalestest::TWaitWindowWatch::anyLeftOpen();
    });
    // With a single field the bar would end at 0, where it could not be told from one that never
    // moved.
    ASSERT_GT(chosen, 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral("Adatok betöltése...")});
    // The bar counts from zero, so with 15 chosen fields it ends at 14.
    EXPECT_EQ(position, chosen - 1);
    EXPECT_FALSE(left);
}

// The two flags are written before the login, and the second half deletes them and logs in again,
// so the same window is seen with and without the extra views. A handler in place of the real
// print and export records what each call was given.
TEST_F(VhcNegotiationSearchFields, TheViewsFollowTheInstallationAndPrintWhatIsInFront)
{
    seed();
    // Insert or replace, because the parameter may already exist with another value.
    for (const char *flag : {"using_card_views_enabled", "using_pivot_grids_enabled"})
        serverSql(QStringLiteral("insert or replace into system_params (code, params_type, flag) values ('%1', "
                                 "'F', 'y')")
                      .arg(QLatin1String(flag)));
    // The test deletes the flags itself halfway through; the guard covers an early exit, and
    // deleting rows already gone does no harm.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from system_params where code in ('using_card_views_enabled', "
                                 "'using_pivot_grids_enabled')"));
    });
    // What was printed, taken while the window still stands.
    struct TPrinted
    {
        QString kind, reportTitle;
        bool print, exportList;
    };
    QList<TPrinted> printed;
    const GridExportPrintHandler previous = SetGridExportPrintHandler([&](const TGridExportPrintArgs &a) {
        // Only the class name is kept, not the pointer, because the controls go away with the
        // window while the list is checked after it has closed.
        printed << TPrinted{a.control ? QString::fromLatin1(a.control->metaObject()->className()) : QString(),
                            a.reportTitle, a.printAllowed, a.exportAllowed};
    });
    // The handler refers to the local list, so it must be taken off before that list is destroyed.
    // The guard is declared after the list and therefore runs first.
    const auto restore = qScopeGuard([&] { SetGridExportPrintHandler(previous); });
    login();
    // Checks the flag as the logged-in application sees it, so a parameter that did not arrive is
    // told apart from a fault in the window.
    ASSERT_TRUE(dm->GetSysParamFlag(QStringLiteral("using_pivot_grids_enabled")));
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        ASSERT_TRUE(w->btnSetViewType->isVisibleTo(w));
        EXPECT_EQ(w->btnSetViewType->text(), QStringLiteral("Normál nézet"));
        EXPECT_EQ(w->btnPrint->text(), QStringLiteral("&Nyomtatás"));
        EXPECT_EQ(w->btnExport->text(), QStringLiteral("&Exportálás"));
        w->ebSerialNumber->setText(QStringLiteral("TN/2026/761"));
        w->RunSearch();
        // The cards and the pivot get a row and a field per chosen field.
        EXPECT_GT(w->PivotGrid->FieldCount(), 0);
        // The pivot's cell table and drill-down stay on hidden pages; the drill-down holds
        // the found rows behind the chosen cell, every field a column.
        for (QWidget *page : {w->PivotTables->tsSummaryTable, w->PivotTables->tsDrillDownTable})
            EXPECT_FALSE(w->pctrlSubPivotGrid->isTabVisible(w->pctrlSubPivotGrid->indexOf(page)));
        w->pctrlSubPivotGrid->setCurrentWidget(w->PivotTables->tsDrillDownTable);
        QTableView *cells = w->PivotGrid->View();
        ASSERT_GT(cells->model()->rowCount(), 0);
        // The selection alone fills the drill-down; nothing else is called before its rows are
        // counted.
        cells->selectionModel()->select(cells->model()->index(0, 0), QItemSelectionModel::ClearAndSelect);
        TDataSet *found = w->PivotGrid->DataSet();
        ASSERT_NE(found, nullptr);
        // The search found one negotiation, so the first cell stands for the whole result and the
        // drill-down has as many rows as the data set.
        EXPECT_EQ(w->PivotTables->DrillDownTableView->rowCount(), found->RecordCount());
        EXPECT_EQ(w->PivotTables->DrillDownTableView->columnCount(), found->FieldCount());
        EXPECT_EQ(w->PivotTables->DrillDownTableView->findItems(QStringLiteral("TN/2026/761"), Qt::MatchExactly).size(),
                  1);
        w->pctrlSubPivotGrid->setCurrentIndex(0);
        // True prints and false exports. The four calls fill the recorded list in order: list
        // printed, cards exported, pivot table printed, chart printed.
        w->btnPrintClick(true);
        // One button goes round the views, from the list to the cards, to the pivot and back to
        // the list, and its caption names the view in front.
        QTest::mouseClick(w->btnSetViewType, Qt::LeftButton);
        EXPECT_EQ(w->pctrlGrids->currentWidget(), w->tsCardGrid);
        EXPECT_EQ(w->btnSetViewType->text(), QStringLiteral("Kártya nézet"));
        w->btnPrintClick(false);
        QTest::mouseClick(w->btnSetViewType, Qt::LeftButton);
        EXPECT_EQ(w->pctrlGrids->currentWidget(), w->tsPivotGrid);
        // The chart part collapsed prints the pivot table, opened the chart.
        w->btnPrintClick(true);
        w->ShowPivotChart(true);
        w->btnPrintClick(true);
        // Switching on collapses the chart and comes round to the list.
        QTest::mouseClick(w->btnSetViewType, Qt::LeftButton);
        EXPECT_EQ(w->pctrlGrids->currentWidget(), w->tsDBGrid);
        // The chart part is folded by its height, so it is measured in pixels instead of being
        // asked whether it is visible.
        EXPECT_LT(w->pctrlSubPivotGrid->height(), 2);
    });
    // Asserted because the lines below index the records 0 to 3.
    ASSERT_EQ(printed.size(), 4);
    EXPECT_TRUE(printed[0].print && !printed[0].exportList);
    EXPECT_EQ(printed[0].kind, QStringLiteral("TZcxGridDBTableView"));
    // The title carries the filter in force, so the printed list tells what was searched for.
    EXPECT_TRUE(printed[0].reportTitle.contains(QStringLiteral("TN/2026/761"))) << printed[0].reportTitle.toStdString();
    EXPECT_EQ(printed[1].kind, QStringLiteral("TZcxGridDBCardView"));
    EXPECT_TRUE(printed[1].exportList && !printed[1].print);
    EXPECT_EQ(printed[2].kind, QStringLiteral("TZcxDBPivotGrid"));
    EXPECT_EQ(printed[3].kind, QStringLiteral("TZPivotChartView"));

    // Without the installation's views only the list is there.
    serverSql(QStringLiteral("delete from system_params where code in ('using_card_views_enabled', "
                             "'using_pivot_grids_enabled')"));
    login();
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        EXPECT_FALSE(w->btnSetViewType->isVisibleTo(w));
        // The switch holds for calls from code too: asking for view 2 leaves the list in front,
        // not merely the button hidden.
        w->SetActiveResultView(2);
        EXPECT_EQ(w->pctrlGrids->currentWidget(), w->tsDBGrid);
    });
}

// One change is run over two selected negotiations, of which one may be changed and the other may
// not. Each gets its own result line, and the refusal of one does not hold back the other.
TEST_F(VhcNegotiationSearchFields, TheBulkChangeHandsTheLiveNegotiationsOverAndRefusesTheClosedOnes)
{
    const QString today = qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    serverSql(QStringLiteral("delete from vhc_negotiation where id in (18771, 18772)"));
    // The two rows match in what matters here except for the state: 18771 has state 1 and counts
    // as live, 18772 has state 2 and is refused. Both start with salesman 2.
    serverSql(QStringLiteral("insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, "
                             "serial_number_revision, state_id, status_id, salesman_usr_id, administrator_usr_id, "
                             "cus_id, record_create_date) values (18771, 'B18771', 1, 'TB/2026/771', 'TB', 1, 1, 1, "
                             "2, 2, 6, '%1'), (18772, 'B18772', 1, 'TB/2026/772', 'TB', 1, 2, 1, 2, 2, 6, '%1')")
                  .arg(today));
    // The workers the picker offers for the change: one salesman in group 8.
    serverSql(QStringLiteral("delete from custype_link where custype_link_id = 18771"));
    serverSql(QStringLiteral("delete from custype where custype_id = 18771"));
    serverSql(QStringLiteral("insert into custype (custype_id, code, description, custype_code, standard_flag) values "
                             "(18771, 'NEGS', 'Tárgyaló értékesítők', 8, 'D')"));
    // Links partner 1 to the new group, which makes him the worker the picker offers; that is
    // where the salesman 1 expected at the end comes from.
    serverSql(QStringLiteral("insert into custype_link (custype_link_id, cus_link_id, custype_id) values (18771, 1, "
                             "18771)"));
    // The link is deleted before the group it refers to.
    const auto cleanup = qScopeGuard([] {
        serverSql(QStringLiteral("delete from custype_link where custype_link_id = 18771"));
        serverSql(QStringLiteral("delete from custype where custype_id = 18771"));
    });
    login();
    QVariantList results;
    // Stands in for the result window while the test runs: the results are copied into the local
    // list and no further dialog waits for an answer.
    TSlotOverride shown(TVehicleSalesServices::ShowBulkOperationResultsSlot(),
                        [&](QWidget *, const QVariant &r, bool) { results = r.toList(); });
    QString chosenName;
    int asked = 0;
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        // Both states are ticked so that the closed negotiation is found and selected too;
        // otherwise there would be no refusal to see.
        CheckComboSelectKeys(w->dbccboxState, QStringLiteral("1,2"), QStringLiteral(","), true);
        w->ebSerialNumber->setText(QStringLiteral("TB/2026/77"));
        w->RunSearch();
        ASSERT_EQ(TdmVhcNegotiation::Instance()->mdSearch->RecordCount(), 2);
        // Nothing selected: no picker, nothing changed.
        w->tvSearch->ClearSelection();
        {
            // This handler lives in a block of its own, so it is gone before the next one is set
            // up and the two never wait for the same picker. If a picker did open, it would be
            // counted and closed instead of blocking the test.
            OnModal<Tworker_frm> never([&](Tworker_frm *p) {
                ++asked;
                p->reject();
            });
            w->miFunctionsModifySalesmanUser->trigger();
        }
        EXPECT_EQ(asked, 0);
        EXPECT_TRUE(results.isEmpty());
        w->tvSearch->SelectAll();
        EXPECT_EQ(w->tvSearch->SelectedRows().size(), 2);
        OnModal<Tworker_frm> pick([&](Tworker_frm *p) {
            ++asked;
            p->tv_worker->SetFocusedRowIndex(0);
            QTest::mouseClick(p->b_ok, Qt::LeftButton);
            // If OK did not close the picker, it is closed here, so the test fails on its checks
            // instead of hanging in the modal loop.
            if (p->isVisible())
                p->reject();
        });
        w->miFunctionsModifySalesmanUser->trigger();
        EXPECT_TRUE(pick.answered());
    });
    // One picker serves the whole selection; it is not asked once per negotiation.
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(results.size(), 2);
    QStringList lines;
    for (const QVariant &r : results) {
        const QVariantMap m = r.toMap();
        lines << m.value(QStringLiteral("order_number")).toString() + QLatin1Char(':') +
                     m.value(QStringLiteral("task_status")).toString();
        // The refused negotiation gives the reason, the changed one starts with the value it had
        // before.
        if (m.value(QStringLiteral("order_number")).toString() == QStringLiteral("TB/2026/772"))
            EXPECT_TRUE(m.value(QStringLiteral("task_result")).toString().contains(QStringLiteral("csak élő")));
        else
            EXPECT_TRUE(m.value(QStringLiteral("task_result")).toString().startsWith(QStringLiteral("Eredeti érték: \"")))
                << m.value(QStringLiteral("task_result")).toString().toStdString();
        EXPECT_EQ(m.value(QStringLiteral("task_name")).toString(), QStringLiteral("Értékesítő ügyintéző módosítás"));
    }
    // Sorted because the order of the results is not part of what is promised.
    lines.sort();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("TB/2026/771:Sikeres"), QStringLiteral("TB/2026/772:Sikertelen")}));
    // The result lines are only a report, so the stored rows are read as well: 18771 has the new
    // salesman 1, 18772 keeps 2.
    EXPECT_EQ(serverValue(QStringLiteral("select salesman_usr_id from vhc_negotiation where id = 18771")),
              QStringLiteral("1"));
    EXPECT_EQ(serverValue(QStringLiteral("select salesman_usr_id from vhc_negotiation where id = 18772")),
              QStringLiteral("2"));
}

// The two negotiations are opposites: 18791 has a delay reason and no media link, 18792 has a link
// and no reason. Each lookup filter must therefore find exactly one of them, and a filter that did
// nothing would find both.
TEST_F(VhcNegotiationSearchFields, ReasonAndMediaLookupsFilterAndTheFilterPagesFold)
{
    const QString today = qiro::ClockNow().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    serverSql(QStringLiteral("delete from vhc_negotiation where id in (18791, 18792)"));
    serverSql(QStringLiteral("delete from media_advertising_link where id = 18791"));
    serverSql(QStringLiteral("insert into vhc_negotiation (id, guid, site_id, serial_number, serial_number_prefix, "
                             "serial_number_revision, state_id, status_id, salesman_usr_id, administrator_usr_id, "
                             "cus_id, delay_reason_id, record_create_date) values (18791, 'L18791', 1, 'TL/2026/791', "
                             "'TL', 1, 1, 4, 2, 2, 6, 1, '%1'), (18792, 'L18792', 1, 'TL/2026/792', 'TL', 1, 1, 1, 2, "
                             "2, 6, NULL, '%1')")
                  .arg(today));
    serverSql(QStringLiteral("insert into media_advertising_link (id, media_id, action_source_id, vhc_negotiation_id) "
                             "values (18791, 1, 1, 18792)"));
    login();
    // Stands in for the picker: the return value is the chosen key and the name goes back through
    // the reference. FilterLookupClick then puts both into the field.
    TSlotOverride reasons(TVehicleSalesServices::ChooseVhcDelayReasonSlot(), [](QWidget *, int, QString &name) {
        name = QStringLiteral("Később vásárol");
        return 1;
    });
    TSlotOverride sources(TVehicleSalesServices::ChooseActionSourceSlot(), [](QWidget *, int, QString &name, bool) {
        name = QStringLiteral("Újsághirdetés");
        return 1;
    });
    // Walks the table to its end and so moves the cursor. Sorting makes the text independent of
    // the order of the rows, and a closed table gives an empty text.
    auto serials = [] {
        QStringList out;
        TZMemTable *rows = TdmVhcNegotiation::Instance()->mdSearch;
        if (rows->Active())
            for (rows->First(); !rows->Eof(); rows->Next())
                out << rows->FieldByName(QStringLiteral("SERIAL_NUMBER"))->AsString();
        out.sort();
        return out.join(u',');
    };
    QString byReason, bySource, description;
    onSearch([&](TfrmVhcNegotiationSearch *w) {
        // The beginning of a serial number is enough: this text fits both 791 and 792, so the
        // lookup filters alone decide between them.
        w->ebSerialNumber->setText(QStringLiteral("TL/2026/79"));
        w->FilterLookupClick(w->cmbeDelayReason);
        EXPECT_EQ(w->cmbeDelayReason->text(), QStringLiteral("Később vásárol"));
        EXPECT_EQ(w->cmbeDelayReason->CustomValue().toInt(), 1);
        w->RunSearch();
        byReason = serials();
        // Copied now, while the reason is the lookup filter in force.
        description = w->FilterDescription;
        // Typing a new reason text clears its key: the filter is off.
        w->cmbeDelayReason->setText(QStringLiteral("más"));
        // The text stays in the field, but with the key 0 it no longer restricts the search. The
        // next search shows it: 792 has no reason and is found all the same.
        EXPECT_EQ(w->cmbeDelayReason->CustomValue().toInt(), 0);
        w->FilterLookupClick(w->cmbeMediaAdvertising);
        w->RunSearch();
        bySource = serials();

        // A click on the active filter tab folds the pages to their tabs, a second opens them.
        const int active = w->pctrlSearchOthers->currentIndex();
        w->FilterTabClicked(active);
        EXPECT_TRUE(w->FilterTabsCollapsed());
        w->FilterTabClicked(active);
        EXPECT_FALSE(w->FilterTabsCollapsed());
        // The tabs holding a filter are marked: the others tab has the reason now.
        w->UpdateFilterTabImages();
        // The mark goes by the text, not by the key: the field still shows the typed word although
        // its key is 0. The media filter, also set, does not belong to this tab, as the check
        // after clear() shows.
        EXPECT_TRUE(w->FilterTabHasFilter(4));
        EXPECT_FALSE(w->pctrlSearchOthers->tabIcon(4).isNull());
        EXPECT_FALSE(w->FilterTabHasFilter(0));
        EXPECT_TRUE(w->pctrlSearchOthers->tabIcon(0).isNull());
        w->cmbeDelayReason->clear();
        // The answer is worked out from the fields at each call, so it changes without another
        // UpdateFilterTabImages; only the icons need that call.
        EXPECT_FALSE(w->FilterTabHasFilter(4));
        // The interval button takes the dialog's dates and preset.
        OnModal<TfrmDateInterval> onInterval([](TfrmDateInterval *d) {
            d->medFrom->SetDate(qiro::ToDateTime(QDate(2026, 2, 1)));
            d->medTo->SetDate(qiro::ToDateTime(QDate(2026, 2, 28)));
            d->btnOKClick();
        });
        // Button 0 belongs to the planned purchase date, so the dialog's end date has to arrive in
        // that filter's field.
        QTest::mouseClick(w->DateIntervalButton(0), Qt::LeftButton);
        EXPECT_TRUE(onInterval.answered());
        EXPECT_EQ(w->dePlanPurchaseDateTo->Date(), qiro::ToDateTime(QDate(2026, 2, 28)));
        // The same button hides the filter pages and brings them back, so it is clicked twice to
        // leave them open.
        QTest::mouseClick(w->btnHideSearch, Qt::LeftButton);
        EXPECT_FALSE(w->pctrlSearchOthers->isVisible());
        QTest::mouseClick(w->btnHideSearch, Qt::LeftButton);
        EXPECT_TRUE(w->pctrlSearchOthers->isVisible());
    });
    // Compared after the window has closed, from copies taken inside, since each new search
    // replaces the rows in mdSearch.
    EXPECT_EQ(byReason, QStringLiteral("TL/2026/791"));
    EXPECT_TRUE(description.contains(QStringLiteral("Elhalasztás oka = Később vásárol"))) << description.toStdString();
    EXPECT_EQ(bySource, QStringLiteral("TL/2026/792"));
}

} // namespace
