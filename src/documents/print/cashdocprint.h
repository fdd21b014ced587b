#pragma once
// The print of a cash document (receipt or payment voucher) from the server's cached
// copy: head, a fixed number of item rows and foot per copy block on the layout the
// document names, the print dialog, and the print marked on the server. Also the check
// for the external cash-register print program.

#include <QString>
#include <QStringList>

#include <functional>

class TDataSet;

// The document kinds decide the copy blocks, page breaks and the copy-count question.
struct TCashPrintKind
{
    int copiesInReport = 1;
    bool noPageBreaks = true;
    bool asksCopyCount = false;
};
TCashPrintKind CashPrintKindOf(int kind);

// Prints the cash document of the guid; true when it was printed and marked.
bool PrintCashDocument(const QString &documentGuid, int kind, bool directPrint);

// True when <folder>/datprint.exe exists; with parameters it is started with them.
bool RunCashRegisterProgram(const QString &parameters, const QString &folder);

// Asked first on Slovak and Romanian sites: the cash register prints its own duplicate
// where it needs one and answers whether the paper print is wanted as well. The cash
// register driver fills it; with none registered no register is in use (paper print).
std::function<bool(const QString &documentGuid)> &CashRegisterCopyHook();
// How the register program is started (tests watch it here).
std::function<bool(const QString &program, const QStringList &arguments, const QString &folder)> &
CashRegisterProgramStarter();

// The field vocabulary of a cash document layout, readable alone.
struct TCashDocumentValues
{
    TDataSet *head = nullptr;
    TDataSet *items = nullptr;
    TDataSet *printTypes = nullptr;
    bool pastLastItem = false;
    // The row after the items that shows how the document's amount was rounded off their
    // sum (a cash payment is taken to the desk's smallest coin); 0 when it was not.
    bool onRoundingRow = false;
    double rounding = 0;
    int copiesInReport = 1, currentCopy = 1;
    // The electronic sales record values.
    QString fik, bkp, pkp, eetSiteId, eetCashdeskId, saleTime, saleRegime, eetCashdeskName;
};
QString ResolveCashDocumentField(const TCashDocumentValues &v, const QString &field, const QString &rowName);
