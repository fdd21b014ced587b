// Mailed SQL reports: the document the dialog writes (the optional keys, the recipients'
// text, the default style), the dialog's switches, and the list against the reference
// server: a new definition, its change, deletion and restore, and the start of one.
#include "schedulefixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "framework/appevents.h"
#include "frontoffice/common/frontofficemodule.h"
#include "frontoffice/scheduling/sqlreports.h"
#include "parts/common/partsservices.h"
#include "rpc/rpcdataset.h"
#include "shell/runslot.h"
#include "shownerrors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>

namespace {

// Two documents are made from the same definition, first with a name alone and then with three
// more fields set, so the difference between them shows which keys depend on a field.
TEST(ReportDocument, OptionalKeysOnlyWhenSetAndTheRecipientsText)
{
    TReportDefinition r;
    r.name = QStringLiteral("Heti forgalom");
    QVariantMap doc = ReportDocument(r);
    EXPECT_FALSE(doc.contains(QStringLiteral("pexport_body")) || doc.contains(QStringLiteral("psms")) ||
                 doc.contains(QStringLiteral("pusers")));
    // The type is written even when nothing is exported. A missing key would read as 0 through
    // toInt(), so -1 proves that the key is there.
    EXPECT_EQ(doc.value(QStringLiteral("pexport_type")).toInt(), -1);
    r.exportBody = true;
    r.ziz = true;
    r.users = {12, 15};
    doc = ReportDocument(r);
    // Each id is followed by a space and the ids are joined by a comma: 12 and 15 give "12 , 15 ",
    // with the space at the end kept.
    EXPECT_EQ(doc.value(QStringLiteral("pusers")).toString(), QStringLiteral("12 , 15 "));
    EXPECT_EQ(doc.value(QStringLiteral("pexport_body")).toString(), QStringLiteral("y"));
    EXPECT_EQ(doc.value(QStringLiteral("psms")).toString(), QStringLiteral("y"));
    // The length and the ending together pin the CR LF line ends and the closing space; an editor
    // that strips trailing blanks would make this 62.
    EXPECT_EQ(DefaultReportStyle().size(), 63);
    EXPECT_TRUE(DefaultReportStyle().endsWith(QStringLiteral("}\r\ntable.mytable td ")));
}

class SqlReports : public scheduletest::ScheduleSuite
{
protected:
    // The list's menu item asks "mail_reports_edit", and the server asks it of every change
    // the list writes: Nagy Béla holds it here, on both sides, for the case alone.
    void SetUp() override
    {
        // The base set-up runs before the first statement goes to the server, and TearDown calls
        // the base last, so both statements fall inside the base fixture's lifetime.
        ScheduleSuite::SetUp();
        serverSql(QStringLiteral("insert into zsm_user_right (user_id, function_code) values (3, 'MAIL_REPORTS_EDIT')"));
        login(QStringLiteral("MAIL_REPORTS_EDIT,"));
        RegisterFrontOfficeModule();
    }
    void TearDown() override
    {
        serverSql(QStringLiteral("delete from zsm_user_right where user_id = 3 and function_code = 'MAIL_REPORTS_EDIT'"));
        ScheduleSuite::TearDown();
    }

    // Searches the records, not the displayed rows, and gives -1 when the list is closed or the
    // name is absent; of two equal names the first wins. The result is a record position, so a
    // caller has to pass it through indexOfPosition before focusing a grid row.
    static int rowOf(Treport_frm &w, const QString &name)
    {
        TZRpcClientDBDataset *list = w.List();
        for (int r = 0; list->Active() && r < list->RecordCount(); ++r)
            if (list->ValueAt(r, list->FieldByName(QStringLiteral("REPORT_NAME"))).toString() == name)
                return r;
        return -1;
    }
};

// One record is followed through its whole life, so the stages depend on each other: the id read
// after the insert is used by every later statement, and the name finds the row again.
TEST_F(SqlReports, ANewZizReportIsWrittenWithoutAttachmentOrBodyThenChangedDeletedAndStarted)
{
    const QString name = QStringLiteral("Nyitott munkalapok 27124");
    Treport_frm w;
    {
        // The handler has to be in place before the click that opens the dialog. The answered()
        // check after the click matters, because expectations inside a lambda that did not run
        // would pass unnoticed.
        choosertest::OnModal<Treport_insupd_frm> edit([&](Treport_insupd_frm *d) {
            // QPlainTextEdit gives its text back with plain line feeds, so the CR LF pairs of the
            // default style are converted before comparing.
            EXPECT_EQ(d->m_style->toPlainText(), DefaultReportStyle().replace(QStringLiteral("\r\n"), QStringLiteral("\n")))
                << "the default style of a new definition";
            EXPECT_EQ(d->cb_interval->currentIndex(), 1) << "every day";
            EXPECT_FALSE(d->chk_attached->isChecked() || d->cb_format->isEnabled());
            // Without a name the server refuses it: shown, and the dialog stays open.
            {
                // The inner block ends this collector before the accepted save below, so it counts
                // the refusals of this one click.
                qiro::test::ShownErrors shown;
                QTest::mouseClick(d->b_ok, Qt::LeftButton);
                EXPECT_EQ(shown.refusals.size(), 1) << shown.texts.join(u'|').toStdString();
            }
            EXPECT_TRUE(d->isVisible());
            d->e_name->setText(name);
            // A QCheckBox reacts on its indicator and label, not on its whole width. A click in
            // the middle of a wide box could miss, so this one lands 6 pixels from the left edge.
            QTest::mouseClick(d->chk_attached, Qt::LeftButton, {}, QPoint(6, d->chk_attached->height() / 2));
            EXPECT_TRUE(d->cb_format->isEnabled());
            d->cb_format->setCurrentIndex(1);
            QTest::mouseClick(d->chk_body, Qt::LeftButton, {}, QPoint(6, d->chk_body->height() / 2));
            d->chk_ziz->setChecked(true);
            // Both boxes were ticked just above so that their clearing by ZIZ can be seen; on
            // untouched boxes this line would prove nothing.
            EXPECT_FALSE(d->chk_attached->isChecked() || d->chk_body->isChecked());
            EXPECT_FALSE(d->chk_attached->isEnabled()) << "no attachment while ZIZ is ticked";
            s_server->journal(true);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
            const QList<QJsonArray> writes =
                qiro::test::paramsOf(s_server->requests(true), QStringLiteral("reports_interface.write_report"));
            // Guards first() against an empty list. A failing ASSERT here leaves the lambda, not
            // the test.
            ASSERT_EQ(writes.size(), 1);
            const QJsonObject doc = writes.first().at(0).toObject();
            // Format 1 was picked before ZIZ was ticked, yet the type goes out as -1: the choice
            // left in the disabled box is not sent.
            EXPECT_EQ(doc.value(QStringLiteral("pexport_type")).toInt(), -1);
            EXPECT_FALSE(doc.contains(QStringLiteral("pexport_body")));
            EXPECT_EQ(doc.value(QStringLiteral("psms")).toString(), QStringLiteral("y"));
            EXPECT_FALSE(doc.contains(QStringLiteral("pusers"))) << "nobody chosen";
        });
        QTest::mouseClick(w.b_new, Qt::LeftButton);
        ASSERT_TRUE(edit.answered());
    }
    const int row = rowOf(w, name);
    ASSERT_GE(row, 0);
    // Current() reads the focused record, so the focus has to move before the id is taken.
    w.tv->SetFocusedRowIndex(w.tv->Engine().indexOfPosition(row));
    const int id = w.Current().id;
    // Changed: "Current day" 5 for Nagy Béla.
    serverSql(QStringLiteral("update report set report_interval = 5, ziz = null where report_id = %1").arg(id));
    serverSql(QStringLiteral("insert into report_users values (%1, 3)").arg(id));
    // The two statements above went past the client, so the list is read again before the dialog
    // opens on the record.
    w.Reload(id);
    {
        choosertest::OnModal<Treport_insupd_frm> edit([&](Treport_insupd_frm *d) {
            EXPECT_EQ(d->cb_interval->currentIndex(), 2);
            EXPECT_EQ(d->se_interval->value(), 5);
            EXPECT_TRUE(d->se_interval->isEnabled());
            // Recipients are matched by the user id kept in the item data, not by the shown name.
            // The flag stays false if user 3 is not in the list at all.
            bool nagy = false;
            for (int i = 0; i < d->cdb_users->count(); ++i)
                if (d->cdb_users->item(i)->data(Qt::UserRole).toInt() == 3)
                    nagy = d->cdb_users->item(i)->checkState() == Qt::Checked;
            EXPECT_TRUE(nagy) << "the recipient is ticked";
            // Entry 0 is stored as -1 even though the spin box held 5 when the dialog opened.
            d->cb_interval->setCurrentIndex(0);
            QTest::mouseClick(d->b_ok, Qt::LeftButton);
        });
        QTest::mouseClick(w.b_mod, Qt::LeftButton);
        ASSERT_TRUE(edit.answered());
    }
    EXPECT_EQ(serverValue(QStringLiteral("select report_interval from report where report_id = %1").arg(id)), u"-1");
    // All recipients are joined into one text, so a lost recipient would show as well as a doubled
    // one, which would read "3,3".
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(cus_link_id) from report_users where report_id = %1").arg(id)),
              u"3");

    // Start: the server's job goes to the job view.
    QString jobShown;
    // The override catches the job name in place of the job view. It is declared after jobShown,
    // which its lambda writes to, so the string outlives it.
    TSlotOverride jobs(TPartsServices::ShowServerJobsViewSlot(),
                       [&jobShown](QWidget *, const QString &job, bool) { jobShown = job; });
    QTest::mouseClick(w.b_start, Qt::LeftButton);
    EXPECT_TRUE(jobShown.startsWith(QStringLiteral("send_mail_reports-"))) << jobShown.toStdString();

    // Deleted it leaves the list and cannot be started; restored it is back.
    dialogs.answerNext(mrYes);
    QTest::mouseClick(w.b_del, Qt::LeftButton);
    // Deleting marks the row and keeps it in the table, which is what makes the restore below
    // possible.
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from report where report_id = %1").arg(id)), u"y");
    EXPECT_EQ(rowOf(w, name), -1);
    w.chk_deleted->setChecked(true);
    w.tv->SetFocusedRowIndex(w.tv->Engine().indexOfPosition(rowOf(w, name)));
    EXPECT_FALSE(w.b_start->isEnabled() || w.b_mod->isEnabled());
    dialogs.answerNext(mrYes);
    // The same button restores when the focused record is a deleted one; the mark goes back to
    // null, not to some "no" value.
    QTest::mouseClick(w.b_del, Qt::LeftButton);
    EXPECT_EQ(serverValue(QStringLiteral("select deleted from report where report_id = %1").arg(id)), u"<null>");
    // The screen's delete leaves the row in place, so the case removes the definition and its
    // recipients from the tables itself.
    serverSql(QStringLiteral("delete from report where report_id = %1").arg(id));
    serverSql(QStringLiteral("delete from report_users where report_id = %1").arg(id));
}

} // namespace
