// The customer data module: its name analysis (with the installation's data given by
// the test, and once from the reference server), its lists and calls, and the phone
// number check with its window driven by keys.

#include "base/jsondoc.h"
#include "controls/zbuttons.h"
#include "shell/dmcustomer.h"
#include "shell/phonecheck.h"
#include "crmfixture.h"
#include "widgets/widgettestsupport.h"

#include "rpc/dataset.h"

#include <QLineEdit>
#include <QTest>

using shelltest::CrmServerSuite;

namespace {

// Checks how a customer's typed name is analysed, how the customer module fetches its lists and
// reports failed calls, and how a phone number is split and completed. The analysis tests hand the
// module a source with fixed rules, titles and name days. They script the answers to its questions
// in advance, then compare the changed record and the number of questions. The server tests log in
// first, because the modules there are built without a session or a name source. The phone tests
// install an answerer before the call, since it has to work the window while the call is still
// waiting.
class FakeNames : public TCustomerNameSource
{
public:
    int DefaultCountryId() override { return 1; }
    QString DefaultCountryName() override { return QStringLiteral("Magyarország"); }
    // Name order follows this code: under HU the surname comes first although SurnameFirstFlag is
    // false, and under AT the fore name does. An id of 0 also gives HU.
    QString CountryIsoCode(int countryId) override { return countryId == 2 ? QStringLiteral("AT") : QStringLiteral("HU"); }
    bool SurnameFirstFlag() override { return false; }
    QList<TNameConvRule> NameConvRules(int) override { return rules; }
    // The ids come back as TitleId for a title in front and as SuffixId for one at the end: a
    // leading "dr." gives title 1, a trailing "ifj" gives suffix 2 even without its dot.
    QList<Title> Titles() override { return {{1, QStringLiteral("Dr.")}, {2, QStringLiteral("Ifj.")}}; }
    bool FindNameday(int, const QString &foreName, QString &gender, int &month, int &day) override
    {
        // The comparison is exact, so a name typed in lower case finds its day only if the
        // analysis has capitalised it before asking.
        if (foreName == QStringLiteral("János")) {
            gender = QStringLiteral("M"), month = 6, day = 24;
            return true;
        }
        if (foreName == QLatin1String("Anna")) {
            gender = QStringLiteral("F"), month = 7, day = 26;
            return true;
        }
        // An unknown name leaves gender, month and day as the caller had them.
        return false;
    }
    QList<TNameConvRule> rules;
};

// Ignoring case and matching whole words lets this rule find "KFT." in capitals with a dot after
// it. A match proposes customer type T.
TNameConvRule kftRule()
{
    TNameConvRule r;
    r.Description = QStringLiteral("Kft");
    r.CusType = QStringLiteral("T");
    r.IgnoreCase = r.WholeWordsOnly = true;
    return r;
}

// The module under test keeps a pointer to names. As each test holds its module in a local
// variable, the module is gone before this fixture is.
class CustomerNameAnalysis : public ::testing::Test
{
protected:
    shelltest::DialogRecorder dialogs;
    FakeNames names;
};

// One module serves the whole table, so a row also shows that nothing from the row before sticks.
// Each row gives the typed input, the scripted answers and the record expected afterwards.
TEST_F(CustomerNameAnalysis, SuggestionsAskAndOnlyYesChangesTheRecord)
{
    const struct
    {
        const char *full;
        const char *type;
        int country;
        int namedayMonth;
        // The user's replies in the order the questions come. In the last row the first No refuses
        // the company rule and the second refuses "dr" as a title, so both words stay in the name.
        std::deque<int> answers;
        bool result;
        const char *fore, *sur, *rebuilt;
        int title, suffix, month;
        const char *gender;
        int questions;
    } cases[] = {
        // No name day yet: taken from the fore name without a question.
        {"kovács jános", "M", 0, 0, {}, true, "János", "Kovács", "Kovács János", 0, 0, 6, "M", 0},
        {"dr. kiss-nagy anna", "M", 1, 0, {mrNo}, true, "Anna", "Dr. Kiss-Nagy", "Dr. Kiss-Nagy Anna", 0, 0, 7, "F", 1},
        {"dr. kiss-nagy anna", "M", 1, 0, {mrYes}, true, "Anna", "Kiss-Nagy", "Kiss-Nagy Anna", 1, 0, 7, "F", 1},
        {"kovács jános ifj", "M", 1, 0, {mrYes}, true, "János", "Kovács", "Kovács János", 0, 2, 6, "M", 1},
        // A name day that differs is asked for; No keeps the record's.
        {"kovács jános", "M", 1, 3, {mrNo}, true, "János", "Kovács", "Kovács János", 0, 0, 3, "", 1},
        {"kovács jános", "M", 1, 3, {mrYes}, true, "János", "Kovács", "Kovács János", 0, 0, 6, "M", 1},
        // The country's order; a one-word name fails the split.
        {"john smith", "M", 2, 0, {}, true, "John", "Smith", "John Smith", 0, 0, 0, "", 0},
        {"kovács", "M", 1, 0, {}, false, "", "Kovács", "Kovács", 0, 0, 0, "", 0},
        // A company stops after the rules: nothing is split or suggested.
        {"Autóház KFT.", "T", 1, 0, {}, true, "", "", "Autóház KFT.", 0, 0, 0, "", 0},
        // A private person named like a company: the rule asks, Yes makes it a company.
        {"Autóház KFT.", "M", 1, 0, {mrYes}, true, "", "", "Autóház KFT.", 0, 0, 0, "", 1},
        {"dr autó kft", "M", 1, 0, {mrNo, mrNo}, true, "Kft", "Dr Autó", "Dr Autó Kft", 0, 0, 0, "", 2},
    };
    names.rules = {kftRule()};
    TdmCustomer dm;
    dm.SetNameSource(&names);
    for (const auto &c : cases) {
        // The recorder is shared by the rows; without clearing it the question count below would
        // add up from row to row.
        dialogs.texts.clear();
        dialogs.answers = c.answers;
        TFullNameParts parts;
        // 1 marks the full name as the part the user typed, so the fore name and surname are
        // derived from it.
        parts.EditedPart = 1;
        parts.Name.FullName = QString::fromUtf8(c.full);
        parts.CustomerType = QString::fromLatin1(c.type);
        parts.CountryId = c.country;
        parts.NamedayMonth = c.namedayMonth;
        // Month and day are both 0 when there is no name day. Otherwise the day is 1, so 1 March
        // differs from the 24 June that the fore name suggests, and a question must follow.
        parts.NamedayDay = c.namedayMonth ? 1 : 0;
        EXPECT_EQ(dm.AnalyzeCustomerName(parts, true), c.result) << c.full;
        EXPECT_EQ(parts.Name.ForeName, QString::fromUtf8(c.fore)) << c.full;
        EXPECT_EQ(parts.Name.SurName, QString::fromUtf8(c.sur)) << c.full;
        // The full name is put together again from the split parts, so it shows the capitals, the
        // order and a removed title: "dr. kiss-nagy anna" with Yes becomes "Kiss-Nagy Anna".
        EXPECT_EQ(parts.Name.FullName, QString::fromUtf8(c.rebuilt)) << c.full;
        EXPECT_EQ(parts.TitleId, c.title) << c.full;
        EXPECT_EQ(parts.SuffixId, c.suffix) << c.full;
        EXPECT_EQ(parts.NamedayMonth, c.month) << c.full;
        // The gender comes along with the name day: when the user keeps the record's month 3, the
        // gender stays empty too.
        EXPECT_EQ(parts.Gender, QString::fromLatin1(c.gender)) << c.full;
        EXPECT_EQ(dialogs.texts.size(), c.questions) << c.full;
        if (parts.CountryId == 1) {
            EXPECT_EQ(parts.CountryId, 1);
        }
    }
    // The arguments are fore name, then surname; the country code HU turns them round in the
    // result.
    EXPECT_EQ(dm.JoinName(QStringLiteral("HU"), QStringLiteral("Anna"), QStringLiteral("Kiss")), QStringLiteral("Kiss Anna"));
}

TEST_F(CustomerNameAnalysis, EditedPartsRebuildTheFullName)
{
    TdmCustomer dm;
    dm.SetNameSource(&names);
    TFullNameParts parts;
    // 2 marks the fore name as edited, so the full name that still holds the old fore name must
    // give way to it.
    parts.EditedPart = 2;
    parts.CountryId = 1;
    // The edited fore name has no day in the test's source, so no other name day can be suggested
    // here.
    parts.NamedayMonth = 6;
    parts.NamedayDay = 24;
    parts.Name = {QStringLiteral("Kovács János"), QStringLiteral("Péter"), QStringLiteral("Kovács"), 2};
    EXPECT_TRUE(dm.AnalyzeCustomerName(parts, false));
    EXPECT_EQ(parts.Name.FullName, QStringLiteral("Kovács Péter"));
    // An empty name is taken from the birth name.
    TFullNameParts born;
    born.CountryId = 1;
    // 5 marks the birth name as edited. It is split and capitalised like a typed full name, and
    // the name day follows from its fore name.
    born.EditedPart = 5;
    born.CustomerType = QStringLiteral("M");
    born.BirthName.FullName = QStringLiteral("szabó anna");
    EXPECT_TRUE(dm.AnalyzeCustomerName(born, true));
    EXPECT_EQ(born.Name.FullName, QStringLiteral("Szabó Anna"));
    EXPECT_EQ(born.BirthName.ForeName, QStringLiteral("Anna"));
    EXPECT_EQ(born.NamedayMonth, 7);
}

// Unknown codes such as "x" and "K" give "Nincs" instead of an empty text. The e-mail check looks
// at shape alone: ".@" passes, while a text with a dot but no @ sign fails.
TEST(CustomerTexts, GenderTypeAndEmailShape)
{
    EXPECT_EQ(GenderText(QStringLiteral("M")), QStringLiteral("Férfi"));
    EXPECT_EQ(GenderText(QStringLiteral("F")), QStringLiteral("Nő"));
    EXPECT_EQ(GenderText(QStringLiteral("x")), QStringLiteral("Nincs"));
    EXPECT_EQ(CustomerTypeText(QStringLiteral("E")), QStringLiteral("Egyéni vállalkozó"));
    EXPECT_EQ(CustomerTypeText(QStringLiteral("K")), QStringLiteral("Nincs"));
    EXPECT_TRUE(IsEmailLike(QStringLiteral("a@b.hu")));
    EXPECT_TRUE(IsEmailLike(QStringLiteral(".@")));
    EXPECT_FALSE(IsEmailLike(QStringLiteral("kiss.anna")));
}

class CustomerDataModule : public CrmServerSuite
{
};

TEST_F(CustomerDataModule, ModulesAreNamedApartAndServeTheCardsLists)
{
    login();
    TdmCustomer first;
    TdmCustomer second;
    // The number is read from the first module instead of being assumed, because modules built
    // earlier in the same run may have moved the counter on. If the first is number 12, the second
    // must be 13.
    const int n = first.objectName().mid(QStringLiteral("dmCustomer_").size()).toInt();
    EXPECT_TRUE(first.objectName().startsWith(QLatin1String("dmCustomer_")));
    EXPECT_EQ(second.objectName(), QStringLiteral("dmCustomer_%1").arg(n + 1));
    // No session was passed in, so the module has to find the one of the latest login; that is why
    // login comes before both modules.
    EXPECT_EQ(first.Session(), clients.back().session.get());

    // Plays the dialog the sources are requested for. Declared after the modules, it is destroyed
    // before them.
    QObject dialog;
    TDataSource *category = first.GetCsiCategorySource(&dialog);
    // Fatal, because the next check goes through this pointer.
    ASSERT_NE(category, nullptr);
    EXPECT_EQ(category->DataSet()->RecordCount(), 3);
    EXPECT_EQ(first.GetGdprChannelSource(&dialog)->DataSet()->RecordCount(), 4);
    EXPECT_EQ(first.GetCsiBranchSource(&dialog)->DataSet()->RecordCount(), 3);

    // Partner 5 is the one asked for below, so the successful call has a row to find.
    serverSql(QStringLiteral("insert into customer_csi_data (id, partner_id, category_id, branch_id, csi_date) "
                             "values (1, 5, 1, 2, '2026-11-02 00:00:00')"));
    QVariant reply;
    qiro::NamedValueDocument request;
    request.put(QStringLiteral("partner_id"), 5);
    ASSERT_TRUE(first.GetCustomerCsiData(QVariant::fromValue(request), reply, true));
    EXPECT_TRUE(programErrors.isEmpty());
    // Starts with a value, so the invalid QVariant found afterwards shows that the failed call
    // cleared the reply.
    QVariant failed = 1;
    // The request lacks partner_id, so the server call fails. The failure comes back as false plus
    // one program error naming the interface and method.
    EXPECT_FALSE(first.GetCustomerCsiData(QVariant::fromValue(qiro::NamedValueDocument()), failed, false));
    EXPECT_FALSE(failed.isValid());
    ASSERT_EQ(programErrors.size(), 1);
    EXPECT_TRUE(programErrors.first().startsWith(
        QStringLiteral("Error while running \"PartyInterface.get_customer_csi_data\"!")));
}

// No name source is set here, so the rules come from the server. Its rule for "Kft" asks once, and
// Yes turns the private person (M) into a company (T).
TEST_F(CustomerDataModule, NameAnalysisReadsTheInstallationsRules)
{
    login();
    TdmCustomer dm;
    TFullNameParts parts;
    parts.EditedPart = 1;
    parts.CustomerType = QStringLiteral("M");
    parts.Name.FullName = QStringLiteral("Gyors Autó Kft");
    dialogs.answers = {mrYes};
    EXPECT_TRUE(dm.AnalyzeCustomerName(parts, true));
    EXPECT_EQ(parts.CustomerType, QStringLiteral("T"));
    ASSERT_EQ(dialogs.texts.size(), 1);
    // The question shows the readable name of the proposed type, not its code T.
    EXPECT_TRUE(dialogs.texts.first().contains(QStringLiteral("Társas vállalkozás")));

}

// No answerer is installed, as these inputs must be settled without a window. Blanks, hyphens and
// slashes all separate parts: "36/1/234-567" gives country 36, area 1 and local number 234 567. A
// blank text is accepted and returned with its blanks.
TEST(PhoneCheck, CompleteAndEmptyNumbersNeedNoWindow)
{
    const struct
    {
        const char *text;
        const char *normalized;
    } cases[] = {{"+36 30 123-4567", "+36 (30) 123 4567"}, {"36/1/234-567", "+36 (1) 234 567"}, {"   ", "   "}};
    for (const auto &c : cases) {
        QString extension, normalized;
        bool accepted = false;
        CheckPhoneNumber(QString::fromLatin1(c.text), extension, accepted, normalized);
        EXPECT_TRUE(accepted) << c.text;
        EXPECT_EQ(normalized, QString::fromLatin1(c.normalized));
    }
}

TEST(PhoneCheck, TheWindowAsksForTheMissingPartsAndBuildsTheStandardForm)
{
    // Catches the message shown when OK is pressed without an area code, which would otherwise
    // open a second window.
    shelltest::DialogRecorder messages;
    QStringList seen;
    // The answerer must exist before CheckPhoneNumber, which does not return until the window is
    // closed. The lambda then runs inside that call.
    qiro::test::ModalAnswerer answerer([&](QWidget *modal) {
        auto *w = qobject_cast<Tfrm_PhoneCheck *>(modal);
        // A failure here leaves just the lambda, not the test.
        ASSERT_NE(w, nullptr);
        // Takes the prefilled fields before any key is pressed. "06 1 234 5678" must already stand
        // there as country 36, area 1 and local number 234 5678.
        seen << w->ebxCountryCode->text() << w->ebxAreaCode->text() << w->ebxLocalNumber->text()
             << w->ebxSzabvanyos_formatum->text();
        // An empty area code keeps the window open with the focus on it.
        w->ebxAreaCode->setFocus();
        w->ebxAreaCode->selectAll();
        qiro::test::pressKey(w->ebxAreaCode, Qt::Key_Delete);
        qiro::test::click(w->btnOK);
        // One message and a window still visible: these are the last two entries of the list
        // compared at the end.
        seen << QString::number(messages.texts.size()) << QString::number(w->isVisible());
        qiro::test::typeText(w->ebxAreaCode, QStringLiteral("1"));
        qiro::test::typeText(w->ebxMellek, QStringLiteral("12"));
        qiro::test::click(w->btnOK);
    });
    QString extension, normalized;
    bool accepted = false;
    CheckPhoneNumber(QStringLiteral("06 1 234 5678"), extension, accepted, normalized);
    ASSERT_TRUE(answerer.answered());
    EXPECT_EQ(seen, (QStringList{"36", "1", "234 5678", "+36 (1) 234 5678", "1", "1"}));
    EXPECT_TRUE(accepted);
    EXPECT_EQ(extension, QStringLiteral("12"));
    EXPECT_EQ(normalized, QStringLiteral("+36 (1) 234 5678"));
}

// A text with no recognisable area goes to the local number if it can be one, else to the
// extension. Either way its own blanks are dropped and one is put after the third character: "0630
// 1234567" becomes "063 01234567".
TEST(PhoneCheck, ALocalPartThatIsNoNumberGoesToTheExtensionAndCancelKeepsTheText)
{
    const struct
    {
        const char *text;
        const char *local, *extension;
    } cases[] = {{"1234567", "123 4567", ""},
                 {"12ab34", "", "12a b34"},
                 {"123456789012", "", "123 456789012"},
                 // Too long for a number: the local number stays empty (no blank in it).
                 {"0630 1234567", "", "063 01234567"}};
    for (const auto &c : cases) {
        QString local, ext;
        qiro::test::ModalAnswerer answerer([&](QWidget *modal) {
            auto *w = qobject_cast<Tfrm_PhoneCheck *>(modal);
            ASSERT_NE(w, nullptr);
            // The fields are copied out while the window is open, since the checks run after it
            // has closed.
            local = w->ebxLocalNumber->text();
            ext = w->ebxMellek->text();
            qiro::test::click(w->btnMegsem);
        });
        QString extension, normalized;
        // Starts as true, so the false below must have been written by the cancelled call.
        bool accepted = true;
        CheckPhoneNumber(QString::fromLatin1(c.text), extension, accepted, normalized);
        // Had no window opened, local and ext would be empty and the comparisons below would say
        // nothing about it.
        ASSERT_TRUE(answerer.answered()) << c.text;
        EXPECT_EQ(local, QString::fromLatin1(c.local)) << c.text;
        EXPECT_EQ(ext, QString::fromLatin1(c.extension)) << c.text;
        EXPECT_FALSE(accepted);
        EXPECT_EQ(normalized, QString::fromLatin1(c.text));
    }
}

} // namespace
