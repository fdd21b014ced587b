// A part's search code against the reference server: the barcode proposal only for an
// empty barcode, an old number equal to a part number refused, a factory number of
// another part refused while the part's own is accepted, and a change of type written
// in place of the old code.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "parts/master/article/searchcodechose.h"

#include <QComboBox>
#include <QLineEdit>

using choosertest::OnModal;

namespace {

class SearchCodeTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        serverSql(QStringLiteral("insert into article (art_id, art_number, art_name, artgroup_id, tax_id) values "
                                 "(57201, 'T57-SC1', 'Teszt kódos', 1, 1), (57202, 'T57-SC2', 'Teszt másik', 1, 1)"));
        serverSql(QStringLiteral("insert into art_search (art_id, searchtype_code, searchvalue) values "
                                 "(57201, '2', 'F-57201'), (57202, '2', 'F-57202')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
    }
    QString codes(int part)
    {
        return serverValue(QStringLiteral("select group_concat(searchtype_code || ':' || searchvalue, ',') from "
                                          "(select * from art_search where art_id = %1 order by searchtype_code, "
                                          "searchvalue)")
                               .arg(part));
    }
};

TEST_F(SearchCodeTest, RefusalsAndTheWrittenCode)
{
    // A new barcode: the proposal fills in the part number; an old number that is a
    // part's number is refused first.
    bool proposalShown = false, proposalHiddenWithValue = true, stayedOnPartNumber = false;
    OnModal<TSearchcode_chose_frm> newCode([&](TSearchcode_chose_frm *w) {
        w->Edit1->setText(QStringLiteral("T57-SC2"));
        QTest::mouseClick(w->Button11, Qt::LeftButton);
        stayedOnPartNumber = w->isVisible();
        w->Edit1->clear();
        w->SetSearchType(3);
        proposalShown = w->b_barcode_gen->isVisibleTo(w);
        QTest::mouseClick(w->b_barcode_gen, Qt::LeftButton);
        proposalHiddenWithValue = w->b_barcode_gen->isVisibleTo(w);
        QTest::mouseClick(w->Button11, Qt::LeftButton);
    });
    int type = 1;
    QString value;
    ASSERT_TRUE(ChooseSearchCode(57201, QStringLiteral("T57-SC1"), type, value));
    EXPECT_TRUE(stayedOnPartNumber);
    EXPECT_TRUE(proposalShown);
    EXPECT_FALSE(proposalHiddenWithValue);
    EXPECT_EQ(type, 3);
    EXPECT_EQ(value, QStringLiteral("T57-SC1"));
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Ez az érték egy létező cikkszám!")).size(), 1);
    EXPECT_EQ(codes(57201), QStringLiteral("2:F-57201,3:T57-SC1"));

    // Another part's factory number is refused; the part's own value is accepted, and
    // the change of type replaces the old code.
    bool stayedOnDuplicate = false;
    OnModal<TSearchcode_chose_frm> change([&](TSearchcode_chose_frm *w) {
        w->Edit1->setText(QStringLiteral("F-57202"));
        QTest::mouseClick(w->Button11, Qt::LeftButton);
        stayedOnDuplicate = w->isVisible();
        w->Edit1->setText(QStringLiteral("F-57201"));
        w->SetSearchType(3);
        QTest::mouseClick(w->Button11, Qt::LeftButton);
    });
    type = 2;
    value = QStringLiteral("F-57201");
    ASSERT_TRUE(ChooseSearchCode(57201, QString(), type, value));
    EXPECT_TRUE(stayedOnDuplicate);
    EXPECT_EQ(dialogs.messages().filter(QStringLiteral("Ez a keresési érték már egy másik cikknél szerepel!")).size(),
              1);
    EXPECT_EQ(codes(57201), QStringLiteral("3:F-57201,3:T57-SC1"));
    EXPECT_EQ(codes(57202), QStringLiteral("2:F-57202"));
}

} // namespace
