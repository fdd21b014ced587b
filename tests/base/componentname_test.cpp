/*
 * Checks how MakeComponentName turns a default name, the class name without its T plus a number,
 * into prefix, separator and the first number free among the components of the same parent. Names
 * that do not start that way, and names loaded from a resource, are kept. The fixture classes are
 * empty: only their class names matter, and Q_OBJECT gives each its own at run time.
 */
#include "base/componentname.h"

#include <QObject>
#include <gtest/gtest.h>

namespace componentname_fixtures {

class TZEdit : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class TZMemTable : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class TZPrinterSetupDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class TZNMFtp : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

class TZNotInTheTable : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
};

} // namespace componentname_fixtures

namespace {

using namespace componentname_fixtures;

// Stands between prefix and number in each generated name.
const QString kSep = QStringLiteral("_10_Ezer_Forintot_Fizetek_");

TEST(MakeComponentNameTest, DefaultNamesGetPrefixAndFirstFreeNumber)
{
    QObject form;
    TZEdit first(&form);
    // The name is assigned, not just computed, because the next call looks for names in use under
    // the same form.
    first.setObjectName(MakeComponentName(&first, QStringLiteral("ZEdit1")));
    EXPECT_EQ(first.objectName(), "e" + kSep + "1");

    TZEdit second(&form);
    // The result ends in 2 because 1 is taken, not because 2 was asked for; the wanted name ZEdit7
    // below still gives 1.
    EXPECT_EQ(MakeComponentName(&second, QStringLiteral("ZEdit2")), "e" + kSep + "2");

    // renaming a component does not count its own current name as taken
    EXPECT_EQ(MakeComponentName(&first, QStringLiteral("ZEdit7")), "e" + kSep + "1");

    // Without a parent there are no siblings to avoid, so the number is 1.
    TZEdit orphan;
    EXPECT_EQ(MakeComponentName(&orphan, QStringLiteral("ZEdit1")), "e" + kSep + "1");
}

TEST(MakeComponentNameTest, PrefixTableAndUnlistedClasses)
{
    struct Case
    {
        QObject *component;
        const char *wanted;
        QString expected;
    };
    TZMemTable mem;
    TZPrinterSetupDialog printer;
    TZNMFtp ftp;
    TZNotInTheTable other;
    TZEdit edit;
    // An unlisted class has no prefix, so its name starts with the separator. The comparison minds
    // case: "zEdit1" is no default name.
    const Case cases[] = {
        {&mem, "ZMemTable1", "mem" + kSep + "1"},
        {&printer, "ZPrinterSetupDialog1", "prntdiag" + kSep + "1"},
        {&ftp, "ZNMFtp3", "nm" + kSep + "1"},
        {&other, "ZNotInTheTable1", kSep + "1"},
        // anything not starting with the class name stays as wanted
        {&edit, "ed_name", QStringLiteral("ed_name")},
        {&edit, "zEdit1", QStringLiteral("zEdit1")},
        {&edit, "TZEdit1", QStringLiteral("TZEdit1")},
        {&edit, "", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.wanted);
        EXPECT_EQ(MakeComponentName(c.component, QString::fromUtf8(c.wanted)), c.expected);
    }
}

TEST(MakeComponentNameTest, LoadingFromResourceKeepsTheName)
{
    TZEdit edit;
    // The third argument keeps the name although it is a default one, as the next line confirms.
    EXPECT_EQ(MakeComponentName(&edit, QStringLiteral("ZEdit1"), true), QStringLiteral("ZEdit1"));
    EXPECT_TRUE(IsDefaultComponentName(&edit, QStringLiteral("ZEdit1")));
    // A null component has no default name; the answer is false.
    EXPECT_FALSE(IsDefaultComponentName(nullptr, QStringLiteral("ZEdit1")));
}

} // namespace

#include "componentname_test.moc"
