/*
 * Stands in for an installed office suite, so the template code can run without one.
 * FakeWordPackage hands out a FakeWordProcessor and leaves it in a static pointer through which a
 * test reaches it; document calls then change its variable map or add to its lists. What must
 * outlive the object is static, and therefore carries over from one test to the next until
 * somebody resets it. Rows supplies matching data sets, parsed from the text of a server reply.
 */
#pragma once
// An in-memory word processor and its package for the template data module's tests:
// the document's variables in a map, and what was inserted at the document's end.

#include "office/ovapi.h"
#include "rpc/rpcdataset.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QStringList>

#include <memory>

namespace dottest {

// Document properties the fake documents do not keep.
class NoDocProps : public TOVDocumentProperties
{
public:
    using TOVDocumentProperties::TOVDocumentProperties;

protected:
    QVariant DoGetByIndex(int) override { return {}; }
    void DoSetByIndex(int, const QVariant &) override {}
    QString DoGetCustomByIndex(int) override { return {}; }
    QString DoGetCustomName(int) override { return {}; }
    QString DoGetCustomByName(const QString &) override { return {}; }
    // A count of zero agrees with DoGetCustomExists answering false: code that walks the custom
    // properties and code that asks for one by name both find nothing.
    int DoGetCustomCount() override { return 0; }
    bool DoGetCustomExists(const QString &) override { return false; }
    void DoSetCustomByIndex(int, const QString &) override {}
    void DoSetCustomName(int, const QString &) override {}
    void DoSetCustomByName(const QString &, const QString &) override {}
    void DoAddCustom(const QString &, const QString &) override {}
};

// Keeps a single set of variables for whichever document is open. Opening or closing a document
// does not empty the map; it only changes docOpen, the call list and the seeded names.
class FakeWordProcessor : public TOVWordProcessor
{
public:
    // Called here and not left to the base destructor, because once this destructor has ended the
    // overrides below can no longer be reached.
    ~FakeWordProcessor() override { ReleaseOnDestroy(); }
    // Set by FakeWordPackage::NewWordProcessor and not an owner. Use it only while that word
    // processor lives, as nothing here sets it back to null.
    static inline FakeWordProcessor *last = nullptr;
    // Sorted by name, so an index means the position in name order, and adding a variable can
    // shift the indexes after it.
    QMap<QString, QVariant> variables;
    QStringList inserted; // "name => caption"
    // What every fake document was asked, kept after the office object is gone.
    static inline QStringList calls;
    // Counts over all instances; a test compares with an earlier value or sets it to zero first.
    static inline int refreshes = 0;
    // The user variables every new or opened document carries (as a template holds
    // them, valued "[name]"), and the variables of the last document saved.
    static inline QStringList templateVariables;
    // A copy taken at the moment of saving; a later save replaces it.
    static inline QMap<QString, QVariant> savedVariables;
    bool appOpen = false, docOpen = false;

    void SetVariable(const QString &name, const QVariant &value) override { variables[name] = value; }
    QVariant GetVariable(const QString &name) override { return variables.value(name); }
    // keys() and values() of a QMap share one order, so the setter and the getter by index mean
    // the same variable. The index must lie below GetVariableCount().
    void SetVariableByIndex(int index, const QVariant &value) override { variables[variables.keys().at(index)] = value; }
    QVariant GetVariableByIndex(int index) override { return variables.values().at(index); }
    int GetVariableCount() override { return int(variables.size()); }
    void SetVariableName(int, const QString &) override {}
    QString GetVariableName(int index) override { return variables.keys().at(index); }
    bool GetAppOpen() override { return appOpen; }
    bool GetDocSaved() override { return true; }
    TOVWindowState GetWindowState() override { return ovwsHidden; }
    void RunMacro(const QString &, const QVariantList &) override {}
    TOVDocumentProperties *CreateDocProps() override { return new NoDocProps(this); }

protected:
    bool DoGetDocOpen() override { return docOpen; }
    QString DoGetDocName() override { return QStringLiteral("fake"); }
    void DoSetWindowState(TOVWindowState) override {}
    void DoOpenApp() override { appOpen = true; }
    void DoCloseApp(bool) override { appOpen = false; }
    void DoReleaseApp() override {}
    void DoNewDoc(const QString &file) override
    {
        calls << QStringLiteral("NewDoc:") + file;
        docOpen = true;
        seedVariables();
    }
    void DoOpenDoc(const QString &file) override
    {
        calls << QStringLiteral("OpenDoc:") + file;
        docOpen = true;
        seedVariables();
    }
    // Gives each template variable its own name in brackets, for example Vin becomes "[Vin]". A
    // value already stored under that name is overwritten, while variables not named in the
    // template list stay.
    void seedVariables()
    {
        for (const QString &name : std::as_const(templateVariables))
            variables[name] = QStringLiteral("[%1]").arg(name);
    }
    void DoCloseDoc(bool) override
    {
        calls << QStringLiteral("CloseDoc");
        docOpen = false;
    }
    void DoSaveDoc(const QString &file) override
    {
        calls << QStringLiteral("SaveDoc:") + file;
        savedVariables = variables;
    }
    void DoSavePDF(const QString &file) override { calls << QStringLiteral("SavePDF:") + file; }
    void DoReleaseDoc() override {}
    bool DoCheckConnection() override { return true; }
    void DoAddVariable(const QString &name, const QVariant &value) override { variables[name] = value; }
    // Only notes the insertion. The variable itself is not created here, so a test can tell adding
    // a variable from placing it in the text.
    void DoInsertVariableToEnd(const QString &name, const QString &caption) override
    {
        inserted << name + QStringLiteral(" => ") + caption;
    }
    void DoRefreshVariables() override { ++refreshes; }
    bool DoGetVariableExists(const QString &name) override { return variables.contains(name); }
};

// The flag given to the constructor answers both for the package and for its word processor; a
// spreadsheet is never offered.
class FakeWordPackage : public TOVPackage
{
public:
    explicit FakeWordPackage(bool installed = true) : m_installed(installed) {}
    bool IsInstalled() override { return m_installed; }
    QString GetName() override { return QStringLiteral("Fake Writer"); }
    TOVOfficeKind GetKind() override { return ovOpenOffice; }
    bool IsSpreadSheetInstalled() override { return false; }
    bool IsWordProcessorInstalled() override { return m_installed; }
    TOVSpreadSheet *NewSpreadSheet() override { return nullptr; }
    TOVWordProcessor *NewWordProcessor() override
    {
        FakeWordProcessor *office = Construct<FakeWordProcessor>();
        FakeWordProcessor::last = office;
        return office;
    }

private:
    bool m_installed;
};

// A data set of one or more rows: columns as (name, kind), rows as lists of values.
inline std::unique_ptr<TZRpcClientDBDataset> Rows(const QList<QPair<QString, QString>> &columns,
                                                  const QList<QJsonArray> &rows)
{
    // Every column gets the same size of 100, whatever its kind. With an empty row list the set
    // still knows its columns, which is how the tests make an empty data set.
    QJsonArray cols;
    for (const auto &[name, kind] : columns)
        cols.append(QJsonObject{{QStringLiteral("name"), name}, {QStringLiteral("kind"), kind}, {QStringLiteral("size"), 100}});
    QJsonArray data;
    for (const QJsonArray &row : rows)
        data.append(row);
    auto set = std::make_unique<TZRpcClientDBDataset>();
    // Goes through the reply parser with a null error, so values get their types from the column
    // kinds just as in an answer of the server.
    set->LoadJsonReply(QJsonDocument(QJsonObject{{QStringLiteral("error"), QJsonValue()},
                                                 {QStringLiteral("result"),
                                                  QJsonObject{{QStringLiteral("cols"), cols}, {QStringLiteral("rows"), data}}}})
                           .toJson(QJsonDocument::Compact));
    set->First();
    return set;
}

} // namespace dottest
