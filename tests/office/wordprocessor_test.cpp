/*
 * Checks the rules that TOVWordProcessor applies to document variables, with no office program
 * running. A fake subclass answers the virtual calls from two flags, a map and a list, so a test
 * calls the public methods and then looks at what reached the overrides. The tests cover the
 * length at which a text is passed as an array, what happens to a name the document lacks, and
 * calls made with no document open. Writers come from newWriter, which completes their
 * construction before use.
 */
#include "officetestsupport.h"
#include "office/ovapi.h"
#include "office/ovdocprops.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// A word processor in memory that records what its variables were given.
class FakeWordProcessor : public TOVWordProcessor
{
public:
    // ReleaseOnDestroy has to run here: from a base class destructor the overrides of this class
    // would no longer be reached, and its members would be gone.
    ~FakeWordProcessor() override { ReleaseOnDestroy(); }
    // The tests set neither flag themselves. The Do overrides below change them, so GetAppOpen
    // tells whether the base class has opened the app.
    bool appOpen = false;
    bool docOpen = false;
    QMap<QString, QVariant> variables;
    QStringList fields;

    TOVDocumentProperties *CreateDocProps() override { return new TOVDocPropStorrage(); }
    bool GetAppOpen() override { return appOpen; }
    bool GetDocSaved() override { return true; }
    TOVWindowState GetWindowState() override { return ovwsNormal; }
    void RunMacro(const QString &, const QVariantList &) override {}
    void SetVariable(const QString &name, const QVariant &value) override { variables[name] = value; }
    QVariant GetVariable(const QString &name) override { return variables.value(name); }
    // QMap sorts its keys, so an index follows the order of the names and not the order of adding:
    // after "b" and then "a", index 0 is "a". The index must lie in 0 to GetVariableCount() - 1.
    void SetVariableByIndex(int index, const QVariant &value) override { variables[variables.keys().at(index)] = value; }
    QVariant GetVariableByIndex(int index) override { return variables.values().at(index); }
    int GetVariableCount() override { return int(variables.size()); }
    void SetVariableName(int, const QString &) override {}
    QString GetVariableName(int index) override { return variables.keys().at(index); }

protected:
    bool DoGetDocOpen() override { return docOpen; }
    QString DoGetDocName() override { return {}; }
    void DoSetWindowState(TOVWindowState) override {}
    void DoOpenApp() override { appOpen = true; }
    void DoCloseApp(bool) override { appOpen = false; }
    void DoReleaseApp() override { appOpen = false; }
    void DoNewDoc(const QString &) override { docOpen = true; }
    void DoOpenDoc(const QString &) override { docOpen = true; }
    void DoCloseDoc(bool) override { docOpen = false; }
    void DoSaveDoc(const QString &) override {}
    void DoSavePDF(const QString &) override {}
    void DoReleaseDoc() override { docOpen = false; }
    bool DoCheckConnection() override { return true; }
    // The map holds one entry per name, so adding an existing name overwrites its value.
    void DoAddVariable(const QString &name, const QVariant &value) override { variables[name] = value; }
    void DoInsertVariableToEnd(const QString &name, const QString &comment) override
    {
        fields << name + QStringLiteral(" => ") + comment;
    }
    void DoRefreshVariables() override {}
    bool DoGetVariableExists(const QString &name) override { return variables.contains(name); }
};

std::unique_ptr<FakeWordProcessor> newWriter()
{
    auto writer = std::make_unique<FakeWordProcessor>();
    // Runs after the constructor has finished, so virtual calls made from it reach the fake's
    // overrides.
    writer->AfterConstruction();
    return writer;
}

} // namespace

TEST(OfficeWordProcessor, LongTextsTravelAsArrays)
{
    // The limit lies between the two cases, and the CR LF counts towards the length: 242 + 2 + 10
    // = 254 stays a string, 243 + 2 + 10 = 255 becomes an array.
    struct Case
    {
        int length;   // of the joined text
        bool array;
    } cases[] = {{254, false}, {255, true}};
    for (const Case &c : cases) {
        auto writer = newWriter();
        writer->SetVariableByName(QStringLiteral("V"), QStringLiteral("old"));
        // Two lines joined by CR LF.
        const QStringList lines{QString(c.length - 2 - 10, QLatin1Char('a')), QString(10, QLatin1Char('b'))};
        writer->SetVariableByName(QStringLiteral("V"), lines);
        const QVariant sent = writer->variables.value(QStringLiteral("V"));
        EXPECT_EQ(sent.metaType() == QMetaType::fromType<VariantArray1D>(), c.array) << c.length;
        if (c.array) {
            const auto array = sent.value<VariantArray1D>();
            // Bounds -1 to 2 make four items for two lines: the whole text at -1, the second line
            // at 1 and an empty item at 2.
            EXPECT_EQ(array.low, -1);
            EXPECT_EQ(array.HighBound(), 2);
            EXPECT_EQ(array.At(-1).toString().size(), c.length);
            EXPECT_EQ(array.At(1).toString(), lines.at(1));
            EXPECT_TRUE(array.At(2).toString().isEmpty());
        } else {
            EXPECT_EQ(sent.toString().size(), c.length);
        }
    }
}

TEST(OfficeWordProcessor, MissingVariablesByVariableHandling)
{
    // Only ovvhAutoAdd creates the variable. ovvhSkip drops the value without an error, and
    // ovvhRaiseException reports 1014 and adds nothing.
    struct Case
    {
        TOVVariableHandling handling;
        int code;
        bool added;
    } cases[] = {{ovvhSkip, 0, false}, {ovvhAutoAdd, 0, true}, {ovvhRaiseException, 1014, false}};
    for (const Case &c : cases) {
        auto writer = newWriter();
        writer->VariableHandling = c.handling;
        QString message;
        EXPECT_EQ(OfficeErrorCode([&] { writer->SetVariableByName(QStringLiteral("Vevo"), QStringLiteral("Kiss")); }, &message),
                  c.code);
        EXPECT_EQ(writer->variables.contains(QStringLiteral("Vevo")), c.added);
        if (c.code) {
            EXPECT_TRUE(message.contains(QStringLiteral("Variable name Vevo does not exists in the document.")));
        }
    }
    // A new variable given an array value starts with its own name.
    auto writer = newWriter();
    VariantArray1D array;
    array.low = -1;
    array.items << QStringLiteral("whole") << QStringLiteral("line");
    writer->AddVariable(QStringLiteral("Lista"), QVariant::fromValue(array));
    // The fake stores a value as given, so it was the base class that put the name in place of the
    // array.
    EXPECT_EQ(writer->variables.value(QStringLiteral("Lista")).toString(), QStringLiteral("Lista"));
    writer->InsertVariableToEnd(QStringLiteral("Lista"), QString());
    EXPECT_EQ(writer->fields, QStringList{QStringLiteral("Lista => ")});
    // Without a document and without repairs, nothing is asked.
    auto idle = newWriter();
    idle->StatusHandling = ovshSkip;
    EXPECT_FALSE(idle->GetVariableExists(QStringLiteral("Lista")));
    idle->RefreshVariables();
    // Still false, so neither call above started the app to get its answer.
    EXPECT_FALSE(idle->GetAppOpen());
}
