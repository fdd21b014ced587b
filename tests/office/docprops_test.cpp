/*
 * Checks the storage of document properties by itself, and then its transfer into a document of
 * the fake package. The storage answers an unset standard item with the item's own name, and keeps
 * custom items as an ordered list that can be reached by index or by name. The last test fills
 * such a storage, assigns it to an open spreadsheet and reads the result directly from the fake's
 * containers.
 */
#include "fakeoffice.h"
#include "office/ovdocprops.h"

#include <gtest/gtest.h>

TEST(OfficeDocProps, StandardItemsFollowTheirNames)
{
    TOVDocPropStorrage props;
    EXPECT_EQ(props.Author().toString(), QStringLiteral("Author"));
    EXPECT_EQ(props.GetByIndex(7).toString(), QStringLiteral("LastPrinted"));
    props.SetByIndex(1, QStringLiteral("Kiss Anna"));
    EXPECT_EQ(props.GetByIndex(1).toString(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(props.GetByIndex(2).toString(), QStringLiteral("Title"));
    // LastPrinted at 7 is the last valid index, so 8 raises.
    EXPECT_THROW(props.GetByIndex(8), EOVOfficeError);
}

TEST(OfficeDocProps, CustomItems)
{
    TOVDocPropStorrage props;
    props.AddCustom(QStringLiteral("x"), QString());
    EXPECT_EQ(props.GetCustomByIndex(0), QString());
    props.CustomFields().Add();
    // An item made by Add reads as its name until it gets a value, so the renaming below changes
    // what is read.
    EXPECT_EQ(props.GetCustomByIndex(1), QStringLiteral("CustomProperty"));
    props.SetCustomName(1, QStringLiteral("b"));
    EXPECT_EQ(props.GetCustomByIndex(1), QStringLiteral("b"));
    props.AddCustom(QStringLiteral("c"), QStringLiteral("3"));
    EXPECT_EQ(props.GetCustomByName(QStringLiteral("c")), QStringLiteral("3"));
    // Names are case-sensitive: "c" exists, "C" doesn't.
    EXPECT_FALSE(props.GetCustomExists(QStringLiteral("C")));
    try {
        props.GetCustomByName(QStringLiteral("C"));
        FAIL();
    } catch (const EOVOfficeError &e) {
        EXPECT_EQ(e.Code(), 3000);
        // Only the end is compared, which leaves room for a prefix in the message.
        EXPECT_TRUE(e.Message().endsWith(QStringLiteral("CustomProperty: Custom property \"C\" not found.")));
    }
    EXPECT_EQ(props.GetCustomCount(), 3);
}

TEST(OfficeDocProps, AssignCopiesAuthorTitleSubjectAndCustomsIntoADocument)
{
    TOVDocPropStorrage props;
    props.SetAuthor(QStringLiteral("Nagy Béla"));
    props.SetTitle(QStringLiteral("Árlista"));
    props.SetCompany(QStringLiteral("not copied"));
    props.AddCustom(QStringLiteral("Telephely"), QStringLiteral("Győr"));
    FakePackage package(ovOpenOffice);
    std::unique_ptr<TOVSpreadSheet> ss(package.NewSpreadSheet());
    // Without a document the properties of the office do nothing.
    EXPECT_EQ(ss->DocProps()->GetCustomCount(), -1);
    ss->NewDoc(QString());
    ss->AssignDocProps(props);
    auto *target = static_cast<FakeDocProps *>(ss->DocProps());
    EXPECT_EQ(target->builtIn.value(1).toString(), QStringLiteral("Nagy Béla"));
    // The subject wasn't set, so its default text is what gets copied.
    EXPECT_EQ(target->builtIn.value(3).toString(), QStringLiteral("Subject"));
    EXPECT_FALSE(target->builtIn.contains(4));
    ASSERT_EQ(target->custom.size(), 1);
    EXPECT_EQ(target->custom.at(0), qMakePair(QStringLiteral("Telephely"), QStringLiteral("Győr")));
}
