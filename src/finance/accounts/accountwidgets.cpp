#include "finance/accounts/accountwidgets.h"

#include "controls/zcomboedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPointer>

qiro::Decimal AccountTypedAmount(const QLineEdit *edit)
{
    QString t = edit->text().simplified();
    t.remove(u' ').remove(QChar(0xa0)).replace(u',', u'.');
    return qiro::Decimal::FromString(t);
}

namespace {

// One chooser at a time: it takes the focus from the box, which must not open another.
class TPartnerLeaveSearch final : public QObject
{
public:
    TPartnerLeaveSearch(TZComboEdit *edit, int &customerId, QWidget *exit)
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

void SearchPartnerOnLeave(TZComboEdit *edit, int &customerId, QWidget *exit)
{
    new TPartnerLeaveSearch(edit, customerId, exit);
}
