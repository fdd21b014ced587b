// Voucher prefixes on the client: the number layout's sample and the prefix text
// rules as tables, and the prefix chooser filled from the reference server.

#include "chooserfixture.h"

#include "controls/zbuttons.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"
#include "controls/zgrid.h"
#include "documents/prefixes/prefixchooser.h"
#include "documents/prefixes/prefixrules.h"
#include "rpc/dataset.h"
#include "shell/lookupadapters.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

using namespace choosertest;

// PrefixSample turns a number layout, a site text and a year into a pattern: X for a prefix
// character, 9 for a serial digit, Y for a year digit. Each row is compared as whole text, so a
// part that moves by one place fails it.
TEST(PrefixRules, SampleOfTheNumberLayout)
{
    const struct
    {
        // Filled by position in the rows below, so reordering the members of TPrefixStructure
        // would silently change what the rows mean. In the second row the second value 4 gives
        // XXXX, the seventh value 5 gives 99999 and the fourth value 2 gives YY, which lands at
        // the end because the third value, the year's place, is 0.
        TPrefixStructure s;
        // The site text takes the place given by the fifth value. With 3 and "Gy" the sample shows
        // G as its third character; with 1 and "D" the D replaces the first X.
        const char *site;
        // Real year digits appear where the layout names a place for them. In the fourth row the
        // place is 11, and "DXX9999/YY" fills ten characters, so the 24 of 2024 stands at 11 and
        // 12.
        int year;
        const char *expected;
    } cases[] = {
        {{}, "G", 2024, "XXXXXX999999"},                                   // nothing set: 6 and 6
        {{0, 4, 0, 2, 0, 0, 5, {}}, "G", 2024, "XXXX99999YY"},             // year without position
        {{0, 2, 0, 0, 3, 0, 0, {}}, "Gy", 2024, "XXGX999999"},             // padded to the site's place
        {{0, 3, 11, 2, 1, 0, 4, QStringLiteral("/")}, "D", 2024, "DXX9999/YY24Y"}, // year from its place
        {{0, 3, 0, 4, 0, 0, 0, QStringLiteral("-")}, "", 2024, "XXX999999-YYYY"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(PrefixSample(c.s, QString::fromUtf8(c.site), c.year), QString::fromUtf8(c.expected)) << c.expected;
}

TEST(PrefixRules, WhatAPrefixTextMayHoldAndHowLongANumberMayBe)
{
    // One row is one call of CheckPrefixValue. A row that should be refused breaks one rule at a
    // time, so the expected id tells which rule answered.
    const struct
    {
        const char *prefix;
        // serLength counts towards the total length: nine letters and 6 digits make 15 and pass in
        // Hungary, ten letters make 16 and do not.
        int group, serLength;
        const char *country;
        bool numbers;
        // A prefixLength of 0 sets no limit, as the ten-letter prefix accepted for CZ shows. A
        // textId of 0 means the prefix is accepted; other values name the message for the user.
        int prefixLength, textId;
    } cases[] = {
        {"SZ", 3, 6, "HU", false, 0, 0},
        {"ÁRAJ&", 1, 5, "HU", false, 0, 0},         // accented letters and "&"
        {"SZ2", 3, 6, "HU", false, 0, 1000781},     // a digit without "number_in_prefix"
        {"SZ2", 3, 6, "HU", true, 0, 0},
        {"2024/", 19, 6, "HU", false, 0, 0},         // the cash desk takes any text
        {"ABCDEFGHIJ", 3, 6, "HU", false, 0, 1013267}, // 10 + 6 > 15 in Hungary
        {"ABCDEFGHIJ", 3, 6, "CZ", false, 0, 0},       // elsewhere it fits
        {"ABCDEFGHI", 3, 6, "HU", false, 0, 0},        // exactly 15
        {"", 3, 6, "HU", false, 0, 1000600},
        {"SZ", 3, 0, "HU", false, 0, 1000601},         // no serial digits
        {"SZ", 3, 11, "CZ", false, 0, 1000601},        // more than a number holds
        {"SZAM", 3, 6, "HU", false, 3, 1000781},       // longer than "prefix_length"
        {"SZAM", 9, 6, "HU", false, 3, 0},             // which binds groups 1 to 7 only
    };
    // The prefix is read as UTF-8 because "ÁRAJ&" holds an accented letter. Read as Latin-1 it
    // would become two characters, which changes both the content and the length being checked.
    for (const auto &c : cases)
        EXPECT_EQ(CheckPrefixValue(QString::fromUtf8(c.prefix), c.group, c.serLength, QString::fromLatin1(c.country),
                                   c.numbers, c.prefixLength)
                      .textId,
                  c.textId)
            << c.prefix << " " << c.group << " " << c.country;
}

TEST(PrefixRules, FilterValuesAndInvoiceTypesOfADirection)
{
    // Zero and minus one stand for "no filter", and for zero the brackets make no difference. A
    // caller can therefore pass on an unset id without first turning it into an empty text.
    for (const char *none : {"", "0", "()", "(0)", "-1", " "})
        EXPECT_FALSE(PrefixFilterValueSet(QString::fromLatin1(none))) << none;
    // A bare number and a bracketed list both count as a filter.
    for (const char *some : {"(3)", "(3,6)", "5"})
        EXPECT_TRUE(PrefixFilterValueSet(QString::fromLatin1(some))) << some;
    // The result is compared as text, so the order of the types is part of what is checked, not
    // just which ones are present. Direction 1 gives the family that starts with 3, direction 2
    // the one that starts with 1.
    EXPECT_EQ(InvoiceTypesOfDirection(1, false, 0), QStringLiteral("(3,6,4,12,14)"));
    // The second and third arguments change the end of the list: type 14 of the call before is
    // gone here, while the first four types stay.
    EXPECT_EQ(InvoiceTypesOfDirection(1, true, 4), QStringLiteral("(3,6,4,12)"));
    EXPECT_EQ(InvoiceTypesOfDirection(2, true, 4), QStringLiteral("(1,7,11,5,8)"));
    EXPECT_EQ(InvoiceTypesOfDirection(2, false, 1), QStringLiteral("(1,7,11,13)"));
}

namespace {

class PrefixChooserTest : public ChooserSessionTest
{
protected:
    // The chooser is checked on the invoice prefixes of its own seed (ids up to 14):
    // other areas seed invoice prefixes of their voucher kinds too.
    void SetUp() override
    {
        // The base fixture is set up first, and the deletions below then narrow the data it
        // provides.
        ChooserSessionTest::SetUp();
        // Other areas' invoice prefixes go with what refers to them.
        for (const char *child : {"prefix_items", "prefix_site", "prefix_brand", "serial_number"})
            serverSql(QStringLiteral("delete from %1 where prefix_id in (select prefix_id from prefix where "
                                     "prefix_group_id = 3 and prefix_id > 14)")
                          .arg(QLatin1String(child)));
        // A prefix can name another prefix of the same table as its receipt_prefix. That link is
        // cleared instead of deleting the row, since the row holding it may belong to a group that
        // has to stay.
        serverSql(QStringLiteral("update prefix set receipt_prefix = null where receipt_prefix in (select prefix_id "
                                 "from prefix where prefix_group_id = 3 and prefix_id > 14)"));
        // This has to come last: the statements above find their rows through a subselect on these
        // very prefixes, and would match nothing once they are gone.
        serverSql(QStringLiteral("delete from prefix where prefix_group_id = 3 and prefix_id > 14"));
    }
    // The filter is taken by value, so a test can change its own copy and call again. The choice
    // is a reference because it carries values both in and out.
    QString choose(TPrefixFilter f, TPrefixChoice &choice) { return ChoosePrefixEx(f, choice); }
    // Group 3 with a direction is the common starting point. On the remaining seed, direction 1
    // fits one prefix and direction 2 fits two for the admin, which decides whether a window
    // opens.
    static TPrefixFilter invoices(int direction)
    {
        TPrefixFilter f;
        f.prefixGroup = 3;
        f.direction = direction;
        return f;
    }
};

} // namespace

TEST_F(PrefixChooserTest, SeveralFittingPrefixesAreListedAndTheChosenOneReturnsItsTypes)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    QStringList listed;
    // The handler has to exist before choose is called, because the call does not return while the
    // window is open. The lambda runs during that call and fills listed through its reference.
    OnModal<TPrefix_chose_frm> answer([&](TPrefix_chose_frm *d) {
        for (int r = 0; r < d->tv->RowCount(); ++r)
            listed << d->tv->CellText(r, 0);
        EXPECT_TRUE(d->b_ok->isEnabled());
        EXPECT_TRUE(d->p_site->isHidden());
        // The first row is EX, as the list is expected in the order EX, SZ, so the OK click must
        // return that prefix.
        d->tv->SetFocusedRowIndex(0);
        QTest::mouseClick(d->b_ok, Qt::LeftButton);
    });
    TPrefixChoice choice;
    choice.prefixId = 4;
    const QString prefix = choose(invoices(2), choice);
    EXPECT_TRUE(answer.answered());
    // Deleted (RSZ), not selectable (KSZ) and other sites' prefixes (DSZ) are left out.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("EX"), QStringLiteral("SZ")}));
    EXPECT_EQ(prefix, QStringLiteral("EX"));
    EXPECT_EQ(choice.prefixId, 4);
    // Just prefixId was set before the call, so the two types here were filled in by the call from
    // the chosen prefix.
    EXPECT_EQ(choice.invoiceType, 4);
    EXPECT_EQ(choice.movementType, 10);
    EXPECT_FALSE(choice.autoprint);
}

TEST_F(PrefixChooserTest, OneFittingPrefixIsTakenWithoutAWindowAndNoneIsExplained)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TPrefixChoice choice;
    // Armed for all three calls below. Should a window open against expectation, it is closed at
    // once instead of blocking the run, and the last check reports it.
    OnModal<TPrefix_chose_frm> never([](TPrefix_chose_frm *d) { d->done(QDialog::Rejected); });
    EXPECT_EQ(choose(invoices(1), choice), QStringLiteral("BSZ"));
    EXPECT_EQ(choice.invoiceType, 3);

    // The invoice types the caller allows: an empty choice keeps the outputs.
    TPrefixFilter f = invoices(2);
    // Of the two prefixes of direction 2, EX has type 4 and SZ type 1. Allowing type 1 leaves a
    // single candidate, so again no window is needed.
    f.invoiceTypes = QStringLiteral("(1)");
    TPrefixChoice single;
    EXPECT_EQ(choose(f, single), QStringLiteral("SZ"));
    EXPECT_TRUE(single.autoprint);
    f.invoiceTypes = QStringLiteral("(99)");
    TPrefixChoice none;
    // A marker value: still finding 77 after the call proves that a call without a result did not
    // write to the choice.
    none.movementType = 77;
    EXPECT_EQ(choose(f, none), QString());
    EXPECT_EQ(none.movementType, 77);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    // Lets pending events run once, so that a handler still waiting in the queue would have
    // answered before the check.
    QTest::qWait(0);
    EXPECT_FALSE(never.answered());
}

TEST_F(PrefixChooserTest, TheUsersInvoiceTypeRightsNarrowTheList)
{
    login(QStringLiteral("kissa"), QStringLiteral("secret"));
    TPrefixChoice choice;
    // Of SZ (type 1) and EX (type 4) the clerk may use type 1 only: taken at once.
    EXPECT_EQ(choose(invoices(2), choice), QStringLiteral("SZ"));
    // Looks at what the client sent, since the right is checked inside the query on the server and
    // the result alone would not show that.
    const QList<Sent> sent = takeSent();
    bool asked = false;
    // The parameters are searched as JSON text. This works because the fragment has single quotes,
    // which JSON leaves as they are; double quotes would be escaped and not match.
    for (const Sent &s : sent)
        asked = asked || QJsonDocument(s.params).toJson().contains("get_sm_right(null, 'INV_TYPE', r.inv_type_id");
    EXPECT_TRUE(asked);
}

TEST_F(PrefixChooserTest, ASiteChosenInTheWindowListsThatSitesPrefixes)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    TPrefixFilter f = invoices(2);
    // This flag brings up the site panel, which stays hidden with the plain filter of the first
    // chooser test.
    f.showSite = true;
    QStringList before, after;
    OnModal<TPrefix_chose_frm> answer([&](TPrefix_chose_frm *d) {
        EXPECT_FALSE(d->p_site->isHidden());
        for (int r = 0; r < d->tv->RowCount(); ++r)
            before << d->tv->CellText(r, 0);
        // The entry is found by its stored site id, not by its position or caption, so the order
        // of the sites does not matter.
        const int other = d->dbc_site->findData(2);
        ASSERT_GE(other, 0);
        // The list must be refreshed before this call returns, as the rows are read again straight
        // after it. SZ gives way to DSZ, while EX shows for both sites.
        d->dbc_site->setCurrentIndex(other);
        for (int r = 0; r < d->tv->RowCount(); ++r)
            after << d->tv->CellText(r, 0);
        d->BitBtn5->click();
    });
    TPrefixChoice choice;
    EXPECT_EQ(choose(f, choice), QString());
    EXPECT_EQ(before, (QStringList{QStringLiteral("EX"), QStringLiteral("SZ")}));
    EXPECT_EQ(after, (QStringList{QStringLiteral("DSZ"), QStringLiteral("EX")}));
}

namespace {

// The caller's multi-choice site selector: its rows and the checked ones.
class CallerSites : public qiro::CheckComboAccess
{
public:
    // Both lists hold site ids, not row numbers. With rows {1, 2} and checked {2}, CheckedCount
    // gives 1 and CheckedFieldText(0) gives "2".
    explicit CallerSites(QList<int> rows, QList<int> checked) : m_rows(std::move(rows)), m_checked(std::move(checked)) {}
    QString KeyField() const override { return QStringLiteral("site_id"); }
    QString ListField() const override { return QStringLiteral("site_name"); }
    int CheckedCount() const override { return int(m_checked.size()); }
    // The field name is ignored: whether the key or the list field is asked for, the id comes back
    // as text. The index must be below CheckedCount.
    QString CheckedFieldText(int index, const QString &) const override { return QString::number(m_checked[index]); }
    int RowCount() const override { return int(m_rows.size()); }
    QString RowFieldText(int row, const QString &) const override { return QString::number(m_rows[row]); }
    // Turns a row number into the id kept in m_checked: with rows {1, 2}, row 1 adds the id 2.
    void CheckRow(int row) override { m_checked << m_rows[row]; }
    void ClearChecked() override { m_checked.clear(); }

private:
    QList<int> m_rows, m_checked;
};

} // namespace

TEST_F(PrefixChooserTest, ACallersSiteCheckListIsCopiedIntoTheWindowsOwnAndItsCloseUpRefreshes)
{
    login(QStringLiteral("admin"), QStringLiteral("admin"));
    const auto listed = [](TPrefix_chose_frm *d) {
        QStringList rows;
        for (int r = 0; r < d->tv->RowCount(); ++r)
            rows << d->tv->CellText(r, 0);
        return rows;
    };
    // The filter stores just the address, so this object has to outlive the choose call. It is
    // const, so the window can read the caller's ticks through it but not change them.
    const CallerSites callerSites({1, 2}, {2});
    TPrefixFilter f = invoices(2);
    f.siteChecks = &callerSites;
    QStringList before, both;
    OnModal<TPrefix_chose_frm> answer([&](TPrefix_chose_frm *d) {
        EXPECT_FALSE(d->p_site->isHidden());
        EXPECT_TRUE(d->dbc_site->isHidden());
        ASSERT_FALSE(d->DBCh_site->isHidden());
        // The caller's tick on site 2 has arrived in the window's own list, before any input from
        // the user.
        EXPECT_EQ(CheckComboSelectedKeys(d->DBCh_site), QStringList{QStringLiteral("2")});
        before = listed(d);
        // The user ticks the own site too (Ctrl+Enter on its row) and closes the list.
        d->DBCh_site->setFocus();
        d->DBCh_site->DropDown();
        TDataSet *sites = d->DBCh_site->ListDataSet();
        ASSERT_NE(sites, nullptr);
        // Starts from the first row, so the steps down in the loop pass over the rows in order.
        QTest::keyClick(d->DBCh_site, Qt::Key_Home);
        // The key presses move the current record of the list's data set, and its site_id tells
        // when site 1 is reached. The record count bounds the loop should that site not be there.
        for (int i = 0; i < sites->RecordCount() && sites->FieldByName(QStringLiteral("site_id"))->AsInteger() != 1; ++i)
            QTest::keyClick(d->DBCh_site, Qt::Key_Down);
        QTest::keyClick(d->DBCh_site, Qt::Key_Return, Qt::ControlModifier);
        EXPECT_EQ(CheckComboSelectedKeys(d->DBCh_site).size(), 2);
        both = listed(d);
        d->BitBtn5->click();
    });
    TPrefixChoice choice;
    EXPECT_EQ(choose(f, choice), QString());
    EXPECT_TRUE(answer.answered());
    EXPECT_EQ(before, (QStringList{QStringLiteral("DSZ"), QStringLiteral("EX")}));
    // Two ticked sites give the union of their prefixes: DSZ of site 2, SZ of site 1, and EX,
    // which fits both, listed once.
    EXPECT_EQ(both, (QStringList{QStringLiteral("DSZ"), QStringLiteral("EX"), QStringLiteral("SZ")}));

    // Nothing checked in the caller's selector: no site condition at all.
    const CallerSites noSites({1, 2}, {});
    f.siteChecks = &noSites;
    QStringList all;
    OnModal<TPrefix_chose_frm> again([&](TPrefix_chose_frm *d) {
        all = listed(d);
        d->BitBtn5->click();
    });
    EXPECT_EQ(choose(f, choice), QString());
    EXPECT_TRUE(again.answered());
    // Without a site condition further prefixes may show up, so this asks for one prefix of each
    // site instead of an exact list.
    EXPECT_TRUE(all.contains(QStringLiteral("SZ")) && all.contains(QStringLiteral("DSZ"))) << all.join(u',').toStdString();
}
