// The parts store's small code tables against the reference server offscreen: search
// types and product groups refuse a name that only differs in letter case and are
// restored with the restore question; a shipment type charges a fixed price or a
// percentage, never both and never neither; margin bands are proposed in the gap
// after the current band, kept inside their neighbours and never reversed.

#include "base/langtext.h"
#include "../masterdata/registertestsupport.h"

#include "parts/common/partsmodule.h"
#include "parts/core/bandproposal.h"
#include "rpc/dataset.h"
#include "parts/registers/discountstatcodes.h"
#include "parts/registers/marginranges.h"
#include "parts/registers/productgroups.h"
#include "parts/registers/searchtypes.h"
#include "parts/registers/shipmenttypes.h"
#include "parts/registers/vhcagecategories.h"
#include "parts/registers/vinmakes.h"
#include "parts/registers/warehouses.h"
#include "masterdata/sites/sites.h"
#include "shell/basedatasmodul.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

using namespace registertest;
using qiro::test::pressKey;

namespace {

using qiro::parts::TValueBand;
using qiro::parts::TBandKind;

// ProposeNewBand is checked without a window or a server: from a kind, the existing bands and the
// index of the current one it yields two proposed ends and the limits they may move within. Each
// case lists its four expected numbers, so a new rule for bands can be pinned down by adding a row
// here.
TEST(BandProposals, NewBandsFillTheGapAfterTheCurrentBand)
{
    // Both lists leave one hole: 10 to 20 in the margins, 3 to 5 in the ages. With the first row
    // current the hole has a neighbour on each side; with the second row current there is no next
    // band, so the upper limit becomes 100.
    const QList<TValueBand> margins = {{0, 10}, {20, 30}};
    const QList<TValueBand> ages = {{0, 3}, {5, 8}};
    const struct
    {
        TBandKind kind;
        QList<TValueBand> rows;
        // Index into rows of the band the user stands on; -1 goes with an empty list, where the
        // proposal starts at 0.
        int current;
        // The first pair is the proposal, the second pair the limits. For margins they coincide,
        // since the whole gap is proposed. For ages they can differ: after the band 0 to 3, with
        // the next one starting at 5, the proposal is 3 to 4, one year long, while the end may be
        // raised to 5.
        double from, to, lower, upper;
    } cases[] = {
        {TBandKind::Margin, {}, -1, 0, 100, 0, 100},
        {TBandKind::Margin, margins, 0, 10.01, 19.99, 10.01, 19.99},
        {TBandKind::Margin, margins, 1, 30.01, 100, 30.01, 100},
        {TBandKind::Margin, {{0, 40}}, 0, 40.01, 100, 40.01, 100},
        {TBandKind::Age, {}, -1, 0, 1, 0, 100},
        {TBandKind::Age, ages, 0, 3, 4, 3, 5},
        {TBandKind::Age, ages, 1, 8, 9, 8, 100},
    };
    for (const auto &c : cases) {
        const qiro::parts::TBandProposal p = qiro::parts::ProposeNewBand(c.kind, c.rows, c.current);
        // Kind, number of rows and current index tell the cases apart in a failure message, as the
        // expectations share the same four lines.
        const std::string where = std::to_string(int(c.kind)) + "/" + std::to_string(c.rows.size()) + "/" +
                                  std::to_string(c.current);
        // Margin limits come from steps of 0.01, and values such as 10.01 have no exact binary
        // form, so an exact comparison could fail on rounding alone.
        EXPECT_NEAR(p.from, c.from, 1e-9) << where;
        EXPECT_NEAR(p.to, c.to, 1e-9) << where;
        EXPECT_NEAR(p.lowerBound, c.lower, 1e-9) << where;
        EXPECT_NEAR(p.upperBound, c.upper, 1e-9) << where;
    }
}

TEST(BandProposals, AChangedBandStaysBetweenItsNeighbours)
{
    using qiro::parts::BoundsForChange;
    // Margin neighbours are kept 0.01 away; age neighbours share the boundary; a band
    // without a neighbour may keep its end at 0 or 100.
    auto p = BoundsForChange(TBandKind::Margin, {15, 20}, 10.0, 30.0);
    // The neighbours end at 10 and start at 30, so the band 15 to 20 may grow to 10.01 and 29.99.
    // Touching a neighbour's value would make that margin belong to two bands.
    EXPECT_NEAR(p.lowerBound, 10.01, 1e-9);
    EXPECT_NEAR(p.upperBound, 29.99, 1e-9);
    // Without neighbours the limits are the full 0 and 100 with no 0.01 taken off, otherwise a
    // band covering the whole range could not keep its own ends.
    p = BoundsForChange(TBandKind::Margin, {0, 100}, std::nullopt, std::nullopt);
    EXPECT_EQ(p.lowerBound, 0);
    EXPECT_EQ(p.upperBound, 100);
    EXPECT_EQ(p.from, 0);
    EXPECT_EQ(p.to, 100);
    // This band already touches both neighbours. With shared boundaries its limits equal its
    // present ends, so an unchanged band stays acceptable.
    p = BoundsForChange(TBandKind::Age, {3, 5}, 3.0, 5.0);
    EXPECT_EQ(p.lowerBound, 3);
    EXPECT_EQ(p.upperBound, 5);
}

// Logs in as a user who may edit warehouses and gives the tests helpers for spin boxes and for
// opening registers. Each test seeds its rows with serverSql under ids from 11501 up, acts through
// the windows, then reads the tables back with serverValues, so both the screen and the stored
// result are checked.
class PartsRegistersTest : public RegisterTest
{
protected:
    // The order matters: the base class prepares the server first, the extra right is written
    // next, and the login comes after it, so the session begins with the right already in the
    // table.
    void SetUp() override
    {
        RegisterTest::SetUp();
        // The warehouses are changed with a right of their own.
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (1, 'store_edit')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
    // Looks the box up by object name among all descendants and gives null when there is none, so
    // the names used in the tests must match the dialogs. It finds QDoubleSpinBox only; the age
    // dialog uses whole-number QSpinBox fields, which its test looks up itself.
    static QDoubleSpinBox *spin(QWidget *d, const char *name) { return d->findChild<QDoubleSpinBox *>(name); }
    // Imitates a finished edit: focus, new value, end of editing. The box still clamps the value
    // to its own range, so callers read it back when they want to see where it was held.
    static void setSpin(QWidget *d, const char *name, double value)
    {
        QDoubleSpinBox *s = spin(d, name);
        s->setFocus();
        s->setValue(value);
        // setValue alone reports a changed value but not the end of an edit, so the signal is sent
        // by hand for handlers that wait for it.
        emit s->editingFinished();
    }
    // Opens a register from the main menu's opener and runs the user's action on it.
    template <class TForm> void openFromMenu(const char *opener, const std::function<void(TForm *)> &action)
    {
        // The handler has to exist before the opener runs, because the opener returns only after
        // the modal window closes. A failed ASSERT inside the action leaves just that lambda, so
        // the reject below still closes the window and the test does not hang.
        OnModal<TForm> user([&](TForm *w) {
            action(w);
            if (w->isVisible())
                w->reject();
        });
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QString::fromLatin1(opener), {}, QStringLiteral("parts")));
        EXPECT_TRUE(user.answered());
    }
};

// The search types and product groups keep one name per language in any letter case,
// and a deleted row comes back with the restore question.
TEST_F(PartsRegistersTest, NamedTablesRefuseCaseDuplicatesAndRestoreDeletedRows)
{
    // Row 11501 is live and 11502 carries the deleted mark 'y'. Their texts live apart, in
    // params_name, found by table name, language and record id, so a row needs both inserts to
    // show up under a name.
    serverSql(QStringLiteral("insert into searchtype values (11501, NULL), (11502, 'y')"));
    serverSql(QStringLiteral("insert into params_name values ('SEARCHTYPE', 1, 11501, NULL, 'Teszt keresés', NULL), "
                             "('SEARCHTYPE', 1, 11502, NULL, 'Teszt régi', NULL)"));
    serverSql(QStringLiteral("insert into product_group values (11501, NULL), (11502, 'y')"));
    serverSql(QStringLiteral("insert into params_name values ('PRODUCT_GROUP', 1, 11501, NULL, 'Teszt csoport', NULL), "
                             "('PRODUCT_GROUP', 1, 11502, NULL, 'Teszt törölt csoport', NULL)"));
    const struct
    {
        const char *opener;
        const char *table;
        // The duplicate repeats the live row's name with other capitals, such as "TESZT keresés"
        // against "Teszt keresés"; the fresh name occurs nowhere yet and must be accepted.
        QString duplicate, fresh;
    } cases[] = {
        {"Tsearchtype_frm", "searchtype", QStringLiteral("TESZT keresés"), QStringLiteral("Teszt új keresés")},
        {"Tproduct_group_frm", "product_group", QStringLiteral("teszt CSOPORT"), QStringLiteral("Teszt új csoport")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.opener);
        QStringList refusals;
        bool deletedHidden = false, modifyOffOnDeleted = false;
        QString restoreCaption;
        openFromMenu<TMasterRegisterForm>(c.opener, [&](TMasterRegisterForm *w) {
            // The lookup has to fail here: deleted rows are not listed until the "deleted too" box
            // is clicked further down.
            deletedHidden = !w->LocateBy(QStringLiteral("DESCRIPTION"), c.table == QLatin1String("searchtype")
                                                                             ? QStringLiteral("Teszt régi")
                                                                             : QStringLiteral("Teszt törölt csoport"));
            // One dialog serves both attempts. The refused OK leaves it open, the messages are
            // copied at that point, and then the fresh name and a memo are typed and the second OK
            // saves them.
            OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
                typeInto(d, "ebx_Description", c.duplicate);
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
                refusals = dialogs.messages();
                typeInto(d, "ebx_Description", c.fresh);
                typeInto(d, "m_memo", QStringLiteral("Teszt megjegyzés"));
                QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            });
            pressKey(w->tv, Qt::Key_Insert);
            EXPECT_TRUE(dialog.answered());
            QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
            // The key column is the table name in capitals plus "_ID", for example SEARCHTYPE_ID,
            // which lets one loop body serve both registers.
            ASSERT_TRUE(w->LocateBy(QString::fromLatin1(c.table).toUpper() + QStringLiteral("_ID"), 11502));
            modifyOffOnDeleted = !w->b_mod_rec->isEnabled();
            // On a deleted row the delete button turns into the restore button, so its caption is
            // read while row 11502 is still current and before the click restores it.
            restoreCaption = w->b_del_rec->text();
            // The answer is queued ahead of the click, since the question is asked and answered
            // while the click is still being handled.
            dialogs.answerNext(mrYes);
            QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        });
        EXPECT_TRUE(deletedHidden);
        EXPECT_TRUE(modifyOffOnDeleted);
        EXPECT_EQ(restoreCaption, QStringLiteral("Visszaállít"));
        ASSERT_FALSE(refusals.isEmpty());
        EXPECT_EQ(refusals.first(), QStringLiteral("Duplicated description!"));
        EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Restoring deleted record - are you sure?")))
            << dialogs.messages().join(u'|').toStdString();
        const QString table = QString::fromLatin1(c.table);
        // The name and the memo share one params_name row. The expected "1/Teszt megjegyzés"
        // therefore shows both that the fresh name was written once and that the memo was kept
        // with it.
        EXPECT_EQ(serverValues(QStringLiteral("select count(*) || '/' || max(memo) from params_name where table_id = "
                                              "'%1' and description = '%2'")
                                   .arg(table.toUpper(), c.fresh)),
                  QStringList{QStringLiteral("1/Teszt megjegyzés")});
        // Follows record_id from the name to the table itself: a name without its row, or with a
        // row marked deleted, would count 0 here.
        EXPECT_EQ(serverValues(QStringLiteral("select count(*) from %1 t join params_name pn on pn.table_id = '%2' and "
                                              "pn.record_id = t.%1_id where pn.description = '%3' and t.deleted "
                                              "is null")
                                   .arg(table, table.toUpper(), c.fresh)),
                  QStringList{QStringLiteral("1")});
        EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, '-') from %1 where %1_id = 11502").arg(table)),
                  QStringList{QStringLiteral("-")});
    }
}

// A shipment type carries a fixed price or a percentage: typing one clears the other,
// and neither is refused before anything is written.
TEST_F(PartsRegistersTest, AShipmentTypeChargesAPriceOrAPercentage)
{
    // Starts with a fixed price of 1800 and a percentage of 0, so entering a percentage later has
    // a price to clear.
    serverSql(QStringLiteral("insert into shipment_type values (11501, 1800, 0, NULL)"));
    serverSql(QStringLiteral("insert into params_name values ('SHIPMENT_TYPE', 1, 11501, NULL, 'Teszt futár', NULL)"));
    QStringList refusals;
    double priceAfterPercent = -1;
    QString caption;
    const choosertest::LanguageFileScope language(0);
    // The cached list other windows read, loaded before the change.
    auto cachedPercent = [] {
        // The data set is fetched anew on each call instead of being kept, so that the second call
        // sees a list loaded again. A missing row gives -1, which cannot be mistaken for a real
        // percentage of 0.
        TDataSet *set = Tbase_datas_modul::Instance()->GetShipmentTypeDS()->DataSet();
        for (int i = 0; i < set->RecordCount(); ++i)
            if (set->ValueAt(i, set->FindField(QStringLiteral("ID"))).toInt() == 11501)
                return set->ValueAt(i, set->FindField(QStringLiteral("PERCENT"))).toDouble();
        return -1.0;
    };
    // This call also fills the cache. Without it the list would be loaded for the first time after
    // the change, and the later check for 4.5 would pass even if the register never dropped an old
    // list.
    ASSERT_EQ(cachedPercent(), 0);
    openFromMenu<Tshipment_type_frm>("Tshipment_type_frm", [&](Tshipment_type_frm *w) {
        // A name without price or percentage is refused on OK. The dialog stays open after that,
        // so it is closed by hand to let the click on New return.
        OnModal<Tshipment_type_insupd_frm> fresh([&](Tshipment_type_insupd_frm *d) {
            caption = d->windowTitle();
            typeInto(d, "ebx_Description", QStringLiteral("Teszt ingyenes"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            d->reject();
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(fresh.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("SHIPMENT_TYPE_ID"), 11501));
        OnModal<Tshipment_type_insupd_frm> change([&](Tshipment_type_insupd_frm *d) {
            setSpin(d, "ce_percent", 4.5);
            // Read before OK, so it shows that the dialog itself cleared the 1800 as soon as 4.5
            // percent was entered, not the server while saving.
            priceAfterPercent = spin(d, "ce_fixprice")->value();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(change.answered());
    });
    EXPECT_EQ(caption, QStringLiteral("Szállítási módok Insert"));
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Nincs minden adat megadva! !")});
    EXPECT_EQ(priceAfterPercent, 0);
    // Closing after the change dropped the cached list: it is read again.
    EXPECT_EQ(cachedPercent(), 4.5);
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from params_name where table_id = 'SHIPMENT_TYPE' and "
                                          "description = 'Teszt ingyenes'")),
              QStringList{QStringLiteral("0")});
    // Both columns are compared together: "0/4.5" proves the old price was overwritten and not
    // merely hidden in the dialog.
    EXPECT_EQ(serverValues(QStringLiteral("select fixed_price || '/' || percent from shipment_type where "
                                          "shipment_type_id = 11501")),
              QStringList{QStringLiteral("0/4.5")});
}

// Margin bands: New proposes the gap after the current band and keeps both values in
// it; a reversed band is refused; Delete removes the band for good.
TEST_F(PartsRegistersTest, MarginBandsStayInTheirGapAndInOrder)
{
    // This test's own bands only.
    serverSql(QStringLiteral("delete from margin_ranges"));
    // With the first band current, the gap runs from 10.01 to 19.99. The numbers typed below are
    // chosen around it: 5 and 25 lie outside, 18, 12 and 19 inside.
    serverSql(QStringLiteral("insert into margin_ranges values (11501, 0, 10), (11502, 20, 30)"));
    double from = -1, to = -1, lowest = -1, highest = -1;
    QStringList reversedRefusals;
    openFromMenu<Tmargin_ranges_frm>("Tmargin_ranges_frm", [&](Tmargin_ranges_frm *w) {
        // New proposes relative to the current row, so the first band has to be chosen before
        // Insert is pressed.
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MARGIN_RANGE_ID"), 11501));
        OnModal<Tmargin_ranges_insupd_frm> reversed([&](Tmargin_ranges_insupd_frm *d) {
            from = spin(d, "ne_from")->value();
            to = spin(d, "ne_to")->value();
            setSpin(d, "ne_from", 5); // below the gap: held at its start
            lowest = spin(d, "ne_from")->value();
            setSpin(d, "ne_to", 25); // above the gap: held at its end
            highest = spin(d, "ne_to")->value();
            // 18 and 12 both lie inside the gap, so the limits of the boxes let them pass and the
            // refusal must come from comparing the two ends on OK. Changing the end to 19 then
            // makes the same dialog acceptable.
            setSpin(d, "ne_from", 18);
            setSpin(d, "ne_to", 12);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            reversedRefusals = dialogs.messages();
            setSpin(d, "ne_to", 19);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        pressKey(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(reversed.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("MARGIN_RANGE_ID"), 11502));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    });
    EXPECT_NEAR(from, 10.01, 1e-6);
    EXPECT_NEAR(to, 19.99, 1e-6);
    EXPECT_NEAR(lowest, 10.01, 1e-6);
    EXPECT_NEAR(highest, 19.99, 1e-6);
    ASSERT_FALSE(reversedRefusals.isEmpty());
    // The list is copied right after the refused OK, so its last entry is the message of that
    // click.
    EXPECT_EQ(reversedRefusals.last(), QStringLiteral("Hibás érték"));
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Valóban törli a kijelölt tételt?")));
    // The new band is stored as 18-19 and the row of 20-30 is gone from the table, not just
    // marked. The clamped values 10.01 and 19.99 were replaced before saving and leave no trace.
    EXPECT_EQ(serverValues(QStringLiteral("select min_margin || '-' || max_margin from margin_ranges order by "
                                          "min_margin")),
              (QStringList{QStringLiteral("0-10"), QStringLiteral("18-19")}));
}

// Age bands of the session's make: New proposes the band after the current one sharing
// its boundary and kept below the next band; Delete marks a band deleted, listed only
// with "Deleted too", and restores it.
TEST_F(PartsRegistersTest, AgeBandsShareBoundariesAndAreRestored)
{
    // The list starts at the session's make (0: the bands without make).
    const int brand = Tdata_mod::Instance()->CurrentBrandId();
    // The value goes into the SQL text unquoted, so a make of 0 has to become the word NULL. The
    // query at the end turns NULL back into 0, which is why its expected strings can use the plain
    // number in both cases.
    const QString brandValue = brand > 0 ? QString::number(brand) : QStringLiteral("NULL");
    // This test's own bands only.
    serverSql(QStringLiteral("delete from vhc_age_category"));
    serverSql(QStringLiteral("insert into vhc_age_category values (11501, 0, 3, %1, NULL), (11502, 5, 8, %1, NULL)")
                  .arg(brandValue));
    int from = -1, to = -1, upper = -1;
    bool hiddenAfterDelete = false, shownWithDeleted = false;
    openFromMenu<Tvhc_age_category_frm>("Tvhc_age_category_frm", [&](Tvhc_age_category_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("VHC_AGE_CATEGORY_ID"), 11501));
        OnModal<Tvhc_age_category_insupd_frm> dialog([&](Tvhc_age_category_insupd_frm *d) {
            auto *toBox = d->findChild<QSpinBox *>(QStringLiteral("ne_to"));
            from = d->findChild<QSpinBox *>(QStringLiteral("ne_from"))->value();
            to = toBox->value();
            // The limit is the start of the next band, 5, although the proposed end is 4. Setting
            // the box to exactly 5 then tests the extreme case: the stored band 3-5 touches both
            // neighbours.
            upper = toBox->maximum();
            toBox->setValue(5);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        ASSERT_TRUE(w->LocateBy(QStringLiteral("VHC_AGE_CATEGORY_ID"), 11502));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        // The same lookup is made twice, before and after the "deleted too" click, so the band is
        // shown to be missing from the list because of its mark and not because the row was lost.
        hiddenAfterDelete = !w->LocateBy(QStringLiteral("VHC_AGE_CATEGORY_ID"), 11502);
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        shownWithDeleted = w->LocateBy(QStringLiteral("VHC_AGE_CATEGORY_ID"), 11502);
    });
    EXPECT_EQ(from, 3);
    EXPECT_EQ(to, 4);
    EXPECT_EQ(upper, 5);
    EXPECT_TRUE(hiddenAfterDelete);
    EXPECT_TRUE(shownWithDeleted);
    // Joined per row as ages, make and deleted mark. The band 5-8 is still stored with 'y', which
    // is what the restore below depends on.
    EXPECT_EQ(serverValues(QStringLiteral("select min_age || '-' || max_age || '/' || coalesce(brand_id, 0) || '/' || "
                                          "coalesce(deleted, '-') from vhc_age_category order by min_age")),
              (QStringList{QStringLiteral("0-3/%1/-").arg(brand), QStringLiteral("3-5/%1/-").arg(brand),
                           QStringLiteral("5-8/%1/y").arg(brand)}));
    // The restore takes the deleted band back.
    openFromMenu<Tvhc_age_category_frm>("Tvhc_age_category_frm", [&](Tvhc_age_category_frm *w) {
        // The register is opened a second time and lists live rows at first, so deleted ones must
        // be switched on before 11502 can be found.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("VHC_AGE_CATEGORY_ID"), 11502));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
    });
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Biztos, hogy visszavonja a rekord törlését?")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValues(QStringLiteral("select coalesce(deleted, '-') from vhc_age_category where "
                                          "vhc_age_category_id = 11502")),
              QStringList{QStringLiteral("-")});
}

// A warehouse that holds stock is not deleted; an empty one is and comes back; New is
// offered for another site only while it has no warehouses.
TEST_F(PartsRegistersTest, WarehousesWithStockStayAndNewWaitsForAnEmptySite)
{
    const int site = Tdata_mod::Instance()->CurrentSiteId();
    ASSERT_GT(site, 0);
    // Two warehouses of the session's site, alike except for the goods: the store row inserted
    // below gives 11501 a quantity of 5, while 11502 stays empty.
    serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id) values "
                             "(11501, 'T51', 'Teszt teli', %1, 1), (11502, 'T52', 'Teszt üres', %1, 1)")
                  .arg(site));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('STOCK', 1, 11501, 'Teszt teli'), ('STOCK', 1, 11502, 'Teszt üres')"));
    serverSql(QStringLiteral("insert into store (store_id, art_id, storetype_id, stock_id, quantyty) values "
                             "(11501, 1, 1, 11501, 5)"));
    // A site without warehouses. Its id equals that of a stock row above, which does no harm
    // because the two are keys of different tables.
    serverSql(QStringLiteral("insert into site (site_id, code, name, site_name) values (11501, 'T51', 'Teszt telep', "
                             "'Teszt telep')"));
    // Takes the lowest other site that has a live warehouse. If there were none, min would give
    // NULL, toInt would make it 0, and the assertion would stop the test before it checked the
    // wrong thing.
    const int otherSite = serverValue(QStringLiteral("select min(site_id) from stock where site_id <> %1 and "
                                                     "deleted is null")
                                          .arg(site))
                              .toInt();
    ASSERT_GT(otherSite, 0);
    // Each flag starts at the opposite of what is expected, so an action that never ran or stopped
    // early fails the checks instead of passing them.
    bool newOnOtherSite = true, newOnEmptySite = false, restoredShown = false;
    openFromMenu<Tstock_frm>("Tstock_frm", [&](Tstock_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("STOCK_ID"), 11501));
        // The question is answered with yes for the full warehouse too; the refusal has to come
        // after the user agreed, because of the stock.
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("STOCK_ID"), 11502));
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("STOCK_ID"), 11502));
        restoredShown = w->b_del_rec->text() == QStringLiteral("Visszaállít");
        w->dbc_site->setCurrentIndex(w->dbc_site->findData(otherSite));
        newOnOtherSite = w->b_new_rec->isEnabled();
        // F2 on the site list chooses the site in the site register.
        OnModal<Tsite_frm> chooser([&](Tsite_frm *sites) {
            // The chooser must be closed on both paths, or the F2 key press below would never
            // return. If the site is not found, the check of SiteId afterwards reports it.
            if (sites->LocateBy(QStringLiteral("SITE_ID"), 11501))
                QTest::mouseClick(sites->b_ok, Qt::LeftButton);
            else
                sites->reject();
        });
        pressKey(w->dbc_site, Qt::Key_F2);
        EXPECT_TRUE(chooser.answered());
        EXPECT_EQ(w->SiteId(), 11501);
        newOnEmptySite = w->b_new_rec->isEnabled();
    });
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Nem törölhető: van készlete")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(restoredShown);
    EXPECT_FALSE(newOnOtherSite);
    EXPECT_TRUE(newOnEmptySite);
    // The number is followed by the deleted mark or a dash: 11501 is untouched and 11502 is marked
    // 'y', so deleting a warehouse keeps its row.
    EXPECT_EQ(serverValues(QStringLiteral("select stock_id || coalesce(deleted, '-') from stock where stock_id in "
                                          "(11501, 11502) order by stock_id")),
              (QStringList{QStringLiteral("11501-"), QStringLiteral("11502y")}));
}

// A transfer flag forces store type 4 and clears the overhead, the other flags and the
// cost centre; the server's refusal of a second transfer warehouse keeps the dialog open.
TEST_F(PartsRegistersTest, TransferFlagsForceTheTransferTypeAndTheServerDecides)
{
    const int site = Tdata_mod::Instance()->CurrentSiteId();
    ASSERT_GT(site, 0);
    // This test's own transfer warehouse is the site's only one.
    serverSql(QStringLiteral("update stock set site_move = null, brand_move = null"));
    // With the other flags just cleared, this row is the one the server must find when a second
    // site transfer warehouse is saved.
    serverSql(QStringLiteral("insert into stock (stock_id, code, name, site_id, storetype_id, site_move) values "
                             "(11503, 'T53', 'Teszt átadó', %1, 4, 'y')")
                  .arg(site));
    serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                             "('STOCK', 1, 11503, 'Teszt átadó')"));
    int typeWhileFlagged = 0;
    bool typeLocked = false, overheadCleared = false, exciseCleared = false, brandMoveLocked = false,
         unlockedAfter = false, stayedOpen = false;
    QStringList refusals;
    openFromMenu<Tstock_frm>("Tstock_frm", [&](Tstock_frm *w) {
        OnModal<Tstock_insupd_frm> dialog([&](Tstock_insupd_frm *d) {
            typeInto(d, "ebx_Description", QStringLiteral("Teszt második átadó"));
            auto *type = d->findChild<QComboBox *>(QStringLiteral("cb_storetype"));
            type->setCurrentIndex(type->findData(1));
            // Type 1, an overhead of 12 and the excise flag are set first so that the transfer
            // flag has something to override; on an untouched form the checks for cleared fields
            // would prove nothing.
            d->findChild<QDoubleSpinBox *>(QStringLiteral("ne_rezsi"))->setValue(12);
            auto *excise = d->findChild<QCheckBox *>(QStringLiteral("cbx_excise"));
            excise->setChecked(true);
            auto *siteMove = d->findChild<QCheckBox *>(QStringLiteral("cbx_site_move"));
            // click acts like the user and also emits clicked, while setChecked would only change
            // the state and emit toggled.
            siteMove->click();
            typeWhileFlagged = type->currentData().toInt();
            typeLocked = !type->isEnabled();
            overheadCleared = d->findChild<QDoubleSpinBox *>(QStringLiteral("ne_rezsi"))->value() == 0;
            exciseCleared = !excise->isChecked() && !excise->isEnabled();
            brandMoveLocked = !d->findChild<QCheckBox *>(QStringLiteral("cbx_brand_move"))->isEnabled();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // Copied before the dialog is used further, so the later check for exactly one message
            // covers the refused save alone.
            refusals = dialogs.messages();
            stayedOpen = d->isVisible();
            siteMove->click();
            unlockedAfter = type->isEnabled() && excise->isEnabled();
            // The brand flag was cleared on all warehouses above, so no other one competes and
            // this save goes through after the site flag was refused.
            d->findChild<QCheckBox *>(QStringLiteral("cbx_brand_move"))->click();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
    });
    EXPECT_EQ(typeWhileFlagged, 4);
    EXPECT_TRUE(typeLocked);
    EXPECT_TRUE(overheadCleared);
    EXPECT_TRUE(exciseCleared);
    EXPECT_TRUE(brandMoveLocked);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(unlockedAfter);
    ASSERT_EQ(refusals.size(), 1) << refusals.join(u'|').toStdString();
    EXPECT_TRUE(refusals.first().startsWith(QStringLiteral("A telephelynek csak egy telepközi átadó raktára")));
    // A single row is expected, so the refused attempt left nothing behind. It reads type 4, no
    // site flag, brand flag 'y', overhead 0 and the session's site, with type 4 coming from the
    // flag and not from the 1 chosen earlier.
    EXPECT_EQ(serverValues(QStringLiteral("select s.storetype_id || '/' || coalesce(s.site_move, '-') || '/' || "
                                          "coalesce(s.brand_move, '-') || '/' || s.rezsi || '/' || s.site_id from stock "
                                          "s join params_name p on p.table_id = 'STOCK' and p.record_id = s.stock_id "
                                          "where p.description = 'Teszt második átadó'")),
              QStringList{QStringLiteral("4/-/y/0/%1").arg(site)});
}

// The maker codes of this test only (the list is the session's cached one).
QStringList vinCodes(TZcxGridDBTableView *tv)
{
    // Compares the prefix without regard to case because a pasted code keeps its small letters
    // until it is saved. The codes come back in grid order, so a caller that expects several has
    // to sort them.
    QStringList out;
    TZcxGridDBColumn *column = tv->ColumnByFieldName(QStringLiteral("WMI"));
    for (int row = 0; row < tv->RowCount(); ++row)
        if (tv->CellText(row, column->Index()).startsWith(QLatin1String("T9"), Qt::CaseInsensitive))
            out << tv->CellText(row, column->Index());
    return out;
}

// Pasted links are saved together; a refused save keeps them for correction, a pasted
// link deleted before saving calls nothing, and closing without saving drops them.
TEST_F(PartsRegistersTest, PastedMakeLinksAreSavedTogetherOrDropped)
{
    QStringList afterRefusal, afterClose;
    bool saveStillOn = false, saveOffAfter = true;
    QList<choosertest::Sent> deleteCalls;
    openFromMenu<Tvin_wmi_brand_frm>("Open_vin_wmi_brand", [&](Tvin_wmi_brand_frm *w) {
        // A tab parts code and make, a line break parts the links. "Nincs ilyen" is no known make,
        // so the save is refused as a whole and the good link t9a stays unsaved beside T9B.
        w->tv->PasteText(QStringLiteral("t9a\tFORD\nT9B\tNincs ilyen\n"));
        ASSERT_TRUE(w->b_save->isEnabled());
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        afterRefusal = vinCodes(w->tv);
        saveStillOn = w->b_save->isEnabled();
        // The refused link goes before it was ever saved.
        TZcxGridDBColumn *column = w->tv->ColumnByFieldName(QStringLiteral("WMI"));
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, column->Index()) == QLatin1String("T9B"))
                w->tv->SetFocusedRowIndex(row);
        // Empties the record of sent calls, so that what is taken after the delete belongs to the
        // delete alone. Calls that do not concern these links are then filtered out by method
        // name.
        takeSent();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        for (const choosertest::Sent &s : takeSent())
            if (s.method.contains(QLatin1String("vin_wmi"), Qt::CaseInsensitive))
                deleteCalls << s;
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        saveOffAfter = !w->b_save->isEnabled();
        // Left unsaved on purpose: openFromMenu closes the window after this action, and the next
        // opening must show T9A but not T9C.
        w->tv->PasteText(QStringLiteral("T9C\tKIA\n"));
    });
    openFromMenu<Tvin_wmi_brand_frm>("Open_vin_wmi_brand",
                                     [&](Tvin_wmi_brand_frm *w) { afterClose = vinCodes(w->tv); });
    afterRefusal.sort(Qt::CaseInsensitive);
    // The small letters of t9a show that the refused save did not even rewrite the code; it
    // appears as T9A once the second save has succeeded.
    EXPECT_EQ(afterRefusal, (QStringList{QStringLiteral("t9a"), QStringLiteral("T9B")}));
    EXPECT_TRUE(saveStillOn);
    EXPECT_TRUE(deleteCalls.isEmpty());
    EXPECT_TRUE(saveOffAfter);
    EXPECT_EQ(afterClose, QStringList{QStringLiteral("T9A")});
    EXPECT_EQ(serverValues(QStringLiteral("select v.wmi || '/' || b.brand from vin_wmi_brand v join ncar_brand b on "
                                          "b.brand_id = v.brand_id where v.wmi like 'T9%' order by v.wmi")),
              QStringList{QStringLiteral("T9A/FORD")});
}

// One link through the dialog: the code in capitals, the make by its name; a modified
// link keeps its code and takes the new make; a saved link is deleted on the server.
TEST_F(PartsRegistersTest, AMakeLinkIsWrittenModifiedAndDeleted)
{
    QStringList shown;
    bool codeLocked = false;
    openFromMenu<Tvin_wmi_brand_frm>("Open_vin_wmi_brand", [&](Tvin_wmi_brand_frm *w) {
        OnModal<Tvin_wmi_brand_insupd_frm> fresh([&](Tvin_wmi_brand_insupd_frm *d) {
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton); // both fields are required
            d->ebx_Code->setFocus();
            QTest::keyClicks(d->ebx_Code, QStringLiteral("t9d"));
            d->TBrand->setText(QStringLiteral("kia"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        EXPECT_TRUE(fresh.answered());
        shown = vinCodes(w->tv);
        OnModal<Tvin_wmi_brand_insupd_frm> change([&](Tvin_wmi_brand_insupd_frm *d) {
            codeLocked = d->ebx_Code->isReadOnly();
            d->TBrand->setText(QStringLiteral("MAZDA"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        // No row is chosen first, so the test relies on the link just added being the current one.
        QTest::mouseClick(w->b_modify, Qt::LeftButton);
        EXPECT_TRUE(change.answered());
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("T9D")});
    EXPECT_TRUE(codeLocked);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first(), QStringLiteral("Kérem, töltse ki a kötelező mezőket!\nKód"));
    // One row with the code T9D and the new make: the change replaced the make KIA in the same
    // link and did not add a second one.
    EXPECT_EQ(serverValues(QStringLiteral("select v.wmi || '/' || b.brand from vin_wmi_brand v join ncar_brand b on "
                                          "b.brand_id = v.brand_id where v.wmi like 'T9%'")),
              QStringList{QStringLiteral("T9D/MAZDA")});
    // Opening the register again loads the link from the server, so this delete works on a saved
    // link, unlike the pasted one in the test before.
    openFromMenu<Tvin_wmi_brand_frm>("Open_vin_wmi_brand", [&](Tvin_wmi_brand_frm *w) {
        TZcxGridDBColumn *column = w->tv->ColumnByFieldName(QStringLiteral("WMI"));
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, column->Index()) == QLatin1String("T9D"))
                w->tv->SetFocusedRowIndex(row);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
    });
    EXPECT_EQ(serverValues(QStringLiteral("select count(*) from vin_wmi_brand where wmi like 'T9%'")),
              QStringList{QStringLiteral("0")});
}

// The stat codes of the vehicle-age discount: a code typed in place is required and
// saved in capitals; pasted codes are saved once each; a saved code is deleted.
TEST_F(PartsRegistersTest, DiscountStatCodesAreEnteredPastedAndDeleted)
{
    QStringList emptyRefusal;
    bool panelLockedWhileEditing = false;
    // This window is opened by a function of its own and not through openFromMenu, so the action
    // has to close it itself at the end.
    OnModal<Tdiscount_statcode_frm> user([&](Tdiscount_statcode_frm *w) {
        QTest::mouseClick(w->b_new, Qt::LeftButton);
        panelLockedWhileEditing = !w->b_save->isEnabled() && !w->b_new->isEnabled() && w->e_code->isVisible();
        QTest::mouseClick(w->b_editor_ok, Qt::LeftButton);
        emptyRefusal = dialogs.messages();
        QTest::keyClicks(w->e_code, QStringLiteral("t9x"));
        QTest::mouseClick(w->b_editor_ok, Qt::LeftButton);
        // T9Y is pasted twice and T9X was already typed in, so of three pasted lines one new code
        // remains. After T9X is deleted, the server must hold T9Y exactly once.
        w->tv->PasteText(QStringLiteral("T9Y\nT9X\nT9Y\n"));
        ASSERT_TRUE(w->b_save->isEnabled());
        QTest::mouseClick(w->b_save, Qt::LeftButton);
        TZcxGridDBColumn *column = w->tv->ColumnByFieldName(QStringLiteral("CODE"));
        for (int row = 0; row < w->tv->RowCount(); ++row)
            if (w->tv->CellText(row, column->Index()) == QLatin1String("T9X"))
                w->tv->SetFocusedRowIndex(row);
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_delete, Qt::LeftButton);
        w->reject();
    });
    ShowDiscountStatcodes(nullptr);
    EXPECT_TRUE(user.answered());
    EXPECT_TRUE(panelLockedWhileEditing);
    EXPECT_EQ(emptyRefusal, QStringList{QStringLiteral("Nincs minden adat megadva! !")});
    EXPECT_EQ(serverValues(QStringLiteral("select code from discount_statcodes where code like 'T9%' order by code")),
              QStringList{QStringLiteral("T9Y")});
}

// The parts discount of an age band is one percentage in the band's rows of the
// discount stat codes; with no stat code listed the server refuses it and the dialog
// stays open.
TEST_F(PartsRegistersTest, AnAgeBandsPartsDiscountReachesItsStatCodes)
{
    serverSql(QStringLiteral("insert into vhc_age_category values (11511, 20, 25, NULL, NULL)"));
    // An empty list leaves the discount no stat code to be stored under, which brings about the
    // refusal in the first dialog.
    serverSql(QStringLiteral("delete from discount_statcodes"));
    double shownFirst = -1, shownAgain = -1;
    bool stayedOpen = false;
    OnModal<Tvhc_age_category_discount_frm> refused([&](Tvhc_age_category_discount_frm *d) {
        d->ne_discount->setValue(4);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        stayedOpen = d->isVisible();
        d->reject();
    });
    EditVhcAgeDiscount(11511, 20, 25);
    EXPECT_TRUE(refused.answered());
    EXPECT_TRUE(stayedOpen);
    // The stat code must exist before it can be listed for discounts. Its type does not matter
    // here, so the lowest one present is taken.
    serverSql(QStringLiteral("insert into user_statcode (statcode_id, statcodetype_id, statcode, name) values "
                             "(11511, (select min(statcodetype_id) from statcode_type), 'T9K', 'Teszt kód')"));
    serverSql(QStringLiteral("insert into discount_statcodes (code) values ('T9K')"));
    OnModal<Tvhc_age_category_discount_frm> first([&](Tvhc_age_category_discount_frm *d) {
        // Still 0 although 4 was entered in the refused dialog, so nothing of that attempt was
        // kept.
        shownFirst = d->ne_discount->value();
        d->ne_discount->setValue(7.5);
        QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
    });
    EditVhcAgeDiscount(11511, 20, 25);
    QString caption, band;
    const choosertest::LanguageFileScope language(0);
    OnModal<Tvhc_age_category_discount_frm> again([&](Tvhc_age_category_discount_frm *d) {
        shownAgain = d->ne_discount->value();
        band = d->lbl_category->text();
        // The caption is found through the form layout, as the label that belongs to the discount
        // field. If the layout or the label is missing, the text stays empty and the comparison
        // fails.
        if (auto *form = d->findChild<QFormLayout *>())
            if (auto *label = qobject_cast<QLabel *>(form->labelForField(d->ne_discount)))
                caption = label->text();
        d->reject();
    });
    EditVhcAgeDiscount(11511, 20, 25);
    // The field's caption in the desk's language, under the band it belongs to.
    EXPECT_EQ(caption, QStringLiteral("Szervíz cikk eng."));
    EXPECT_EQ(band, QStringLiteral("20 - 25"));
    EXPECT_EQ(shownFirst, 0);
    EXPECT_EQ(shownAgain, 7.5) << errors.join(u'|').toStdString() << dialogs.messages().join(u'|').toStdString();
    // One row for the one listed code, holding 7.5. The 11511 shown is the stat code's id, which
    // was given the same number as the age band.
    EXPECT_EQ(serverValues(QStringLiteral("select statcode_id || '/' || service_part_disc from discount where "
                                          "vhc_age_category_id = 11511")),
              QStringList{QStringLiteral("11511/7.5")});
}

} // namespace
