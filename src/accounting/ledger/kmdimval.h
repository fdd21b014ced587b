#pragma once
// Three small services of the general-ledger windows: the picker of one value of an
// analysis dimension among the values the posted turnover of given accounts carries, the
// one-line text input dialog, and the switch of the accounting year ("Év váltás").

#include "accounting/core/kmdimensionsql.h"
#include "accounting/core/kmglobals.h"

#include "controls/zform.h"

#include <memory>

class TDataSource;
class TZButton;
class TZcxGrid;
class TZcxGridDBTableView;
class TZEdit;
class TZRpcClientDBQuery;

// A chosen dimension value: the dimension's id and name, the value's id, name and extra.
struct TDimensionValueChoice
{
    int dimensionId = 0;
    QString dimensionName, valueId, valueName, valueExtra;
    bool IsEmpty() const { return valueId.isEmpty(); }
};

class TKMDimValForm : public TZForm
{
    Q_OBJECT
public:
    explicit TKMDimValForm(QWidget *owner = nullptr);
    ~TKMDimValForm() override;

    // Opens the values of the statement; false when there is none.
    bool OpenValues(const QString &sql);
    // Places the grid on the first value whose id begins with the given one (case does not
    // matter); the first row stays when none does.
    void Position(const QString &valueId);
    // The focused value's id, name and extra.
    QString FocusedField(const char *field) const;

    TZcxGrid *grid = nullptr;
    TZcxGridDBTableView *tv = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
    TZRpcClientDBQuery *qryValues() const { return m_query.get(); }

private:
    std::unique_ptr<TZRpcClientDBQuery> m_query;
    std::unique_ptr<TDataSource> m_source;
};

// Lets the user choose one value of the dimension among those the posted, uncorrected
// turnover of the listed accounts (ids separated by commas) carries. True with the value
// filled; on cancel the value is cleared; with no value to choose (message 9001182) false
// and the value unchanged.
bool KMSelectDimensionValue(QWidget *owner, const TDimenzioLeiroRec &dim, TDimensionValueChoice &value,
                            const QString &accountIds);

class TKMTxtInputForm : public TZForm
{
    Q_OBJECT
public:
    explicit TKMTxtInputForm(QWidget *owner = nullptr);

    TZEdit *ebxInput = nullptr;
    TZButton *btnOk = nullptr, *btnCancel = nullptr;
};

// Asks for one line of text: maxLength 0 for no limit; with upperCase the edit types upper
// case. True with the text; on cancel the text is cleared.
bool KMInputText(const QString &caption, int maxLength, bool upperCase, QString &text);

// "Év váltás": asks for the accounting year and makes it the working year; a text that is
// no year leaves the year and says so. The account list of the data module is closed so
// that its next use reads the new year's accounts.
void KMChangeYear();
