// The saved search criteria windows against the reference server: a set saved from
// the save window, listed, loaded back into controls and a grid, made the default,
// made one's own, renamed and deleted from the load window.

#include "controls/zbuttons.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "rpc/memtable.h"
#include "shell/savedsearch.h"
#include "shellfixture.h"
#include "widgets/widgettestsupport.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using shelltest::ShellServerTest;
using qiro::grid::SortOrder;

namespace {

constexpr int sscTestForm = 500;

std::unique_ptr<TZcxGridDBTableView> sscTestView()
{
    auto view = std::make_unique<TZcxGridDBTableView>();
    for (const char *name : {"PARTNER_ID", "NAME", "CITY", "BALANCE"}) {
        TZcxGridDBColumn *c = view->CreateColumn();
        c->SetFieldName(QString::fromLatin1(name));
    }
    return view;
}

// Types a text into an edit as the keyboard does (also letters without a key code).
void sscType(QWidget *target, const QString &text)
{
    for (QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
    }
}

struct SavedSearchTest : ShellServerTest
{
    // What the server's tables hold, read by a client of its own.
    qiro::test::RpcTestClient &checker()
    {
        if (!m_checker) {
            m_checker = std::make_unique<qiro::test::RpcTestClient>(server.port());
            EXPECT_TRUE(m_checker->login());
        }
        return *m_checker;
    }
    int count(const QString &sql)
    {
        const QJsonObject reply = checker().query(sql);
        return reply.value("result").toObject().value("rows").toArray().at(0).toArray().at(0).toInt();
    }
    std::unique_ptr<qiro::test::RpcTestClient> m_checker;
    // The row of the list whose name is given, focused by a click; -1 when absent.
    int clickSet(Tsscload_frm &load, const QString &name)
    {
        for (int row = 0; row < load.tv->RowCount(); ++row) {
            if (load.tv->CellText(row, 0) == name) {
                const QRect cell = load.tv->visualRect(load.tv->GridModel()->index(row, 0));
                QTest::mouseClick(load.tv->viewport(), Qt::LeftButton, {}, cell.center());
                return row;
            }
        }
        return -1;
    }
    // Saves a set with a check box, a text and the layout of a grid as the user would.
    QString saveSet(const QString &name, bool own, bool isDefault)
    {
        Tssc_saveform save;
        save.Set_formid(sscTestForm, QString());
        save.add_checkbox(10, true, false);
        save.add_str(20, QStringLiteral("Győr"));
        save.add_int(30, 7);
        auto view = sscTestView();
        view->ColumnByFieldName("CITY")->SetWidth(140);
        view->ColumnByFieldName("CITY")->SetVisible(false);
        view->ColumnByFieldName("NAME")->SetSortOrder(SortOrder::Descending);
        view->GetColumn(0)->SetVisibleForCustomization(false); // never stored
        save.add_grid_layout(300, view.get());
        save.show();
        sscType(save.e_sscname, name);
        if (own)
            QTest::mouseClick(save.chk_own, Qt::LeftButton, {}, QPoint(5, save.chk_own->height() / 2));
        if (isDefault)
            QTest::mouseClick(save.chk_default_user, Qt::LeftButton, {}, QPoint(5, save.chk_default_user->height() / 2));
        QTest::mouseClick(save.ZButton1, Qt::LeftButton);
        EXPECT_EQ(save.result(), QDialog::Accepted);
        return save.SetId();
    }
};

} // namespace

TEST_F(SavedSearchTest, ASavedSetIsListedAndLoadsBackIntoControlsAndTheGrid)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const QString id = saveSet(QStringLiteral("Győri ügyfelek"), true, false);
    ASSERT_FALSE(id.isEmpty());
    // The head row and one row per criterion and per stored column (3 + 3).
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 7);
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and "
                                   "ssc_field_id = 300 and ssc_field_value = 'PARTNER_ID'").arg(id)),
              0);
    // A hidden column's sort order is not kept; the others' is.
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and "
                                   "ssc_field_value = 'CITY' and SortOrder is null").arg(id)),
              1);

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    load.show();
    ASSERT_EQ(load.tv->RowCount(), 1);
    EXPECT_EQ(load.tv->CellText(0, 1), "Kiss Anna");
    ASSERT_EQ(clickSet(load, "Győri ügyfelek"), 0);
    EXPECT_TRUE(load.b_ok->isEnabled());
    EXPECT_TRUE(load.b_del->isEnabled());
    QTest::mouseClick(load.b_ok, Qt::LeftButton);
    EXPECT_EQ(load.result(), QDialog::Accepted);

    QCheckBox check;
    check.setTristate(true);
    QLineEdit city;
    load.load_checkbox(10, &check, false);
    load.load_edit(20, &city);
    EXPECT_EQ(check.checkState(), Qt::Checked);
    EXPECT_EQ(city.text(), "Győr");
    EXPECT_EQ(load.get_int(30, -1), 7);
    EXPECT_EQ(load.get_int(31, -1), -1) << "a missing row gives the default";
    QCheckBox missing;
    missing.setTristate(true);
    load.load_checkbox(99, &missing, true);
    EXPECT_EQ(missing.checkState(), Qt::PartiallyChecked);

    TZMemTable layout;
    load.load_layout_table(300, &layout);
    EXPECT_EQ(layout.RecordCount(), 3);
    auto restored = sscTestView();
    Tsscload_frm::ssc_apply_grid_layout(restored.get(), &layout);
    EXPECT_EQ(restored->ColumnByFieldName("CITY")->Width(), 140);
    EXPECT_FALSE(restored->ColumnByFieldName("CITY")->Visible());
    EXPECT_EQ(restored->ColumnByFieldName("NAME")->SortOrder(), SortOrder::Descending);
    EXPECT_EQ(restored->ColumnByFieldName("PARTNER_ID")->Width(), 65);
}

TEST_F(SavedSearchTest, DefaultOwnRenameAndDeleteFromTheLoadWindow)
{
    Tdata_mod &kiss = login(QStringLiteral("kissa"), QStringLiteral("secret"));
    const int me = kiss.LoggedUserData().id;
    const QString id = saveSet(QStringLiteral("Mind"), false, true);
    ASSERT_FALSE(id.isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from default_ssc_user where ssc_guid = '%1' and ssc_user = %2")
                        .arg(id)
                        .arg(me)),
              1);

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    load.show();
    ASSERT_EQ(clickSet(load, "Mind"), 0);
    EXPECT_EQ(load.tv->CellValue(0, 2).toString(), "y");
    // "Alapértelmezett" on the default set clears it, and sets it again.
    QTest::mouseClick(load.BtnDefault, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from default_ssc_user where ssc_guid = '%1'").arg(id)), 0);
    EXPECT_EQ(load.tv->CellValue(0, 2).toString(), "n");
    QTest::mouseClick(load.BtnDefault, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from default_ssc_user where ssc_guid = '%1'").arg(id)), 1);

    // Renaming through "Módosít" keeps the stored criteria.
    qiro::test::ModalAnswerer rename([](QWidget *modal) {
        auto *save = qobject_cast<Tssc_saveform *>(modal);
        ASSERT_NE(save, nullptr);
        EXPECT_TRUE(save->chk_default_user->isChecked());
        save->e_sscname->setText(QStringLiteral("Minden ügyfél"));
        QTest::mouseClick(save->ZButton1, Qt::LeftButton);
    });
    QTest::mouseClick(load.b_modify, Qt::LeftButton);
    EXPECT_TRUE(rename.answered());
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 7);
    EXPECT_EQ(load.tv->CellText(0, 0), "Minden ügyfél");

    // "Saját feltétel" makes a set whose owner has left the user's own.
    checker().sql(QStringLiteral("update saved_search_crit set user_id = 0 where ssc_id = '%1'").arg(id));
    load.re_fresh();
    ASSERT_EQ(clickSet(load, "Minden ügyfél"), 0);
    ASSERT_TRUE(load.Btn_own->isEnabled());
    QTest::mouseClick(load.Btn_own, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1' and "
                                   "ssc_field_id is null and user_id = %2").arg(id).arg(me)),
              1);

    // Delete asks first: No keeps the set, Yes deletes every row of it.
    dialogs.answers = {mrNo};
    QTest::mouseClick(load.b_del, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 7);
    dialogs.answers = {mrYes};
    QTest::mouseClick(load.b_del, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_id = '%1'").arg(id)), 0);
    EXPECT_EQ(load.tv->RowCount(), 0);
    EXPECT_FALSE(load.b_ok->isEnabled());
}

TEST_F(SavedSearchTest, AnotherUsersSetAndTheStandardSetCannotBeDeleted)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    saveSet(QStringLiteral("Kiss Anna szűrője"), true, false);
    clients.clear();
    login(QStringLiteral("nagyb"), QStringLiteral("secret2"));
    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    load.show();
    ASSERT_EQ(clickSet(load, "Kiss Anna szűrője"), 0);
    EXPECT_TRUE(load.b_ok->isEnabled());
    EXPECT_FALSE(load.b_del->isEnabled());
    EXPECT_FALSE(load.Btn_own->isEnabled());
    EXPECT_FALSE(load.b_modify->isEnabled());
    // Only mine: the other user's set is not listed.
    QTest::mouseClick(load.only_own, Qt::LeftButton, {}, QPoint(5, load.only_own->height() / 2));
    EXPECT_EQ(load.tv->RowCount(), 0);

    // The maker's standard set of the worker register (seed data) is reserved.
    Tsscload_frm workers;
    workers.Set_formid(110);
    ASSERT_EQ(clickSet(workers, "Győri szerelők"), 0);
    EXPECT_EQ(workers.tv->CellValue(0, 3).toString(), "y");
    EXPECT_FALSE(workers.b_del->isEnabled());
}

TEST_F(SavedSearchTest, ANameIsRequiredAndAFormIdMustBeSet)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    Tssc_saveform save;
    save.Set_formid(sscTestForm, QString());
    save.add_str(20, QStringLiteral("x"));
    save.show();
    sscType(save.e_sscname, QStringLiteral("   "));
    QTest::mouseClick(save.ZButton1, Qt::LeftButton);
    ASSERT_FALSE(dialogs.texts.isEmpty());
    EXPECT_EQ(dialogs.texts.last(), "Mentendo feltetel megnevezese kötelező!");
    EXPECT_TRUE(save.SetId().isEmpty());
    EXPECT_EQ(count(QStringLiteral("select count(*) from saved_search_crit where ssc_form_id = %1").arg(sscTestForm)), 0);

    Tsscload_frm load;
    load.re_fresh();
    ASSERT_FALSE(dialogs.texts.isEmpty());
    EXPECT_EQ(dialogs.texts.last(), "Programmer error in sscload : Set_formid not called !");
}

TEST_F(SavedSearchTest, CheckedLookupRecordsAreSavedAsKeysAndCheckedAgainOnLoad)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TZMemTable brands;
    brands.FieldDefs().Add("ID", ftInteger);
    brands.FieldDefs().Add("CODE", ftString, 10);
    brands.FieldDefs().Add("NAME", ftString, 30);
    brands.Open();
    brands.AppendRecord({1, "FO", "Ford"});
    brands.AppendRecord({2, "SU", "Suzuki"});
    brands.AppendRecord({3, "VO", "Volvo"});
    TDataSource source;
    source.SetDataSet(&brands);
    const auto combo = [&source](const char *key) {
        auto box = std::make_unique<TZDBCheckComboBox>();
        box->SetKeyField(key);
        box->SetListField("NAME");
        box->SetListSource(&source);
        return box;
    };
    auto byId = combo("ID");
    auto byCode = combo("CODE");
    for (int id : {1, 3}) {
        brands.Locate("ID", id, 0);
        byId->GetCheckedList()->SetCurrentChecked(true);
    }
    brands.Locate("ID", 2, 0);
    byCode->GetCheckedList()->SetCurrentChecked(true);

    Tssc_saveform save;
    save.Set_formid(sscTestForm, QString());
    save.add_lookup_keys(40, byId.get());
    save.add_lookup_key_strs(41, byCode.get());
    save.add_str(42, QStringLiteral(" all "));
    save.add_str(43, QStringLiteral("vo"));
    save.e_sscname->setText(QStringLiteral("Márkák"));
    QTest::mouseClick(save.ZButton1, Qt::LeftButton);
    ASSERT_FALSE(save.SetId().isEmpty());

    Tsscload_frm load;
    load.Set_formid(sscTestForm);
    ASSERT_TRUE(load.open_ssc(save.SetId()));
    struct Case
    {
        int fieldId;
        TZDBCheckComboBox *box;
        bool textKeys;
        int checked;
        QVariant keyValue;
    } cases[] = {
        {40, byId.get(), false, 2, QVariant()},     // two keys: no single value
        {41, byCode.get(), true, 1, QString("SU")}, // one key: also the value
        {42, byId.get(), false, 3, QVariant()},     // "ALL" in any case, with blanks
        {43, byCode.get(), true, 1, QString("VO")}, // text keys by their upper-cased value
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.fieldId);
        load.load_lookup_selection(c.fieldId, c.box, c.textKeys);
        EXPECT_EQ(c.box->GetCheckedList()->Count(), c.checked);
        EXPECT_EQ(c.box->KeyValue().isNull() || c.box->KeyValue() == c.box->NullValue(), c.keyValue.isNull());
        if (!c.keyValue.isNull())
            EXPECT_EQ(c.box->KeyValue().toString(), c.keyValue.toString());
    }
}
