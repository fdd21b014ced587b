// The import start by format code: a live format opens its import start with its version;
// an unknown or deleted one is told and opens nothing.

#include "chooserfixture.h"

#include "parts/common/partsmodule.h"
#include "parts/common/partsservices.h"
#include "parts/store/vouchers/miscmoveimport.h"
#include "shell/moduleopeners.h"
#include "shell/runslot.h"

namespace {

// Seeds one live and one deleted format, then registers the parts module so the test can reach the
// import start through its opener name.
class MiscMoveImportTest : public choosertest::ChooserSessionTest
{
protected:
    void SetUp() override
    {
        ChooserSessionTest::SetUp();
        // T57_NONE is left out on purpose: it stands for the unknown code, while 'y' in deleted
        // makes T57_GONE the deleted one.
        serverSql(QStringLiteral("insert into file_format_head (format_head_id, file_format_version, description, "
                                 "deleted) values ('T57_LIVE', 4, 'Teszt formátum', null), ('T57_GONE', 2, 'Teszt "
                                 "törölt formátum', 'y')"));
        login(QStringLiteral("admin"), QStringLiteral("admin"));
        RegisterPartsModule();
    }
};

TEST_F(MiscMoveImportTest, ALiveFormatStartsItsImportAndAMissingOneIsTold)
{
    QList<TFileFormatStart> started;
    // The lambda holds started by reference, so the list is declared first and outlives the
    // override.
    TSlotOverride start(TPartsServices::ShowFileFormatStartSlot(),
                        [&](const TFileFormatStart &s) { started.append(s); });
    struct Case
    {
        const char *code;
        bool starts;
        int version;
    };
    const Case cases[] = {{"T57_LIVE", true, 4}, {"T57_GONE", false, 0}, {"T57_NONE", false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        started.clear();
        // The message list isn't cleared between cases; counting from here keeps the refusal of
        // T57_GONE out of what T57_NONE is checked against.
        const qsizetype before = dialogs.messages().size();
        // The call must return true for refused codes too, so only the slot and the messages tell
        // the outcomes apart.
        ASSERT_TRUE(TModuleOpeners::Call(nullptr, QStringLiteral("Open_miscmove"), {QString::fromLatin1(c.code)},
                                         QStringLiteral("parts")));
        const QStringList told = dialogs.messages().mid(before);
        // Asserted, not expected, because at(0) below needs an entry.
        ASSERT_EQ(started.size(), c.starts ? 1 : 0);
        if (c.starts) {
            EXPECT_EQ(started.at(0).formatCode, QString::fromLatin1(c.code));
            // Only the code is passed in, so the 4 must come from the seeded row.
            EXPECT_EQ(started.at(0).formatVersion, c.version);
            EXPECT_TRUE(told.isEmpty());
        } else {
            EXPECT_EQ(told, QStringList{QStringLiteral("Import formátum nem található!")});
        }
    }
}

} // namespace
