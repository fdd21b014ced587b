// The register's actions on the chosen partners, against the reference server: each
// partner's inactive flag turned over, the run stopping at a partner locked by another
// user, the type change with its refused input, the group link, delete refused
// for a partner with an invoice, delete and restore, the validation writes and the
// limit of the validation run; the report itself as a table.

#include "partnerregisterfixture.h"

#include "controls/zbuttons.h"
#include "controls/zgrid.h"
#include "controls/zgridhelpers.h"
#include "controls/zstdctrls.h"
#include "masterdata/registers/custype.h"
#include "partners/customerform.h"
#include "partners/partnerbulk.h"
#include "shell/moduleopeners.h"
#include "base/jsondoc.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

namespace {

using qiro::partners::TBulkPartner;
using qiro::partners::TBulkStep;
using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

TEST(PartnerBulkReport, SaysWhatBecameOfEachPartner)
{
    const QList<TBulkPartner> partners{{1, QStringLiteral("Első"), false},
                                       {2, QStringLiteral("Második"), false},
                                       {3, QString(), false},
                                       {4, QStringLiteral("Negyedik"), false}};
    const struct
    {
        const char *steps; // per partner: d done, f failed, a abort
        int done;
        QStringList failed;
        QStringList notReached;
        bool allDone;
    } cases[] = {
        {"dddd", 4, {}, {}, true},
        {"dfdd", 3, {QStringLiteral("Második: ok 2")}, {}, false},
        {"dadd", 1, {QStringLiteral("Második: ok 2")}, {QStringLiteral("#3"), QStringLiteral("Negyedik")}, false},
        {"ffff", 0,
         {QStringLiteral("Első: ok 1"), QStringLiteral("Második: ok 2"), QStringLiteral("#3: ok 3"),
          QStringLiteral("Negyedik: ok 4")},
         {},
         false},
    };
    for (const auto &c : cases) {
        int i = 0;
        const auto report = qiro::partners::RunPartnerBulk(partners, [&](const TBulkPartner &p) {
            const char kind = c.steps[i++];
            const QString why = QStringLiteral("ok %1 ").arg(p.id);
            return kind == 'd' ? TBulkStep::ok() : kind == 'f' ? TBulkStep::failed(why) : TBulkStep::abort(why);
        });
        SCOPED_TRACE(c.steps);
        EXPECT_EQ(report.done.size(), c.done);
        EXPECT_EQ(report.AllDone(), c.allDone);
        EXPECT_EQ(report.notReached, c.notReached);
        const QString text = report.Text(QStringLiteral("Kész!"));
        if (c.allDone) {
            EXPECT_EQ(text, QStringLiteral("Kész!"));
            continue;
        }
        EXPECT_FALSE(text.contains(QStringLiteral("Kész!")));
        EXPECT_TRUE(text.contains(QStringLiteral("Sikeresen feldolgozva: %1 partner").arg(c.done))) << text.toStdString();
        for (const QString &line : c.failed)
            EXPECT_TRUE(text.contains(QStringLiteral("  ") + line + u'\n') || text.endsWith(QStringLiteral("  ") + line))
                << text.toStdString();
        for (const QString &name : c.notReached)
            EXPECT_TRUE(text.contains(QStringLiteral("  ") + name)) << text.toStdString();
    }
}

class PartnerActionsTest : public PartnerRegisterTest
{
protected:
    // The result for the typed name, with inactive and deleted partners when asked.
    TfrmCustomer *search(const QString &text, bool withInactive = false, bool withDeleted = false)
    {
        TfrmCustomer *w = window ? window.get() : open();
        if (withInactive && !w->cb_include_inactive->isChecked())
            click(w->cb_include_inactive);
        if (withDeleted && !w->cb_include_deleted->isChecked())
            click(w->cb_include_deleted);
        w->e_search_full_name->setFocus();
        w->e_search_full_name->selectAll();
        typeText(w->e_search_full_name, text);
        pressKey(w->e_search_full_name, Qt::Key_Return);
        return w;
    }

    // Chooses the rows of those names with the mouse, the first by a plain click and the
    // others with Ctrl held.
    void choose(const QStringList &names)
    {
        TZcxGridDBTableView *tv = window->tvSearch;
        const QStringList all = column(QStringLiteral("Név"));
        bool first = true;
        for (const QString &name : names) {
            const int row = int(all.indexOf(name));
            ASSERT_GE(row, 0) << name.toStdString() << " in " << all.join(u'|').toStdString();
            const QRect rect = tv->visualRect(tv->model()->index(row, FirstVisibleColumnIndex(tv)));
            QTest::mouseClick(tv->viewport(), Qt::LeftButton, first ? Qt::NoModifier : Qt::ControlModifier,
                              rect.center());
            first = false;
        }
        ASSERT_EQ(tv->SelectedRows().size(), names.size());
    }

    QString partnerValue(const char *column, int id)
    {
        return serverValue(QStringLiteral("select coalesce(%1, '-') from customer where cus_id = %2")
                               .arg(QLatin1String(column))
                               .arg(id));
    }

    // Runs an item of the "Egyéb funkciók" menu as the user does: the button opens the
    // menu, the item is triggered from it.
    void runMenuItem(QAction *item)
    {
        ASSERT_TRUE(item->isEnabled());
        QTimer::singleShot(0, window.get(), [this, item] {
            item->trigger();
            window->pmnFunctions->close();
        });
        window->btnFunctions->showMenu();
    }
};

TEST_F(PartnerActionsTest, InactivateTurnsEachPartnerOverAndStopsAtOneLockedElsewhere)
{
    serverSql(QStringLiteral("update customer set inactive = 'y' where cus_id = 102"));
    TfrmCustomer *w = search(QStringLiteral("%"), true);
    // The three partners in the order the run meets them (the grid's row order).
    const QStringList names = column(QStringLiteral("Név"));
    QList<QPair<qsizetype, int>> order{{names.indexOf(QStringLiteral("Kovács Péter")), 101},
                                       {names.indexOf(QStringLiteral("Kovácsné Szabó Éva")), 102},
                                       {names.indexOf(QStringLiteral("Autóház Kelet Kft.")), 104}};
    std::sort(order.begin(), order.end());
    const int first = order[0].second, locked = order[1].second, last = order[2].second;
    const auto before = [&](int id) { return partnerValue("inactive", id).trimmed(); };
    const QString firstWas = before(first), lockedWas = before(locked), lastWas = before(last);
    // The button offers the other way of the focused partner's stored state.
    const auto buttonFor = [](const QString &state) {
        return state == QStringLiteral("y") ? GetLangText(2205280, QStringLiteral("Aktivál"))
                                            : GetLangText(2205281, QStringLiteral("Inaktivál"));
    };
    ASSERT_TRUE(lockAs(QStringLiteral("kissa"), QStringLiteral("secret"), locked));
    choose({QStringLiteral("Kovács Péter"), QStringLiteral("Kovácsné Szabó Éva"), QStringLiteral("Autóház Kelet Kft.")});
    ASSERT_TRUE(w->b_customer_inactivate->isEnabled());

    // No: nothing changes.
    dialogs.answerNext(mrNo);
    click(w->b_customer_inactivate);
    EXPECT_EQ(before(first), firstWas);

    // Yes, then No to trying the lock again: the partner before the locked one is turned
    // over, the locked one and the one after it stay as they were.
    dialogs.answerNext(mrYes);
    dialogs.answerNext(mrNo);
    const int shown = int(dialogs.records().size());
    click(w->b_customer_inactivate);
    EXPECT_NE(before(first), firstWas);
    EXPECT_EQ(before(locked), lockedWas);
    EXPECT_EQ(before(last), lastWas);
    // The question and the lock message, no success message and no new search.
    ASSERT_EQ(dialogs.records().size(), shown + 2);
    EXPECT_TRUE(dialogs.records().last().Message.contains(QStringLiteral("The record is locked by another user!")))
        << dialogs.records().last().Message.toStdString();
    // Not searched again: the grid still shows the first partner as it was.
    const QString firstName = names.at(order[0].first);
    focusRow(firstName);
    EXPECT_EQ(w->b_customer_inactivate->text(), buttonFor(firstWas)) << firstName.toStdString();
    // The lock of the partner done was given back.
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from lock_table where upper(table_name) = 'CUSTOMER' and "
                                         "record_id = '%1'")
                              .arg(first)),
              QStringLiteral("0"));

    // All partners free: each flag turned over, the success text, and the result searched
    // again (Kovács Péter's button offers the other way now).
    other->call(QStringLiteral("ClientSupportInterface.unlock_record"),
                QJsonArray{QJsonObject{{QStringLiteral("tablename"), QStringLiteral("CUSTOMER")},
                                       {QStringLiteral("record_id"), QString::number(locked)}}});
    other.reset();
    search(QStringLiteral("%"), true);
    choose({QStringLiteral("Kovács Péter")});
    const QString kovacsWas = before(101);
    dialogs.answerNext(mrYes);
    click(w->b_customer_inactivate);
    EXPECT_NE(before(101), kovacsWas);
    EXPECT_EQ(dialogs.records().last().Message,
              QStringLiteral("A kijelölt partner(ek) státusz változtatása sikeresen befejeződött!"));
    focusRow(QStringLiteral("Kovács Péter"));
    EXPECT_EQ(w->b_customer_inactivate->text(), buttonFor(before(101)));
}

TEST_F(PartnerActionsTest, TypeChangeAsksAgainForAWrongValueAndClearsACompanysGender)
{
    ASSERT_EQ(partnerValue("cus_gender", 101) + partnerValue("cus_gender", 102), QStringLiteral("MF"));
    TfrmCustomer *w = search(QStringLiteral("Kov"));
    choose({QStringLiteral("Kovács Péter"), QStringLiteral("Kovácsné Szabó Éva")});
    QStringList prompts;
    int round = 0;
    std::function<void()> answer;
    answer = [&] {
        auto *box = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        if (!box) {
            QTimer::singleShot(10, answer);
            return;
        }
        prompts << box->labelText();
        auto *edit = box->findChild<QLineEdit *>();
        edit->selectAll();
        typeText(edit, round++ == 0 ? QStringLiteral("4") : QStringLiteral("3"));
        pressKey(edit, Qt::Key_Return);
        if (round < 2)
            QTimer::singleShot(10, answer);
    };
    QTimer::singleShot(10, answer);
    runMenuItem(w->mi_change_customer_type);
    ASSERT_EQ(prompts.size(), 2);
    EXPECT_TRUE(prompts.first().startsWith(QStringLiteral("[1] - Magánszemély\n[2] - Egyéni vállalkozó\n[3] - "
                                                          "Társas vállalkozás")))
        << prompts.first().toStdString();
    EXPECT_TRUE(dialogs.messages().contains(QStringLiteral("Érvénytelen adat"))) << dialogs.messages().join(u'|').toStdString();
    for (int id : {101, 102}) {
        EXPECT_EQ(partnerValue("cus_firm_flg", id), QStringLiteral("T")) << id;
        EXPECT_EQ(partnerValue("trim(cus_gender)", id), QStringLiteral("-")) << id;
    }
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Feldolgozás befejeződött!"));
    // Other columns stay.
    EXPECT_EQ(partnerValue("cus_city", 102), QStringLiteral("Szentendre"));
}

TEST_F(PartnerActionsTest, GroupLinkReachesEveryChosenPartner)
{
    TfrmCustomer *w = search(QStringLiteral("Kov"));
    choose({QStringLiteral("Kovács Péter"), QStringLiteral("Kovácsné Szabó Éva")});
    choosertest::OnModal<Tcustype_chose_frm> chosen([](Tcustype_chose_frm *d) {
        d->cb_custype->setCurrentIndex(d->cb_custype->findData(3));
        click(d->b_ok);
    });
    runMenuItem(w->mi_cus_group_link);
    ASSERT_TRUE(chosen.answered());
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from custype_link where cus_id in (101, 102) and "
                                         "custype_id = 3 and deleted is null")),
              QStringLiteral("2"));
    EXPECT_TRUE(dialogs.messages().last().endsWith(
        QStringLiteral("\" partnercsoport hozzárendelése a kijelölt partner(ek)hez sikeresen befejeződött!")))
        << dialogs.messages().last().toStdString();
    // The selection is the focused row alone.
    EXPECT_EQ(w->tvSearch->SelectedRows().size(), 1);
}

TEST_F(PartnerActionsTest, DeleteIsRefusedForAPartnerWithAnInvoiceAndOtherwiseDeletesAndRestores)
{
    serverSql(QStringLiteral("insert into invoice (inv_id, inv_type_id, prefix, cus_id) values (9901, 1, 'KSZ', 105)"));
    TfrmCustomer *w = search(QStringLiteral("%"), false, true);
    focusRow(QStringLiteral("Tóth és Társa Bt."));
    ASSERT_TRUE(w->b_customer_delete->isEnabled());
    click(w->b_customer_delete);
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("A törlés nem engedélyezett, mivel a partnernek van bizonylata/ügylete:\n\nSzámla"));
    EXPECT_EQ(partnerValue("deleted", 105), QStringLiteral("-"));

    focusRow(QStringLiteral("Horváth Zsófia"));
    dialogs.answerNext(mrYes);
    pressKey(w->tvSearch, Qt::Key_Delete);
    EXPECT_EQ(partnerValue("deleted", 107), QStringLiteral("y"));
    focusRow(QStringLiteral("Horváth Zsófia"));
    EXPECT_EQ(w->b_customer_delete->text(), GetLangText(1000143, QStringLiteral("Visszaállít")));
    dialogs.answerNext(mrYes);
    click(w->b_customer_delete);
    EXPECT_EQ(partnerValue("deleted", 107).trimmed(), QStringLiteral("-"));
}

TEST_F(PartnerActionsTest, ValidationWritesReachTheChosenPartnersAndTheRunIsLimited)
{
    TfrmCustomer *w = search(QStringLiteral("Kov"));
    choose({QStringLiteral("Kovács Péter"), QStringLiteral("Kovácsné Szabó Éva")});
    w->onlineTaxNumberValidation(TfrmCustomer::TaxValidationApproveSet);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_validation where cus_id in (101, 102) and "
                                         "validation_status_id = 4 and approval_user_id is not null")),
              QStringLiteral("2"));
    choose({QStringLiteral("Kovács Péter")});
    w->onlineTaxNumberValidation(TfrmCustomer::TaxValidationResultDelete);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from customer_validation where cus_id in (101, 102)")),
              QStringLiteral("1"));

    // The run hands the chosen ids over; more than 1000 at once are refused unsent.
    QVariantList handed;
    TModuleOpeners::Register(QStringLiteral("StartNavTaxNumberValidation"), [&](QWidget *, const QVariantList &args) {
        handed = args;
        return true;
    });
    choose({QStringLiteral("Kovács Péter"), QStringLiteral("Kovácsné Szabó Éva")});
    w->onlineTaxNumberValidation(TfrmCustomer::TaxValidationStart);
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(qiro::toJsonText(handed.first()), QStringLiteral("{\"cus_id\":[101,102]}"));

    handed.clear();
    serverSql(QStringLiteral("insert into customer (cus_name) with recursive n(i) as (select 1 union all select i + 1 "
                             "from n where i < 1001) select 'Tömeges ' || i from n"));
    search(QStringLiteral("Tömeges"));
    ASSERT_EQ(w->tvSearch->RowCount(), 1001);
    w->tvSearch->setFocus();
    w->tvSearch->SelectAll();
    w->onlineTaxNumberValidation(TfrmCustomer::TaxValidationStart);
    EXPECT_TRUE(handed.isEmpty());
    EXPECT_EQ(dialogs.messages().last(),
              QStringLiteral("Figyelem! A maximálisan egyszerre ellenőrizhető tételek száma: 1000. Összesen jelenleg "
                             "kiválasztva: 1001"));
    TModuleOpeners::Unregister(QStringLiteral("StartNavTaxNumberValidation"));
}

} // namespace

// The other-functions button takes its caption from the language store.
TEST_F(PartnerActionsTest, TheOtherFunctionsButtonSpeaksTheUsersLanguage)
{
    choosertest::LanguageFileScope language{1};
    TfrmCustomer *w = open();
    EXPECT_EQ(w->btnFunctions->text(), QStringLiteral("&Misc functions"));
}
