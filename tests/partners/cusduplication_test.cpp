// The duplicate partner search against the reference server: pairs of partners the
// server counts as one party listed by groups, a mark narrowing the list to its group,
// the merge of the archived partner into the remaining one, and a protected partner
// refused.

#include "partnerregisterfixture.h"
#include "qtwait.h"
#include "../vehiclesales/waitwindowwatch.h"

#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "controls/controlhelpers.h"
#include "controls/zgrid.h"
#include "partners/cusduplication.h"
#include "partners/customerform.h"
#include "rpc/memtable.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QSpinBox>
#include <QTest>

namespace {

using qiro::test::click;
using qiro::test::typeText;

class CusDuplicationTest : public PartnerRegisterTest
{
protected:
    void SetUp() override
    {
        PartnerRegisterTest::SetUp();
        // A second record of Kiss Márta and one of Kovács Péter, as a careless entry makes them.
        for (const auto &[id, of, name] : {std::tuple{150, 112, "KISS MÁRTA"}, std::tuple{151, 101, "Kovács  Péter"}})
            serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_city, cus_address, cus_postcode, "
                                     "country_code_id) select %1, '%3', cus_city, cus_address, cus_postcode, "
                                     "country_code_id from customer where cus_id = %2")
                          .arg(id)
                          .arg(of)
                          .arg(QString::fromUtf8(name)));
        window = std::make_unique<TfrmCusDuplication>();
        window->show();
    }
    void TearDown() override
    {
        window.reset();
        PartnerRegisterTest::TearDown();
    }

    void focus(int cusId)
    {
        ASSERT_TRUE(window->mdSearch()->Locate(QStringLiteral("cus_id"), cusId, TLocateOptions())) << cusId;
    }
    QStringList shownIds()
    {
        QStringList ids;
        TZMemTable *rows = window->mdSearch();
        for (rows->First(); !rows->Eof(); rows->Next())
            ids << rows->FieldByName(QStringLiteral("cus_id"))->AsString();
        ids.sort();
        return ids;
    }

    std::unique_ptr<TfrmCusDuplication> window;
};

} // namespace

TEST_F(CusDuplicationTest, AGroupIsMarkedAndItsArchivedPartnerMergedIntoTheRemainingOne)
{
    TfrmCusDuplication *w = window.get();
    click(w->btn_search);
    ASSERT_EQ(shownIds(), (QStringList{"101", "112", "150", "151"})) << dialogs.messages().join(u'|').toStdString();

    // The name narrows the search; it reaches the server as a parameter.
    w->e_search_full_name->setFocus();
    typeText(w->e_search_full_name, QStringLiteral("kiss"));
    click(w->btn_search);
    EXPECT_EQ(shownIds(), (QStringList{"112", "150"}));
    w->e_search_full_name->clear();
    click(w->btn_search);

    focus(150);
    click(w->btnSetSource);
    EXPECT_EQ(shownIds(), (QStringList{"112", "150"})); // only the marked partner's group
    EXPECT_FALSE(w->btnConcatenate->isEnabled());
    focus(112);
    click(w->btnSetTarget);
    ASSERT_TRUE(w->btnConcatenate->isEnabled());
    dialogs.answerNext(mrYes);
    click(w->btnConcatenate);
    EXPECT_EQ(shownIds(), QStringList{"112"});
    EXPECT_EQ(w->TargetCusId, 112);
    EXPECT_FALSE(w->btnConcatenate->isEnabled());
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from customer where cus_id = 150")), QStringLiteral("y"));
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_osszevez where regi_cus_id = 150 and "
                                         "uj_cus_id = 112")),
              QStringLiteral("1"));

    click(w->btnClearSelection);
    EXPECT_EQ(shownIds(), (QStringList{"101", "112", "151"}));
}

TEST_F(CusDuplicationTest, APartnerTheProgramUsesIsNotMergedAway)
{
    serverSql(QStringLiteral("update system_params set num_value = 101 where code = 'receipt_customer'"));
    TfrmCusDuplication *w = window.get();
    click(w->btn_search);
    focus(101);
    click(w->btnSetSource);
    focus(151);
    click(w->btnSetTarget);
    click(w->btnConcatenate);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("Nyugtás vevő")))
        << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_osszevez where regi_cus_id in (101, 151)")),
              QStringLiteral("0"));
    EXPECT_EQ(shownIds(), (QStringList{"101", "151"}));
}

TEST_F(CusDuplicationTest, TheMarkedPartnersCardsAreShownSideBySideWithTheirDifferences)
{
    TfrmCusDuplication *w = window.get();
    click(w->btn_search);
    ASSERT_TRUE(w->btnData->isEnabled());
    ASSERT_TRUE(w->btnList->isEnabled());
    // A double click marks the remaining partner and shows its card beside the list.
    focus(151);
    const int row = w->tvSearch->FocusedRowIndex();
    ASSERT_GE(row, 0);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    const QRect cell = w->tvSearch->visualRect(w->tvSearch->model()->index(row, 3));
    QTest::mouseClick(w->tvSearch->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(w->tvSearch->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(w->TargetCusId, 151);
    TfrmCustomer *remaining = w->Card(true);
    ASSERT_NE(remaining, nullptr) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(remaining->isVisible());
    EXPECT_FALSE(remaining->isModal());
    EXPECT_EQ(remaining->CurrentCusId, 151);
    EXPECT_TRUE(remaining->windowTitle().contains(QStringLiteral("Megmaradó partner"))) << remaining->windowTitle().toStdString();
    EXPECT_EQ(w->Card(false), nullptr);

    // The partner to archive: both cards, their differing fields painted.
    focus(101);
    click(w->btnSetSource);
    click(w->btnData);
    TfrmCustomer *archived = w->Card(false);
    ASSERT_NE(archived, nullptr);
    EXPECT_EQ(archived->CurrentCusId, 101);
    EXPECT_EQ(w->Card(true), remaining);
    const QStringList differing =
        HighlightDifferences(remaining->ts_customer_data, archived->ts_customer_data, CompareOnlyColor());
    ASSERT_FALSE(differing.isEmpty());
    QWidget *field = remaining->ts_customer_data->findChild<QWidget *>(differing.first());
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->palette().color(field->backgroundRole()), QColor(Qt::yellow)) << differing.join(u',').toStdString();

    // Closing the archived card takes the highlight away; clearing the marks closes the other.
    archived->close();
    QIRO_WAIT_EQ(w->Card(false), nullptr, 5000);
    EXPECT_NE(field->palette().color(field->backgroundRole()), QColor(Qt::yellow));
    click(w->btnClearSelection);
    QIRO_WAIT_EQ(w->Card(true), nullptr, 5000);
}

// The window takes the screen; its search waits in the wait window. A mark moved to the
// other side closes the card of the side it left, and a new search, which clears the
// marks, closes the cards that are still open.
TEST_F(CusDuplicationTest, ASearchWaitsAndAMovedMarkOrANewSearchClosesTheCardsItLeaves)
{
    TfrmCusDuplication *w = window.get();
    EXPECT_TRUE(w->windowState() & Qt::WindowMaximized);
    {
        vhcsalestest::TWaitWindowWatch watch;
        click(w->btn_search);
        EXPECT_EQ(watch.texts, QStringList{QStringLiteral("Adatok betöltése...")});
        EXPECT_FALSE(vhcsalestest::TWaitWindowWatch::anyLeftOpen());
    }
    ASSERT_EQ(shownIds(), (QStringList{"101", "112", "150", "151"})) << dialogs.messages().join(u'|').toStdString();

    focus(151);
    click(w->btnSetTarget);
    click(w->btnData);
    ASSERT_NE(w->Card(true), nullptr) << dialogs.messages().join(u'|').toStdString();
    // The remaining partner marked for archiving instead: its remaining card goes.
    focus(151);
    click(w->btnSetSource);
    EXPECT_EQ(w->TargetCusId, 0);
    EXPECT_EQ(w->SourceCusId, 151);
    QIRO_WAIT_EQ(w->Card(true), nullptr, 5000);

    click(w->btnData);
    ASSERT_NE(w->Card(false), nullptr) << dialogs.messages().join(u'|').toStdString();
    click(w->btn_search);
    EXPECT_EQ(w->SourceCusId, 0);
    QIRO_WAIT_EQ(w->Card(false), nullptr, 5000);
    EXPECT_EQ(shownIds(), (QStringList{"101", "112", "150", "151"}));
}

// The pairs keep their order by group: only the statistical number sorts; typing in the
// list finds a name.
TEST_F(CusDuplicationTest, OnlyTheStatisticalNumberSortsAndTypingFindsAName)
{
    TfrmCusDuplication *w = window.get();
    click(w->btn_search);
    ASSERT_EQ(shownIds(), (QStringList{"101", "112", "150", "151"})) << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
    QHeaderView *header = w->tvSearch->horizontalHeader();
    const auto clickHeader = [&](const char *field) {
        TZcxGridDBColumn *column = w->tvSearch->ColumnByFieldName(QString::fromLatin1(field));
        const int section = column->Index();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                          QPoint(header->sectionViewportPosition(section) + 10, header->height() / 2));
        return column->SortOrder();
    };
    EXPECT_EQ(clickHeader("cus_name"), qiro::grid::SortOrder::None);
    EXPECT_EQ(clickHeader("cus_city"), qiro::grid::SortOrder::None);
    EXPECT_NE(clickHeader("ksh_ico"), qiro::grid::SortOrder::None);
    EXPECT_FALSE(w->tvSearch->ColumnByFieldName(QStringLiteral("synonym_name"))->VisibleForCustomization());

    w->tvSearch->setFocus();
    w->tvSearch->SetFocusedRowIndex(0);
    w->tvSearch->setCurrentIndex(w->tvSearch->model()->index(0, w->tvSearch->ColumnByFieldName(
                                                                        QStringLiteral("ksh_ico"))->Index()));
    QTest::keyClicks(w->tvSearch, QStringLiteral("KOV"));
    EXPECT_TRUE(w->mdSearch()->FieldByName(QStringLiteral("cus_name"))->AsString().startsWith(QStringLiteral("Kov")))
        << w->mdSearch()->FieldByName(QStringLiteral("cus_name"))->AsString().toStdString();
}

// A card shown beside the list stays there after its edit is saved, showing the saved
// partner again; "Mégsem" of an edit closes it.
TEST_F(CusDuplicationTest, ACardBesideTheListStaysOpenAfterItsSave)
{
    TfrmCusDuplication *w = window.get();
    click(w->btn_search);
    focus(151);
    click(w->btnSetTarget);
    click(w->btnData);
    TfrmCustomer *remaining = w->Card(true);
    ASSERT_NE(remaining, nullptr) << dialogs.messages().join(u'|').toStdString();
    ASSERT_EQ(remaining->pc_main->currentWidget(), remaining->ts_customer_data);
    ASSERT_TRUE(remaining->b_update->isEnabled());
    click(remaining->b_update);
    ASSERT_TRUE(remaining->b_save->isEnabled()) << dialogs.messages().join(u'|').toStdString();
    remaining->e_place->setFocus();
    remaining->e_place->selectAll();
    typeText(remaining->e_place, QStringLiteral("ügyvezető"));
    click(remaining->b_save);
    EXPECT_EQ(serverValue(QStringLiteral("select cus_place from customer where cus_id = 151")),
              QStringLiteral("ügyvezető"));
    QCoreApplication::sendPostedEvents();
    ASSERT_EQ(w->Card(true), remaining) << dialogs.messages().join(u'|').toStdString();
    EXPECT_TRUE(remaining->isVisible());
    EXPECT_EQ(remaining->pc_main->currentWidget(), remaining->ts_customer_data);
    EXPECT_EQ(remaining->CurrentCusId, 151);
    EXPECT_EQ(remaining->e_place->text(), QStringLiteral("ügyvezető"));
    EXPECT_FALSE(remaining->b_save->isEnabled());
    EXPECT_TRUE(remaining->b_update->isEnabled());

    click(remaining->b_update);
    ASSERT_TRUE(remaining->b_save->isEnabled());
    click(remaining->b_cancel);
    QIRO_WAIT_EQ(w->Card(true), nullptr, 5000);
}

// With the program's language file the window names its field and columns as the
// partner's (the file keeps the vehicle owner's texts under some of the ids once used).
TEST_F(CusDuplicationTest, TheCaptionsReadAsThePartnersInTheLanguageFile)
{
    choosertest::LanguageFileScope language(0);
    TfrmCusDuplication shown;
    QStringList captions;
    for (int c = 0; c < shown.tvSearch->ColumnCount(); ++c)
        if (shown.tvSearch->GetColumn(c)->Visible())
            captions << shown.tvSearch->GetColumn(c)->Caption();
    EXPECT_EQ(captions.mid(0, 6), (QStringList{QStringLiteral("Azonosító"), QStringLiteral("Név"),
                                               QStringLiteral("Ir.szám"), QStringLiteral("Település"),
                                               QStringLiteral("Cím"), QStringLiteral("Telefon")}))
        << captions.join(u'|').toStdString();
    QStringList labels;
    for (QLabel *label : shown.findChildren<QLabel *>())
        labels << label->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Név"))) << labels.join(u'|').toStdString();
    EXPECT_FALSE(labels.contains(QStringLiteral("Tulajdonosa")));
}

// Which records the search counts as a second record of Kovács Péter (Budapest, Bartók
// Béla út 44.): the name, city and address are compared in their search form (case,
// accents, blanks and punctuation do not count), every one of the three must agree and
// a deleted record is no duplicate.
TEST_F(CusDuplicationTest, WhichRecordsCountAsTheSameParty)
{
    const struct
    {
        const char *name, *city, *address;
        bool deleted, listed;
    } cases[] = {
        {"KOVÁCS PÉTER", "Budapest", "Bartók Béla út 44.", false, true},
        {"Kovacs Peter", "BUDAPEST", "Bartok Bela ut 44", false, true},
        {"Kovács-Péter", "Budapest ", "Bartók Béla út 44", false, true},
        {"Kovács Péter", "Szeged", "Bartók Béla út 44.", false, false},
        {"Kovács Péter", "Budapest", "Bartók Béla út 45.", false, false},
        {"Kovács Pál", "Budapest", "Bartók Béla út 44.", false, false},
        {"Kovács Péter", "Budapest", "Bartók Béla út 44.", true, false},
    };
    serverSql(QStringLiteral("delete from customer where cus_id = 151"));
    serverSql(QStringLiteral("insert into customer (cus_id, cus_name, cus_postcode, country_code_id) "
                             "values (160, 'x', '1117', 1)"));
    TfrmCusDuplication *w = window.get();
    for (const auto &c : cases) {
        serverSql(QStringLiteral("update customer set cus_name = '%1', cus_city = '%2', cus_address = '%3', "
                                 "deleted = %4 where cus_id = 160")
                      .arg(QString::fromUtf8(c.name), QString::fromUtf8(c.city), QString::fromUtf8(c.address),
                           c.deleted ? QStringLiteral("'y'") : QStringLiteral("null")));
        w->e_search_full_name->setText(QStringLiteral("kovacs"));
        click(w->btn_search);
        const QStringList ids = shownIds();
        EXPECT_EQ(ids.contains(QStringLiteral("160")), c.listed) << c.name << " / " << c.city << " / " << c.address
                                                                  << ": " << ids.join(u',').toStdString();
        EXPECT_EQ(ids.contains(QStringLiteral("101")), c.listed) << c.name;
    }
}
