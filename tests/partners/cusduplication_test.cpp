// The duplicate partner search against the reference server: pairs of partners the
// server counts as one party listed by groups, a mark narrowing the list to its group,
// the merge of the archived partner into the remaining one, and a protected partner
// refused.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zstdctrls.h"
#include "partners/cusduplication.h"
#include "rpc/memtable.h"

#include <QCheckBox>
#include <QSpinBox>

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
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_osszevez")), QStringLiteral("0"));
    EXPECT_EQ(shownIds(), (QStringList{"101", "151"}));
}
