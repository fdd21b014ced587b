#include "finance/letters/reminderwidgets.h"

#include "controls/zcomboedit.h"
#include "controls/zgrid.h"
#include "masterdata/register/masterregister.h"
#include "partners/customerselect.h"
#include "rpc/rpcdataset.h"

#include <QApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

int ReminderLanguage()
{
    return qiro::masterdata::RegisterLanguageId();
}

int ReminderFocusedRow(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows)
{
    if (!rows->Active() || rows->IsEmpty())
        return -1;
    const int row = view->FocusedRowIndex();
    return row >= 0 ? view->RowPosition(row) : -1;
}

QVariant ReminderRowValue(TZRpcClientDBQuery *rows, int position, const char *field)
{
    if (!rows->Active() || position < 0 || position >= rows->RecordCount())
        return QVariant();
    const TField *f = rows->FindField(QLatin1String(field));
    return f ? rows->ValueAt(position, f) : QVariant();
}

QVariant ReminderCurrentValue(TZcxGridDBTableView *view, TZRpcClientDBQuery *rows, const char *field)
{
    return ReminderRowValue(rows, ReminderFocusedRow(view, rows), field);
}

namespace {

// One chooser at a time: it takes the focus from the box, which must not open another.
class TReminderPartnerLeave final : public QObject
{
public:
    TReminderPartnerLeave(TZComboEdit *edit, int &customerId, QWidget *exit)
        : QObject(edit), m_edit(edit), m_customerId(customerId), m_exit(exit)
    {
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_edit || event->type() != QEvent::FocusOut || m_choosing)
            return false;
        // A window or popup taking the focus for a moment is no leaving.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            return false;
        if (m_customerId > 0 || m_edit->text().trimmed().isEmpty() || !m_edit->window()->isVisible() ||
            (m_exit && QApplication::focusWidget() == m_exit))
            return false;
        QMetaObject::invokeMethod(this, [this] { choose(); }, Qt::QueuedConnection);
        return false;
    }

private:
    // As the box's button does, with what the window adds to it.
    void choose()
    {
        if (m_choosing || m_customerId > 0 || m_edit->text().trimmed().isEmpty())
            return;
        m_choosing = true;
        emit m_edit->OnButtonClick();
        m_choosing = false;
    }

    TZComboEdit *m_edit;
    int &m_customerId;
    QPointer<QWidget> m_exit;
    bool m_choosing = false;
};

} // namespace

void SearchReminderPartnerOnLeave(TZComboEdit *edit, int &customerId, QWidget *exit)
{
    new TReminderPartnerLeave(edit, customerId, exit);
}

void MakeReminderPartnerBox(QWidget *owner, TZComboEdit *&edit, QPlainTextEdit *&memo, int &customerId,
                            const std::function<void()> &cleared)
{
    edit = new TZComboEdit(owner);
    edit->setObjectName(QStringLiteral("CE_partner"));
    memo = new QPlainTextEdit(owner);
    memo->setObjectName(QStringLiteral("Memo1"));
    memo->setReadOnly(true);
    memo->setMaximumHeight(48);
    QObject::connect(edit, &TZCustomComboEdit::OnButtonClick, owner, [edit, memo, &customerId] {
        int id = customerId;
        if (ChooseCustomer(id, edit, memo, nullptr, false, false) && id > 0)
            customerId = id;
    });
    QObject::connect(edit, &QLineEdit::textEdited, owner, [memo, &customerId, cleared] {
        customerId = 0;
        memo->clear();
        if (cleared)
            cleared();
    });
}

void LayOutReminderWindow(QWidget *owner, QGridLayout *criteria, QWidget *upper, QWidget *lower,
                          const QList<QPushButton *> &buttons, QPushButton *exit)
{
    auto *split = new QSplitter(Qt::Vertical, owner);
    split->addWidget(upper);
    split->addWidget(lower);
    auto *row = new QHBoxLayout;
    // A command's caption is never cut: the row keeps each button's full width.
    for (QPushButton *b : buttons) {
        b->setMinimumWidth(b->sizeHint().width());
        row->addWidget(b);
    }
    row->addStretch();
    row->addWidget(exit);
    auto *layout = new QVBoxLayout(owner);
    layout->addLayout(criteria);
    layout->addWidget(split, 1);
    layout->addLayout(row);
}
