// The partner card's further addresses against the reference server: added through
// the editor with its checks (one postal address, no identical twin, the required
// fields), an unchanged row storing nothing, a deleted one, and the whole list written
// under the partner's new version by the card's save.

#include "partnerregisterfixture.h"
#include "widgets/widgettestsupport.h"

#include "controls/zbuttons.h"
#include "controls/zcomboedit.h"
#include "controls/zstdctrls.h"
#include "partners/customeraddresses.h"
#include "partners/partnercodelists.h"
#include "partners/partnersearchhooks.h"
#include "rpc/memtable.h"
#include "languagefilescope.h"

#include <QScopeGuard>

#include <QPlainTextEdit>
#include <QTabWidget>

namespace {

using qiro::test::click;
using qiro::test::pressKey;
using qiro::test::typeText;

} // namespace

class CustomerAddressesTest : public PartnerRegisterTest
{
protected:
    TCusAddressPage *openAddresses(bool modify) { return openKovacsPage(&TfrmCustomer::ts_cus_address, modify); }

    // Fills the editor: the type through its register, then the typed fields.
    void fill(Tcus_address_insupd_frm *d, int typeId, const QString &postcode, const QString &address,
              const QString &note = QString())
    {
        choosertest::OnModal<Tcus_address_type_frm> types([typeId](Tcus_address_type_frm *w) {
            EXPECT_TRUE(w->LocateBy(QStringLiteral("CUS_ADDRESS_TYPE_ID"), typeId));
            pressKey(w->tv, Qt::Key_Return);
        });
        d->ce_cus_address_type->ClickButton();
        EXPECT_TRUE(types.answered());
        // Leaving a field runs its look-up only in the active window.
        EXPECT_TRUE(qiro::test::showAndActivate(d));
        d->ce_postcode->setFocus();
        d->ce_postcode->clear();
        typeText(d->ce_postcode, postcode); // a complete postcode moves on to the city
        d->e_address->setFocus();
        d->e_address->clear();
        typeText(d->e_address, address);
        d->memo->setPlainText(note);
    }

    // Adds an address through "Új"; the messages the editor showed.
    QStringList add(TCusAddressPage *page, int typeId, const QString &postcode, const QString &address,
                    const QString &note = QString(), int retypeTo = 0)
    {
        const int before = int(dialogs.messages().size());
        choosertest::OnModal<Tcus_address_insupd_frm> editor([&](Tcus_address_insupd_frm *d) {
            fill(d, typeId, postcode, address, note);
            click(d->b_ok);
            if (d->isVisible() && retypeTo > 0) {
                fill(d, retypeTo, postcode, address, note + QStringLiteral(" "));
                click(d->b_ok);
            }
            if (d->isVisible())
                d->reject();
        });
        pressKey(page->tv_cus_address, Qt::Key_Insert);
        EXPECT_TRUE(editor.answered());
        return dialogs.messages().mid(before);
    }

    QStringList column(TCusAddressPage *page, const char *field)
    {
        return GridFieldColumn(page->tv_cus_address, field);
    }
};

TEST_F(CustomerAddressesTest, AddressesAreCheckedAndWrittenUnderANewVersion)
{
    const QString versionBefore = serverValue(QStringLiteral("select cusver(101) from dual"));
    TCusAddressPage *page = openAddresses(true);
    EXPECT_EQ(page->tv_cus_address->RowCount(), 0);
    ASSERT_TRUE(page->b_cus_address_insert->isEnabled());

    // The postal address: the city comes from the postcode, the name from the partner.
    EXPECT_TRUE(add(page, 1, QStringLiteral("1117"), QStringLiteral("Fehérvári út 12.")).isEmpty());
    EXPECT_EQ(column(page, "cus_city"), QStringList{QStringLiteral("Budapest")});
    EXPECT_EQ(column(page, "cus_display_name"), QStringList{QStringLiteral("Kovács Péter")});
    EXPECT_EQ(page->q_mem_cusaddress()->FieldByName(QStringLiteral("id"))->AsInteger(), 1);

    // A second postal address is refused; as a shipping address it is taken.
    EXPECT_EQ(add(page, 1, QStringLiteral("2000"), QStringLiteral("Dumtsa Jenő u. 7."), QString(), 2),
              QStringList{QStringLiteral("Customer address type duplicated !")});
    EXPECT_EQ(page->tv_cus_address->RowCount(), 2);
    // The same shipping address again is refused; with another note it is taken.
    EXPECT_EQ(add(page, 2, QStringLiteral("2000"), QStringLiteral("Dumtsa Jenő u. 7."), QStringLiteral(" "), 2),
              QStringList{QStringLiteral("Van már ugyanilyen paraméterekkel rendelkező adat.")});
    EXPECT_EQ(page->tv_cus_address->RowCount(), 3);

    // A required field left empty keeps the editor open.
    {
        choosertest::OnModal<Tcus_address_insupd_frm> editor([&](Tcus_address_insupd_frm *d) {
            fill(d, 3, QStringLiteral("9021"), QString());
            click(d->b_ok);
            EXPECT_TRUE(d->isVisible());
            d->reject();
        });
        click(page->b_cus_address_insert);
        ASSERT_TRUE(editor.answered());
        EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Cím kötelező!"));
    }

    // The third row deleted after the question.
    page->tv_cus_address->setFocus();
    page->tv_cus_address->SetFocusedRowIndex(2);
    dialogs.answerNext(mrYes);
    pressKey(page->tv_cus_address, Qt::Key_Delete);
    EXPECT_EQ(page->tv_cus_address->RowCount(), 2);
    EXPECT_EQ(page->DeletedAddressCount, 1);

    click(window->b_save);
    const QString versionAfter = serverValue(QStringLiteral("select cusver(101) from dual"));
    EXPECT_NE(versionAfter, versionBefore) << dialogs.messages().join(u'|').toStdString();
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(cus_address_type_id || ':' || cus_postcode || ' ' || "
                                         "cus_city || ' ' || cus_address || ':' || coalesce(cus_name, '-'), ' | ') "
                                         "from (select * from cus_address where cus_id = %1 order by "
                                         "cus_address_id)")
                              .arg(versionAfter)),
              QStringLiteral("1:1117 Budapest Fehérvári út 12.:- | 2:2000 Szentendre Dumtsa Jenő u. 7.:-"));
}

// An address write that fails half-way leaves a version with part of the list: the card
// says so, and its next save writes the whole list under a new version.
TEST_F(CustomerAddressesTest, AnAddressWriteFailingHalfWayIsWrittenWholeOnTheNextSave)
{
    for (const char *row : {"1, '1117', 'Budapest', 'Fehérvári út 12.'", "2, '2000', 'Szentendre', 'Dumtsa Jenő u. 7.'",
                            "3, '9021', 'Győr', 'Baross Gábor út 3.'"})
        serverSql(QStringLiteral("insert into cus_address (cus_id, cus_address_type_id, cus_postcode, cus_city, "
                                 "cus_address) values (cusver(101), %1)")
                      .arg(QString::fromUtf8(row)));
    TCusAddressPage *page = openAddresses(true);
    ASSERT_EQ(page->tv_cus_address->RowCount(), 3);
    // The first row goes; the server will refuse the last one.
    page->tv_cus_address->setFocus();
    page->tv_cus_address->SetFocusedRowIndex(0);
    dialogs.answerNext(mrYes);
    pressKey(page->tv_cus_address, Qt::Key_Delete);
    ASSERT_EQ(page->tv_cus_address->RowCount(), 2);
    // A second Győr row (the one the stored version has) is refused.
    serverSql(QStringLiteral("create unique index address_refused on cus_address (cus_city) where cus_city = 'Győr'"));
    click(window->b_save);
    EXPECT_TRUE(dialogs.messages().join(u'|').contains(QStringLiteral("mentse újra")))
        << dialogs.messages().join(u'|').toStdString();
    ASSERT_TRUE(window->b_save->isEnabled());

    serverSql(QStringLiteral("drop index address_refused"));
    click(window->b_save);
    EXPECT_EQ(serverValue(QStringLiteral("select group_concat(cus_city, ' | ') from (select * from cus_address "
                                         "where cus_id = cusver(101) order by cus_address_id)")),
              QStringLiteral("Szentendre | Győr"))
        << dialogs.messages().join(u'|').toStdString();
}

TEST_F(CustomerAddressesTest, AnUnchangedRowOrAViewStoresNothing)
{
    TCusAddressPage *page = openAddresses(true);
    add(page, 3, QStringLiteral("9021"), QStringLiteral("Baross Gábor út 21."));
    ASSERT_EQ(page->tv_cus_address->RowCount(), 1);
    page->tv_cus_address->SetFocusedRowIndex(0);
    for (int mode : {1, 2}) {
        choosertest::OnModal<Tcus_address_insupd_frm> editor([mode](Tcus_address_insupd_frm *d) {
            EXPECT_EQ(d->e_address->isReadOnly(), mode == 2);
            EXPECT_TRUE(d->cb_use_default_customer_name->isChecked());
            click(d->b_ok);
        });
        EXPECT_FALSE(EditCusAddress(mode, QStringLiteral("Kovács Péter"), page->q_mem_cusaddress(), 1, page));
        EXPECT_TRUE(editor.answered());
    }
    // An own name for the row.
    choosertest::OnModal<Tcus_address_insupd_frm> renamed([](Tcus_address_insupd_frm *d) {
        click(d->cb_use_default_customer_name);
        EXPECT_FALSE(d->e_name->isReadOnly());
        d->e_name->setFocus();
        d->e_name->clear();
        typeText(d->e_name, QStringLiteral("Kovács Péter műhely"));
        click(d->b_ok);
    });
    pressKey(page->tv_cus_address, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_TRUE(renamed.answered());
    EXPECT_EQ(column(page, "cus_display_name"), QStringList{QStringLiteral("Kovács Péter műhely")});
}

TEST_F(CustomerAddressesTest, ASaveWithoutAddressChangesWritesNoAddress)
{
    TCusAddressPage *page = openAddresses(true);
    EXPECT_EQ(page->tv_cus_address->RowCount(), 0);
    click(window->b_save);
    EXPECT_EQ(serverValue(QStringLiteral("select count(*) from cus_address where cus_id = 101")), QStringLiteral("0"));
}

// Without the county and postcode choosers (their area not installed) the buttons say so
// in the user's language, not in a text of their own.
TEST_F(CustomerAddressesTest, ChoosersNotInstalledSayItInTheUsersLanguage)
{
    choosertest::LanguageFileScope language{0};
    TPartnerSearchHooks::CountyChooser county;
    TPartnerSearchHooks::PostcodeChooser postcode;
    std::swap(county, TPartnerSearchHooks::County());
    std::swap(postcode, TPartnerSearchHooks::Postcode());
    const auto restore = qScopeGuard([&] {
        std::swap(county, TPartnerSearchHooks::County());
        std::swap(postcode, TPartnerSearchHooks::Postcode());
    });
    TCusAddressPage *page = openAddresses(true);
    ASSERT_NE(page, nullptr);
    QStringList said;
    choosertest::OnModal<Tcus_address_insupd_frm> editor([&](Tcus_address_insupd_frm *d) {
        for (TZComboEdit *edit : {d->ce_county, d->ce_postcode}) {
            const qsizetype before = dialogs.messages().size();
            edit->ClickButton();
            said << dialogs.messages().mid(before);
        }
        d->reject();
    });
    pressKey(page->tv_cus_address, Qt::Key_Insert);
    ASSERT_TRUE(editor.answered());
    ASSERT_EQ(said.size(), 2) << said.join(u'|').toStdString();
    for (const QString &text : said)
        EXPECT_TRUE(text.endsWith(QStringLiteral("funkció ebben a verzióban nem érhető el."))) << text.toStdString();
}
