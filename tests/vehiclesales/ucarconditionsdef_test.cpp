// The condition items of used vehicles against the reference server: a default text that
// stands for a choice fixes the minimum length at 0, an item asked at recording keeps its
// -1, and a name is one item's only (deleted ones included, whatever the case).

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/parameters/ucarconditionsdef.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QLineEdit>
#include <QSpinBox>
#include <QtTest/QTest>
#include <QScopeGuard>

namespace {

using choosertest::OnModal;

TEST(UcarConditionDefault, AChoiceFixesTheMinimumLength)
{
    const struct
    {
        const char *text;
        bool fixes;
    } cases[] = {{"#Igen/Nem", true}, {"#", false}, {"%", true}, {"%x", false}, {"karc", false}, {"", false}};
    for (const auto &c : cases)
        EXPECT_EQ(UcarConditionDefaultFixesLength(QString::fromUtf8(c.text)), c.fixes) << c.text;
}

class UcarConditionsDefTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        // One condition serves both tables. The item created through the window gets an id that is
        // not known here, so its rows are found by the name prefix T20C and not by id.
        const QString names = QStringLiteral("table_id = 'UCAR_CONDITIONS_DEF' and description like 'T20C%'");
        m_keptNames = std::make_unique<qiro::test::KeptRows>(s_server->port(), QStringLiteral("params_name"), names);
        // The ids come from params_name, so this condition can match only while the names are
        // still there.
        m_keptRows = std::make_unique<qiro::test::KeptRows>(
            s_server->port(), QStringLiteral("ucar_conditions_def"),
            QStringLiteral("id in (select record_id from params_name where %1)").arg(names));
        // 20961 is a live item asked at recording (min_length -1); 20962 is marked deleted, yet
        // its name must still count as taken.
        serverSql(QStringLiteral("insert into ucar_conditions_def (id, position, min_length, default_description, "
                                 "deleted) values (20961, 7, -1, null, null), (20962, 8, 3, null, 'y')"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description) values "
                                 "('UCAR_CONDITIONS_DEF', 1, 20961, 'T20C Okmanyok'), "
                                 "('UCAR_CONDITIONS_DEF', 1, 20962, 'T20C Regi')"));
        RegisterVhcParameters();
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        VhcSalesSuite::TearDown();
        // The item rows are released before the names, in the reverse order of SetUp, because
        // their condition looks its ids up in params_name.
        m_keptRows.reset();
        m_keptNames.reset();
    }
    std::unique_ptr<qiro::test::KeptRows> m_keptNames, m_keptRows;
};

// The handlers are built before the call that opens the window, since their steps run while that
// call is still waiting. Results leave through the captured variables and are checked once the
// window has closed.
TEST_F(UcarConditionsDefTest, AnAskedItemKeepsItsMinusOneAndAChoiceTextFixesTheLengthOfANewOne)
{
    // All three start at false, so a handler that stops early fails the checks below.
    bool askedLocked = false, choiceLocked = false, wordFrees = false;
    QStringList refusals;
    OnModal<TUCAR_CONDITIONS_DEF_frm> window([&](TUCAR_CONDITIONS_DEF_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 20961));
        OnModal<TMasterEditDialog> modify([&](TMasterEditDialog *d) {
            askedLocked = !d->Field(QStringLiteral("se_min_length"))->isEnabled() &&
                          !d->Field(QStringLiteral("e_default_description"))->isEnabled() &&
                          d->Value(QStringLiteral("se_min_length")).toInt() == -1;
            // OK is pressed without any change, so the update that follows shows whether the -1 of
            // the locked field is sent back as it was.
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_TRUE(modify.answered());
        OnModal<TMasterEditDialog> create([&](TMasterEditDialog *d) {
            auto *name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            auto *text = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_default_description")));
            auto *length = qobject_cast<QSpinBox *>(d->Field(QStringLiteral("se_min_length")));
            // qobject_cast gives null for a missing field as well as for one of another class, so
            // this one line guards every use below.
            ASSERT_TRUE(name && text && length);
            EXPECT_EQ(length->value(), 0);
            // The new item starts at 0, so a 12 is set first; otherwise the 0 seen after the
            // choice text would not prove a reset.
            length->setValue(12);
            QTest::keyClicks(text, QStringLiteral("#Igen/Nem"));
            choiceLocked = !length->isEnabled() && length->value() == 0;
            text->clear();
            QTest::keyClicks(text, QStringLiteral("karc"));
            // A plain word opens the field again but does not bring the 12 back: the length stays
            // at 0.
            wordFrees = length->isEnabled() && length->value() == 0;
            // This differs from the deleted item's "T20C Regi" only in case, so the first OK must
            // be refused and the dialog must stay open for a second try.
            QTest::keyClicks(name, QStringLiteral("t20c REGI"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            // The messages are copied here, between the two presses of OK, so the list holds just
            // what the first one caused.
            refusals = dialogs.messages();
            name->clear();
            QTest::keyClicks(name, QStringLiteral("T20C Kulcsok"));
            length->setValue(4);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(create.answered());
        // After the insert the list has to stand on the new row.
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T20C Kulcsok"));
        w->close();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("TUCAR_CONDITIONS_DEF_frm"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_TRUE(askedLocked);
    EXPECT_TRUE(choiceLocked);
    EXPECT_TRUE(wordFrees);
    EXPECT_EQ(refusals, QStringList{QStringLiteral("Duplicated description!")});
    // The modification is the one call expected here; the creation must not go through this
    // procedure.
    const QList<QJsonObject> updates = procedureCalls(QStringLiteral("UCAR_CONDITIONS_DEF_UPD"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.first().value(QStringLiteral("PMIN_LENGTH")).toVariant().toInt(), -1);
    EXPECT_EQ(serverValue(QStringLiteral("select min_length from ucar_conditions_def where id = 20961")),
              QStringLiteral("-1"));
    // The new id is unknown, so the row is found by its name. The length and the text are joined
    // into one value: 4 and "karc" give "4/karc".
    EXPECT_EQ(serverValue(QStringLiteral("select t.min_length || '/' || t.default_description from ucar_conditions_def t "
                                         "join params_name p on p.record_id = t.id and p.table_id = "
                                         "'UCAR_CONDITIONS_DEF' where p.description = 'T20C Kulcsok'")),
              QStringLiteral("4/karc"));
}

// An empty list offers neither its print nor a log; a listed row offers both.
TEST_F(UcarConditionsDefTest, AnEmptyListOffersNeitherItsPrintNorALog)
{
    // The ids that are live now are remembered, so the guard brings back just these and leaves
    // items that were already deleted, such as 20962, as they are.
    const QString live =
        serverValue(QStringLiteral("select group_concat(id) from ucar_conditions_def where deleted is null"));
    serverSql(QStringLiteral("update ucar_conditions_def set deleted = 'y' where deleted is null"));
    // The guard also runs when an ASSERT leaves the test early. With no live item the query gave
    // "<null>", and then there is nothing to restore.
    const auto restore = qScopeGuard([&] {
        if (live != u"<null>")
            serverSql(QStringLiteral("update ucar_conditions_def set deleted = null where id in (%1)").arg(live));
    });
    // Each flag starts at the opposite of what is expected, so steps that did not run cannot pass.
    bool emptyOffers = true, rowOffers = false;
    OnModal<TUCAR_CONDITIONS_DEF_frm> window([&](TUCAR_CONDITIONS_DEF_frm *w) {
        // One enabled button is enough to fail on the empty list, while the listed row below needs
        // both.
        emptyOffers = w->b_list->isEnabled() || w->b_log->isEnabled();
        // With the deleted ones shown, 20962 appears in the list and can be located.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        if (w->LocateBy(QStringLiteral("ID"), 20962))
            rowOffers = w->b_list->isEnabled() && w->b_log->isEnabled();
        w->close();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("TUCAR_CONDITIONS_DEF_frm"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_FALSE(emptyOffers);
    EXPECT_TRUE(rowOffers);
}

} // namespace
