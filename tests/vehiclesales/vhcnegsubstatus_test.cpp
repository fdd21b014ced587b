// The negotiation log's sub-statuses against the reference server: a system category is
// never deleted and keeps its name and main status (its memo changes); a new sub-status
// needs a main status and a name no other has in any case, deleted ones included; a
// deleted one is restored before it can be changed; the chooser lists one main status.

#include "../vehicles/vhcsalesfixture.h"
#include "widgets/onmodal.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "shell/moduleopeners.h"
#include "vehiclesales/parameters/vhcnegsubstatus.h"
#include "vehiclesales/parameters/vhcparametersmodule.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest/QTest>

namespace {

using choosertest::OnModal;

class VhcNegSubstatusTest : public vhcsalestest::VhcSalesSuite
{
protected:
    void SetUp() override
    {
        VhcSalesSuite::SetUp();
        const QString names = QStringLiteral("table_id = 'VHC_NEG_SUBSTATUS' and description like 'T20S%'");
        m_keptNames = std::make_unique<qiro::test::KeptRows>(s_server->port(), QStringLiteral("params_name"), names);
        m_keptRows = std::make_unique<qiro::test::KeptRows>(
            s_server->port(), QStringLiteral("vhc_neg_substatus"),
            QStringLiteral("id in (select record_id from params_name where %1)").arg(names));
        serverSql(QStringLiteral("insert into vhc_neg_substatus (id, status_id, code, deleted, guid) values "
                                 "(20951, 1, 'T20S_SYS', null, 'G20951'), (20952, 1, null, null, 'G20952'), "
                                 "(20953, 4, null, 'y', 'G20953')"));
        serverSql(QStringLiteral("insert into params_name (table_id, lang_id, record_id, description, memo) values "
                                 "('VHC_NEG_SUBSTATUS', 1, 20951, 'T20S Rendszer', null), "
                                 "('VHC_NEG_SUBSTATUS', 1, 20952, 'T20S Saját', null), "
                                 "('VHC_NEG_SUBSTATUS', 1, 20953, 'T20S Régi', null)"));
        RegisterVhcParameters();
        login();
        SetIsSuperUser(true);
    }
    void TearDown() override
    {
        VhcSalesSuite::TearDown();
        m_keptRows.reset();
        m_keptNames.reset();
    }
    static QString field(TMasterEditDialog *d, const char *name)
    {
        return d->Value(QLatin1String(name)).toString();
    }
    std::unique_ptr<qiro::test::KeptRows> m_keptNames, m_keptRows;
};

TEST_F(VhcNegSubstatusTest, ASystemCategoryStaysAndKeepsItsNameAndMainStatusButNotItsMemo)
{
    bool nameLocked = false, statusLocked = false;
    QStringList messages;
    OnModal<Tvhc_neg_substatus_frm> window([&](Tvhc_neg_substatus_frm *w) {
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 20951));
        QTest::keyClick(w->tv, Qt::Key_Delete);
        messages = dialogs.messages();
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            nameLocked = !d->Field(QStringLiteral("e_description"))->isEnabled();
            statusLocked = !d->Field(QStringLiteral("dblcmbSTATUS_ID"))->isEnabled();
            EXPECT_EQ(field(d, "cb_system_category"), QStringLiteral("y"));
            auto *memo = qobject_cast<QPlainTextEdit *>(d->Field(QStringLiteral("m_memo")));
            ASSERT_NE(memo, nullptr);
            memo->setFocus();
            QTest::keyClicks(memo, QStringLiteral("Rendszer altal hasznalt"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::mouseClick(w->b_mod_rec, Qt::LeftButton);
        EXPECT_TRUE(dialog.answered());
        w->close();
    });
    ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_vhc_neg_substatus"), {}, QStringLiteral("vehicles")));
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(messages, QStringList{QStringLiteral("\"Rendszer kategória\" típusú rekord nem törölhető!")});
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_neg_substatus where id = 20951")),
              QStringLiteral("-"));
    EXPECT_TRUE(nameLocked);
    EXPECT_TRUE(statusLocked);
    const QList<QJsonObject> updates = procedureCalls(QStringLiteral("PKG_VHC_NEGOTIATION.UPDATE_VHC_NEG_SUBSTATUS"));
    ASSERT_EQ(updates.size(), 1);
    EXPECT_EQ(updates.first().value(QStringLiteral("PCODE")).toString(), QStringLiteral("T20S_SYS"));
    EXPECT_EQ(updates.first().value(QStringLiteral("PGUID")).toString(), QStringLiteral("G20951"));
    EXPECT_EQ(serverValue(QStringLiteral("select s.status_id || '/' || s.code || '/' || p.description || '/' || p.memo "
                                         "from vhc_neg_substatus s join params_name p on p.record_id = s.id and "
                                         "p.table_id = 'VHC_NEG_SUBSTATUS' where s.id = 20951")),
              QStringLiteral("1/T20S_SYS/T20S Rendszer/Rendszer altal hasznalt"));
    // The server keeps the name of a system category whatever a caller sends.
    bool refused = false;
    try {
        qiro::masterdata::RunRegisterProc(QStringLiteral("PKG_VHC_NEGOTIATION.UPDATE_VHC_NEG_SUBSTATUS"),
                                          {{QStringLiteral("pid"), 20951},
                                           {QStringLiteral("pdescription"), QStringLiteral("T20S Átnevezett")},
                                           {QStringLiteral("pSTATUS_ID"), 1},
                                           {QStringLiteral("pLANGUAGE_ID"), 1}});
    } catch (const std::exception &e) {
        refused = QString::fromUtf8(e.what()).contains(QStringLiteral("20900"));
    }
    EXPECT_TRUE(refused);
}

TEST_F(VhcNegSubstatusTest, ANewOneNeedsAMainStatusAndANameNoOtherHasAndADeletedOneIsRestoredFirst)
{
    QStringList refusals;
    bool modifyOnDeleted = true, modifyAfterRestore = false;
    OnModal<Tvhc_neg_substatus_frm> window([&](Tvhc_neg_substatus_frm *w) {
        OnModal<TMasterEditDialog> dialog([&](TMasterEditDialog *d) {
            auto *name = qobject_cast<QLineEdit *>(d->Field(QStringLiteral("e_description")));
            ASSERT_NE(name, nullptr);
            // Typed letters are ASCII; the accented name is put in as a paste would.
            name->setText(QStringLiteral("t20s régi"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            d->SetValue(QStringLiteral("dblcmbSTATUS_ID"), 4);
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            name->clear();
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
            refusals = dialogs.messages();
            QTest::keyClicks(name, QStringLiteral("T20S Uj ugyfel"));
            QTest::mouseClick(d->btn_Ok, Qt::LeftButton);
        });
        QTest::keyClick(w->tv, Qt::Key_Insert);
        EXPECT_TRUE(dialog.answered());
        EXPECT_EQ(w->CurrentValue(QStringLiteral("DESCRIPTION")).toString(), QStringLiteral("T20S Uj ugyfel"));
        // The deleted one shows with "Deleted too" and is restored before it is changed.
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 20953));
        modifyOnDeleted = w->b_mod_rec->isEnabled();
        dialogs.answerNext(mrYes);
        QTest::mouseClick(w->b_del_rec, Qt::LeftButton);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 20953));
        modifyAfterRestore = w->b_mod_rec->isEnabled();
        w->close();
    });
    ShowVhcNegSubstatuses();
    ASSERT_TRUE(window.answered());
    ASSERT_EQ(refusals.size(), 3);
    EXPECT_TRUE(refusals.at(0).endsWith(QStringLiteral(" kötelező!")));
    EXPECT_EQ(refusals.at(1), QStringLiteral("Duplicated description!"));
    EXPECT_TRUE(refusals.at(2).endsWith(QStringLiteral(" kötelező!")));
    EXPECT_NE(refusals.at(0), refusals.at(2));
    const QList<QJsonObject> inserts = procedureCalls(QStringLiteral("PKG_VHC_NEGOTIATION.INSERT_VHC_NEG_SUBSTATUS"));
    ASSERT_EQ(inserts.size(), 1);
    EXPECT_EQ(inserts.first().value(QStringLiteral("PSTATUS_ID")).toVariant().toInt(), 4);
    EXPECT_EQ(serverValue(QStringLiteral("select s.status_id || '/' || nvl(s.code, '-') from vhc_neg_substatus s join "
                                         "params_name p on p.record_id = s.id and p.table_id = 'VHC_NEG_SUBSTATUS' "
                                         "where p.description = 'T20S Uj ugyfel'")),
              QStringLiteral("4/-"));
    EXPECT_FALSE(modifyOnDeleted);
    EXPECT_TRUE(modifyAfterRestore);
    EXPECT_EQ(serverValue(QStringLiteral("select nvl(deleted, '-') from vhc_neg_substatus where id = 20953")),
              QStringLiteral("-"));
}

TEST_F(VhcNegSubstatusTest, TheChooserOfOneMainStatusListsOnlyItsSubStatuses)
{
    QStringList listed;
    OnModal<Tvhc_neg_substatus_frm> window([&](Tvhc_neg_substatus_frm *w) {
        QTest::mouseClick(w->cbx_deleted_too, Qt::LeftButton);
        for (int id : {20951, 20952, 20953})
            if (w->LocateBy(QStringLiteral("ID"), id))
                listed << QString::number(id);
        ASSERT_TRUE(w->LocateBy(QStringLiteral("ID"), 20953));
        QTest::mouseClick(w->b_ok, Qt::LeftButton);
    });
    int status = 4;
    QString description;
    const int chosen = ChooseVhcNegSubstatus(0, false, status, false, true, true, description);
    ASSERT_TRUE(window.answered());
    EXPECT_EQ(listed, QStringList{QStringLiteral("20953")});
    EXPECT_EQ(chosen, 20953);
    EXPECT_EQ(description, QStringLiteral("T20S Régi"));
    EXPECT_EQ(status, 4);
}

} // namespace
