// The prefix editor against the reference server: a new prefix and a copy exist as
// placeholders that a cancel removes, the save checks refuse a duplicate text and a
// number too wide, a used prefix cannot be deleted, a deleted one can be restored.

#include "chooserfixture.h"

#include "controls/zgrid.h"
#include "documents/prefixes/prefixeditor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

using namespace choosertest;

namespace {

class PrefixEditorTest : public ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        editor = std::make_unique<Tprefix_editor_frm>();
        editor->show();
    }
    void TearDown() override
    {
        editor.reset();
        ChooserSessionTest::TearDown();
    }
    // Rows of a query on the server as "a|b" lines.
    QStringList rows(const QString &sql)
    {
        qiro::test::RpcTestClient admin(server.port());
        EXPECT_TRUE(admin.login());
        QStringList out;
        for (const QJsonValue &row :
             admin.query(sql).value(QStringLiteral("result")).toObject().value(QStringLiteral("rows")).toArray()) {
            QStringList cells;
            for (const QJsonValue &v : row.toArray())
                cells << v.toVariant().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    void chooseGroup(int group)
    {
        editor->dbcb_prefix_group->setCurrentIndex(editor->dbcb_prefix_group->findData(group));
        QTest::mouseClick(editor->btn_search, Qt::LeftButton);
    }
    void focusPrefix(const QString &prefix)
    {
        for (int r = 0; r < editor->tv->RowCount(); ++r)
            if (editor->tv->CellText(r, 0) == prefix)
                editor->tv->SetFocusedRowIndex(r);
    }
    std::unique_ptr<Tprefix_editor_frm> editor;
};

} // namespace

TEST_F(PrefixEditorTest, ANewPrefixIsAPlaceholderUntilSavedAndACancelRemovesIt)
{
    serverSql(QStringLiteral("INSERT INTO prefix (prefix_id, prefix_value, prefix_group_id) VALUES (90, ' ', 3)"));
    chooseGroup(3);
    QTest::mouseClick(editor->b_new_rec, Qt::LeftButton);
    EXPECT_TRUE(editor->isNew);
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_data);
    EXPECT_TRUE(editor->b_save->isEnabled());
    // The leftover placeholder went; the new one stands in its place.
    EXPECT_EQ(rows(QStringLiteral("select prefix_id, prefix_group_id, ser_length from prefix where prefix_value = ' '")),
              QStringList{QStringLiteral("%1|3|6").arg(editor->currentId)});
    EXPECT_NE(editor->currentId, 90);
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    EXPECT_TRUE(rows(QStringLiteral("select prefix_id from prefix where prefix_value = ' '")).isEmpty());
    EXPECT_EQ(editor->pctrl_main->currentWidget(), editor->ts_Prefix_search);
}

TEST_F(PrefixEditorTest, SavingChecksTheTextTheNameTheWidthAndDuplicates)
{
    chooseGroup(3);
    QTest::mouseClick(editor->b_new_rec, Qt::LeftButton);
    const int id = editor->currentId;
    ASSERT_TRUE(editor->isNew) << dialogs.messages().join(u'|').toStdString();
    const struct
    {
        const char *prefix, *name;
        int serLength;
        const char *message;
    } refused[] = {
        {"", "Teszt", 6, "A prefix megadása kötelező!"},
        {"sz", "Teszt", 6, "Ilyen prefix már létezik!"},       // SZ in another letter case
        {"ABCDEFGHIJ", "Teszt", 6, "A prefix hossza + a sorszám együtt túl hosszú"},
        {"T2", "Teszt", 6, "Hibás prefix!"},
        {"TSZ", "", 6, "A megnevezés megadása kötelező!"},
        {"TSZ", "Teszt", 0, "A sorszám hossza 1 és 10 között lehet!"},
    };
    for (const auto &r : refused) {
        editor->eb_prefix->setText(QString::fromUtf8(r.prefix));
        editor->eb_description->setText(QString::fromUtf8(r.name));
        editor->ce_ser_length->setValue(r.serLength);
        QTest::mouseClick(editor->b_save, Qt::LeftButton);
        ASSERT_FALSE(dialogs.messages().isEmpty()) << r.prefix << dialogs.messages().join(u'|').toStdString();
        EXPECT_EQ(dialogs.messages().last(), QString::fromUtf8(r.message)) << r.prefix;
        EXPECT_TRUE(editor->isNew);
    }
    editor->eb_prefix->setText(QStringLiteral("tsz"));
    editor->eb_description->setText(QStringLiteral("Teszt számla"));
    editor->ce_ser_length->setValue(5);
    editor->rb_out->setChecked(true);
    QTest::mouseClick(editor->b_save, Qt::LeftButton);
    EXPECT_FALSE(editor->isNew);
    EXPECT_EQ(rows(QStringLiteral("select prefix_value, ser_length, in_out, prefix_group_id, "
                                  "paramsname('PREFIX', 1, prefix_id) from prefix where prefix_id = %1")
                       .arg(id)),
              QStringList{QStringLiteral("TSZ|5|2|3|Teszt számla")});
}

TEST_F(PrefixEditorTest, ACopyCancelledLeavesNothingAndAChangeKeepsWhatThePageDoesNotShow)
{
    chooseGroup(3);
    focusPrefix(QStringLiteral("SZ"));
    const int before = rows(QStringLiteral("select count(*) from prefix")).first().toInt();
    QTest::mouseClick(editor->b_copy_rec, Qt::LeftButton);
    EXPECT_TRUE(editor->isNew);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from prefix")).first().toInt(), before + 1);
    QTest::mouseClick(editor->b_cancel, Qt::LeftButton);
    EXPECT_EQ(rows(QStringLiteral("select count(*) from prefix")).first().toInt(), before);

    focusPrefix(QStringLiteral("SZ"));
    QTest::mouseClick(editor->b_mod_rec, Qt::LeftButton);
    ASSERT_TRUE(editor->isModify);
    EXPECT_EQ(editor->eb_prefix->text(), QStringLiteral("SZ"));
    editor->eb_description->setText(QStringLiteral("Kimenő számla (új)"));
    QTest::mouseClick(editor->b_save, Qt::LeftButton);
    EXPECT_FALSE(editor->isModify);
    EXPECT_EQ(rows(QStringLiteral("select movetype_id, inv_type_id, autoprint, prefix_sites(1), "
                                  "paramsname('PREFIX', 1, 1) from prefix where prefix_id = 1")),
              QStringList{QStringLiteral("10|1|y|1|Kimenő számla (új)")});
}

TEST_F(PrefixEditorTest, AUsedPrefixIsNotDeletedAndADeletedOneIsRestored)
{
    chooseGroup(0);
    editor->cb_deleted->setChecked(true);
    QTest::mouseClick(editor->btn_search, Qt::LeftButton);
    const struct
    {
        const char *prefix;
        const char *message; // empty: deleted or restored
        const char *after;
    } cases[] = {
        {"RE", "A prefixet a(z) SZ prefix tételei használják!", ""},
        {"EX", "A prefixet számla láblécek használják!", ""},
        {"AJ", "", "y"},
        {"RSZ", "", ""},
    };
    for (const auto &c : cases) {
        focusPrefix(QString::fromLatin1(c.prefix));
        const int messages = int(dialogs.messages().size());
        dialogs.answerNext(mrYes);
        QTest::mouseClick(editor->b_del_rec, Qt::LeftButton);
        if (*c.message)
            EXPECT_EQ(dialogs.messages().last(), QString::fromUtf8(c.message));
        else
            EXPECT_EQ(dialogs.messages().size(), messages + 1); // only the question
        EXPECT_EQ(rows(QStringLiteral("select nvl(deleted, '') from prefix where prefix_value = '%1'")
                           .arg(QString::fromLatin1(c.prefix))),
                  QStringList{QString::fromLatin1(c.after)})
            << c.prefix;
    }
}
