/*
 * Gathers the small building blocks that desk windows share: grid columns and buttons, choice
 * lists, partner and project choosers, date intervals, and queries with their data source. The
 * functions keep no state of their own; what they need comes in as arguments or from the data
 * modules. Some of them catch server errors and show them, while `NewDeskQuery` and
 * `ReopenDeskQuery` let exceptions through to the caller. A query made by `NewDeskQuery` has no
 * statement yet and is meant to be given one, for example by `ReopenDeskQuery`.
 */
#include "finance/desks/deskgrid.h"

#include "base/langtext.h"
#include "controls/dateinterval.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zgrid.h"
#include "controls/zmessagedlg.h"
#include "masterdata/register/masterregister.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "shell/basedatasmodul.h"
#include "shell/crmdatamod.h"
#include "shell/datamod.h"
#include "shell/neighbourservices.h"
#include "controls/lookuphelpers.h"
#include "controls/zdbchecklist.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

#include <QLabel>

// Columns are appended in list order. The caption in the list is the fallback text in UTF-8, while
// field names must be Latin-1.
void AddDeskColumns(TZcxGridDBTableView *view, std::initializer_list<TDeskColumn> columns)
{
    for (const TDeskColumn &c : columns) {
        TZcxGridDBColumn *column = view->CreateColumn();
        column->SetFieldName(QLatin1String(c.field));
        column->SetCaption(GetLangText(c.textId, QString::fromUtf8(c.caption)));
    }
}

// Serves the case where all documents use one procedure. Capturing by reference is enough because
// the other overload calls the function before it returns.
void ResendChosenDocuments(QWidget *owner, TZcxGridDBTableView *view, const TDataSet *rows,
                           const QString &procedure)
{
    ResendChosenDocuments(owner, view, rows, [&procedure](int) { return procedure; });
}

void ResendChosenDocuments(QWidget *owner, TZcxGridDBTableView *view, const TDataSet *rows,
                           const std::function<QString(int position)> &procedureOf)
{
    // Without the support role the call ends here, before anything is read or sent.
    if (!Tdata_mod::Instance()->HasSupportLevel1Role(true))
        return;
    const TField *guid = rows->Active() ? rows->FindField(QStringLiteral("guid")) : nullptr;
    QList<int> chosen = view->SelectedRows();
    // With no selection the focused row counts as the choice.
    if (chosen.isEmpty())
        chosen << view->FocusedRowIndex();
    try {
        for (int r : chosen) {
            // Grid rows can be sorted or grouped differently from the dataset, so the row is
            // translated into a dataset position first. A negative position has no record behind
            // it and is skipped, as is an empty guid.
            const int position = view->RowPosition(r);
            const QString g = guid && position >= 0 ? rows->ValueAt(position, guid).toString() : QString();
            if (!g.isEmpty())
                qiro::masterdata::RunRegisterProc(procedureOf(position),
                                                  {{QStringLiteral("pguID"), g},
                                                   {QStringLiteral("pCOMMIT"), QStringLiteral("y")},
                                                   {QStringLiteral("pOVERWRITE"), 1}});
        }
    } catch (const std::exception &e) {
        // The first failure ends the loop: calls made before it have already gone out, later rows
        // are not tried, and the confirmation is not shown.
        qiro::masterdata::ShowRegisterError(owner, e);
        return;
    }
    AppMessageDlg(GetLangText(1011861, QStringLiteral("Elküldve")), mtInformation, mbOK);
}

// The field must already have its parent, since the label is created in the same one. As its buddy
// the field receives the focus from a mnemonic in the caption.
QLabel *DeskLabel(const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, field->parentWidget());
    label->setBuddy(field);
    return label;
}

void FillBankAccountChoice(QComboBox *box)
{
    // The blank first entry carries 0 and stands for no account; the others carry their `bank_id`.
    // Entries are appended, so the box should be empty before the call.
    box->addItem(QString(), 0);
    Tbase_datas_modul *lists = Tbase_datas_modul::Instance();
    TDataSource *banks =
        lists ? lists->GetBankDS(QString(), QString(), QString(), QStringLiteral("y")) : nullptr;
    TDataSet *set = banks ? banks->DataSet() : nullptr;
    // If the bank list is not available, the box is left with just the blank entry.
    if (!set || !set->Active())
        return;
    for (set->First(); !set->Eof(); set->Next())
        box->addItem(set->FieldByName(QStringLiteral("name"))->AsString() + u' ' +
                         set->FieldByName(QStringLiteral("account"))->AsString(),
                     set->FieldByName(QStringLiteral("bank_id"))->AsInteger());
}

// The translated text holds one item per line and is used only if it has as many lines as the
// defaults. With three defaults and a translation of two lines the defaults are returned, so an
// item's index keeps its meaning.
QStringList DeskItems(int textId, const QStringList &defaults)
{
    const QStringList items = GetLangText(textId, defaults.join(u'\n')).split(u'\n');
    return items.size() == defaults.size() ? items : defaults;
}

bool DeskRightGranted(const QString &right)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm && dm->CheckRight(right);
}

// Searches by position, leaving the current record of `titles` where it is. An id of 0 or less, a
// closed set, a missing field or an unknown id gives an empty string.
QString BookingTitleField(const TDataSet *titles, int bookId, const char *field)
{
    if (!titles || !titles->Active() || bookId <= 0)
        return QString();
    const TField *id = titles->FindField(QStringLiteral("book_id"));
    const TField *f = titles->FindField(QLatin1String(field));
    for (int p = 0; id && f && p < titles->RecordCount(); ++p)
        if (titles->ValueAt(p, id).toInt() == bookId)
            return titles->ValueAt(p, f).toString();
    return QString();
}

QDate DeskDay(TZDateEdit *edit)
{
    return edit->HasDateText() ? qiro::ToOptionalQDate(edit->Date()) : QDate();
}

// Only decides; moving the focus is up to the caller. Buttons are left out so that Enter can still
// press them, and `except` names one more widget that keeps the key for itself.
bool DeskEnterStepsFocus(const QWidget *window, const QKeyEvent *event, const QWidget *except)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const QWidget *focused = window->focusWidget();
    return enter && focused && focused != except && !qobject_cast<const QPushButton *>(focused);
}

// Text typed without a choice opens the chooser when the field is left. The type check has to come
// first, because only a focus event may be cast below.
void DeskChooseOnLeave(QWidget *window, const QEvent *event, QLineEdit *field, bool chosen,
                       const QWidget *exitButton, const std::function<void()> &choose)
{
    if (event->type() != QEvent::FocusOut || chosen || field->text().trimmed().isEmpty())
        return;
    // Switching to another window or moving to the exit button is not treated as finishing the
    // field, so no chooser gets in the way.
    if (static_cast<const QFocusEvent *>(event)->reason() == Qt::ActiveWindowFocusReason ||
        QApplication::focusWidget() == exitButton)
        return;
    // Queued so that the chooser opens after the focus change has been completed, not in the
    // middle of it. The call is dropped if `window` is destroyed before it runs.
    QMetaObject::invokeMethod(window, choose, Qt::QueuedConnection);
}

TZDBCheckComboBox *NewDeskCheckCombo(QWidget *owner, const char *name, const char *keyField, const char *listField)
{
    auto *combo = new TZDBCheckComboBox(owner);
    combo->setObjectName(QLatin1String(name));
    combo->SetKeyField(QLatin1String(keyField));
    combo->SetListField(QLatin1String(listField));
    combo->SetExclusiveSelect(false);
    return combo;
}

QPushButton *NewDeskChooserButton(QWidget *owner, const char *name)
{
    auto *button = new QPushButton(QStringLiteral("..."), owner);
    button->setObjectName(QLatin1String(name));
    button->setMaximumWidth(30);
    return button;
}

void LoadDeskBookingCodes(QWidget *owner, TZDBCheckComboBox *combo, int kind, int bookType)
{
    // `isHidden` is true only for a combo hidden on purpose. `isVisible` would also be false while
    // the window has not been shown yet, and the codes would not be loaded.
    if (combo->isHidden())
        return;
    try {
        combo->SetListSource(Tbase_datas_modul::Instance()->GetInvbookDS(kind, QStringLiteral("0"), bookType, 0));
        OpenLookupListQuiet(combo);
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(owner, e);
    }
}

// Returns true only if a different partner was picked. With `customerId` 12, choosing 12 again or
// cancelling changes nothing, while choosing 15 updates both the id and the field.
bool ChooseDeskPartner(QWidget *owner, QLineEdit *field, int &customerId)
{
    QString text = field->text();
    const int chosen = TNeighbourServices::ChooseCustomer(owner, customerId, text, 0);
    if (chosen <= 0 || chosen == customerId)
        return false;
    customerId = chosen;
    field->setText(text);
    return true;
}

bool ChooseDeskProject(QWidget *owner, QLineEdit *field, QString &projectCode)
{
    // The chooser works on copies, so cancelling leaves code and field as they were. Unlike the
    // partner choice, picking the same project again also returns true.
    QString project = projectCode, name = field->text();
    if (!TNeighbourServices::SelectProject(owner, 0, project, name))
        return false;
    projectCode = project;
    field->setText(name.isEmpty() ? project : name);
    return true;
}

void RestoreDeskPlace(QWidget *window)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->LoadFormDimensions(window);
}

void KeepDeskPlace(QWidget *window)
{
    if (Tcrm_Data_Mod *crm = crm_Data_Mod())
        crm->SaveFormDimensions(window, QString(), true);
}

QPushButton *DeskDateIntervalButton(QWidget *owner, TZDateEdit *from, TZDateEdit *to, int preset,
                                    const QString &title, const std::function<void()> &chosen)
{
    auto *button = new QPushButton(QStringLiteral("&---"), owner);
    button->setObjectName(QStringLiteral("b_interval"));
    button->setMaximumWidth(40);
    // Each click starts from `preset` again, because `start` is a fresh copy. The two edits are
    // held as plain pointers and must live as long as the button can be clicked.
    QObject::connect(button, &QPushButton::clicked, owner, [from, to, preset, title, chosen] {
        int start = preset;
        if (ShowDateIntervalDialog(title, from, to, start) && chosen)
            chosen();
    });
    return button;
}

QPushButton *DeskRememberingIntervalButton(QWidget *owner, TZDateEdit *from, TZDateEdit *to, int preset,
                                           const QString &title)
{
    auto *button = new QPushButton(QStringLiteral("&---"), owner);
    button->setObjectName(QStringLiteral("b_interval"));
    button->setMaximumWidth(40);
    // The last accepted interval is shared through a pointer because a lambda's own copies are
    // constant. It lasts as long as the button's connection, and a cancelled dialog does not
    // change it.
    auto last = std::make_shared<int>(preset);
    QObject::connect(button, &QPushButton::clicked, owner, [from, to, title, last] {
        int start = *last;
        if (ShowDateIntervalDialog(title, from, to, start))
            *last = start;
    });
    return button;
}

// The caller receives ownership of both objects; the source only points to the query, so the two
// must be kept together.
std::unique_ptr<TZRpcClientDBQuery> NewDeskQuery(QObject *owner, std::unique_ptr<TDataSource> &source)
{
    auto q = std::make_unique<TZRpcClientDBQuery>();
    q->SetOwner(owner);
    if (Tdata_mod *dm = Tdata_mod::Instance())
        q->SetSession(dm->GetAppSession());
    source = std::make_unique<TDataSource>();
    source->SetDataSet(q.get());
    return q;
}

void ReopenDeskQuery(TZRpcClientDBQuery *query, const QString &sql, const QList<QPair<QString, QVariant>> &params)
{
    query->Close();
    query->SetSql({sql});
    // The old parameters are cleared after the new statement is set, so no value from the previous
    // one remains bound when the query opens.
    query->SetParams(qiro::Params());
    for (const auto &[name, value] : params)
        qiro::masterdata::SetRegisterParam(*query, name, value);
    query->Open();
}

// A `textId` of 0 means the text is used untranslated. Auto-default is switched off because in a
// dialog Enter would otherwise press the button.
QPushButton *DeskButton(QWidget *owner, const char *name, int textId, const char *text)
{
    auto *b = new QPushButton(textId ? GetLangText(textId, QString::fromUtf8(text)) : QString::fromUtf8(text), owner);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    return b;
}
