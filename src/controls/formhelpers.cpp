/*
 * Gathers GUI-thread helpers that work on what the caller passes in and on the application's
 * windows. The wait cursor is the one state kept between calls: ShowWaitCursor stores what
 * RestoreCursor later puts back, and ReloadDataSetFromResult brackets a reload with that pair when
 * it has a view. Cleanup that must survive exceptions sits in small local structs whose
 * destructors run on every way out. The print readers go through FieldByName, and the date and
 * value readers share two internal functions that differ by a flag.
 */
#include "controls/formhelpers.h"

#include "base/conversions.h"
#include "base/datetext.h"
#include "base/format.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "base/programerror.h"
#include "framework/amounts.h"
#include "framework/sessionvalues.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"

#include <QApplication>
#include <QCursor>
#include <QDialog>
#include <QPointer>
#include <QWidget>

#include <optional>

namespace {

// The cursor ShowWaitCursor replaced; empty when it replaced none.
std::optional<QCursor> &fhlKeptCursor()
{
    // Static inside the function, so the optional is built on the first call rather than during
    // program start.
    static std::optional<QCursor> cursor;
    return cursor;
}

// Written by ShowWaitCursor to choose between changing and pushing a cursor; RestoreCursor goes by
// the kept cursor instead.
bool fhlKeptWasOverride = false;

} // namespace

void ShowModalForm(const std::function<QDialog *(QWidget *owner)> &create)
{
    // QPointer turns null when the dialog is destroyed elsewhere, for instance by delete-on-close
    // during exec, so the delete in Free then does nothing instead of freeing it twice.
    QPointer<QDialog> dialog = create(QApplication::activeWindow());
    if (!dialog)
        return;
    struct Free
    {
        QPointer<QDialog> &dialog;
        ~Free() { delete dialog.data(); }
    } free{dialog};
    dialog->exec();
}

bool CreateFormRetrying(const QString &className, const TFormFactory &create, QWidget *&window, QWidget *owner)
{
    bool created = false;
    QString errorText;
    // A factory that returns nullptr uses up an attempt just like EOutOfResources does. Any other
    // exception leaves the loop at once, with window already nullptr.
    for (int attempt = 1; attempt <= 6 && !created; ++attempt) {
        window = nullptr;
        try {
            window = create(owner ? owner : QApplication::activeWindow());
            created = window != nullptr;
        } catch (const EOutOfResources &error) {
            // Each failure overwrites the text, so the message shows the last exception; it stays
            // empty when the factory only returned nullptr.
            errorText = FormatB(QStringLiteral("%bError %s with message %s"),
                                {QString::fromLatin1(error.ClassName()), error.Message()});
        }
        if (!created) {
            try {
                delete window;
            } catch (...) {
            }
            window = nullptr;
        }
    }
    if (created)
        return true;
    const QString crlf = QStringLiteral("\r\n");
    QString message =
        FormatB(GetLangText(-30226, QStringLiteral("\"%s\" képernyő létrehozása sikertelen, a Windows API az "
                                                   "alábbi rendszer hibaüzenetet küldte: %b%s!")),
                {className, errorText}) +
        crlf;
    message += crlf +
               GetLangText(-30227, QStringLiteral("Kérem indítsa újra az alkalmazást majd ismételje meg a kívánt "
                                                  "műveletet!"));
    message += crlf +
               GetLangText(-30228, QStringLiteral("Ha a probléma továbbra is fennáll, kérem értesítse cége "
                                                  "rendszergazdáját, hogy a probléma alábbi leheséges okait "
                                                  "megvizsgálja:")) +
               crlf;
    // The causes are plain char literals with accented letters, hence fromUtf8 below; fromLatin1
    // would turn each such letter into two characters.
    const QList<QPair<int, const char *>> causes = {{-30229, "Windows Registry sérülés vagy korrupció"},
                                                    {-30230, "Device Driver ütközések"},
                                                    {-30231, "Hardver hiba"},
                                                    {-30232, "Erőforrás problémák"},
                                                    {-30233, "Vírus vagy spyware fertőzés"},
                                                    {-30234, "Szoftver fájl sérülés vagy korrupció"}};
    for (const auto &cause : causes)
        message += crlf + QStringLiteral("    * ") + GetLangText(cause.first, QString::fromUtf8(cause.second));
    ShowProgramError(message);
    return false;
}

void LogPreparingQuery(TDataSet *, QObject *, const QString &) {}

void ShowWaitCursor()
{
    // Qt keeps override cursors on a stack. With one active, its top is copied and changed in
    // place, so the depth stays the same; with none, a new entry is pushed. RestoreCursor must
    // mirror this choice, or it would pop an entry that belongs to someone else.
    fhlKeptWasOverride = QApplication::overrideCursor() != nullptr;
    fhlKeptCursor() = fhlKeptWasOverride ? std::optional<QCursor>(*QApplication::overrideCursor()) : std::nullopt;
    if (fhlKeptWasOverride)
        QApplication::changeOverrideCursor(Qt::WaitCursor);
    else
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

void RestoreCursor()
{
    // Without an override cursor there is nothing to undo, so a call with no ShowWaitCursor before
    // it is harmless here.
    if (!QApplication::overrideCursor())
        return;
    if (fhlKeptCursor())
        QApplication::changeOverrideCursor(*fhlKeptCursor());
    else
        QApplication::restoreOverrideCursor();
}

void BringApplicationToFront()
{
    QWidget *main = nullptr;
    // The first visible window without a parent is taken, but a QMainWindow found later replaces
    // it. With several main windows the last in the list wins.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && !widget->parentWidget() && (!main || widget->inherits("QMainWindow")))
            main = widget;
    if (!main)
        return;
    // A minimized window still counts as visible and is found above, but raise alone would not
    // bring it back from the task bar.
    if (main->isMinimized())
        main->showNormal();
    main->raise();
    main->activateWindow();
}

QString ActiveFormName()
{
    QWidget *active = QApplication::activeWindow();
    return active ? active->objectName() : QStringLiteral("nil");
}

QString OpenFormNames()
{
    QStringList names;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->isWindow() && !widget->inherits("QMenu"))
            names.append(widget->objectName());
    // The comma text quotes names that hold blanks, commas or quotes.
    for (QString &name : names)
        if (name.contains(QLatin1Char(' ')) || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char('"')))
            name = QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                   QLatin1Char('"');
    // Names main and my form give main,"my form". Hidden windows are listed too, and a window
    // without an object name leaves an empty entry.
    return names.join(QLatin1Char(','));
}

void ResetQuery(TZRpcClientDBQuery *query)
{
    if (!query)
        return;
    if (query->Active())
        query->Close();
    query->SetSql({});
    query->Params().clear();
    query->ClearFields();
    query->FieldDefs().Clear();
}

void ResetDataSetFields(TDataSet *dataSet)
{
    if (!dataSet)
        return;
    if (dataSet->Active())
        dataSet->Close();
    dataSet->ClearFields();
    dataSet->FieldDefs().Clear();
}

void BindDataSetsToSession(const QList<TZRpcClientDBQuery *> &queries, TZRpcClientDBSession *session)
{
    // A null session leaves all queries bound as they were; null entries in the list are skipped.
    if (!session)
        return;
    for (TZRpcClientDBQuery *query : queries)
        if (query)
            query->SetDatabaseName(session->DatabaseName());
}

bool DataSetHasField(const TDataSet *dataSet, const QString &fieldName)
{
    return dataSet && dataSet->Active() && dataSet->FindField(fieldName) != nullptr;
}

int FindDataSourceInList(const QList<TDataSource *> &sources, const QString &name, bool partial)
{
    for (int i = 0; i < sources.size(); ++i) {
        // A null entry counts as a source with an empty name, which keeps the returned index equal
        // to the position in the list. Both kinds of match are case-sensitive.
        const QString &own = sources[i] ? sources[i]->Name : QString();
        if (partial ? own.contains(name, Qt::CaseSensitive) : own == name)
            return i;
    }
    return -1;
}

TDataSource *DataSourceAt(const QList<TDataSource *> &sources, int index)
{
    // Accepts the -1 of FindDataSourceInList and returns nullptr for it.
    return index >= 0 && index < sources.size() ? sources[index] : nullptr;
}

void CopyRecordToMemData(TDataSet *source, TZCustomMemTable *memData, bool append)
{
    if (!memData->Active()) {
        memData->CopyFromDataSet(source);
        return;
    }
    if (append)
        memData->Append();
    else
        memData->Edit();
    // Copies from the source's current record and matches by name, so column order may differ. A
    // field must be both defined and present in the table; target fields without a counterpart are
    // not touched here.
    for (int i = 0; i < source->FieldCount(); ++i) {
        TField *from = source->Fields(i);
        if (memData->FieldDefs().IndexOf(from->FieldName()) < 0)
            continue;
        if (TField *to = memData->FindField(from->FieldName()))
            to->SetValue(from->Value());
    }
    memData->Post();
}

void AddFieldToDataSet(TDataSet *dataSet, TFieldType fieldType, const QString &componentName,
                       const QString &fieldName, int size, bool required)
{
    // Only strings carry a size; for any other type the given size is ignored and 0 is passed.
    TField *field = dataSet->AddField(fieldName, fieldType, fieldType == ftString ? size : 0);
    Q_UNUSED(componentName);
    field->SetDisplayLabel(fieldName);
    if (fieldType == ftString)
        field->SetDisplayWidth(size);
    field->Required = required;
}

void ReloadDataSetFromResult(const QVariant &result, TDataSource *source, QWidget *view)
{
    if (!source)
        return;
    if (view) {
        ShowWaitCursor();
        view->setUpdatesEnabled(false);
    }
    TDataSet *dataSet = source->DataSet();
    // Set up before the source is detached, so the early return, a failed load and the normal end
    // all reattach the data set. The source is reconnected before updates are enabled, so the view
    // repaints with the data set in place.
    struct Reattach
    {
        TDataSource *source;
        TDataSet *dataSet;
        QWidget *view;
        ~Reattach()
        {
            source->SetDataSet(dataSet);
            if (view) {
                view->setUpdatesEnabled(true);
                RestoreCursor();
            }
        }
    } reattach{source, dataSet, view};
    source->SetDataSet(nullptr);
    if (!dataSet)
        return;
    dataSet->Close();
    // A null result leaves the data set closed, whatever its class; the class matters only when
    // there is something to load.
    if (!result.isNull() && result.isValid()) {
        auto *rpc = dynamic_cast<TZRpcClientDBDataset *>(dataSet);
        if (!rpc)
            throw EDatabaseError(QStringLiteral("%1 cannot load an RPC result").arg(QString::fromLatin1(
                                                                                     dataSet->ClassName())));
        rpc->LoadJsonResult(result);
    }
}

QString FieldTextWithSuffix(TDataSet *dataSet, const QString &fieldName, const QString &suffix,
                            const QString &separator)
{
    // The trim covers separator and suffix together: text 5 with separator " " and an empty suffix
    // stays 5, without a trailing blank.
    return dataSet->FieldByName(fieldName)->AsString() + (separator + suffix).trimmed();
}

namespace {

QString fhlDateTimeText(TDataSet *dataSet, const QString &fieldName, bool time)
{
    TField *field = dataSet->FieldByName(fieldName);
    const QDateTime value = field->AsDateTime();
    // 1899-12-30 at midnight is the zero of TDateTime and counts as empty. A time kept on that
    // day, such as 08:30, still prints, but midnight on it gives an empty text.
    if (field->IsNull() || !value.isValid() || value == QDateTime(QDate(1899, 12, 30), QTime(0, 0)))
        return QString();
    const TFormatSettings settings = TFormatSettings::Current();
    return qiro::FormatDateText(value, time ? settings.ShortTimeFormat : settings.ShortDateFormat, settings);
}

} // namespace

QString FieldDateText(TDataSet *dataSet, const QString &fieldName)
{
    return fhlDateTimeText(dataSet, fieldName, false);
}

QString FieldTimeText(TDataSet *dataSet, const QString &fieldName)
{
    return fhlDateTimeText(dataSet, fieldName, true);
}

double FieldAsFloatValue(TDataSet *dataSet, const QString &fieldName)
{
    return dataSet->FieldByName(fieldName)->AsFloat();
}

QString FieldAmountInWords(TDataSet *dataSet, const QString &fieldName)
{
    bool negative = false;
    QString words;
    // The sign variable is not read afterwards; the caller receives the words alone.
    AmountToWords(negative, 3, words, dataSet->FieldByName(fieldName)->AsFloat());
    return words;
}

namespace {

void fhlPrintValue(TDataSet *dataSet, const QString &fieldName, int kind, QVariant &value, bool twoDecimals)
{
    TField *field = dataSet->FieldByName(fieldName);
    const QVariant raw = field->Value();
    switch (kind) {
    case 1: {
        // Blank is tested on the raw value first, so a blank field prints as a formatted zero.
        // With comma for thousands and point for decimals, -1234.5 becomes -1,234.50 in the
        // two-decimal branch.
        const double number = VarIsBlank(raw) ? 0.0 : field->AsFloat();
        if (twoDecimals) {
            const TFormatSettings settings = TFormatSettings::Current();
            value = qiro::FormatFloatPattern(QStringLiteral(",##0.00;-,##0.00"), number, settings.DecimalSeparator,
                                             settings.ThousandSeparator);
        } else {
            // This branch needs current session values; the two-decimal one works without them.
            value = FormatMoneyValue(qiro::CurrentSessionValues()->HomeCurrencyDecimals(), number);
        }
        break;
    }
    case 6:
        // The variant's type differs: an integer for blank, a double otherwise.
        value = VarIsBlank(raw) ? QVariant(0) : QVariant(field->AsFloat());
        break;
    default:
        value = raw;
        break;
    }
}

} // namespace

void FieldPrintValue(TDataSet *dataSet, const QString &fieldName, int kind, QVariant &value)
{
    fhlPrintValue(dataSet, fieldName, kind, value, false);
}

void FieldPrintValue2Dec(TDataSet *dataSet, const QString &fieldName, int kind, QVariant &value)
{
    fhlPrintValue(dataSet, fieldName, kind, value, true);
}

QString FieldYesNoText(TDataSet *dataSet, const QString &fieldName)
{
    // Only null decides, so a field holding 0 also gives "Igen".
    return dataSet->FieldByName(fieldName)->IsNull() ? GetLangText(-101, QStringLiteral("Nem"), true)
                                                     : GetLangText(-100, QStringLiteral("Igen"), true);
}
