#pragma once
// Free routines every module calls: opening a window modally, creating a window
// with retries, the wait cursor, emptying and rebinding queries, testing and
// copying data-set fields, and reading data-set fields as print texts. GUI thread.

#include "base/exception.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

class QDialog;
class QWidget;
class TDataSet;
class TDataSource;
class TZCustomMemTable;
class TZRpcClientDBDataset;
class TZRpcClientDBQuery;
class TZRpcClientDBSession;
enum TFieldType : int;

// Builds a window of one class with the given owner (nullptr: the screen's active window).
using TFormFactory = std::function<QWidget *(QWidget *owner)>;

// Creates the window with the active window as owner, runs it modally (exec) and
// frees it when the modal loop ends, also when it ends by an exception.
void ShowModalForm(const std::function<QDialog *(QWidget *owner)> &create);
template <class TForm>
void ShowModalForm()
{
    ShowModalForm([](QWidget *owner) -> QDialog * { return new TForm(owner); });
}

// Tries up to six times while construction raises EOutOfResources (other failures
// pass on); after six, shows the program error that lists the possible causes and
// returns false with window set to nullptr.
bool CreateFormRetrying(const QString &className, const TFormFactory &create, QWidget *&window,
                        QWidget *owner = nullptr);
// A trace hook windows call before opening a query; it does nothing.
void LogPreparingQuery(TDataSet *query, QObject *owner, const QString &name);
// The hourglass; RestoreCursor puts the cursor before it back. Calls do not nest.
void ShowWaitCursor();
void RestoreCursor();
// Raises the main window and makes it the active one.
void BringApplicationToFront();
// The object name of the active window, or "nil".
QString ActiveFormName();
// The object names of all top-level windows, as one comma text.
QString OpenFormNames();

// Closes the query and clears its SQL text, parameters, fields and field definitions.
void ResetQuery(TZRpcClientDBQuery *query);
// Closes the data set and clears its fields and field definitions.
void ResetDataSetFields(TDataSet *dataSet);
// Every query of the list gets the session's database name.
void BindDataSetsToSession(const QList<TZRpcClientDBQuery *> &queries, TZRpcClientDBSession *session);
// The data set exists, is open and has the field (any case).
bool DataSetHasField(const TDataSet *dataSet, const QString &fieldName);
// The index of the first source whose name contains (partial) or equals the name; -1.
int FindDataSourceInList(const QList<TDataSource *> &sources, const QString &name, bool partial);
TDataSource *DataSourceAt(const QList<TDataSource *> &sources, int index);
// A closed memory table takes the whole source; an open one a new (append) or the
// current record, with the fields whose names it defines.
void CopyRecordToMemData(TDataSet *source, TZCustomMemTable *memData, bool append);
void AddFieldToDataSet(TDataSet *dataSet, TFieldType fieldType, const QString &componentName,
                       const QString &fieldName, int size, bool required);
// Reloads the data source's data set from an RPC result (columns and rows) with the
// data set detached from the source; the view (may be nullptr) is frozen meanwhile.
void ReloadDataSetFromResult(const QVariant &result, TDataSource *source, QWidget *view = nullptr);

// Field readers for printing; an unknown field raises EDatabaseError.
QString FieldTextWithSuffix(TDataSet *dataSet, const QString &fieldName, const QString &suffix,
                            const QString &separator);
QString FieldDateText(TDataSet *dataSet, const QString &fieldName);
QString FieldTimeText(TDataSet *dataSet, const QString &fieldName);
double FieldAsFloatValue(TDataSet *dataSet, const QString &fieldName);
QString FieldAmountInWords(TDataSet *dataSet, const QString &fieldName);
// Kind 1: the money text with the home currency's decimals (blank: the formatted
// 0); kind 6: the number (blank: the integer 0); any other: the field's value.
void FieldPrintValue(TDataSet *dataSet, const QString &fieldName, int kind, QVariant &value);
// As FieldPrintValue with kind 1 always in ",##0.00;-,##0.00".
void FieldPrintValue2Dec(TDataSet *dataSet, const QString &fieldName, int kind, QVariant &value);
// "Igen" when the field is not null, "Nem" when it is (texts -100 and -101).
QString FieldYesNoText(TDataSet *dataSet, const QString &fieldName);
