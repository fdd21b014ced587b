// The head-field editor of a file format on the definition window's data sets (memory
// tables here): new and edited rows, the fields refused twice or used by a line item of
// an import format, and the value control each field takes.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zdbctrls.h"
#include "controls/zstdctrls.h"
#include "exchange/common/exchangemodule.h"
#include "exchange/common/exchangeservices.h"
#include "exchange/jobs/headfields.h"
#include "rpc/memtable.h"

using namespace choosertest;

namespace {

// The kind depends on the pair, not on the field alone: artgroup_id is a PartGroup for
// supplier_partlist but Plain for shipment_read, and brand_id is the other way round. The
// invoice_out case shows that even cus_guid is Plain under another process type.
TEST(HeadFieldValueKind, FollowsTheProcessTypeAndTheField)
{
    const struct
    {
        const char *process, *field;
        THeadFieldValueKind kind;
    } cases[] = {
        {"supplier_partlist", "artgroup_id", THeadFieldValueKind::PartGroup},
        {"supplier_partlist", "cus_guid", THeadFieldValueKind::Supplier},
        {"shipment_read", "cus_guid", THeadFieldValueKind::Supplier},
        {"supplier_partlist", "user_statcode_type", THeadFieldValueKind::StatcodeType},
        {"supplier_partlist", "currency_code_sellprice", THeadFieldValueKind::Currency},
        {"shipment_read", "currency_code", THeadFieldValueKind::Currency},
        {"shipment_read", "brand_id", THeadFieldValueKind::Brand},
        {"shipment_read", "artgroup_id", THeadFieldValueKind::Plain},
        {"supplier_partlist", "brand_id", THeadFieldValueKind::Plain},
        {"invoice_out", "cus_guid", THeadFieldValueKind::Plain},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeadFieldValueKind(QString::fromLatin1(c.process), QString::fromLatin1(c.field)), c.kind)
            << c.process << " " << c.field;
}

// Holds the four data sets the editor works on. The tests pass them by pointer through request()
// and then look for the result in heads, which the editor changes in place.
class HeadFieldsTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterExchangeModule();
        table(types, {"field_type_id", "description"}, {{"1", "Szöveg"}, {"2", "Szám"}});
        table(catalogue, {"field_id", "field_description"},
              {{"artgroup_id", "Cikkcsoport"}, {"price_factor", "Árszorzó"}, {"discount", "Engedmény"},
               {"valid_from", "Érvényesség kezdete"}});
        // valid_from is in the catalogue and among the line items but not among the head fields,
        // so only the line-item rule can refuse it.
        table(lines, {"field_id", "field_description"}, {{"valid_from", "Érvényesség kezdete"}});
        // The rows are numbered 1 and 2, so a newly added head field is expected to get 3.
        table(heads, {"rownum", "field_id", "field_type_id", "fix_value", "fix_value_description", "nullable"},
              {{"1", "price_factor", "2", "1.25", "", "y"}, {"2", "discount", "2", "5", "", "n"}});
    }

    // Defines the fields, opens the table and then appends the rows. Values are matched to fields
    // by position, so each row has to list them in the order of the fields argument.
    static void table(TZMemTable &t, const QStringList &fields, const QList<QStringList> &rows)
    {
        // Only rownum is an integer; the other fields are text, including the type ids and the
        // fixed values.
        for (const QString &f : fields)
            t.FieldDefs().Add(f, f == QLatin1String("rownum") ? ftInteger : ftString, 200);
        t.Open();
        for (const QStringList &row : rows) {
            QVariantList values;
            for (const QString &v : row)
                values << v;
            t.AppendRecord(values);
        }
    }

    // Mode 0 adds a row and mode 1 edits the current row of heads, so a caller using 1 has to
    // position heads first. The process type is fixed to supplier_partlist, for which artgroup_id
    // takes the article-group control. The request only points to the fixture's tables and must
    // not outlive it.
    TFormatHeadFieldEdit request(int mode, const char *direction)
    {
        TFormatHeadFieldEdit r;
        r.mode = mode;
        r.processType = QStringLiteral("supplier_partlist");
        r.direction = QString::fromLatin1(direction);
        r.lineFields = &lines;
        r.startFields = &heads;
        r.fieldTypes = &types;
        r.fieldCatalogue = &catalogue;
        return r;
    }

    // The rows' fields as "rownum:field:value:nullable".
    QStringList rows()
    {
        // The walk leaves heads at its end, so a test that depends on the current row has to
        // position it again after calling this.
        QStringList out;
        for (heads.First(); !heads.Eof(); heads.Next())
            out << QStringLiteral("%1:%2:%3:%4")
                       .arg(heads.FieldByName("rownum")->AsString(), heads.FieldByName("field_id")->AsString(),
                            heads.FieldByName("fix_value")->AsString(), heads.FieldByName("nullable")->AsString());
        return out;
    }

    TZMemTable types, catalogue, lines, heads;
};

TEST_F(HeadFieldsTest, RefusesAFieldTwiceAndALineItemsFieldOfAnImportFormat)
{
    const struct
    {
        int mode;
        const char *direction, *field;
        bool written;
    } cases[] = {
        {0, "IN", "discount", false},     // already a head field
        {0, "IN", "valid_from", false},   // a line item's field of an import format
        {0, "OUT", "valid_from", true},   // an export format's line items do not count
        {1, "IN", "discount", false},     // editing the first row into the second's field
    };
    for (const auto &c : cases) {
        // Taken before First(), because rows() moves the cursor.
        const QStringList before = rows();
        // Matters for the editing case: the current row becomes price_factor, and choosing
        // discount then collides with row 2.
        heads.First();
        bool stayedOpen = false;
        OnModal<Tfile_headfields_edit_frm> dialog([&](Tfile_headfields_edit_frm *w) {
            w->dbl_field->SetKeyValue(QString::fromLatin1(c.field));
            // Type and value are the same in every case, so only mode, direction and field can
            // make the outcome differ.
            w->dbl_type->SetKeyValue(QStringLiteral("1"));
            w->e_fix_value->setText(QStringLiteral("2026.01.01"));
            QTest::mouseClick(w->b_ok, Qt::LeftButton);
            // A refusal leaves the dialog open after OK. It then has to be cancelled here,
            // otherwise the call that opened it would not return.
            stayedOpen = w->isVisible();
            if (stayedOpen)
                QTest::mouseClick(w->b_cancel, Qt::LeftButton);
        });
        // Emptied in each round, so that the count below covers this case only: one message for a
        // refusal, none for a written row.
        dialogs.clear();
        TFormatHeadFieldEdit r = request(c.mode, c.direction);
        EXPECT_EQ(TExchangeServices::EditFormatHeadField(r), c.written) << c.field << " " << c.direction;
        EXPECT_EQ(stayedOpen, !c.written);
        EXPECT_EQ(dialogs.messages().size(), c.written ? 0 : 1) << dialogs.messages().join(u'|').toStdString();
        if (c.written) {
            // The required box was not touched, so the new row carries y in nullable.
            EXPECT_EQ(rows(), before + QStringList{"3:valid_from:2026.01.01:y"});
            // Removes the added row, so that the next case starts again from the two original head
            // fields.
            heads.Last();
            heads.Delete();
        } else {
            EXPECT_EQ(rows(), before);
        }
    }
}

TEST_F(HeadFieldsTest, EditingARowKeepsItsFieldAndTheValueControlFollowsTheField)
{
    // Moves to the second row, discount with the value 5 and nullable n, which is the one mode 1
    // edits.
    heads.First();
    heads.Next();
    bool plainForDiscount = false, groupForArtgroup = false, plainAgain = false;
    QString shownValue;
    OnModal<Tfile_headfields_edit_frm> dialog([&](Tfile_headfields_edit_frm *w) {
        // Read before anything is changed, so it shows what the dialog loaded from the row.
        shownValue = w->e_fix_value->text();
        plainForDiscount = w->e_fix_value->isVisibleTo(w) && !w->dbl_artgroup->isVisibleTo(w);
        // Choosing a field swaps the value control at once: the article-group list replaces the
        // plain edit, and going back to discount has to bring the edit back.
        w->dbl_field->SetKeyValue(QStringLiteral("artgroup_id"));
        groupForArtgroup = w->dbl_artgroup->isVisibleTo(w) && !w->e_fix_value->isVisibleTo(w);
        w->dbl_field->SetKeyValue(QStringLiteral("discount"));
        plainAgain = w->e_fix_value->isVisibleTo(w) && !w->dbl_artgroup->isVisibleTo(w);
        w->e_fix_value->setText(QStringLiteral("7"));
        // Clicks near the left edge at half height; without a point QTest would click the centre
        // of the control. The click turns the row's nullable from n to y.
        QTest::mouseClick(w->cb_required, Qt::LeftButton, {}, QPoint(4, w->cb_required->height() / 2));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TFormatHeadFieldEdit r = request(1, "IN");
    // The row keeps its own field, discount, and this must not count as using a field twice.
    EXPECT_TRUE(TExchangeServices::EditFormatHeadField(r));
    EXPECT_EQ(shownValue, QStringLiteral("5"));
    EXPECT_TRUE(plainForDiscount);
    EXPECT_TRUE(groupForArtgroup);
    EXPECT_TRUE(plainAgain);
    // The edit changes row 2 in place: no third row appears, and price_factor stays as it was.
    EXPECT_EQ(rows(), (QStringList{"1:price_factor:1.25:y", "2:discount:7:y"}));
}

// The article-group field's value is chosen from the groups' list, and the chosen group's key
// and name are what the row keeps.
TEST_F(HeadFieldsTest, AnArticleGroupFieldKeepsTheGroupChosenFromItsList)
{
    QString listed;
    OnModal<Tfile_headfields_edit_frm> dialog([&](Tfile_headfields_edit_frm *w) {
        w->dbl_field->SetKeyValue(QStringLiteral("artgroup_id"));
        w->dbl_type->SetKeyValue(QStringLiteral("1"));
        // The groups are not in any of the fixture's four tables, so the key FEK and its name come
        // from the list the dialog itself offers.
        w->dbl_artgroup->SetKeyValue(QStringLiteral("FEK"));
        listed = w->dbl_artgroup->Text();
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    TFormatHeadFieldEdit r = request(0, "IN");
    EXPECT_TRUE(TExchangeServices::EditFormatHeadField(r));
    ASSERT_TRUE(dialog.answered());
    EXPECT_EQ(listed, QStringLiteral("Fékalkatrészek"));
    // value(2) yields an empty string when there is no third row, so a missing row shows up as a
    // failed comparison and not as an out-of-range access.
    EXPECT_EQ(rows().value(2), QStringLiteral("3:artgroup_id:FEK:y"));
    // rows() has run past the end, so heads is put back on the new row before its description is
    // read.
    heads.Last();
    EXPECT_EQ(heads.FieldByName("fix_value_description")->AsString(), QStringLiteral("Fékalkatrészek"));
}

} // namespace
